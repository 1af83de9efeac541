#include "vision/AnchorTests.h"

#include <array>

#include "vision/RegionPixels.h"

namespace nebulo::vision {

namespace {

constexpr Color kDarkGrey = 0x212121;
constexpr Color kBlack = 0x000000;
constexpr int kDarkTolerance = 5;
constexpr int kDarkMinPixels = 50;
constexpr Color kOrange = 0xFF9600;
constexpr int kOrangeMinPixels = 10;
// The areas of the two tests, relative to the anchor centre.
constexpr Region kDarkArea{35, -8, 140, 10};
constexpr Region kBelowArea{20, 12, 30, 28};
constexpr Region kAboveArea{20, -23, 30, -7};

Region Around(const Region& area, Point p) {
    return {p.x + area.left, p.y + area.top, p.x + area.right, p.y + area.bottom};
}

}  // namespace

bool FindAnchor(ScreenCapture& capture, WindowId window, const Region& region, Point& point) {
    static constexpr std::array<int, 3> kAnchorIds = {998, 997, 996};
    for (const int id : kAnchorIds) {
        if (capture.FindReferenceInRegion(window, id, region, kAnchorTolerance, point)) return true;
    }
    return false;
}

bool VerifyAnchor(ScreenCapture& capture, WindowId window, Point p) {
    const Region darkArea = Around(kDarkArea, p);
    const bool dark =
        capture.CountColorInRegion(window, kDarkGrey, darkArea, kDarkTolerance) >= kDarkMinPixels ||
        capture.CountColorInRegion(window, kBlack, darkArea, kDarkTolerance) >= kDarkMinPixels;
    if (!dark) return false;

    const Region belowArea = Around(kBelowArea, p);
    const Region aboveArea = Around(kAboveArea, p);
    return capture.CountColorInRegion(window, kOrange, belowArea, kAnchorTolerance) >= kOrangeMinPixels ||
           capture.CountColorInRegion(window, kOrange, aboveArea, kAnchorTolerance) >= kOrangeMinPixels;
}

Region VerifyAnchorReach() { return Bounding(Bounding(kDarkArea, kBelowArea), kAboveArea); }

}  // namespace nebulo::vision
