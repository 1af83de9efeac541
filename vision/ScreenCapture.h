#pragma once
// Screen capture for the game screen: the one window snapshot of the current look, regions cut
// from it, and reference bitmaps and colours looked for in a region of it. Only the part of the
// window that lies on the screen is captured and kept; the rest of a window reads black without
// being stored, so a huge or off-screen window costs no more than a screenful. The snapshot is
// a view into the desktop's capture buffer where the desktop offers one (no copy), and it may
// cover only a part of the window when the caller knows which pixels it will read.

#include "platform/Desktop.h"
#include "vision/Matching.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

using platform::WindowId;

class ScreenCapture {
public:
    explicit ScreenCapture(platform::Desktop& desktop);
    virtual ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Screen pixels of a region given in screen coordinates; pixels off the screen read black.
    // Empty for a region wider or higher than the screen, which no screen picture can fill.
    Bitmap CaptureScreenRect(const Region& screenRegion);
    // From the screen when the window is the desktop window, otherwise cut from the window
    // snapshot (whatever window was named), black where the snapshot holds nothing. Region in
    // window coordinates. Empty without a snapshot, or for a region larger than the screen.
    Bitmap CaptureRegion(WindowId window, const Region& region);
    // Replaces the snapshot with the screen under the window's outer rectangle, its right and
    // bottom edges included (so its pixel (0, 0) in window coordinates is the window's corner),
    // as far as the rectangle lies on the screen.
    void SnapshotWindow(WindowId window);
    // The same for a window whose outer rectangle (screen coordinates) was just read, and,
    // when given, only for the part of it (window coordinates) that the coming reads need:
    // pixels outside that part read black until the next snapshot.
    void SnapshotWindowAt(const platform::Rect& windowRect, const Region* part = nullptr);
    void ReleaseSnapshot();
    // A copy of the captured part of the window, and the window coordinates of its pixel (0, 0).
    Bitmap Snapshot() const;
    Point SnapshotOrigin() const { return snapshotOrigin_; }

    // Reference found in a region (window coordinates); the point becomes the match centre in
    // window coordinates and is left unchanged on false.
    bool FindReferenceInRegion(WindowId window, int referenceId, const Region& region,
                               int tolerance, Point& point);
    int CountColorInRegion(WindowId window, Color color, const Region& region, int tolerance);

private:
    // The captured part in window coordinates; without pixels when nothing was captured.
    Region SnapshotArea() const;
    // A region of the window (window coordinates): a view straight into the snapshot when the
    // region lies inside it, otherwise a copy, black outside the snapshot, kept in storage.
    PixelView SnapshotView(const Region& region, Bitmap& storage) const;

    platform::Desktop& desktop_;
    bool snapshotTaken_ = false;  // the window was there at the last snapshot
    PixelView snapshot_;      // into snapshotStorage_ or the desktop's capture buffer
    Bitmap snapshotStorage_;  // the pixels when the desktop copied them out
    Point snapshotOrigin_;
    platform::Size screen_;  // the screen's size at the last snapshot
};

}  // namespace nebulo::vision
