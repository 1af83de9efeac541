#pragma once
// The in-memory image every look at the screen passes through: one heap block laid out as a
// device-independent bitmap (40-byte info header, colour table, pixel rows bottom row first,
// each padded to a multiple of 4 bytes). Depths 1, 4, 8 and 24 bits. Pixel operations take
// (x, y) with y counted from the BOTTOM row; stored row r is image row y = r.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Image.h"
#include "vision/DibTypes.h"

namespace nebulo::vision {

class CxImage {
public:
    // The image type is an integer tag that is stored and never interpreted.
    explicit CxImage(std::uint32_t imageType = 0);
    virtual ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // Frees the block if there is one; the image is empty (0 x 0) afterwards.
    bool Release();
    // Allocates a picture of the given size; the requested depth is rounded up to 1, 4, 8 or
    // 24 bits. The colour table and the pixel rows start zeroed.
    // Returns the block's address, or nullptr (with LastError set) on failure.
    std::uint8_t* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                         std::uint32_t imageType);
    // Takes a captured picture (top-down 0x00RRGGBB) as a 24-bit image: the picture's top row
    // becomes the last stored row. False for an empty picture; the input stays the caller's.
    bool LoadFromBitmap(const platform::Image& bitmap);
    // The image as a new top-down picture; empty for an empty image.
    platform::Image ToBitmap() const;

    std::uint32_t Width() const;
    std::uint32_t Height() const;
    // Bytes per stored row.
    std::uint32_t Stride() const { return stride_; }
    std::uint32_t BitsPerPixel() const { return header_.biBitCount; }
    bool HasPalette() const { return header_.biClrUsed != 0; }
    std::uint32_t PaletteCount() const { return header_.biClrUsed; }
    std::uint32_t ImageType() const { return imageType_; }
    const BITMAPINFOHEADER& Header() const { return header_; }
    // The whole DIB block and its size in bytes (nullptr and 0 when empty).
    const std::uint8_t* Block() const { return block_.get(); }
    std::size_t BlockSize() const { return blockSize_; }

    // Address of a stored row (0 = bottom row of the picture); nullptr outside 0..height-1 or
    // for an empty image.
    std::uint8_t* PixelRow(int row);
    const std::uint8_t* PixelRow(int row) const;

    // Bottom-up coordinates. A read outside the picture yields pixel (0, 0), the bottom-left.
    RGBQUAD ReadColor(int x, int y) const;
    // Writes outside the picture are ignored; paletted images store the nearest table entry.
    void WriteColor(int x, int y, RGBQUAD color);
    void WriteColor(int x, int y, COLORREF color);
    // Palette index of a pixel (0 for unpaletted images; outside, the first byte of the rows).
    std::uint8_t ReadIndex(int x, int y) const;
    void WriteIndex(int x, int y, std::uint8_t index);
    // Colour-table entry; zero for unpaletted images or an index past the table.
    RGBQUAD PaletteEntry(std::uint32_t index) const;
    // Sets a colour-table entry (ignored for unpaletted images or an index past the table).
    void SetPaletteEntry(std::uint32_t index, RGBQUAD color);
    // Index of the closest colour-table entry (squared distance over blue, green, red; ties
    // keep the lower index, an exact entry wins at once). The last look-up is cached.
    std::uint8_t NearestIndex(RGBQUAD color);

    const std::string& LastError() const { return lastError_; }

private:
    bool Contains(int x, int y) const;
    std::uint8_t* PaletteBytes() const;
    void SetLastError(const char* text);

    struct NearestCache {
        bool valid = false;
        RGBQUAD color;
        std::uint8_t index = 0;
    };

    BITMAPINFOHEADER header_;
    std::uint32_t stride_ = 0;
    std::uint32_t imageType_ = 0;
    std::unique_ptr<std::uint8_t[]> block_;
    std::size_t blockSize_ = 0;
    std::uint8_t* firstRow_ = nullptr;
    std::string lastError_;
    RGBQUAD background_;  // colour of reads outside an empty image
    NearestCache nearest_;
};

// Pixels per metre for a resolution in dots per inch (0 or less counts as 96): 96 gives 3780.
std::int32_t PelsPerMeterFromDpi(int dpi);

}  // namespace nebulo::vision
