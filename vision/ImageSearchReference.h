#pragma once
// The plain needle search, step by step through CxImage: both pictures loaded as 24-bit
// images, rows read directly (top-down row y is stored row height - 1 - y), a candidate
// abandoned at its first mismatching pixel. FindImage must give the same answers; tests and
// benchmarks compare the two.

#include "vision/Matching.h"

namespace nebulo::vision {

bool FindImageReference(const Bitmap& haystack, const Bitmap& needle, int tolerance, Point& centre);

}  // namespace nebulo::vision
