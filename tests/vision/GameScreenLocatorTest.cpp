// The game-area locator on the simulated desktop: the phase cycle and the lock, the box that
// follows the last find, the reset-zoom keys, the choice and confirmation of the game window.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ForwardingDesktop.h"
#include "tests/helpers/GameScreenHarness.h"

namespace nebulo::testing {
namespace {

using platform::Key;
using platform::Rect;
using platform::WindowId;
using Type = platform::SimDesktop::InjectedEvent::Type;

struct LocatorTest : ::testing::Test, GameScreenHarness {};

// A window of 1000 x 700: quarters split at x = 500 and y = 350.
TEST_F(LocatorTest, EachPhaseSearchesItsPartOfTheWindow) {
    struct Case {
        const char* where;
        Point marker;
        GameMarker kind;
        int foundInPhase;
    };
    const Case cases[] = {
        {"top-left quarter", {200, 150}, GameMarker::Fallback, 1},
        {"top-right quarter", {700, 150}, GameMarker::Fallback, 2},
        {"bottom-left quarter", {200, 500}, GameMarker::Fallback, 3},
        {"bottom-right quarter", {700, 500}, GameMarker::Anchor, 4},
        {"across the vertical middle", {500, 150}, GameMarker::Fallback, 5},
        {"across the horizontal middle", {200, 350}, GameMarker::Anchor, 6},
    };
    for (const Case& c : cases) {
        GameScreenHarness h;
        const WindowId browser = h.AddBrowser();
        h.Paint(browser, [&](Image& p) {
            if (c.kind == GameMarker::Anchor) PaintAnchorEdge(p, c.marker);
            else PaintFallbackMarker(p, c.marker);
        });
        for (int phase = 1; phase < c.foundInPhase; ++phase) {
            EXPECT_FALSE(h.screen.Locate()) << c.where << " phase " << phase;
            EXPECT_EQ(h.screen.SearchPhase(), phase);
            EXPECT_TRUE(h.screen.HasGameWindow());
            EXPECT_EQ(h.screen.Origin(), (Point{0, 0}));
        }
        ASSERT_TRUE(h.screen.Locate()) << c.where;
        EXPECT_EQ(h.screen.SearchPhase(), c.foundInPhase) << c.where;
        EXPECT_EQ(h.screen.Origin(), c.marker) << c.where;
        EXPECT_TRUE(h.screen.IsLocked());
        EXPECT_TRUE(h.screen.IsLocated());
        // Locked: every later call looks only in the box around the last find.
        ASSERT_TRUE(h.screen.Locate()) << c.where;
        EXPECT_EQ(h.screen.SearchPhase(), 7) << c.where;
    }
}

TEST_F(LocatorTest, PhasesCycleWhileNothingIsFound) {
    AddBrowser();
    std::vector<int> phases;
    for (int call = 0; call < 8; ++call) {
        EXPECT_FALSE(screen.Locate());
        phases.push_back(screen.SearchPhase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_TRUE(screen.HasGameWindow());
    EXPECT_FALSE(screen.IsLocated());
}

TEST_F(LocatorTest, SuccessSetsTheClickPointsFromTheOrigin) {
    const WindowId browser = AddBrowser();
    Show(browser, {200, 150});
    ASSERT_TRUE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), browser);
    EXPECT_EQ(screen.ClickPoint(MoveSpin), (Point{513, 284}));
    EXPECT_EQ(screen.ClickPoint(MoveBetOne), (Point{446, 285}));
    EXPECT_EQ(screen.ClickPoint(MoveBetMax), (Point{441, 310}));
    EXPECT_EQ(screen.ClickPoint(MovePopup), (Point{441, 310}));
    EXPECT_EQ(screen.ClickPoint(3), (Point{0, 0}));  // never written
}

// The box around the last find is 51 x 51: a marker moved by 20 px still fits, by 30 px not.
TEST_F(LocatorTest, TheLockFollowsASmallMoveOnly) {
    struct Case {
        GameMarker kind;
        int dx;
        bool stillFound;
    };
    const Case cases[] = {
        {GameMarker::Fallback, 20, true},
        {GameMarker::Fallback, 30, false},
        {GameMarker::Anchor, 20, true},
        {GameMarker::Anchor, 30, false},
    };
    for (const Case& c : cases) {
        GameScreenHarness h;
        const WindowId browser = h.AddBrowser();
        GameFrame frame;
        frame.marker = c.kind;
        h.Show(browser, {300, 200}, frame);
        ASSERT_TRUE(h.screen.Locate());
        ASSERT_EQ(h.screen.SearchPhase(), 1);

        h.Show(browser, {300 + c.dx, 200}, frame);
        const bool found = h.screen.Locate();
        EXPECT_EQ(h.screen.SearchPhase(), 7);
        EXPECT_EQ(found, c.stillFound) << "moved " << c.dx;
        EXPECT_EQ(h.screen.IsLocked(), c.stillFound);
        if (c.stillFound) {
            EXPECT_EQ(h.screen.Origin(), (Point{300 + c.dx, 200}));
            EXPECT_EQ(h.screen.ClickPoint(MoveSpin), (Point{300 + c.dx + 313, 334}));
        } else {
            EXPECT_EQ(h.screen.Origin(), (Point{0, 0}));
            // The cycle starts again at the top-left quarter, which holds the marker.
            EXPECT_TRUE(h.screen.Locate());
            EXPECT_EQ(h.screen.SearchPhase(), 1);
            EXPECT_EQ(h.screen.Origin(), (Point{300 + c.dx, 200}));
        }
    }
}

TEST_F(LocatorTest, AResizeClearsTheLockAndSearchesTheTopLeftQuarterAtOnce) {
    const WindowId browser = AddBrowser();
    Show(browser, {300, 200});
    ASSERT_TRUE(screen.Locate());
    ASSERT_TRUE(screen.Locate());
    ASSERT_EQ(screen.SearchPhase(), 7);

    // Moved without a change of size: still locked.
    desk.window(browser).info.rect = {150, 80, 1150, 780};
    ASSERT_TRUE(screen.Locate());
    EXPECT_EQ(screen.SearchPhase(), 7);

    desk.window(browser).info.rect = {150, 80, 1150, 800};
    ASSERT_TRUE(screen.Locate());
    EXPECT_EQ(screen.SearchPhase(), 1);
    EXPECT_EQ(screen.Origin(), (Point{300, 200}));
}

TEST_F(LocatorTest, ANewGameWindowClearsTheLock) {
    const WindowId first = AddBrowser();
    Show(first, {300, 200});
    ASSERT_TRUE(screen.Locate());
    ASSERT_TRUE(screen.IsLocked());

    // Another browser comes on top, covering the point where the game was found.
    const WindowId second = AddBrowser({120, 60, 1120, 760});
    Show(second, {700, 500});
    EXPECT_FALSE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), second);
    EXPECT_EQ(screen.RememberedGameWindow(), second);
    EXPECT_FALSE(screen.IsLocked());
    EXPECT_EQ(screen.SearchPhase(), 2);  // the phase goes on from the last search's phase 1
    EXPECT_TRUE(screen.IsZoomResetPending());
    // The cycle goes on in the new window until the bottom-right quarter.
    EXPECT_FALSE(screen.Locate());
    EXPECT_TRUE(screen.Locate());
    EXPECT_EQ(screen.SearchPhase(), 4);
    EXPECT_EQ(screen.Origin(), (Point{700, 500}));
}

