#include "vision/ColorCount.h"

#include "vision/ColorMatch.h"

namespace nebulo::vision {

int CountInView(const PixelView& view, Color color, int tolerance) {
    if (view.isEmpty()) return 0;
    int count = 0;
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* row = view.row(y);
        for (int x = 0; x < view.width; ++x) count += ChannelsWithin(row[x], color, tolerance) ? 1 : 0;
    }
    return count;
}

int CountColor(const Bitmap& bitmap, Color color, int tolerance) {
    return CountInView(ViewOf(bitmap), color, tolerance);
}

}  // namespace nebulo::vision
