#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vision/Matching.h"
#include "vision/PixelView.h"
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

// Pixels of the region that lie outside the source stay black. An empty source (a failed
// capture, a vanished window) has nothing to cut: the crop is empty too.
Bitmap CropSnapshot(const Bitmap& source, const Region& region) {
    const PixelView view = ViewOf(source);
    if (view.isEmpty() || !RegionIsUsable(region)) return {};
    Bitmap crop(region.width(), region.height());
    // Overlap of the region with the source, in source coordinates.
    const int left = std::max(region.left, 0);
    const int top = std::max(region.top, 0);
    const int right = std::min(region.right, view.width - 1);
    const int bottom = std::min(region.bottom, view.height - 1);
    if (left > right || top > bottom) return crop;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* from = view.row(y) + left;
        std::copy(from, from + (right - left + 1), crop.row(y - region.top) + (left - region.left));
    }
    return crop;
}

}  // namespace nebulo::vision
