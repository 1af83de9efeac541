#include "tests/helpers/GameFrameFixture.h"

#include <algorithm>

#include "vision/Matching.h"

namespace nebulo::testing {

namespace {

constexpr std::uint32_t kDarkGrey = 0x212121;
constexpr std::uint32_t kOrange = 0xFF9600;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Reference ids of the large digits 0..9 and the small digits 1..5.
constexpr int kLargeDigitIds[10] = {174, 175, 176, 177, 173, 179, 180, 181, 182, 178};
constexpr int kSmallDigitIds[6] = {0, 169, 170, 171, 172, 168};
constexpr int kTokenGap_px = 3;

// Paints a reference bitmap so that its centre (top-left + size / 2) falls on the point.
void PaintCentred(Image& picture, int referenceId, Point centre) {
    const Image reference = vision::LoadReferenceBitmap(referenceId);
    Blit(picture, {centre.x - reference.width / 2, centre.y - reference.height / 2}, reference);
}

}  // namespace

void Blit(Image& dst, Point at, const Image& src) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const int dx = at.x + x;
            const int dy = at.y + y;
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height) dst.at(dx, dy) = src.at(x, y);
        }
    }
}

void FillRect(Image& dst, int left, int top, int right_excl, int bottom_excl, std::uint32_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom_excl, dst.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right_excl, dst.width); ++x) dst.at(x, y) = colour;
}

void PaintAnchorEdge(Image& picture, Point c) {
    PaintCentred(picture, 998, c);
    FillRect(picture, c.x + 35, c.y - 8, c.x + 141, c.y + 11, kDarkGrey);
    FillRect(picture, c.x + 20, c.y + 12, c.x + 31, c.y + 29, kOrange);
}

void PaintFallbackMarker(Image& picture, Point centre) { PaintCentred(picture, 157, centre); }

void PaintGame(Image& picture, Point o, const GameFrame& frame) {
    if (frame.marker == GameMarker::Anchor) PaintAnchorEdge(picture, o);
    if (frame.marker == GameMarker::Fallback) PaintFallbackMarker(picture, o);

    // Ready marks inside their regions, next to the click points.
    if (frame.spinReady) Blit(picture, {o.x + 310, o.y + 131}, vision::LoadReferenceBitmap(165));
    if (frame.betOneReady) Blit(picture, {o.x + 246, o.y + 132}, vision::LoadReferenceBitmap(166));
    if (frame.betMaxReady) Blit(picture, {o.x + 245, o.y + 155}, vision::LoadReferenceBitmap(167));

    // Bet strip (85, 128)-(101, 136): a small light digit on black.
    FillRect(picture, o.x + 85, o.y + 128, o.x + 102, o.y + 137, kBlack);
    if (frame.betDigit >= 1 && frame.betDigit <= 5) {
        Blit(picture, {o.x + 85 + frame.betColumn, o.y + 128},
             vision::LoadReferenceBitmap(kSmallDigitIds[frame.betDigit]));
    }

    // Token strip (-151, -6)-(-28, 10): large white digits on black, a few columns apart.
    FillRect(picture, o.x - 151, o.y - 6, o.x - 27, o.y + 11, kBlack);
    int x = o.x - 151 + frame.tokenColumn;
    for (std::size_t i = 0; i < frame.tokens.size(); ++i) {
        const char ch = frame.tokens[i];
        if (ch < '0' || ch > '9') continue;
        const Image digit = vision::LoadReferenceBitmap(kLargeDigitIds[ch - '0']);
        Blit(picture, {x, o.y - 6}, digit);
        if (static_cast<int>(i) == frame.damagedToken) {
            // Blank in every template but 7's, so the digit is no longer recognised.
            FillRect(picture, x, o.y - 6, x + 1, o.y - 5, kWhite);
        }
        x += digit.width + kTokenGap_px;
    }

    if (frame.popupAnchor) PaintAnchorEdge(picture, *frame.popupAnchor);
}

Image ComposeGameWindow(int width_px, int height_px, Point origin, const GameFrame& frame) {
    Image picture(width_px, height_px, kGameBackground);
    PaintGame(picture, origin, frame);
    return picture;
}

}  // namespace nebulo::testing
