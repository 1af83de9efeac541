#pragma once
// Pictures the vision benchmarks search: a web-page-like screenshot with orange and yellow
// decorations that tempt the anchor search without matching, noise, a smooth gradient, and
// the slot machine's readable parts drawn around a game-area origin.

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace nebulo::bench {

// Smooth colour gradient: no pixel comes near the markers' colours.
platform::Image Gradient(int width, int height);
// Uniformly random 24-bit pixels.
platform::Image Noise(int width, int height, std::uint32_t seed);
// A browser page: toolbar, text lines, pictures, and orange/yellow buttons and edges that pass
// a first-row test of the anchor markers but never hold for a whole marker.
platform::Image ScreenshotLike(int width, int height, std::uint32_t seed);
// Draws the machine around the origin (window coordinates): the anchor edge centred on the
// origin with dark pixels to its right and orange below, the spin and Bet Max ready marks
// (Bet One not ready), bet 3 in the bet strip, tokens 1205 in the token strip.
void DrawGame(platform::Image& window, platform::Point origin);
// Copies a picture into another with its top-left at (x, y) (clipped).
void Paste(platform::Image& target, const platform::Image& picture, int x, int y);
// A part of a picture, region inclusive of both corners.
platform::Image Cut(const platform::Image& source, int left, int top, int right, int bottom);

}  // namespace nebulo::bench
