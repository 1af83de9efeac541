#pragma once
// Where regions (inclusive corners) meet each other and a picture of a given size.

#include "vision/Matching.h"

namespace nebulo::vision {

// Regions with a side longer than this are treated as empty: no real window is that large, and
// a corrupt rectangle must not turn into a giant allocation.
inline constexpr long long kMaxRegionSide_px = 1 << 15;

// Whether the region has at least one pixel and both sides within kMaxRegionSide_px.
bool RegionIsUsable(const Region& region);
// Whether every pixel of the region lies inside a width x height picture.
bool RegionLiesInside(const Region& region, int width, int height);
// Whether the region has at least one pixel (any size).
bool HasPixels(const Region& region);
// The pixels two regions share; without pixels (HasPixels false) when they share none.
Region Intersect(const Region& a, const Region& b);
// The smallest region holding both (regions with pixels).
Region Bounding(const Region& a, const Region& b);
// The region widened by dx columns on both sides and dy rows above and below.
Region Grown(const Region& region, int dx, int dy);
// The region's pixel count, 0 for one without pixels.
long long PixelCount(const Region& region);

}  // namespace nebulo::vision
