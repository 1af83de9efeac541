#pragma once
// The two anchor tests shared by the game-area locator and the pop-up reader. The anchor
// markers (reference bitmaps 998, 997, 996) match a vertical orange-and-yellow edge of the
// game's drawing; a match counts only with dark pixels to its right and orange ones just
// below or above its right-hand part.

#include "vision/ScreenCapture.h"

namespace nebulo::vision {

inline constexpr int kAnchorTolerance = 35;

// Searches the region (window coordinates) for the markers 998, 997, 996 in this order with
// tolerance 35; the first found sets point to its centre (window coordinates). Unchanged on false.
bool FindAnchor(ScreenCapture& capture, WindowId window, const Region& region, Point& point);

// The dark test and the orange test around an anchor centre p (window coordinates).
bool VerifyAnchor(ScreenCapture& capture, WindowId window, Point p);
// The pixels VerifyAnchor reads, relative to the anchor centre.
Region VerifyAnchorReach();

}  // namespace nebulo::vision
