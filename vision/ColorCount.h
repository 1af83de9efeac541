#pragma once
// Colour counting on a pixel view (top-down 0x00RRGGBB): the pixels whose red, green and blue
// each lie within the tolerance of the wanted colour.

#include "vision/Matching.h"
#include "vision/PixelView.h"

namespace nebulo::vision {

int CountInView(const PixelView& view, Color color, int tolerance);

}  // namespace nebulo::vision
