#pragma once
// The needle search on pixel views (both top-down 0x00RRGGBB). Same contract as FindImage:
// the first match in reading order, each channel within the tolerance, centre = top-left +
// size / 2 in haystack coordinates. A first-row prefilter tests several candidates at once;
// FindImageReference (vision/ImageSearchReference.h) is the plain scan it must agree with.

#include "platform/Geometry.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

// Which row scan runs: the widest the processor offers, or a narrower one (tests hold every
// path to the same answers). Paths the processor or compiler lacks fall back to narrower ones.
enum class SearchPath { Widest, Sse2, Scalar };

bool FindInView(const PixelView& haystack, const PixelView& needle, int tolerance,
                platform::Point& centre, SearchPath path = SearchPath::Widest);

}  // namespace nebulo::vision
