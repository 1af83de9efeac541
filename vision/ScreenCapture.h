#pragma once
// Screen capture for the game screen: the one window snapshot of the current look, regions cut
// from it, and reference bitmaps and colours looked for in a region of it.

#include "platform/Desktop.h"
#include "vision/Matching.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

using platform::WindowId;

// The capture side: owns the one window snapshot of the current look.
class ScreenCapture {
public:
    explicit ScreenCapture(platform::Desktop& desktop);
    virtual ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Screen pixels of a region given in screen coordinates.
    Bitmap CaptureScreenRect(const Region& screenRegion);
    // From the screen when the window is the desktop window, otherwise a crop of the window
    // snapshot (whatever window was named). Region in window coordinates.
    Bitmap CaptureRegion(WindowId window, const Region& region);
    // Replaces the snapshot with the screen under the window's outer rectangle (one pixel wider
    // and higher than the rectangle, as the rectangle's right and bottom are included).
    void SnapshotWindow(WindowId window);
    void ReleaseSnapshot();
    const Bitmap& Snapshot() const { return snapshot_; }

    // Reference found in a region (window coordinates); the point becomes the match centre in
    // window coordinates and is left unchanged on false.
    bool FindReferenceInRegion(WindowId window, int referenceId, const Region& region,
                               int tolerance, Point& point);
    int CountColorInRegion(WindowId window, Color color, const Region& region, int tolerance);

private:
    // The region's pixels: straight from the snapshot when the region lies inside it,
    // otherwise from a capture or crop (black outside the snapshot) kept in `storage`.
    PixelView RegionView(WindowId window, const Region& region, Bitmap& storage);

    platform::Desktop& desktop_;
    Bitmap snapshot_;
};

}  // namespace nebulo::vision
