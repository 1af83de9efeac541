#include "vision/ScreenCapture.h"

#include <optional>

#include "vision/ColorCount.h"
#include "vision/ImageSearch.h"
#include "vision/ReferenceBitmaps.h"
#include "vision/RegionPixels.h"

namespace nebulo::vision {

ScreenCapture::ScreenCapture(platform::Desktop& desktop) : desktop_(desktop) {}

ScreenCapture::~ScreenCapture() = default;

Bitmap ScreenCapture::CaptureScreenRect(const Region& screenRegion) {
    if (!RegionIsUsable(screenRegion)) return {};
    return desktop_.captureScreen(Point{screenRegion.left, screenRegion.top},
                                  platform::Size{screenRegion.width(), screenRegion.height()});
}

Bitmap ScreenCapture::CaptureRegion(WindowId window, const Region& region) {
    if (window == desktop_.desktopWindow()) return CaptureScreenRect(region);
    return CropSnapshot(snapshot_, region);
}

void ScreenCapture::SnapshotWindow(WindowId window) {
    const std::optional<platform::WindowInfo> info = desktop_.windowInfo(window);
    snapshot_ = Bitmap{};
    if (!info) return;  // the window vanished: nothing to look at until the next snapshot
    // The rectangle's right and bottom edges are taken as inclusive, so the snapshot is one
    // pixel wider and higher than the window and its pixel (0, 0) is the window's corner.
    snapshot_ = CaptureScreenRect(
        Region{info->rect.left, info->rect.top, info->rect.right, info->rect.bottom});
}

void ScreenCapture::ReleaseSnapshot() { snapshot_ = Bitmap{}; }

PixelView ScreenCapture::RegionView(WindowId window, const Region& region, Bitmap& storage) {
    const PixelView snapshot = ViewOf(snapshot_);
    if (window != desktop_.desktopWindow() &&
        RegionLiesInside(region, snapshot.width, snapshot.height)) {
        return SubView(snapshot, region.left, region.top, region.width(), region.height());
    }
    storage = CaptureRegion(window, region);
    return ViewOf(storage);
}

bool ScreenCapture::FindReferenceInRegion(WindowId window, int referenceId, const Region& region,
                                          int tolerance, Point& point) {
    Bitmap storage;
    const PixelView haystack = RegionView(window, region, storage);
    Point centre;
    if (!FindInView(haystack, ViewOf(ReferenceBitmap(referenceId)), tolerance, centre)) return false;
    point = Point{centre.x + region.left, centre.y + region.top};
    return true;
}

int ScreenCapture::CountColorInRegion(WindowId window, Color color, const Region& region,
                                      int tolerance) {
    Bitmap storage;
    return CountInView(RegionView(window, region, storage), color, tolerance);
}

}  // namespace nebulo::vision
