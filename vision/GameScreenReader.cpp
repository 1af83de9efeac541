// GameScreen's reader: the state string, the bet, the tokens and the pop-up, all cut from the
// window snapshot of the last look at fixed offsets from the game-area origin.

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "input/MouseInput.h"
#include "vision/AnchorTests.h"
#include "vision/GameScreen.h"
#include "vision/RegionPixels.h"

namespace nebulo::vision {

using platform::Point;

namespace {

constexpr Color kBackground = 0x000000;

// Ready marks: reference id and region, origin-relative.
constexpr int kSpinReadyId = 165;
constexpr Region kSpinReadyRegion{297, 126, 330, 140};
constexpr int kBetOneReadyId = 166;
constexpr Region kBetOneReadyRegion{244, 130, 271, 140};
constexpr int kBetMaxReadyId = 167;
constexpr Region kBetMaxReadyRegion{241, 153, 269, 163};

// The pop-up search, origin-relative, and where its button is clicked from the anchor.
constexpr Region kPopupRegion{-82, -66, 216, 86};
constexpr int kPopupButtonDx_px = 90;

struct DigitTemplate {
    int referenceId = 0;
    int digit = 0;
};
constexpr std::array<DigitTemplate, 5> kSmallDigits = {{{169, 1}, {170, 2}, {171, 3}, {172, 4}, {168, 5}}};
constexpr std::array<DigitTemplate, 10> kLargeDigits = {{{174, 0}, {175, 1}, {176, 2}, {177, 3}, {173, 4},
                                                         {179, 5}, {180, 6}, {181, 7}, {182, 8}, {178, 9}}};

Region Moved(const Region& r, Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

template <std::size_t N>
int RecognizeDigit(const Bitmap& cell, Color key, Color background, int tolerance,
                   const std::array<DigitTemplate, N>& templates) {
    Bitmap binarised;
    if (!Binarize(cell, key, background, tolerance, binarised)) return -1;
    for (const DigitTemplate& t : templates) {
        if (FindReferenceInImage(binarised, t.referenceId)) return t.digit;
    }
    return -1;
}

// value * 10 + digit, held at INT_MAX instead of overflowing on a strip of many digits.
int AppendDigit(int value, int digit) {
    if (value > (INT_MAX - digit) / 10) return INT_MAX;
    return value * 10 + digit;
}

}  // namespace

// One strip of digits: where it is (origin-relative), how it is binarised, the cell size,
// the step after a digit and the recogniser.
struct GameScreen::DigitStrip {
    Region region;
    Color key = 0;
    int tolerance = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int step = 0;
    int (*recognise)(const Bitmap&, Color, Color, int) = nullptr;
};

const GameScreen::DigitStrip GameScreen::kBetStrip{{85, 128, 101, 136}, 0xE3FFFF, 70, 8, 10, 1, &RecognizeSmallDigit};
const GameScreen::DigitStrip GameScreen::kTokenStrip{{-151, -6, -28, 10}, 0xFFFFFF, 0, 14, 18, 6,
                                                     &RecognizeLargeDigit};

Region GameScreen::ReaderReach() {
    // A digit cell starts at most one column before the strip's last and may reach past it.
    const auto stripReach = [](const DigitStrip& strip) {
        const Region& r = strip.region;
        return Region{r.left, r.top, std::max(r.right, r.right + strip.cellWidth - 2),
                      std::max(r.bottom, r.top + strip.cellHeight - 1)};
    };
    // The pop-up anchor may lie anywhere in its region, verified around where it lies.
    const Region verify = VerifyAnchorReach();
    const Region popupReach{kPopupRegion.left + std::min(verify.left, 0), kPopupRegion.top + std::min(verify.top, 0),
                            kPopupRegion.right + std::max(verify.right, 0),
                            kPopupRegion.bottom + std::max(verify.bottom, 0)};
    Region reach = Bounding(kSpinReadyRegion, kBetOneReadyRegion);
    for (const Region& part : {kBetMaxReadyRegion, stripReach(kBetStrip), stripReach(kTokenStrip), popupReach, verify}) {
        reach = Bounding(reach, part);
    }
    return reach;
}

bool GameScreen::IsLocated() const {
    return gameWindow_ != platform::kNoWindow && origin_.x != 0 && origin_.y != 0;
}

bool GameScreen::IsGameForeground() {
    return IsLocated() && desktop_.foregroundWindow() == gameWindow_;
}

void GameScreen::BringGameToFront() {
    // The window manager may refuse; the next keep-in-front tick asks again.
    desktop_.setForegroundWindow(gameWindow_);
}

GameState GameScreen::ReadState() {
    // While the user holds the button the game is neither searched nor read: the last look stands.
    const bool held = mouse_.IsPrimaryButtonDown(false);
    if (!(held ? locateLock_ : LocateNow())) return NoGameState();
    if (!stateRemembered_) {
        stateRemembered_ = true;
        rememberedState_ = NoGameState();
    }
    if (held) return rememberedState_;

    GameState state(kGameStateLength, '.');
    ReadMarksAndBet(state);
    state[4] = DetectPopup();
    CountUnreadableLook(state);
    rememberedState_ = state;
    return rememberedState_;
}

void GameScreen::ReadMarksAndBet(GameState& state) {
    state[0] = TestReadyMark(kSpinReadyId, kSpinReadyRegion);
    state[1] = TestReadyMark(kBetOneReadyId, kBetOneReadyRegion);
    state[2] = TestReadyMark(kBetMaxReadyId, kBetMaxReadyRegion);
    state[3] = std::to_string(ReadBet()).front();
}

bool GameScreen::ReadsNothing(const GameState& state) {
    return state[0] != 'X' && state[1] != 'X' && state[2] != 'X' && state[3] == '0';
}

void GameScreen::CountUnreadableLook(const GameState& state) {
    if (!ReadsNothing(state)) {
        unreadableLooks_ = 0;
    } else if (!zoomResetPending_ && unreadableLooks_ < kUnreadableLooks && IsGameForeground()) {
        // Only a game in front counts: a window over it is no reason to give the game up, and a
        // new window's zoom is about to be reset.
        ++unreadableLooks_;
    }
}

bool GameScreen::ReadsAnything() {
    GameState state(kGameStateLength, '.');
    ReadMarksAndBet(state);
    return !ReadsNothing(state);
}

char GameScreen::TestReadyMark(int referenceId, const Region& originRelative) {
    Point found;
    return capture_.FindReferenceInRegion(gameWindow_, referenceId, Moved(originRelative, origin_), 0, found)
               ? 'X'
               : '.';
}

int GameScreen::ReadBet() { return ReadDigitStrip(kBetStrip); }

int GameScreen::ReadTokens() { return ReadDigitStrip(kTokenStrip); }

int GameScreen::ReadDigitStrip(const DigitStrip& strip) {
    if (!IsLocated()) return 0;
    const Region region = Moved(strip.region, origin_);  // window coordinates
    Bitmap binarised;
    Binarize(capture_.CaptureRegion(gameWindow_, region), strip.key, kBackground, strip.tolerance, binarised);

    int value = 0;
    int start = 0;
    for (;;) {
        const int c = FindDigitColumn(binarised, region, start, strip.key);
        if (c < 0) break;
        // The cell comes from the snapshot with its own colours, not from the binarised strip.
        const Region cell{region.left + c, region.top, region.left + c + strip.cellWidth - 1,
                          region.top + strip.cellHeight - 1};
        const int digit = strip.recognise(capture_.CaptureRegion(gameWindow_, cell), strip.key, kBackground,
                                          strip.tolerance);
        if (digit >= 0) value = AppendDigit(value, digit);
        start = c + strip.step;
    }
    return value;
}

int GameScreen::FindDigitColumn(const Bitmap& strip, const Region& stripRegion, int startColumn, Color key) {
    // One less than the strip's width and height: the last column and row are not examined.
    const int columns = stripRegion.right - stripRegion.left;
    const int rows = stripRegion.bottom - stripRegion.top;
    const auto lit = [&](int x) {
        if (x < 0 || x >= strip.width) return false;
        for (int y = 0; y < rows && y < strip.height; ++y) {
            if (strip.at(x, y) == key) return true;
        }
        return false;
    };
    bool searching = false;
    for (int x = startColumn < 0 ? 0 : startColumn; x < columns; ++x) {
        if (!searching) {
            // Skip to the first unlit column: a digit counts only after a gap.
            if (!lit(x)) searching = true;
            continue;
        }
        if (lit(x)) return x - 1;
    }
    return -1;
}

int GameScreen::RecognizeSmallDigit(const Bitmap& cell, Color key, Color background, int tolerance) {
    return RecognizeDigit(cell, key, background, tolerance, kSmallDigits);
}

int GameScreen::RecognizeLargeDigit(const Bitmap& cell, Color key, Color background, int tolerance) {
    return RecognizeDigit(cell, key, background, tolerance, kLargeDigits);
}

char GameScreen::DetectPopup() {
    Point anchor;
    if (FindAnchor(capture_, gameWindow_, Moved(kPopupRegion, origin_), anchor) &&
        VerifyAnchor(capture_, gameWindow_, anchor)) {
        clickPoints_[MovePopup] = {anchor.x + kPopupButtonDx_px, anchor.y};
        return 'X';
    }
    return '.';
}

}  // namespace nebulo::vision