TEST_F(LocatorTest, PrimaryButtonHeldReturnsTheLastLockWithoutLooking) {
    const WindowId browser = AddBrowser();
    desk.setButtonDown(platform::MouseButton::Left, true);
    EXPECT_FALSE(screen.Locate());
    EXPECT_FALSE(screen.HasGameWindow());  // not even enumerated
    desk.setButtonDown(platform::MouseButton::Left, false);

    Show(browser, {300, 200});
    ASSERT_TRUE(screen.Locate());
    const int phase = screen.SearchPhase();
    desk.setButtonDown(platform::MouseButton::Left, true);
    desk.closeWindow(browser);
    EXPECT_TRUE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), browser);
    EXPECT_EQ(screen.SearchPhase(), phase);

    // Swapped buttons: the primary button is the physical right one.
    desk.setButtonsSwapped(true);
    EXPECT_FALSE(screen.Locate());  // left held is not the primary button any more
}

// The tick of the Ctrl+0 key events, or 0 when none were sent; each must be the full sequence.
std::vector<std::uint32_t> ResetZoomTicks(const platform::SimDesktop& desk) {
    std::vector<std::uint32_t> ticks;
    const auto& ev = desk.events();
    for (std::size_t i = 0; i < ev.size(); ++i) {
        if (ev[i].type != Type::KeyPress || ev[i].key != Key::Control) continue;
        EXPECT_LE(i + 3, ev.size() - 1);
        if (i + 3 >= ev.size()) break;
        EXPECT_TRUE(ev[i + 1].type == Type::KeyPress && ev[i + 1].key == Key::Digit0);
        EXPECT_TRUE(ev[i + 2].type == Type::KeyRelease && ev[i + 2].key == Key::Digit0);
        EXPECT_TRUE(ev[i + 3].type == Type::KeyRelease && ev[i + 3].key == Key::Control);
        ticks.push_back(ev[i].tick);
    }
    return ticks;
}

