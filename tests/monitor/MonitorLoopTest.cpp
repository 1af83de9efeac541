#include "monitor/MonitorLoop.h"

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"
#include "tests/helpers/FakeGameView.h"
#include "tests/monitor/FakeMonitorWindow.h"

namespace nebulo::testing {
namespace {

using platform::MouseButton;
using platform::Point;
using platform::SimDesktop;
using Loop = MonitorLoop;

struct MonitorLoopTest : ::testing::Test {
    ProgramSettings settings;
    SimDesktop desk;
    RandomSource random{3};
    input::MouseInput mouse{desk, random};
    MonitorFlags flags;
    testing::FakeGameView game{&flags};
    FakeMonitorWindow window;
    Loop loop{window, settings, desk, game, mouse, random, flags};

    void locatedGame(const GameState& state) {
        game.located = game.locateFinds = game.hasWindow = true;
        game.states = {state};
    }
    std::optional<std::int64_t> interval(int id) const { return window.Interval(id); }
    std::vector<int> armed() const { return window.Armed(); }
    const std::string& status() const { return window.texts[kStatusLine]; }
    void startAutoPlay() {
        loop.OnAutoPlay();
        ASSERT_TRUE(flags.autoPlay);
    }
};

TEST_F(MonitorLoopTest, StartMonitoringArmsTheLookAndTheClockEnable) {
    loop.StartMonitoring();
    // The statistics read zero before the first look; the status line and the clock are empty.
    EXPECT_EQ(window.texts[kStatusLine], "");
    EXPECT_EQ(window.texts[kClock], "");
    EXPECT_EQ(window.texts[kSpins], "Spins: 0");
    EXPECT_EQ(window.texts[kBest], "Best: 0");
    EXPECT_EQ(window.texts[kTokens], "Tokens: 0");
    EXPECT_EQ(armed(), (std::vector<int>{104, 108}));
    EXPECT_EQ(interval(104), 500);
    EXPECT_EQ(interval(108), 60000);
    loop.OnTimer(108);
    EXPECT_FALSE(window.IsArmed(108));
    EXPECT_TRUE(loop.IsClockEnabled());
}

TEST_F(MonitorLoopTest, MonitorTickStatusFollowsTheGame) {
    struct Case {
        const char* name;
        bool located, locateFinds, hasWindow, zoomPending;
        std::string status;
    };
    const Case cases[] = {
        {"located", true, false, true, false, "Monitoring game..."},
        {"found by Locate", false, true, false, false, "Monitoring game..."},
        {"no game window", false, false, false, false, "Game Not Found"},
        {"window, zoom reset pending", false, false, true, true, "searching for game area"},
        {"window, no game area", false, false, true, false, "Searching for game area"},
    };
    for (const Case& c : cases) {
        game.located = c.located;
        game.locateFinds = c.locateFinds;
        game.hasWindow = c.hasWindow;
        game.zoomPending = c.zoomPending;
        loop.OnTimer(Loop::TIMER_MONITOR);
        EXPECT_EQ(status(), c.status) << c.name;
        EXPECT_EQ(armed(), std::vector<int>{104}) << c.name;
        EXPECT_EQ(interval(104), 500) << c.name;
    }
}

TEST_F(MonitorLoopTest, MonitorStepShowsTheHintOnlyWithAlwaysHint) {
    settings.BetMax = true;
    locatedGame("XXX3.");
    game.tokens = {1000};
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(window.shownState, "XXX3.");
    EXPECT_EQ(window.hint, (MoveList{MoveBetMax}));
    EXPECT_EQ(window.hintsShown, 1);
    // The first idle look takes the token baseline and writes the statistics.
    EXPECT_EQ(window.texts[kSpins], "Spins: 0");
    EXPECT_EQ(window.texts[kBest], "Best: 0");
    EXPECT_EQ(window.texts[kTokens], "Tokens: 0");

    settings.AlwaysHint = false;
    game.states = {"X.X3."};
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(window.shownState, "X.X3.");
    EXPECT_EQ(window.hintsShown, 1);
    EXPECT_EQ(status(), "Monitoring game...");
    EXPECT_TRUE(game.playCalls.empty());
}

TEST_F(MonitorLoopTest, ShowHintPausesTheLookOnce) {
    settings.BetMax = false;
    settings.EditValue = 4;
    locatedGame("XXX3.");
    loop.StartMonitoring();
    loop.OnShowHint();
    EXPECT_EQ(interval(104), 2000);
    EXPECT_EQ(window.hint, (MoveList{MoveBetOne, MoveSpin}));
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(interval(104), 500);

    // Not located: nothing happens.
    game.located = false;
    const int reads = game.readCalls;
    loop.OnShowHint();
    EXPECT_EQ(interval(104), 500);
    EXPECT_EQ(game.readCalls, reads);
}

TEST_F(MonitorLoopTest, PlayHintClicksTheFirstMoveOnce) {
    settings.BetMax = false;
    settings.EditValue = 5;
    locatedGame("XXX3.");
    game.foreground = false;
    loop.StartMonitoring();
    const std::uint32_t start = desk.tickCount();
    loop.OnPlayHint();

    ASSERT_EQ(game.playCalls.size(), 1u);
    EXPECT_EQ(game.playCalls[0].moves, (MoveList{MoveBetOne, MoveBetOne, MoveSpin}));
    EXPECT_TRUE(game.playCalls[0].flags.autoPlay);
    EXPECT_TRUE(game.playCalls[0].flags.hintPlay);
    EXPECT_EQ(game.bringToFrontCalls, 1);
    EXPECT_GE(desk.tickCount() - start, 500u);  // the pumping wait before the look
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_FALSE(flags.hintPlay);
    EXPECT_TRUE(loop.IsPlayIdle());
    EXPECT_EQ(armed(), (std::vector<int>{104, 108}));
    EXPECT_EQ(interval(104), 500);
    EXPECT_EQ(window.hintsShown, 0);  // Play Hint does not show the hint

    game.located = false;
    loop.OnPlayHint();
    EXPECT_EQ(game.playCalls.size(), 1u);
}

TEST_F(MonitorLoopTest, AutoPlayOnAndOff) {
    for (bool hintPlay : {false, true}) {
        SCOPED_TRACE(hintPlay);
        desk.clearEvents();
        locatedGame("XXX5.");
        game.foreground = false;
        flags.hintPlay = hintPlay;
        desk.setPointer({500, 400});
        loop.StartMonitoring();

        loop.OnAutoPlay();
        EXPECT_TRUE(flags.autoPlay);
        EXPECT_EQ(armed(), (std::vector<int>{105, 107, 108, 109}));  // PlayTime 6: no limit
        EXPECT_EQ(interval(105), 500);
        EXPECT_EQ(interval(107), 1000);
        EXPECT_EQ(interval(109), 500);
        EXPECT_EQ(desk.pointerPosition(), (hintPlay ? Point{500, 400} : Point{500, 375}));
        EXPECT_EQ(desk.events().size(), hintPlay ? 0u : 1u);
        EXPECT_TRUE(game.foreground);
        EXPECT_TRUE(window.autoPlayRunning);

        loop.OnAutoPlay();
        EXPECT_FALSE(flags.autoPlay);
        EXPECT_EQ(armed(), (std::vector<int>{104, 108}));
        EXPECT_EQ(interval(104), 500);
        EXPECT_EQ(desk.events().size(), hintPlay ? 0u : 1u);  // no move when stopping
        EXPECT_FALSE(window.autoPlayRunning);
    }
}

TEST_F(MonitorLoopTest, AutoPlayWithoutAGameChangesNothing) {
    loop.StartMonitoring();
    loop.OnAutoPlay();
    EXPECT_EQ(game.locateCalls, 1);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(armed(), (std::vector<int>{104, 108}));
    EXPECT_FALSE(window.autoPlayRunning);
    EXPECT_TRUE(desk.events().empty());
}

TEST_F(MonitorLoopTest, AutoPlayTickPlaysAtThePlaySpeed) {
    settings.PlaySpeed = 4;
    locatedGame(".X.3.");
    startAutoPlay();
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_EQ(status(), "Waiting...");
    EXPECT_EQ(interval(105), 4 * 301);
    game.states = {"XXX3."};
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_EQ(status(), "Playing...");
    ASSERT_EQ(game.playCalls.size(), 2u);
    EXPECT_EQ(game.playCalls[1].moves, (MoveList{MoveBetMax}));
    EXPECT_TRUE(game.playCalls[1].flags.autoPlay);
    EXPECT_FALSE(game.playCalls[1].flags.hintPlay);
    EXPECT_EQ(window.hintsShown, 0);  // the play step does not show the hint

    // The game window disappears: autoplay ends at the next tick.
    game.hasWindow = false;
    game.states = {NoGameState()};
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_EQ(status(), "Waiting...");
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(armed(), std::vector<int>{104});
}

TEST_F(MonitorLoopTest, AnUnreadableGameEndsAutoplayLikeALostWindowAndTheMonitorSearches) {
    locatedGame("XXX3.");
    startAutoPlay();
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    ASSERT_TRUE(flags.autoPlay);

    // The window stays, but the game has read as nothing for several looks: not located.
    game.unreadable = true;
    game.located = game.locateFinds = false;
    game.states = {NoGameState()};
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_FALSE(window.autoPlayRunning);
    EXPECT_EQ(armed(), std::vector<int>{104});
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(status(), "Searching for game area");
    // Pressing AutoPlay again does nothing while the game cannot be located.
    loop.OnAutoPlay();
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(MonitorLoopTest, AlwaysPlayAgainOffMakesExactlyOnePlayStep) {
    settings.AlwaysPlayAgain = false;
    settings.BetMax = true;
    locatedGame("XXX3.");
    startAutoPlay();
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    ASSERT_EQ(game.playCalls.size(), 1u);
    EXPECT_EQ(game.playCalls[0].moves, (MoveList{MoveBetMax}));
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(armed(), std::vector<int>{104});
    EXPECT_FALSE(settings.AlwaysPlayAgain);  // PlayTime 6 leaves it off
}

TEST_F(MonitorLoopTest, PlayTimeLimits) {
    const std::int64_t limits_ms[] = {3600000, 7200000, 14400000, 28800000, 57600000, 86400000};
    for (int playTime = 0; playTime <= 7; ++playTime) {
        settings.PlayTime = playTime;
        locatedGame("XXX5.");
        startAutoPlay();
        if (playTime < 6) {
            EXPECT_EQ(interval(106), limits_ms[playTime]) << playTime;
        } else {
            EXPECT_FALSE(window.IsArmed(106)) << playTime;
        }
        loop.OnAutoPlay();
        EXPECT_FALSE(window.IsArmed(106));
    }
}

TEST_F(MonitorLoopTest, PlayTimeUpEndsAutoPlayAtTheNextBetOneStep) {
    settings.PlayTime = 0;
    locatedGame("XXX5.");
    startAutoPlay();
    EXPECT_EQ(interval(106), 3600000);

    loop.OnTimer(Loop::TIMER_PLAY_TIME);
    EXPECT_FALSE(window.IsArmed(106));
    EXPECT_FALSE(settings.AlwaysPlayAgain);

    game.states = {"X.X5."};  // Bet One not active: a spin is running
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_TRUE(flags.autoPlay);
    game.states = {"XXX5."};
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(game.playCalls.size(), 2u);
    EXPECT_TRUE(settings.AlwaysPlayAgain);  // restored for the next run
    EXPECT_EQ(armed(), std::vector<int>{104});
}

TEST_F(MonitorLoopTest, StopDuringAPlayStepIsNotUndone) {
    settings.AlwaysPlayAgain = false;
    locatedGame("XXX5.");
    startAutoPlay();
    int nested = 0;
    game.onPlay = [&](const MoveList&) {
        ++nested;
        loop.OnTimer(Loop::TIMER_AUTOPLAY);  // a tick arriving during the pauses plays nothing
        loop.OnAutoPlay();                  // the user presses STOP
    };
    loop.OnTimer(Loop::TIMER_AUTOPLAY);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(game.playCalls.size(), 1u);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(armed(), std::vector<int>{104});
}

// Whatever the user presses while a command waits with events dispatched, the button's look,
// the play flags and the timers end up telling the same story, and the next press of the button
// flips all of them together.
struct PressesDuringAWait : MonitorLoopTest {
    enum Press { AutoPlay, ShowHint, PlayHint };

    void press(Press p) {
        switch (p) {
            case AutoPlay: loop.OnAutoPlay(); break;
            case ShowHint: loop.OnShowHint(); break;
            case PlayHint: loop.OnPlayHint(); break;
        }
    }

    void expectConsistent(const std::string& what) {
        const bool on = flags.autoPlay;
        SCOPED_TRACE(what + (on ? " (autoplay on)" : " (autoplay off)"));
        EXPECT_FALSE(flags.hintPlay);
        EXPECT_TRUE(loop.IsPlayIdle());
        EXPECT_TRUE(loop.IsLookIdle());
        EXPECT_EQ(window.autoPlayRunning, on);
        const std::vector<int> autoplayTimers{105, 106, 107, 108, 109};  // PlayTime 2: a limit
        const std::vector<int> monitorTimers{104, 108};
        EXPECT_EQ(armed(), on ? autoplayTimers : monitorTimers);
    }

    void SetUp() override {
        settings.PlayTime = 2;
        locatedGame("XXX5.");
        loop.StartMonitoring();
    }
};

TEST_F(PressesDuringAWait, PlayHintsWaitAndAPlayStepsPauses) {
    struct Case {
        const char* name;
        bool duringPlayStep;  // false: during Play Hint's wait before its look
        std::vector<Press> presses;
        bool autoPlayAfter;
    };
    const Case cases[] = {
        {"hint, nothing pressed", false, {}, false},
        {"hint, AutoPlay", false, {AutoPlay}, true},
        {"hint, AutoPlay twice", false, {AutoPlay, AutoPlay}, false},
        {"hint, AutoPlay three times", false, {AutoPlay, AutoPlay, AutoPlay}, true},
        {"hint, Show Hint", false, {ShowHint}, false},
        {"hint, Play Hint", false, {PlayHint}, false},
        {"hint, AutoPlay then Play Hint", false, {AutoPlay, PlayHint}, true},
        {"play step, STOP", true, {AutoPlay}, false},
        {"play step, STOP and AutoPlay", true, {AutoPlay, AutoPlay}, true},
        {"play step, STOP, AutoPlay, STOP", true, {AutoPlay, AutoPlay, AutoPlay}, false},
        {"play step, Show Hint and Play Hint", true, {ShowHint, PlayHint}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (flags.autoPlay) loop.OnAutoPlay();  // the previous case's autoplay
        game.onPlay = nullptr;
        if (c.duringPlayStep) {
            startAutoPlay();
            game.onPlay = [&](const MoveList&) {
                game.onPlay = nullptr;
                for (Press p : c.presses) press(p);
            };
            loop.OnTimer(Loop::TIMER_AUTOPLAY);
        } else {
            std::uint64_t at_ms = 100;
            for (Press p : c.presses) {
                desk.after(at_ms, [this, p] { press(p); });
                at_ms += 100;
            }
            loop.OnPlayHint();
        }
        EXPECT_EQ(flags.autoPlay, c.autoPlayAfter);
        expectConsistent("after the command");
        loop.OnAutoPlay();
        EXPECT_EQ(flags.autoPlay, !c.autoPlayAfter);
        expectConsistent("after one more press");
    }
}

struct HoldWatchTest : MonitorLoopTest {
    void SetUp() override {
        window.autoPlayButton = platform::Rect{424, 442, 528, 474};
        locatedGame("X.X5.");
        startAutoPlay();
        loop.OnTimer(Loop::TIMER_AUTOPLAY);  // first tick: the hold watch takes its start tick
    }
    Point stopButtonCentre() const {
        const platform::Rect& b = *window.autoPlayButton;
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    // Lets ms pass, then runs one autoplay tick.
    void tickAfter(std::uint32_t ms) {
        desk.advance(ms);
        loop.OnTimer(Loop::TIMER_AUTOPLAY);
    }
};

TEST_F(HoldWatchTest, HoldingStillOutsideTheStopButtonStops) {
    desk.setPointer({50, 60});
    desk.setButtonDown(MouseButton::Left, true);
    tickAfter(2100);  // the pointer left the reference point: the hold starts here
    tickAfter(2100);
    EXPECT_TRUE(flags.autoPlay);
    desk.setPointer({58, 70});  // within 15 px
    tickAfter(1000);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(armed(), std::vector<int>{104});
}

TEST_F(HoldWatchTest, MovingOrReleasingRestartsTheHold) {
    desk.setPointer({50, 60});
    desk.setButtonDown(MouseButton::Left, true);
    tickAfter(2100);
    desk.setPointer({50, 80});  // 20 px away: a new reference point
    tickAfter(2100);
    desk.setButtonDown(MouseButton::Left, false);
    tickAfter(2100);
    desk.setButtonDown(MouseButton::Left, true);
    tickAfter(2100);
    EXPECT_TRUE(flags.autoPlay);
    tickAfter(1000);
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(HoldWatchTest, SwappedButtonsWatchThePhysicalRightButton) {
    desk.setButtonsSwapped(true);
    desk.setPointer({50, 60});
    desk.setButtonDown(MouseButton::Left, true);
    tickAfter(3000);
    tickAfter(3000);
    EXPECT_TRUE(flags.autoPlay);
    desk.setButtonDown(MouseButton::Right, true);
    tickAfter(3000);
    tickAfter(3000);
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(HoldWatchTest, HoldingOverTheStopButtonNeverStops) {
    desk.setPointer(stopButtonCentre());
    desk.setButtonDown(MouseButton::Left, true);
    for (int i = 0; i < 10; ++i) tickAfter(1000);
    EXPECT_TRUE(flags.autoPlay);
    // The same hold, the button hidden (collapsed away): now it stops.
    window.autoPlayButton.reset();
    tickAfter(1000);
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(MonitorLoopTest, ElapsedClock) {
    locatedGame("X.X5.");
    loop.StartMonitoring();
    startAutoPlay();
    for (int s = 0; s < 59; ++s) {
        desk.advance(1000);
        loop.OnTimer(Loop::TIMER_CLOCK);
    }
    EXPECT_EQ(window.texts[kClock], "");  // nothing in the first minute
    loop.OnTimer(Loop::TIMER_CLOCK_ENABLE);
    desk.advance(1000);
    loop.OnTimer(Loop::TIMER_CLOCK);
    EXPECT_EQ(window.texts[kClock], "00:01:00");
    EXPECT_EQ(interval(107), 1000);  // periodic: left armed

    desk.advance((1 * 3600 + 2 * 60 + 3) * 1000 - 60000);
    loop.OnTimer(Loop::TIMER_CLOCK);
    EXPECT_EQ(window.texts[kClock], "01:02:03");

    desk.advance(std::uint64_t{25} * 3600 * 1000 - (1 * 3600 + 2 * 60 + 3) * 1000);
    loop.OnTimer(Loop::TIMER_CLOCK);
    EXPECT_EQ(window.texts[kClock], "01:00:00");

    loop.OnAutoPlay();
    EXPECT_EQ(window.texts[kClock], "01:00:00");  // stays after autoplay stops
}

TEST_F(MonitorLoopTest, KeepInFrontGivesTheUserAGrace) {
    locatedGame("X.X5.");
    startAutoPlay();
    game.foreground = false;
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 3000);
    EXPECT_EQ(game.bringToFrontCalls, 0);
    desk.setButtonDown(MouseButton::Left, true);  // the user is busy: wait
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 500);
    desk.setButtonDown(MouseButton::Left, false);
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 500);
    EXPECT_EQ(game.bringToFrontCalls, 1);
    loop.OnTimer(Loop::TIMER_FOREGROUND);  // in front now
    EXPECT_EQ(interval(109), 500);
    EXPECT_EQ(game.bringToFrontCalls, 1);
}

TEST_F(MonitorLoopTest, EveryTimeTheGameLeavesTheFrontTheUserGetsTheWholeGrace) {
    locatedGame("X.X5.");
    startAutoPlay();
    game.foreground = false;
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 3000);
    game.foreground = true;  // the user comes back by himself
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    game.foreground = false;  // and leaves again (or minimises the browser)
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 3000);
    EXPECT_EQ(game.bringToFrontCalls, 0);

    // Nor does a grace that autoplay's end cut short carry over to the next run.
    loop.OnAutoPlay();
    game.foreground = true;
    startAutoPlay();
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    game.foreground = false;
    loop.OnTimer(Loop::TIMER_FOREGROUND);
    EXPECT_EQ(interval(109), 3000);
    EXPECT_EQ(game.bringToFrontCalls, 0);
}

TEST_F(MonitorLoopTest, BugReportWindowPausesTheLook) {
    locatedGame("XXX5.");
    loop.OnTimer(Loop::TIMER_MONITOR);
    ASSERT_EQ(status(), "Monitoring game...");
    const int reads = game.readCalls;

    game.located = game.locateFinds = game.hasWindow = false;
    desk.addWindow({.title = "Send Bug Report", .className = "libBRDlg", .rect = {0, 0, 300, 200}});
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(status(), "Monitoring game...");
    EXPECT_EQ(game.locateCalls, 0);
    EXPECT_EQ(game.readCalls, reads);
    EXPECT_EQ(interval(104), 500);

    // Another title of the same class does not pause.
    desk.closeWindow(desk.topLevelWindows().front());
    desk.addWindow({.title = "Options", .className = "libBRDlg", .rect = {0, 0, 300, 200}});
    loop.OnTimer(Loop::TIMER_MONITOR);
    EXPECT_EQ(status(), "Game Not Found");
}

}  // namespace
}  // namespace nebulo::testing
