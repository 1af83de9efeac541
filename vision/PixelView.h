#pragma once
// A read-only window onto rows of 0x00RRGGBB pixels (top-down), so that searches and counts
// can run straight on a part of the snapshot without copying it.

#include <cstddef>
#include <cstdint>

#include "platform/Image.h"

namespace nebulo::vision {

struct PixelView {
    const std::uint32_t* first = nullptr;  // top-left pixel
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride_px = 0;  // pixels from one row to the next

    bool isEmpty() const { return first == nullptr || width <= 0 || height <= 0; }
    const std::uint32_t* row(int y) const { return first + y * stride_px; }
};

// The whole picture; empty when the picture is empty or its pixel buffer has the wrong size.
inline PixelView ViewOf(const platform::Image& image) {
    const bool consistent =
        !image.isEmpty() && image.pixels.size() == static_cast<std::size_t>(image.width) *
                                                       static_cast<std::size_t>(image.height);
    if (!consistent) return {};
    return PixelView{image.pixels.data(), image.width, image.height, image.width};
}

// The rectangle (left, top) of the given size inside the view, image coordinates top-down.
// The caller keeps the rectangle inside the view.
inline PixelView SubView(const PixelView& view, int left, int top, int width, int height) {
    return PixelView{view.row(top) + left, width, height, view.stride_px};
}

}  // namespace nebulo::vision
