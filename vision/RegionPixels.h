#pragma once
// Where a region (inclusive corners) meets a picture of a given size.

#include "vision/Matching.h"

namespace nebulo::vision {

// Regions with a side longer than this are treated as empty: no real window is that large, and
// a corrupt rectangle must not turn into a giant allocation.
inline constexpr long long kMaxRegionSidePx = 1 << 15;

// Whether the region has at least one pixel and both sides within kMaxRegionSidePx.
bool RegionIsUsable(const Region& region);
// Whether every pixel of the region lies inside a width x height picture.
bool RegionLiesInside(const Region& region, int width, int height);

}  // namespace nebulo::vision
