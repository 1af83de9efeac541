// The game screen reader on the simulated desktop: state strings, the bet and token strips,
// the pop-up and the button guard.

#include <gtest/gtest.h>

#include "tests/helpers/GameScreenHarness.h"

namespace nebulo::testing {
namespace {

using platform::WindowId;
using vision::Bitmap;
using vision::GameScreen;
using vision::Region;

// A game located through its fallback marker at (300, 300) of a 1000 x 700 browser window.
constexpr Point kOrigin{300, 300};

struct ReaderTest : ::testing::Test, GameScreenHarness {
    WindowId browser = AddBrowser();

    // Shows the frame and reads one state string.
    GameState Read(const GameFrame& frame) {
        Show(browser, kOrigin, frame);
        return screen.ReadState();
    }
};

TEST_F(ReaderTest, StateStringsOfTypicalScreens) {
    struct Case {
        const char* what;
        GameFrame frame;
        GameState expected;
    };
    auto frame = [](auto change) {
        GameFrame f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"ready, bet 3", GameFrame{}, "XXX3."},
        {"ready, bet 5", frame([](GameFrame& f) { f.betDigit = 5; }), "XXX5."},
        {"ready, no bet readable", frame([](GameFrame& f) { f.betDigit = 0; }), "XXX0."},
        {"spinning", frame([](GameFrame& f) { f.spinReady = f.betOneReady = f.betMaxReady = false; }), "...3."},
        {"idle, spin control not ready", frame([](GameFrame& f) { f.spinReady = false; }), ".XX3."},
        {"bet one only", frame([](GameFrame& f) { f.spinReady = f.betMaxReady = false; }), ".X.3."},
        {"pop-up over a busy machine", frame([](GameFrame& f) {
             f.spinReady = f.betOneReady = f.betMaxReady = false;
             f.betDigit = 1;
             f.popupAnchor = Point{400, 300};
         }),
         "...1X"},
        // The game's own anchor lies inside the pop-up region, so a game found through it
        // always shows a pop-up button.
        {"ready, found through the anchor", frame([](GameFrame& f) { f.marker = GameMarker::Anchor; }), "XXX3X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.frame), c.expected) << c.what;
    }
}

TEST_F(ReaderTest, AReadyMarkMustMatchExactly) {
    Show(browser, kOrigin);
    // One pixel of the spin control's mark (painted at origin + (310, 131)) off by one in red.
    desk.fill(browser, {kOrigin.x + 310, kOrigin.y + 131, kOrigin.x + 311, kOrigin.y + 132}, 0xC47B27);
    EXPECT_EQ(screen.ReadState(), ".XX3.");
}

TEST_F(ReaderTest, NotLocatedGivesTheNoGameStringAndZeroes) {
    EXPECT_EQ(screen.ReadState(), NoGameState());
    EXPECT_EQ(screen.ReadBet(), 0);
    EXPECT_EQ(screen.ReadTokens(), 0);
    EXPECT_FALSE(screen.IsGameForeground());
}

TEST_F(ReaderTest, TheBetStrip) {
    struct Case {
        int digit;
        int column;
        int expected;
    };
    const Case cases[] = {
        {1, 2, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 4}, {5, 2, 5},
        {3, 1, 3},   // one background column at the strip's left edge is enough
        {3, 0, 0},   // a digit touching column 0 is passed over
        {0, 2, 0},   // nothing shown
    };
    for (const Case& c : cases) {
        GameFrame f;
        f.betDigit = c.digit;
        f.betColumn = c.column;
        const GameState state = Read(f);
        EXPECT_EQ(screen.ReadBet(), c.expected) << c.digit << " at column " << c.column;
        EXPECT_EQ(state[3], static_cast<char>('0' + c.expected));
    }
}

TEST_F(ReaderTest, TheTokenStrip) {
    struct Case {
        std::string tokens;
        int column;
        int damaged;
        int expected;
    };
    const Case cases[] = {
        {"1205", 2, -1, 1205},
        {"1205", 2, 1, 105},        // the 2 cannot be recognised: the scan goes on
        {"1205", 0, -1, 205},       // the first digit touches column 0
        {"3456789", 1, -1, 3456789},
        {"1000", 2, -1, 1000},
        {"", 2, -1, 0},
    };
    for (const Case& c : cases) {
        GameFrame f;
        f.tokens = c.tokens;
        f.tokenColumn = c.column;
        f.damagedToken = c.damaged;
        Read(f);
        EXPECT_EQ(screen.ReadTokens(), c.expected) << c.tokens << " damaged " << c.damaged;
    }
}

// Strip pictures for FindDigitColumn: lit[x] lists the rows of column x that hold the key.
Bitmap Strip(int width, int height, const std::vector<std::pair<int, int>>& litPixels) {
    Bitmap strip(width, height, 0x000000);
    for (const auto& [x, y] : litPixels) strip.at(x, y) = 0xFFFFFF;
    return strip;
}

TEST(FindDigitColumn, ADigitCountsOnlyAfterAGap) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> lit;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"digit at columns 3-4", {{3, 0}, {4, 2}}, 0, 2},
        {"digit at column 0 passed over", {{0, 0}, {1, 1}, {5, 1}}, 0, 4},
        {"every column lit", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, 0, -1},
        {"only the last column lit", {{9, 1}}, 0, -1},
        {"only the last row lit", {{5, 3}}, 0, -1},
        {"next to the last column", {{8, 1}}, 0, 7},
        {"start inside a digit", {{3, 0}, {4, 0}, {5, 0}, {8, 0}}, 4, 7},
        {"start on a gap", {{8, 0}}, 7, 7},
        {"nothing lit", {}, 0, -1},
    };
    const Region region{100, 50, 109, 53};  // 10 x 4: columns 0-8 and rows 0-2 are examined
    for (const Case& c : cases) {
        EXPECT_EQ(GameScreen::FindDigitColumn(Strip(10, 4, c.lit), region, c.start, 0xFFFFFF), c.expected)
            << c.what;
    }
}

