// A zoomed-in practice page cannot be read; Nebulo's locator resets the browser's zoom with
// Ctrl+0 once the new game window has been in front for three seconds, and then reads it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/e2e/harness/NebuloEyes.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

class PracticeZoomTest : public ::testing::TestWithParam<Browser> {};

// The pixels of the anchor edge's 7 x 23 area around a window point, from the screen.
platform::Image EdgeArea(platform::Desktop& desktop, platform::WindowId window, platform::Point origin) {
    const auto info = desktop.windowInfo(window);
    if (!info) return {};
    return desktop.captureScreen({info->rect.left + origin.x - 3, info->rect.top + origin.y - 11}, {7, 23});
}

TEST_P(PracticeZoomTest, ZoomedPageIsUnreadableUntilTheLocatorResetsTheZoom) {
    std::string error;
    // No fixed origin: the page places the machine by its width, so a zoom shows in the title.
    auto session = PracticeSession::start({.browser = GetParam(), .query = "id=zoom&oy=150&tokens=2500&bet=3"}, &error);
    ASSERT_TRUE(session) << error;
    BrowserSession& browser = session->browser();
    const auto unzoomed = browser.truth();
    ASSERT_TRUE(unzoomed);

    // At 100 % the page reads; note where the edge is and how it looks.
    platform::Point origin;
    platform::Image edge;
    {
        NebuloEyes eyes(session->desktop());
        ASSERT_TRUE(waitFor([&] { return eyes.Look() == ExpectedReading(*browser.truth(), eyes.game().Origin()); }, 30s, 50ms))
            << "the page does not read at 100 %: " << browser.title();
        origin = eyes.game().Origin();
        edge = EdgeArea(session->desktop(), browser.window(), origin);
    }

    // Zoom in as a user would, and wait until the zoomed page is on the screen.
    session->typeCtrlWith(XK_equal);
    ASSERT_TRUE(browser.waitForTruth([&](const PracticeTruth& t) { return t.originPage != unzoomed->originPage; }))
        << "the page did not zoom: " << browser.title();
    ASSERT_TRUE(waitFor([&] { return EdgeArea(session->desktop(), browser.window(), origin).pixels != edge.pixels; }, 30s, 20ms));

    // A fresh look at the new game window: unreadable while the reset is pending, readable after.
    NebuloEyes eyes(session->desktop());
    int zoomedLooks = 0;
    int readWhileZoomed = 0;
    const auto firstLook = std::chrono::steady_clock::now();
    const bool restored = waitFor(
        [&] {
            const Reading reading = eyes.Look();
            const auto truth = browser.truth();
            const bool readable = truth && reading == ExpectedReading(*truth, eyes.game().Origin());
            if (eyes.game().IsZoomResetPending()) {
                ++zoomedLooks;
                if (readable) ++readWhileZoomed;
                return false;
            }
            return readable;
        },
        60s, 100ms);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstLook).count();
    std::printf("zoom: %d looks while the reset was pending (%d readable), readable again after %.1f s: %s\n",
                zoomedLooks, readWhileZoomed, seconds, browser.title().c_str());

    EXPECT_GT(zoomedLooks, 0);
    EXPECT_EQ(readWhileZoomed, 0) << "a zoomed page was read as if at 100 %";
    ASSERT_TRUE(restored) << "the page did not become readable again: " << browser.title();
    EXPECT_TRUE(browser.waitForTruth([&](const PracticeTruth& t) { return t.originPage == unzoomed->originPage; }))
        << "the zoom was not reset: " << browser.title();
    EXPECT_FALSE(eyes.game().IsZoomResetPending());
}

INSTANTIATE_TEST_SUITE_P(Browsers, PracticeZoomTest, ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const ::testing::TestParamInfo<Browser>& browser) {
                             return std::string(browser.param == Browser::Chromium ? "Chromium" : "FirefoxEsr");
                         });

}  // namespace
}  // namespace nebulo::testing
