#pragma once
// Bitmap matching: regions, reference bitmaps found in a picture (exactly or within a
// per-channel tolerance), colour counts, binarisation and crops. Colours are 0xRRGGBB values
// (platform::rgb); regions are inclusive of both corners; points are top-down.

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

using Bitmap = platform::Image;
using Color = std::uint32_t;  // 0xRRGGBB
using platform::Point;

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
// The same from a view; the byte above the colour channels is cleared in the copy.
Bitmap CropView(const PixelView& source, const Region& region);

}  // namespace nebulo::vision
