// The move player on the simulated desktop: which clicks a move list gives, the pauses between
// them on the virtual clock, and when the list stops.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/helpers/GameScreenHarness.h"

namespace nebulo::testing {
namespace {

using platform::MouseButton;
using platform::WindowId;
using Type = platform::SimDesktop::InjectedEvent::Type;

constexpr Point kOrigin{300, 300};

struct Played {
    std::vector<Point> presses;        // screen points of the left-button presses
    std::vector<std::uint32_t> pauses;  // ms from the end of one click to the start of the next
    std::uint32_t afterLast_ms = 0;      // ms from the last event to the player's return
};

struct PlayerHarness : GameScreenHarness {
    WindowId browser = AddBrowser();  // (100, 50)-(1100, 750), in front
    WindowId other = desk.addWindow({.title = "Terminal", .className = "xterm", .rect = {0, 0, 300, 200}});

    PlayerHarness() {
        desk.setForeground(browser);
        Show(browser, kOrigin);
        EXPECT_TRUE(screen.Locate());
        flags.autoPlay = true;
        settings.PlaySpeed = 7;
    }

    Point ScreenPointOf(int move) const {
        const Point p = screen.ClickPoint(move);
        return {p.x + 100, p.y + 50};
    }

    Played Play(const MoveList& moves) {
        desk.clearEvents();
        const std::uint32_t start = desk.tickCount();
        EXPECT_TRUE(screen.PlayMoves(moves));
        Played played;
        const auto& ev = desk.events();
        std::uint32_t lastTick = start;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            if (ev[i].type == Type::ButtonPress) {
                played.presses.push_back(ev[i].point);
                // Each click is move, press, release, restoring move.
                if (played.presses.size() > 1 && i >= 2) played.pauses.push_back(ev[i - 1].tick - ev[i - 2].tick);
            }
            lastTick = ev[i].tick;
        }
        played.afterLast_ms = desk.tickCount() - lastTick;
        return played;
    }
};

TEST(MovePlayer, ClicksPausesAndStops) {
    struct Case {
        const char* what;
        MoveList moves;
        bool hintPlay;
        std::function<void(PlayerHarness&)> arrange;  // before the list is played
        std::vector<int> clicked;                      // move codes clicked, in order
        std::vector<std::uint32_t> pauses;
        std::uint32_t afterLast_ms;
    };
    const auto nothing = [](PlayerHarness&) {};
    const Case cases[] = {
        {"1, 1, 0 at speed 7", {1, 1, 0}, false, nothing, {1, 1, 0}, {700, 700}, 0},
        {"hint play clicks the first move after its pause", {1, 1, 0}, true, nothing, {1}, {}, 700},
        {"hint play of a single move", {0}, true, nothing, {0}, {}, 0},
        {"Bet Max then the pop-up", {2, 4}, false, nothing, {2, 4}, {700}, 0},
        {"STOP during the first pause", {1, 1, 0}, false,
         [](PlayerHarness& h) { h.desk.after(300, [&h] { h.flags.autoPlay = false; }); }, {1}, {}, 700},
        {"the game leaves the front during the first pause", {1, 1, 0}, false,
         [](PlayerHarness& h) { h.desk.after(300, [&h] { h.desk.setForeground(h.other); }); }, {1}, {}, 700},
        {"the game behind another window", {1, 1, 0}, false,
         [](PlayerHarness& h) { h.desk.setForeground(h.other); }, {}, {}, 0},
        {"hint play ignores the front", {1, 1, 0}, true,
         [](PlayerHarness& h) { h.desk.setForeground(h.other); }, {1}, {}, 700},
        {"the button held at the start", {1, 1, 0}, false,
         [](PlayerHarness& h) { h.desk.setButtonDown(MouseButton::Left, true); }, {}, {}, 0},
        {"the button pressed during a list (checked at its start only)", {1, 0}, false,
         [](PlayerHarness& h) { h.desk.after(300, [&h] { h.desk.setButtonDown(MouseButton::Left, true); }); },
         {1, 0}, {700}, 0},
        {"the speed changed during a pause", {1, 1, 0}, false,
         [](PlayerHarness& h) { h.desk.after(300, [&h] { h.settings.PlaySpeed = 2; }); }, {1, 1, 0}, {700, 200}, 0},
        {"a window over the spin control, the game still in front: that click is left out", {1, 0}, false,
         [](PlayerHarness& h) {
             h.desk.addWindow({.title = "Notice", .className = "notice", .rect = {690, 470, 760, 500}});
         },
         {1}, {}, 700},
        {"autoplay off", {1, 1, 0}, false, [](PlayerHarness& h) { h.flags.autoPlay = false; }, {}, {}, 0},
        {"an empty list", {}, false, nothing, {}, {}, 0},
        {"a code that names no click point is skipped", {3, 0}, false, nothing, {0}, {}, 0},
    };
    for (const Case& c : cases) {
        PlayerHarness h;
        h.flags.hintPlay = c.hintPlay;
        c.arrange(h);
        const Played played = h.Play(c.moves);
        std::vector<Point> expected;
        for (const int move : c.clicked) expected.push_back(h.ScreenPointOf(move));
        EXPECT_EQ(played.presses, expected) << c.what;
        EXPECT_EQ(played.pauses, c.pauses) << c.what;
        EXPECT_EQ(played.afterLast_ms, c.afterLast_ms) << c.what;
    }
}

TEST(MovePlayer, ClicksGoToTheClickPointsOfTheMoves) {
    PlayerHarness h;
    const Played played = h.Play({0, 1, 2, 4});
    EXPECT_EQ(played.presses, (std::vector<Point>{{713, 484}, {646, 485}, {641, 510}, {641, 510}}));
}

TEST(MovePlayer, NothingIsClickedWhileTheGameIsNotLocated) {
    GameScreenHarness h;
    h.AddBrowser();
    h.flags.autoPlay = true;
    EXPECT_TRUE(h.screen.PlayMoves({0, 1}));
    EXPECT_TRUE(h.desk.events().empty());
}

TEST(MovePlayer, AVanishedWindowGetsNoEventsAndTheListGoesOn) {
    PlayerHarness h;
    h.desk.closeWindow(h.browser);
    h.desk.setForeground(h.browser);  // the stale handle is still reported in front
    const std::uint32_t start = h.desk.tickCount();
    EXPECT_TRUE(h.screen.PlayMoves({1, 1, 0}));
    EXPECT_TRUE(h.desk.events().empty());
    EXPECT_EQ(h.desk.tickCount() - start, 1400u);  // both pauses were still made
}

}  // namespace
}  // namespace nebulo::testing
