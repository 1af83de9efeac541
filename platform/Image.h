#pragma once
// A captured picture: rows top-down, one 32-bit value 0x00RRGGBB per pixel. This is the
// "bitmap" that captures, crops and reference bitmaps travel in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nebulo::platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height values, row after row from the top

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Image coordinates, top-down. No bounds check: callers stay inside.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// A read-only window onto rows of pixels held elsewhere (an Image, or the desktop's own capture
// buffer). Rows top-down; stride_px counts pixels from one row to the next. The byte above the
// colour channels may hold anything: readers compare channels, copies clear it.
struct ImageView {
    const std::uint32_t* first = nullptr;  // top-left pixel
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride_px = 0;

    bool isEmpty() const { return first == nullptr || width <= 0 || height <= 0; }
    const std::uint32_t* row(int y) const { return first + y * stride_px; }
};

// The whole picture; empty when the picture is empty or its pixel buffer has the wrong size.
inline ImageView ViewOf(const Image& image) {
    const bool consistent =
        !image.isEmpty() && image.pixels.size() == static_cast<std::size_t>(image.width) *
                                                       static_cast<std::size_t>(image.height);
    if (!consistent) return {};
    return ImageView{image.pixels.data(), image.width, image.height, image.width};
}

constexpr std::uint32_t rgb(unsigned r, unsigned g, unsigned b) {
    return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned redOf(std::uint32_t c) { return (c >> 16) & 0xFFu; }
constexpr unsigned greenOf(std::uint32_t c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(std::uint32_t c) { return c & 0xFFu; }

}  // namespace nebulo::platform
