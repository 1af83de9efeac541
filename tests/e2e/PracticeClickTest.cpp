// Nebulo's clicks as the move player makes them (the pointer jumps to the control and straight
// back to where the user left it) are clicks on the control for the page, also on a loaded
// machine: with busy processes on every CPU, and with a window manager that lets the press
// through late (it grabs its clients' buttons to decide about focus and raising).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/e2e/harness/CountingDesktop.h"
#include "tests/e2e/harness/NebuloEyes.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/CpuLoad.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

class PracticeClickTest : public ::testing::TestWithParam<Browser> {};

TEST_P(PracticeClickTest, ClicksWithThePointerPutBackLandOnTheControlUnderLoad) {
    std::string error;
    auto session = PracticeSession::start({.browser = GetParam(), .query = "id=clicks&ox=560&oy=150"}, &error);
    ASSERT_TRUE(session) << error;
    BrowserSession& browser = session->browser();
    NebuloEyes eyes(session->desktop());
    ASSERT_TRUE(waitFor([&] { return IsReadyToPlay(eyes.Look().state); }, 30s, 50ms)) << browser.title();

    CountingDesktop desktop(session->desktop());
    RandomSource random(5);
    input::MouseInput mouse(desktop, random);
    const platform::WindowId window = eyes.game().GameWindow();
    const platform::Point betOne = eyes.game().ClickPoint(MoveBetOne);
    // The user's pointer rests on the page, away from the machine.
    const auto info = desktop.windowInfo(window);
    ASSERT_TRUE(info);
    const platform::Point rest{info->rect.left + 640, info->rect.top + 600};
    desktop.movePointer(rest);
    ASSERT_TRUE(waitFor([&] { return desktop.pointerPosition() == rest; }));

    // One click as the move player makes it; true once the page has counted it.
    auto clickBetOne = [&] {
        mouse.ClickAt(window, betOne.x, betOne.y, input::ButtonLeft, true, 0, 0);
        return browser.waitForTruth([&](const PracticeTruth& t) { return t.totalClicks() == desktop.buttonPresses(); }, 30s)
            .has_value();
    };

    CpuLoad load(3);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(clickBetOne()) << "click " << i << " never arrived: " << browser.title();
    for (int i = 0; i < 3; ++i) {
        const auto busy = session->server().pauseWindowManager(300ms);
        ASSERT_TRUE(clickBetOne()) << "click " << i << " never arrived: " << browser.title();
    }

    const auto truth = browser.truth();
    ASSERT_TRUE(truth);
    EXPECT_EQ(truth->clicksElsewhere, 0) << "a press on Bet One became a click elsewhere: " << browser.title();
    EXPECT_EQ(truth->clicksBetOne, desktop.buttonPresses()) << browser.title();
    EXPECT_EQ(desktop.pointerPosition(), rest) << "the pointer did not go back";
}

INSTANTIATE_TEST_SUITE_P(Browsers, PracticeClickTest, ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const ::testing::TestParamInfo<Browser>& browser) {
                             return std::string(browser.param == Browser::Chromium ? "Chromium" : "FirefoxEsr");
                         });

}  // namespace
}  // namespace nebulo::testing
