#include "vision/AnchorTests.h"

#include <array>

namespace nebulo::vision {

namespace {

constexpr Color kDarkGrey = 0x212121;
constexpr Color kBlack = 0x000000;
constexpr int kDarkTolerance = 5;
constexpr int kDarkMinPixels = 50;
constexpr Color kOrange = 0xFF9600;
constexpr int kOrangeMinPixels = 10;

}  // namespace

bool FindAnchor(ScreenCapture& capture, WindowId window, const Region& region, Point& point) {
    static constexpr std::array<int, 3> kAnchorIds = {998, 997, 996};
    for (const int id : kAnchorIds) {
        if (capture.FindReferenceInRegion(window, id, region, kAnchorTolerance, point)) return true;
    }
    return false;
}

bool VerifyAnchor(ScreenCapture& capture, WindowId window, Point p) {
    const Region darkArea{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const bool dark =
        capture.CountColorInRegion(window, kDarkGrey, darkArea, kDarkTolerance) >= kDarkMinPixels ||
        capture.CountColorInRegion(window, kBlack, darkArea, kDarkTolerance) >= kDarkMinPixels;
    if (!dark) return false;

    const Region belowArea{p.x + 20, p.y + 12, p.x + 30, p.y + 28};
    const Region aboveArea{p.x + 20, p.y - 23, p.x + 30, p.y - 7};
    return capture.CountColorInRegion(window, kOrange, belowArea, kAnchorTolerance) >= kOrangeMinPixels ||
           capture.CountColorInRegion(window, kOrange, aboveArea, kAnchorTolerance) >= kOrangeMinPixels;
}

}  // namespace nebulo::vision
