// The real monitor loop with the real GameScreen on the simulated desktop: a monitor tick
// reads the painted game and shows the hint; autoplay clicks the spin control.

#include <QApplication>

#include <gtest/gtest.h>

#include "tests/helpers/GameScreenHarness.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/CBaseTemplateDlg.h"

namespace nebulo::testing {
namespace {

using platform::MouseButton;
using Dlg = CBaseTemplateDlg;

QApplication& app() { return testing::TestApplication(); }

struct WithApplication {
    WithApplication() { app(); }
};

constexpr Point kOrigin{300, 300};

struct GameScreenLoopTest : WithApplication, ::testing::Test, GameScreenHarness {
    platform::WindowId browser = AddBrowser();  // (100, 50)-(1100, 750), in front
    Dlg dlg{parts};
};

TEST_F(GameScreenLoopTest, AMonitorTickReadsTheGameAndAutoplayClicksTheSpinControl) {
    settings.BetMax = true;
    settings.AlwaysHint = true;
    Show(browser, kOrigin);  // ready, bet 3, tokens 1205

    dlg.OnTimer(Dlg::TIMER_MONITOR);
    EXPECT_TRUE(screen.IsLocated());
    EXPECT_EQ(dlg.StatusText(kStatusLine), "Monitoring game...");
    EXPECT_EQ(dlg.Display().State(), "XXX3.");
    EXPECT_EQ(dlg.Display().Hint(), (MoveList{MoveBetMax}));
    EXPECT_EQ(dlg.Statistics().LastTokens(), 1205);
    EXPECT_TRUE(desk.pressesOf(MouseButton::Left).empty());

    // At the maximum bet the next move is the spin.
    GameFrame maxBet;
    maxBet.betDigit = 5;
    Show(browser, kOrigin, maxBet);
    dlg.OnAutoPlay();
    ASSERT_TRUE(flags.autoPlay);
    dlg.OnTimer(Dlg::TIMER_AUTOPLAY);
    EXPECT_EQ(dlg.Display().State(), "XXX5.");
    EXPECT_EQ(dlg.StatusText(kStatusLine), "Playing...");
    const Point spin = screen.ClickPoint(MoveSpin);
    EXPECT_EQ(desk.pressesOf(MouseButton::Left), (std::vector<Point>{{100 + spin.x, 50 + spin.y}}));
    dlg.OnAutoPlay();
    EXPECT_FALSE(flags.autoPlay);
}

}  // namespace
}  // namespace nebulo::testing
