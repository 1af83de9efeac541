#include "vision/CxImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace nebulo::vision {
namespace {

constexpr std::uint32_t kHeader_bytes = 40;
constexpr std::size_t kMaxErrorChars = 255;
constexpr int kDefaultDpi = 96;

std::uint32_t SupportedDepth(std::uint32_t requested) {
    if (requested <= 1) return 1;
    if (requested <= 4) return 4;
    if (requested <= 8) return 8;
    return 24;
}

std::uint32_t PaletteCountForDepth(std::uint32_t depth) {
    return depth == 24 ? 0u : (1u << depth);
}

void StoreLittleEndian(std::uint8_t*& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes the header into the first 40 bytes of the block, little-endian whatever the host.
void StoreHeader(const BITMAPINFOHEADER& h, std::uint8_t* out) {
    StoreLittleEndian(out, h.biSize, 4);
    StoreLittleEndian(out, static_cast<std::uint32_t>(h.biWidth), 4);
    StoreLittleEndian(out, static_cast<std::uint32_t>(h.biHeight), 4);
    StoreLittleEndian(out, h.biPlanes, 2);
    StoreLittleEndian(out, h.biBitCount, 2);
    StoreLittleEndian(out, h.biCompression, 4);
    StoreLittleEndian(out, h.biSizeImage, 4);
    StoreLittleEndian(out, static_cast<std::uint32_t>(h.biXPelsPerMeter), 4);
    StoreLittleEndian(out, static_cast<std::uint32_t>(h.biYPelsPerMeter), 4);
    StoreLittleEndian(out, h.biClrUsed, 4);
    StoreLittleEndian(out, h.biClrImportant, 4);
}

int Square(int v) { return v * v; }

}  // namespace

std::int32_t PelsPerMeterFromDpi(int dpi) {
    const int used_dpi = dpi > 0 ? dpi : kDefaultDpi;
    return static_cast<std::int32_t>(std::floor(used_dpi * 10000.0 / 254.0 + 0.5));
}

CxImage::CxImage(std::uint32_t imageType) : imageType_(imageType) {
    header_.biXPelsPerMeter = PelsPerMeterFromDpi(kDefaultDpi);
    header_.biYPelsPerMeter = PelsPerMeterFromDpi(kDefaultDpi);
}

CxImage::~CxImage() { Release(); }

// Back to the constructed state, so an empty image reports a size of 0 x 0.
bool CxImage::Release() {
    block_.reset();
    blockSize_ = 0;
    firstRow_ = nullptr;
    stride_ = 0;
    const std::int32_t pels_per_meter = header_.biXPelsPerMeter;
    header_ = BITMAPINFOHEADER{};
    header_.biXPelsPerMeter = pels_per_meter;
    header_.biYPelsPerMeter = pels_per_meter;
    nearest_.valid = false;
    return true;
}

void CxImage::SetLastError(const char* text) {
    lastError_.assign(text, std::min(std::strlen(text), kMaxErrorChars));
}

std::uint8_t* CxImage::Create(std::uint32_t width, std::uint32_t height,
                              std::uint32_t bitsPerPixel, std::uint32_t imageType) {
    Release();
    if (width == 0 || height == 0) {
        SetLastError("CxImage::Create : width and height must be greater than zero");
        return nullptr;
    }
    const std::uint32_t depth = SupportedDepth(bitsPerPixel);
    const std::uint32_t palette_count = PaletteCountForDepth(depth);
    const std::uint64_t stride = (std::uint64_t{depth} * width + 31) / 32 * 4;
    const std::uint64_t image_bytes = stride * height;
    constexpr auto kInt32Max = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // Sizes the 32-bit header fields cannot hold are refused like a failed allocation.
    if (width > kInt32Max || height > kInt32Max || image_bytes > kInt32Max) {
        SetLastError("CxImage::Create can't allocate memory");
        return nullptr;
    }
    const std::size_t block_bytes = kHeader_bytes + 4u * palette_count + image_bytes;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[block_bytes]);
    if (!block) {
        SetLastError("CxImage::Create can't allocate memory");
        return nullptr;
    }