TEST(DigitRecognisers, AnEmptyCellIsNoDigit) {
    EXPECT_EQ(GameScreen::RecognizeLargeDigit(Bitmap(14, 18, 0), 0xFFFFFF, 0, 0), -1);
    EXPECT_EQ(GameScreen::RecognizeSmallDigit(Bitmap(8, 10, 0), 0xE3FFFF, 0, 70), -1);
    // A lit cell that is no digit.
    EXPECT_EQ(GameScreen::RecognizeLargeDigit(Bitmap(14, 18, 0xFFFFFF), 0xFFFFFF, 0, 0), -1);
}

TEST_F(ReaderTest, AHeldButtonKeepsTheLastLookWithoutACapture) {
    ASSERT_EQ(Read(GameFrame{}), "XXX3.");
    const Bitmap snapshot = screen.Capture().Snapshot();

    desk.setButtonDown(platform::MouseButton::Left, true);
    GameFrame busy;
    busy.spinReady = busy.betOneReady = busy.betMaxReady = false;
    EXPECT_EQ(Read(busy), "XXX3.");
    EXPECT_EQ(screen.ReadState(), "XXX3.");
    EXPECT_EQ(screen.Capture().Snapshot().pixels, snapshot.pixels);  // no new look was taken

    desk.setButtonDown(platform::MouseButton::Left, false);
    EXPECT_EQ(screen.ReadState(), "...3.");
}

TEST_F(ReaderTest, AHeldButtonBeforeAnyFullLookGivesTheNoGameString) {
    Show(browser, kOrigin);
    ASSERT_TRUE(screen.Locate());  // the monitor's own look, not a read
    desk.setButtonDown(platform::MouseButton::Left, true);
    EXPECT_EQ(screen.ReadState(), NoGameState());
}

TEST_F(ReaderTest, APopupMovesClickPointFourOntoItsButton) {
    Show(browser, kOrigin);
    ASSERT_EQ(screen.ReadState(), "XXX3.");
    ASSERT_TRUE(screen.IsLocked());

    GameFrame withPopup;
    withPopup.popupAnchor = Point{400, 300};
    EXPECT_EQ(Read(withPopup), "XXX3X");
    EXPECT_EQ(screen.ClickPoint(MovePopup), (Point{490, 300}));
    EXPECT_EQ(screen.Origin(), kOrigin);

    // The next look resets the point to origin + (241, 160) and finds no pop-up.
    EXPECT_EQ(Read(GameFrame{}), "XXX3.");
    EXPECT_EQ(screen.ClickPoint(MovePopup), (Point{kOrigin.x + 241, kOrigin.y + 160}));
}

TEST_F(ReaderTest, ForegroundAndBringToFront) {
    Show(browser, kOrigin);
    const WindowId other = desk.addWindow({.title = "Terminal", .className = "xterm", .rect = {0, 0, 300, 200}});
    ASSERT_TRUE(screen.Locate());
    EXPECT_TRUE(screen.IsGameForeground());
    desk.setForeground(other);
    EXPECT_FALSE(screen.IsGameForeground());
    screen.BringGameToFront();
    EXPECT_TRUE(screen.IsGameForeground());
    EXPECT_EQ(desk.foregroundRequests(), 1);
}

}  // namespace
}  // namespace nebulo::testing
