#include "vision/RegionPixels.h"

namespace nebulo::vision {

bool RegionIsUsable(const Region& region) {
    const long long width = static_cast<long long>(region.right) - region.left + 1;
    const long long height = static_cast<long long>(region.bottom) - region.top + 1;
    return width > 0 && height > 0 && width <= kMaxRegionSidePx && height <= kMaxRegionSidePx;
}

bool RegionLiesInside(const Region& region, int width, int height) {
    return RegionIsUsable(region) && region.left >= 0 && region.top >= 0 &&
           region.right < width && region.bottom < height;
}

}  // namespace nebulo::vision
