#include "vision/RegionPixels.h"

#include <algorithm>
#include <limits>

namespace nebulo::vision {

namespace {

long long Width(const Region& r) { return static_cast<long long>(r.right) - r.left + 1; }
long long Height(const Region& r) { return static_cast<long long>(r.bottom) - r.top + 1; }

int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

bool RegionIsUsable(const Region& region) {
    return HasPixels(region) && Width(region) <= kMaxRegionSide_px && Height(region) <= kMaxRegionSide_px;
}

bool RegionLiesInside(const Region& region, int width, int height) {
    return RegionIsUsable(region) && region.left >= 0 && region.top >= 0 &&
           region.right < width && region.bottom < height;
}

bool HasPixels(const Region& region) { return Width(region) > 0 && Height(region) > 0; }

Region Intersect(const Region& a, const Region& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Region Bounding(const Region& a, const Region& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Region Grown(const Region& region, int dx, int dy) {
    return {Clamped(static_cast<long long>(region.left) - dx), Clamped(static_cast<long long>(region.top) - dy),
            Clamped(static_cast<long long>(region.right) + dx),
            Clamped(static_cast<long long>(region.bottom) + dy)};
}

long long PixelCount(const Region& region) { return HasPixels(region) ? Width(region) * Height(region) : 0; }

}  // namespace nebulo::vision
