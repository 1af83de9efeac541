#include "vision/ScreenCapture.h"

#include <optional>

#include "vision/ColorCount.h"
#include "vision/ColorMatch.h"
#include "vision/ImageSearch.h"
#include "vision/ReferenceBitmaps.h"
#include "vision/RegionPixels.h"

namespace nebulo::vision {

namespace {

constexpr Region kNoPixels{0, 0, -1, -1};

bool FitsTheScreen(const Region& region, platform::Size screen) {
    return region.width() <= screen.width && region.height() <= screen.height;
}

Region Moved(const Region& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

ScreenCapture::ScreenCapture(platform::Desktop& desktop) : desktop_(desktop) {}

ScreenCapture::~ScreenCapture() = default;

Bitmap ScreenCapture::CaptureScreenRect(const Region& screenRegion) {
    if (!RegionIsUsable(screenRegion) || !FitsTheScreen(screenRegion, desktop_.screenSize())) return {};
    return desktop_.captureScreen(Point{screenRegion.left, screenRegion.top},
                                  platform::Size{screenRegion.width(), screenRegion.height()});
}

Bitmap ScreenCapture::CaptureRegion(WindowId window, const Region& region) {
    if (window == desktop_.desktopWindow()) return CaptureScreenRect(region);
    if (!snapshotTaken_ || !RegionIsUsable(region) || !FitsTheScreen(region, screen_)) return {};
    Bitmap storage;
    const PixelView view = SnapshotView(region, storage);
    if (!storage.isEmpty()) return storage;
    return CropView(view, Region{0, 0, view.width - 1, view.height - 1});
}

void ScreenCapture::SnapshotWindow(WindowId window) {
    const std::optional<platform::WindowInfo> info = desktop_.windowInfo(window);
    if (!info) {
        ReleaseSnapshot();  // the window vanished: nothing to look at until the next snapshot
        return;
    }
    SnapshotWindowAt(info->rect);
}

void ScreenCapture::SnapshotWindowAt(const platform::Rect& rect, const Region* windowPart) {
    ReleaseSnapshot();
    snapshotTaken_ = true;
    screen_ = desktop_.screenSize();
    Region onScreen = Intersect(Region{rect.left, rect.top, rect.right, rect.bottom},
                                Region{0, 0, screen_.width - 1, screen_.height - 1});
    if (windowPart != nullptr) onScreen = Intersect(onScreen, Moved(*windowPart, rect.left, rect.top));
    if (!HasPixels(onScreen)) return;  // wholly off the screen: it all reads black
    snapshot_ = desktop_.captureScreenView(Point{onScreen.left, onScreen.top},
                                           platform::Size{onScreen.width(), onScreen.height()},
                                           snapshotStorage_);
    snapshotOrigin_ = Point{onScreen.left - rect.left, onScreen.top - rect.top};
}

void ScreenCapture::ReleaseSnapshot() {
    snapshotTaken_ = false;
    snapshot_ = PixelView{};
    snapshotStorage_ = Bitmap{};
    snapshotOrigin_ = Point{};
}

Bitmap ScreenCapture::Snapshot() const {
    if (snapshot_.isEmpty()) return {};
    return CropView(snapshot_, Region{0, 0, snapshot_.width - 1, snapshot_.height - 1});
}

Region ScreenCapture::SnapshotArea() const {
    if (snapshot_.isEmpty()) return kNoPixels;
    return {snapshotOrigin_.x, snapshotOrigin_.y, snapshotOrigin_.x + snapshot_.width - 1,
            snapshotOrigin_.y + snapshot_.height - 1};
}

PixelView ScreenCapture::SnapshotView(const Region& region, Bitmap& storage) const {
    const Region inSnapshot = Moved(region, -snapshotOrigin_.x, -snapshotOrigin_.y);
    if (RegionLiesInside(inSnapshot, snapshot_.width, snapshot_.height)) {
        return SubView(snapshot_, inSnapshot.left, inSnapshot.top, inSnapshot.width(),
                       inSnapshot.height());
    }
    storage = snapshot_.isEmpty() ? Bitmap(region.width(), region.height(), 0) : CropView(snapshot_, inSnapshot);
    return ViewOf(storage);
}

bool ScreenCapture::FindReferenceInRegion(WindowId window, int referenceId, const Region& region,
                                          int tolerance, Point& point) {
    const Bitmap& needle = ReferenceBitmap(referenceId);
    if (ViewOf(needle).isEmpty() || !RegionIsUsable(region)) return false;
    Region searched = region;
    Bitmap storage;
    PixelView haystack;
    if (window == desktop_.desktopWindow()) {
        storage = CaptureScreenRect(region);
        haystack = ViewOf(storage);
    } else {
        // Outside the snapshot everything reads black, which no reference bitmap matches: only
        // a match touching the snapshot can be there, so the search keeps to the snapshot and a
        // needle's size around it.
        const Region area = SnapshotArea();
        if (!HasPixels(area)) return false;
        searched = Intersect(region, Grown(area, needle.width - 1, needle.height - 1));
        if (!HasPixels(searched)) return false;
        haystack = SnapshotView(searched, storage);
    }
    Point centre;
    if (!FindInView(haystack, ViewOf(needle), tolerance, centre)) return false;
    point = Point{centre.x + searched.left, centre.y + searched.top};
    return true;
}

int ScreenCapture::CountColorInRegion(WindowId window, Color color, const Region& region,
                                      int tolerance) {
    if (window == desktop_.desktopWindow()) {
        return CountInView(ViewOf(CaptureScreenRect(region)), color, tolerance);
    }
    if (!snapshotTaken_ || !RegionIsUsable(region)) return 0;
    const Region area = SnapshotArea();
    const Region inside = HasPixels(area) ? Intersect(region, area) : kNoPixels;
    long long count = 0;
    if (HasPixels(inside)) {
        Bitmap unused;  // the part inside the snapshot is viewed, never copied
        count = CountInView(SnapshotView(inside, unused), color, tolerance);
    }
    // The rest of the region reads black.
    if (ChannelsWithin(0x000000, color, tolerance)) count += PixelCount(region) - PixelCount(inside);
    return static_cast<int>(count);
}

}  // namespace nebulo::vision
