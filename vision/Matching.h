#pragma once
// Screen capture and bitmap matching: the window snapshot, regions cut from it, reference
// bitmaps found in a region (exactly or within a per-channel tolerance), colour counts and
// binarisation. Colours are 0xRRGGBB values (platform::rgb); regions are inclusive of both
// corners; points are top-down.

#include <cstdint>

#include "platform/Desktop.h"
#include "platform/Image.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

using Bitmap = platform::Image;
using Color = std::uint32_t;  // 0xRRGGBB
using platform::Point;
using platform::WindowId;

// A region, left/top/right/bottom all inclusive: (right - left + 1) x (bottom - top + 1) pixels.
struct Region {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Region&, const Region&) = default;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The built-in reference bitmap with that id (157, 165..182, 996..998); empty when unknown.
Bitmap LoadReferenceBitmap(int id);

// Finds the needle in the haystack: the first match in reading order (top row first, then
// left to right), each channel within the tolerance. On success sets the needle's centre in
// haystack coordinates (top-left + size / 2, integer division) and returns true.
bool FindImage(const Bitmap& haystack, const Bitmap& needle, int tolerance, Point& centre);
// The reference occurs in the bitmap with tolerance 0.
bool FindReferenceInImage(const Bitmap& bitmap, int referenceId);
// Pixels whose three channels are each within the tolerance of the colour.
int CountColor(const Bitmap& bitmap, Color color, int tolerance);
// Key colour where a pixel is within the tolerance of the key, background elsewhere.
// Returns true when at least one pixel matched.
bool Binarize(const Bitmap& input, Color key, Color background, int tolerance, Bitmap& result);
// A crop of a bitmap (region in the source's coordinates); pixels outside the source read black.
// Empty when the source is empty or the region has no pixels.
Bitmap CropSnapshot(const Bitmap& source, const Region& region);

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