    stride_ = static_cast<std::uint32_t>(stride);
    imageType_ = imageType;
    header_.biSize = kHeader_bytes;
    header_.biWidth = static_cast<std::int32_t>(width);
    header_.biHeight = static_cast<std::int32_t>(height);
    header_.biPlanes = 1;
    header_.biBitCount = static_cast<std::uint16_t>(depth);
    header_.biCompression = 0;
    header_.biSizeImage = static_cast<std::uint32_t>(image_bytes);
    header_.biClrUsed = palette_count;
    header_.biClrImportant = 0;

    // Colour table and rows start zeroed, so a block never holds stale memory.
    std::memset(block.get() + kHeader_bytes, 0, block_bytes - kHeader_bytes);
    StoreHeader(header_, block.get());
    block_ = std::move(block);
    blockSize_ = block_bytes;
    firstRow_ = block_.get() + kHeader_bytes + 4u * palette_count;
    return block_.get();
}

bool CxImage::LoadFromBitmap(const platform::Image& bitmap) {
    Release();
    const auto pixel_count =
        static_cast<std::size_t>(bitmap.width > 0 ? bitmap.width : 0) *
        static_cast<std::size_t>(bitmap.height > 0 ? bitmap.height : 0);
    if (bitmap.isEmpty() || bitmap.pixels.size() != pixel_count) return false;
    // A captured picture carries 32 bits per pixel, which the image stores at 24.
    if (!Create(static_cast<std::uint32_t>(bitmap.width), static_cast<std::uint32_t>(bitmap.height),
                32, 0)) {
        return false;
    }
    for (int y_down = 0; y_down < bitmap.height; ++y_down) {
        const std::uint32_t* source = bitmap.row(y_down);
        std::uint8_t* target = PixelRow(bitmap.height - 1 - y_down);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t rgb = source[x];
            *target++ = static_cast<std::uint8_t>(platform::blueOf(rgb));
            *target++ = static_cast<std::uint8_t>(platform::greenOf(rgb));
            *target++ = static_cast<std::uint8_t>(platform::redOf(rgb));
        }
    }
    return true;
}

platform::Image CxImage::ToBitmap() const {
    if (!block_) return {};
    const int width = header_.biWidth;
    const int height = header_.biHeight;
    platform::Image picture(width, height);
    for (int y_down = 0; y_down < height; ++y_down) {
        const int y = height - 1 - y_down;
        std::uint32_t* target = picture.row(y_down);
        if (header_.biBitCount == 24) {
            const std::uint8_t* source = PixelRow(y);
            for (int x = 0; x < width; ++x, source += 3) {
                target[x] = platform::rgb(source[2], source[1], source[0]);
            }
        } else {
            for (int x = 0; x < width; ++x) target[x] = RgbQuadToRgb(ReadColor(x, y));
        }
    }
    return picture;
}

std::uint32_t CxImage::Width() const { return static_cast<std::uint32_t>(header_.biWidth); }
std::uint32_t CxImage::Height() const { return static_cast<std::uint32_t>(header_.biHeight); }

std::uint8_t* CxImage::PixelRow(int row) {
    return const_cast<std::uint8_t*>(std::as_const(*this).PixelRow(row));
}

const std::uint8_t* CxImage::PixelRow(int row) const {
    if (!block_ || row < 0 || row >= header_.biHeight) return nullptr;
    return firstRow_ + static_cast<std::size_t>(row) * stride_;
}

bool CxImage::Contains(int x, int y) const {
    return block_ && x >= 0 && y >= 0 && x < header_.biWidth && y < header_.biHeight;
}

std::uint8_t* CxImage::PaletteBytes() const { return block_ ? block_.get() + kHeader_bytes : nullptr; }

RGBQUAD CxImage::ReadColor(int x, int y) const {
    if (!Contains(x, y)) return block_ ? ReadColor(0, 0) : background_;
    if (HasPalette()) return PaletteEntry(ReadIndex(x, y));
    const std::uint8_t* pixel = PixelRow(y) + 3 * static_cast<std::size_t>(x);
    RGBQUAD color = background_;
    color.rgbBlue = pixel[0];
    color.rgbGreen = pixel[1];
    color.rgbRed = pixel[2];
    return color;
}