TEST_F(LocatorTest, CtrlZeroGoesOnceToABrowserThatWasInFrontForThreeSeconds) {
    struct Case {
        const char* what;
        std::string className;
        std::string instanceName;
        int inFrontFrom_ms;  // -1: never in front
        int keysAt_ms;       // -1: never sent
        int clearedAt_ms;    // when the pending reset is settled; -1: never
    };
    const Case cases[] = {
        {"browser in front from the start", "Chrome_WidgetWin_1", "", 0, 3000, 3000},
        {"browser in front after 1 s", "MozillaWindowClass", "", 1000, 3000, 3000},
        {"browser in front after 4 s", "IEFrame", "", 4000, 4000, 4000},
        {"browser never in front", "Chrome_WidgetWin_1", "", -1, -1, -1},
        {"no browser", "gedit", "gedit", 0, -1, 3000},
        {"X11 Chromium with a profile", "Chromium", "chromium (/tmp/nebulo-profile)", 0, 3000, 3000},
        {"X11 Firefox", "firefox-esr", "Navigator", 0, 3000, 3000},
    };
    for (const Case& c : cases) {
        GameScreenHarness h;
        const WindowId other = h.desk.addWindow({.title = "Terminal", .className = "xterm",
                                                 .rect = {0, 0, 300, 200}});
        const WindowId browser = h.desk.addWindow({.title = "Zembra", .className = c.className,
                                                   .instanceName = c.instanceName,
                                                   .rect = {100, 50, 1100, 750}});
        h.desk.setForeground(other);
        const std::uint32_t start = h.desk.tickCount();
        for (int t = 0; t <= 6000; t += 500) {
            if (c.inFrontFrom_ms >= 0 && t >= c.inFrontFrom_ms) h.desk.setForeground(browser);
            h.screen.Locate();
            EXPECT_EQ(h.screen.IsZoomResetPending(), c.clearedAt_ms < 0 || t < c.clearedAt_ms)
                << c.what << " at " << t;
            h.desk.advance(500);
        }
        const auto ticks = ResetZoomTicks(h.desk);
        if (c.keysAt_ms < 0) {
            EXPECT_TRUE(ticks.empty()) << c.what;
        } else {
            ASSERT_EQ(ticks.size(), 1u) << c.what;
            EXPECT_EQ(ticks[0] - start, static_cast<std::uint32_t>(c.keysAt_ms)) << c.what;
        }
    }
}

TEST_F(LocatorTest, EveryNewGameWindowGetsItsOwnResetZoom) {
    const WindowId first = AddBrowser();
    for (int i = 0; i < 8; ++i) {
        screen.Locate();
        desk.advance(500);
    }
    ASSERT_EQ(ResetZoomTicks(desk).size(), 1u);
    const WindowId second = AddBrowser({200, 100, 1200, 800}, "Chromium");
    ASSERT_NE(first, second);
    screen.Locate();
    EXPECT_EQ(screen.GameWindow(), second);
    EXPECT_TRUE(screen.IsZoomResetPending());
    for (int i = 0; i < 8; ++i) {
        desk.advance(500);
        screen.Locate();
    }
    EXPECT_EQ(ResetZoomTicks(desk).size(), 2u);
    EXPECT_FALSE(screen.IsZoomResetPending());
}

