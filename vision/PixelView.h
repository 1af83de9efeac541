#pragma once
// Pixel views for the matching code: searches and counts run straight on a part of the
// snapshot without copying it.

#include "platform/Image.h"

namespace nebulo::vision {

using PixelView = platform::ImageView;
using platform::ViewOf;

// The rectangle (left, top) of the given size inside the view, image coordinates top-down.
// The caller keeps the rectangle inside the view.
inline PixelView SubView(const PixelView& view, int left, int top, int width, int height) {
    return PixelView{view.row(top) + left, width, height, view.stride_px};
}

}  // namespace nebulo::vision