std::uint8_t CxImage::ReadIndex(int x, int y) const {
    if (!block_ || !HasPalette()) return 0;
    if (!Contains(x, y)) return firstRow_[0];
    const std::uint8_t* row = PixelRow(y);
    switch (header_.biBitCount) {
        case 8:
            return row[x];
        case 4: {
            const std::uint8_t byte = row[x / 2];
            return static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
        default:  // 1 bit, leftmost pixel in the most significant bit
            return static_cast<std::uint8_t>((row[x / 8] >> (7 - x % 8)) & 1);
    }
}

void CxImage::WriteIndex(int x, int y, std::uint8_t index) {
    if (!HasPalette() || !Contains(x, y)) return;
    std::uint8_t* row = PixelRow(y);
    switch (header_.biBitCount) {
        case 8:
            row[x] = index;
            break;
        case 4: {
            std::uint8_t& byte = row[x / 2];
            const auto nibble = static_cast<std::uint8_t>(index & 0x0F);
            byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (nibble << 4))
                              : static_cast<std::uint8_t>((byte & 0xF0) | nibble);
            break;
        }
        default: {
            std::uint8_t& byte = row[x / 8];
            const auto bit = static_cast<std::uint8_t>(1u << (7 - x % 8));
            byte = (index & 1) ? static_cast<std::uint8_t>(byte | bit)
                               : static_cast<std::uint8_t>(byte & ~bit);
            break;
        }
    }
}

void CxImage::WriteColor(int x, int y, RGBQUAD color) {
    if (!Contains(x, y)) return;
    if (HasPalette()) {
        WriteIndex(x, y, NearestIndex(color));
        return;
    }
    std::uint8_t* pixel = PixelRow(y) + 3 * static_cast<std::size_t>(x);
    pixel[0] = color.rgbBlue;
    pixel[1] = color.rgbGreen;
    pixel[2] = color.rgbRed;
}

void CxImage::WriteColor(int x, int y, COLORREF color) { WriteColor(x, y, ColorRefToRgbQuad(color)); }

RGBQUAD CxImage::PaletteEntry(std::uint32_t index) const {
    if (!block_ || index >= PaletteCount()) return RGBQUAD{};
    const std::uint8_t* entry = PaletteBytes() + 4 * static_cast<std::size_t>(index);
    return RGBQUAD{entry[0], entry[1], entry[2], entry[3]};
}

void CxImage::SetPaletteEntry(std::uint32_t index, RGBQUAD color) {
    if (!block_ || index >= PaletteCount()) return;
    std::uint8_t* entry = PaletteBytes() + 4 * static_cast<std::size_t>(index);
    entry[0] = color.rgbBlue;
    entry[1] = color.rgbGreen;
    entry[2] = color.rgbRed;
    entry[3] = color.rgbReserved;
    nearest_.valid = false;  // a cached answer may no longer be the nearest entry
}

std::uint8_t CxImage::NearestIndex(RGBQUAD color) {
    if (!block_ || !HasPalette()) return 0;
    if (nearest_.valid && nearest_.color == color) return nearest_.index;
    nearest_.valid = true;
    nearest_.color = color;

    const std::uint32_t searched =
        header_.biClrImportant != 0 ? std::min(header_.biClrImportant, PaletteCount())
                                    : PaletteCount();
    int best_distance = 200000;
    std::uint8_t best_index = 0;
    for (std::uint32_t i = 0; i < searched; ++i) {
        const RGBQUAD entry = PaletteEntry(i);
        const int distance = Square(entry.rgbBlue - color.rgbBlue) +
                             Square(entry.rgbGreen - color.rgbGreen) +
                             Square(entry.rgbRed - color.rgbRed);
        if (distance == 0) {
            best_index = static_cast<std::uint8_t>(i);
            break;
        }
        if (distance < best_distance) {
            best_distance = distance;
            best_index = static_cast<std::uint8_t>(i);
        }
    }
    nearest_.index = best_index;
    return best_index;
}

}  // namespace nebulo::vision