// A zoomed page still shows something like the anchor edge, but neither a ready mark nor the
// bet where they are read: after a few such looks with the game in front, the game is no longer
// taken as located (so nothing is clicked), until a look reads it again.
TEST_F(LocatorTest, AGameThatReadsAsNothingForSeveralLooksIsNotLocatedUntilItReadsAgain) {
    const WindowId browser = AddBrowser();
    const Point origin{300, 300};
    GameFrame blind;
    blind.marker = GameMarker::Anchor;
    blind.spinReady = blind.betOneReady = blind.betMaxReady = false;
    blind.betDigit = 0;
    GameFrame spinning = blind;
    spinning.betDigit = 3;
    auto looksUntilUnreadable = [&](int most) {
        for (int look = 1; look <= most; ++look) {
            screen.ReadState();
            desk.advance(500);
            if (screen.IsGameUnreadable()) return look;
        }
        return 0;
    };

    Show(browser, origin, blind);
    // While the new window's zoom reset is pending the looks do not count; Ctrl+0 comes after 3 s.
    EXPECT_EQ(looksUntilUnreadable(7), 0);
    ASSERT_FALSE(screen.IsZoomResetPending());
    // Nor while another window is in front.
    const WindowId other = desk.addWindow({.title = "Terminal", .className = "xterm", .rect = {0, 0, 300, 200}});
    desk.setForeground(other);
    EXPECT_EQ(looksUntilUnreadable(6), 0);
    desk.setForeground(browser);
    // A spinning machine shows no ready mark but its bet: never unreadable.
    Show(browser, origin, spinning);
    EXPECT_EQ(looksUntilUnreadable(8), 0);

    Show(browser, origin, blind);
    EXPECT_EQ(looksUntilUnreadable(8), vision::GameScreen::kUnreadableLooks);
    EXPECT_FALSE(screen.Locate());
    EXPECT_FALSE(screen.IsLocated());
    EXPECT_TRUE(screen.HasGameWindow());
    EXPECT_EQ(screen.ReadState(), NoGameState());
    flags.autoPlay = true;
    screen.PlayMoves({MovePopup});
    EXPECT_TRUE(desk.pressesOf(platform::MouseButton::Left).empty());

    // Back at the zoom it reads: found again within one round of the search phases, and read.
    Show(browser, origin);
    bool found = false;
    for (int look = 0; look < 6 && !found; ++look) found = screen.Locate();
    EXPECT_TRUE(found);
    EXPECT_EQ(screen.ReadState(), "XXX3.");
    EXPECT_FALSE(screen.IsGameUnreadable());
}

TEST_F(LocatorTest, TheOwnWindowAndSmallWindowsAreNeverTheGameWindow) {
    const WindowId browser = AddBrowser();
    const WindowId tooltip = desk.addWindow({.title = "tip", .className = "tooltip", .rect = {0, 0, 200, 100}});
    const WindowId own = desk.addWindow({.title = "Nebulo", .className = "nebulo", .rect = {0, 0, 600, 500}});
    screen.SetOwnWindow(own);
    EXPECT_FALSE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), browser);
    EXPECT_NE(screen.GameWindow(), tooltip);
}

TEST_F(LocatorTest, TheWindowUnderTheOriginConfirmsTheGameWindow) {
    const WindowId browser = AddBrowser();
    Show(browser, {300, 200});
    ASSERT_TRUE(screen.Locate());  // taken on trust: no origin was known
    EXPECT_EQ(screen.RememberedGameWindow(), platform::kNoWindow);

    // A small window over the game's origin (window point (300, 200) is screen (400, 250)).
    const WindowId cover = desk.addWindow({.title = "Note", .className = "note", .rect = {350, 200, 650, 400}});
    EXPECT_FALSE(screen.Locate());
    EXPECT_FALSE(screen.HasGameWindow());
    EXPECT_EQ(screen.RememberedGameWindow(), platform::kNoWindow);
    EXPECT_EQ(screen.Origin(), (Point{0, 0}));

    // Found again on trust, then confirmed once the origin is uncovered.
    desk.closeWindow(cover);
    for (int call = 0; call < 7 && !screen.Locate(); ++call) {
    }
    ASSERT_TRUE(screen.IsLocated());
    EXPECT_TRUE(screen.Locate());
    EXPECT_EQ(screen.RememberedGameWindow(), browser);

    // A remembered window is used without enumeration, even under another candidate.
    const WindowId editor = desk.addWindow({.title = "Editor", .className = "editor", .rect = {1200, 0, 1900, 900}});
    EXPECT_TRUE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), browser);

    // Minimised, it is dropped: the next enumeration's top candidate fails the confirmation...
    desk.window(browser).info.minimised = true;
    EXPECT_FALSE(screen.Locate());
    EXPECT_EQ(screen.RememberedGameWindow(), platform::kNoWindow);
    EXPECT_FALSE(screen.HasGameWindow());
    // ... and with the origin cleared the top candidate is taken on trust.
    EXPECT_FALSE(screen.Locate());
    EXPECT_EQ(screen.GameWindow(), editor);
}

