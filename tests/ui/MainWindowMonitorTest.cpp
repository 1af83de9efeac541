// The main window around its monitor loop, offscreen on the simulated desktop: its buttons and
// timers reach the loop, and the loop's looks reach its status texts, panel and button faces.

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"
#include "tests/helpers/FakeGameView.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/CBaseTemplateDlg.h"

namespace nebulo::testing {
namespace {

using platform::MouseButton;
using platform::Point;
using platform::SimDesktop;
using Dlg = CBaseTemplateDlg;

// Constructed before the fixture's members, which include widgets.
struct WithApplication {
    WithApplication() { TestApplication(); }
};

struct MainWindowMonitorTest : WithApplication, ::testing::Test {
    ProgramSettings settings;
    SimDesktop desk;
    RandomSource random{3};
    input::MouseInput mouse{desk, random};
    MonitorFlags flags;
    FakeGameView game{&flags};
    Dlg dlg{settings, desk, game, mouse, random, flags};

    void locatedGame(const GameState& state) {
        game.located = game.locateFinds = game.hasWindow = true;
        game.states = {state};
    }
    std::optional<std::int64_t> interval(int id) const { return dlg.Timers().Interval(id); }
    std::string autoPlayFace() const { return dlg.Control(Dlg::IDC_AUTOPLAY)->Faces().label; }
    bool hintButtonsEnabled() const {
        return dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled() && dlg.Control(Dlg::IDC_PLAY_HINT)->isEnabled();
    }
};

TEST_F(MainWindowMonitorTest, TheLoopsLooksReachTheWindow) {
    settings.BetMax = true;
    game.tokens = {1000};
    locatedGame("XXX3.");
    dlg.StartMonitoring();
    EXPECT_EQ(dlg.StatusText(kSpins), "Spins: 0");
    EXPECT_EQ(interval(Dlg::TIMER_MONITOR), 500);

    dlg.OnTimer(Dlg::TIMER_MONITOR);
    EXPECT_EQ(dlg.StatusText(kStatusLine), "Monitoring game...");
    EXPECT_EQ(dlg.Display().State(), "XXX3.");
    EXPECT_EQ(dlg.Display().Hint(), (MoveList{MoveBetMax}));

    dlg.OnAutoPlay();
    EXPECT_EQ(autoPlayFace(), "STOP");
    EXPECT_FALSE(dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled());
    EXPECT_FALSE(dlg.Control(Dlg::IDC_PLAY_HINT)->isEnabled());
    EXPECT_EQ(interval(Dlg::TIMER_AUTOPLAY), 500);
    EXPECT_FALSE(dlg.Timers().IsArmed(Dlg::TIMER_MONITOR));
    dlg.OnTimer(Dlg::TIMER_AUTOPLAY);
    EXPECT_EQ(dlg.StatusText(kStatusLine), "Playing...");

    dlg.OnAutoPlay();
    EXPECT_EQ(autoPlayFace(), "AUTOPLAY");
    EXPECT_TRUE(hintButtonsEnabled());
    EXPECT_EQ(interval(Dlg::TIMER_MONITOR), 500);
}

TEST_F(MainWindowMonitorTest, ButtonsRouteToTheCommands) {
    locatedGame("XXX5.");
    dlg.Control(Dlg::IDC_AUTOPLAY)->click();
    EXPECT_TRUE(flags.autoPlay);
    dlg.Control(Dlg::IDC_AUTOPLAY)->click();
    EXPECT_FALSE(flags.autoPlay);
    dlg.Control(Dlg::IDC_SHOW_HINT)->click();
    EXPECT_EQ(interval(104), 2000);
}

TEST_F(MainWindowMonitorTest, HoldingOverTheStopButtonNeverStops) {
    dlg.move(300, 200);
    dlg.show();
    locatedGame("X.X5.");
    dlg.OnAutoPlay();
    ASSERT_TRUE(flags.autoPlay);
    dlg.OnTimer(Dlg::TIMER_AUTOPLAY);  // first tick: the hold watch takes its start tick

    const QPushButton* stop = dlg.Control(Dlg::IDC_AUTOPLAY);
    const QPoint centre = stop->mapToGlobal(QPoint(stop->width() / 2, stop->height() / 2));
    desk.setPointer({centre.x(), centre.y()});
    desk.setButtonDown(MouseButton::Left, true);
    for (int i = 0; i < 10; ++i) {
        desk.advance(1000);
        dlg.OnTimer(Dlg::TIMER_AUTOPLAY);
    }
    EXPECT_TRUE(flags.autoPlay);
    // The same hold, the button hidden (collapsed away): now it stops.
    dlg.Control(Dlg::IDC_AUTOPLAY)->hide();
    desk.advance(1000);
    dlg.OnTimer(Dlg::TIMER_AUTOPLAY);
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(MainWindowMonitorTest, StatusTextSlots) {
    EXPECT_FALSE(dlg.SetStatusText(5, "x", true));
    EXPECT_TRUE(dlg.SetStatusText(kTokens, "Tokens: 3", true));
    EXPECT_EQ(dlg.StatusText(kTokens), "Tokens: 3");
    EXPECT_EQ(Dlg::StatusRect(kStatusLine, 227, 328), QRect(QPoint(9, 306), QPoint(151, 322)));
    EXPECT_EQ(Dlg::StatusRect(kSpins, 227, 96), QRect(QPoint(9, -44), QPoint(110, -30)));
}

}  // namespace
}  // namespace nebulo::testing
