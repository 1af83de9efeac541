#pragma once
// Paints a "game" into a window picture from the built-in reference bitmaps: the locator's
// marker at the game-area origin (the anchor edge or the fallback marker 157), the three ready
// marks, the bet strip, the token strip and optionally a pop-up button's anchor edge.
// All points are window coordinates (pixel (0, 0) is the window's top-left corner).

#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace nebulo::testing {

using platform::Image;
using platform::Point;

// A colour that none of the game's searches takes for anything.
inline constexpr std::uint32_t kGameBackground = 0x405070;

enum class GameMarker { None, Anchor, Fallback };

struct GameFrame {
    GameMarker marker = GameMarker::Fallback;  // what the locator finds at the origin
    bool spinReady = true;
    bool betOneReady = true;
    bool betMaxReady = true;
    int betDigit = 3;           // small digit 1..5 in the bet strip; 0 paints none
    int betColumn = 2;          // its left edge, in columns of the bet strip
    std::string tokens = "1205";  // large digits in the token strip
    int tokenColumn = 2;        // left edge of the first digit, in columns of the token strip
    int damagedToken = -1;      // index of a token digit spoiled by one stray white pixel
    std::optional<Point> popupAnchor;  // centre of a pop-up button's anchor edge
};

// Copies src into dst with src's (0, 0) at the point; clipped to dst.
void Blit(Image& dst, Point at, const Image& src);
void FillRect(Image& dst, int left, int top, int right_excl, int bottom_excl, std::uint32_t colour);

// The anchor edge (marker 998) centred on the point, with the dark area to its right and the
// orange frame below its right-hand part, as the anchor tests want them.
void PaintAnchorEdge(Image& picture, Point centre);
// The fallback marker 157 centred on the point.
void PaintFallbackMarker(Image& picture, Point centre);
// A whole game at the origin: marker, ready marks, bet strip, token strip, pop-up.
void PaintGame(Image& picture, Point origin, const GameFrame& frame);
// A window picture of the given size with the background colour and the game at the origin.
Image ComposeGameWindow(int width_px, int height_px, Point origin, const GameFrame& frame);

}  // namespace nebulo::testing