TEST_F(LocatorTest, TheFallbackMarkerAndTheLeftThirdFlag) {
    // A window 900 pixels wide: its left third ends before x = 300.
    struct Case {
        const char* what;
        GameMarker kind;
        int x;
        bool verifiedAnchor;  // the anchor painted with its dark and orange surroundings
        bool found;
        bool leftThird;
    };
    const Case cases[] = {
        {"anchor at x 100", GameMarker::Anchor, 100, true, true, true},
        {"anchor at x 299", GameMarker::Anchor, 299, true, true, true},
        {"anchor at x 300", GameMarker::Anchor, 300, true, true, false},
        {"fallback marker at x 100", GameMarker::Fallback, 100, false, true, false},
        {"anchor without its surroundings", GameMarker::Anchor, 100, false, false, false},
    };
    for (const Case& c : cases) {
        GameScreenHarness h;
        const WindowId browser = h.AddBrowser({0, 0, 900, 700});
        h.Paint(browser, [&](Image& p) {
            if (c.kind == GameMarker::Fallback) PaintFallbackMarker(p, {c.x, 150});
            else if (c.verifiedAnchor) PaintAnchorEdge(p, {c.x, 150});
            else Blit(p, {c.x - 3, 150 - 11}, vision::LoadReferenceBitmap(998));
        });
        EXPECT_EQ(h.screen.Locate(), c.found) << c.what;
        EXPECT_EQ(h.screen.SearchPhase(), 1);
        EXPECT_EQ(h.screen.IsPopupLeftThird(), c.leftThird) << c.what;
        if (c.found) {
            EXPECT_EQ(h.screen.Origin(), (Point{c.x, 150})) << c.what;
            EXPECT_EQ(h.screen.FoundThroughAnchor(), c.kind == GameMarker::Anchor) << c.what;
        }
    }
}

TEST_F(LocatorTest, AnUnverifiedAnchorGivesWayToTheFallbackMarker) {
    const WindowId browser = AddBrowser();
    Paint(browser, [](Image& p) {
        Blit(p, {100 - 3, 100 - 11}, vision::LoadReferenceBitmap(998));  // no dark area, no orange
        PaintFallbackMarker(p, {300, 200});
    });
    ASSERT_TRUE(screen.Locate());
    EXPECT_EQ(screen.Origin(), (Point{300, 200}));
    EXPECT_FALSE(screen.IsPopupLeftThird());
    EXPECT_FALSE(screen.FoundThroughAnchor());
}

TEST_F(LocatorTest, NoCandidateLeavesNoGameWindow) {
    EXPECT_FALSE(screen.Locate());
    EXPECT_FALSE(screen.HasGameWindow());
    const WindowId browser = AddBrowser();
    Show(browser, {300, 200});
    ASSERT_TRUE(screen.Locate());
    desk.closeWindow(browser);
    EXPECT_FALSE(screen.Locate());
    EXPECT_FALSE(screen.HasGameWindow());
    EXPECT_FALSE(screen.IsLocated());
    EXPECT_FALSE(screen.IsLocked());
}

// A desktop on which reads of where a window is fail for a while, as when the window closes
// between its choice as the game window and the reading of its rectangle.
class FailingPlaceReads final : public platform::ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;
    // The next `reads` reads of the window's place fail.
    void FailNext(WindowId window, int reads) {
        window_ = window;
        failuresLeft_ = reads;
    }
    std::optional<platform::WindowOnScreen> windowOnScreen(WindowId window) override {
        if (window == window_ && failuresLeft_ > 0) {
            --failuresLeft_;
            return std::nullopt;
        }
        return ForwardingDesktop::windowOnScreen(window);
    }

private:
    WindowId window_ = platform::kNoWindow;
    int failuresLeft_ = 0;
};

TEST(LocatorRace, ARectangleThatCannotBeReadFailsTheSearchButKeepsTheGameWindow) {
    platform::SimDesktop desk;
    FailingPlaceReads racing(desk);
    GameParts parts(racing, ProgramSettings{}, 7);
    vision::GameScreen& screen = parts.Game();
    const WindowId browser =
        desk.addWindow({.title = "Zembra - Pogo", .className = "Chrome_WidgetWin_1", .rect = {100, 50, 1100, 750}});
    desk.setForeground(browser);
    desk.paint(browser, {0, 0}, ComposeGameWindow(1000, 700, {300, 200}, GameFrame{}));
    bool located = false;
    for (int look = 0; look < 6 && !located; ++look) located = screen.Locate();
    ASSERT_TRUE(located);
    ASSERT_TRUE(screen.Locate());  // the look under the origin confirms the window
    ASSERT_EQ(screen.RememberedGameWindow(), browser);

    // The remembered window reads as gone, yet it is still listed and chosen again; by the
    // time its rectangle is read it has gone.
    racing.FailNext(browser, 2);
    EXPECT_FALSE(screen.Locate());
    EXPECT_TRUE(screen.HasGameWindow());
    EXPECT_EQ(screen.GameWindow(), browser);
    EXPECT_EQ(screen.Origin(), (Point{0, 0}));
    EXPECT_FALSE(screen.IsLocked());
}

}  // namespace
}  // namespace nebulo::testing
