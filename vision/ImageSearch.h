#pragma once
// The needle search on pixel views (both top-down 0x00RRGGBB). Same contract as FindImage:
// the first match in reading order, each channel within the tolerance, centre = top-left +
// size / 2 in haystack coordinates. A first-row prefilter tests several candidates at once;
// FindImageReference (vision/ImageSearchReference.h) is the plain scan it must agree with.

#include "platform/Geometry.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

bool FindInView(const PixelView& haystack, const PixelView& needle, int tolerance,
                platform::Point& centre);

}  // namespace nebulo::vision
