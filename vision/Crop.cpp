#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vision/Matching.h"
#include "vision/PixelView.h"
#include "vision/RegionPixels.h"

namespace nebulo::vision {

// Pixels of the region that lie outside the source stay black. An empty source (a failed
// capture, a vanished window) has nothing to cut: the crop is empty too.
Bitmap CropSnapshot(const Bitmap& source, const Region& region) { return CropView(ViewOf(source), region); }

Bitmap CropView(const PixelView& view, const Region& region) {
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
        std::uint32_t* to = crop.row(y - region.top) + (left - region.left);
        for (int x = 0; x <= right - left; ++x) to[x] = from[x] & 0x00FFFFFFu;
    }
    return crop;
}

}  // namespace nebulo::vision
