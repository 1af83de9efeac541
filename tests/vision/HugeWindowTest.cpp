// A window far larger than the screen, or hanging off its edges, is looked at through the part
// that lies on the screen: the game on that part is found and read, and no look allocates more
// than a screenful, whatever size the window claims.

#include <gtest/gtest.h>

#include "tests/helpers/AllocationCounter.h"
#include "tests/helpers/GameScreenHarness.h"

namespace nebulo::testing {
namespace {

using platform::Rect;
using platform::WindowId;

// A look may hold the screen's picture (1920 x 1080, 4 bytes a pixel), and a search region cut
// from it with a reference bitmap's size (at most 64 pixels) round it.
constexpr std::size_t kScreenfulAndMargin_bytes = (1920u + 128u) * (1080u + 128u) * 4u;
// Far above any sound look and far below what a whole huge window would take: a look that
// tries more fails at once instead of touching gigabytes.
constexpr std::size_t kRefused_bytes = 256u << 20;

TEST(HugeWindow, OnlyTheOnScreenPartIsCapturedAndTheGameThereIsRead) {
    struct Case {
        const char* what;
        Rect rect;          // the window's outer rectangle, screen coordinates
        Point gameOrigin;   // window coordinates
    };
    const Case cases[] = {
        {"32768 x 32768 from the screen's corner", {0, 0, 32768, 32768}, {300, 200}},
        {"32000 x 20000 from the screen's corner", {0, 0, 32000, 20000}, {300, 200}},
        {"hanging off the top-left", {-700, -400, 1300, 700}, {1000, 600}},
        {"extents inflated on every side", {-16000, -16000, 16768, 16768}, {16300, 16200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScreenHarness h;
        // The window's content covers only the screen's part of it; the game is painted there.
        const WindowId browser = h.AddBrowser({0, 0, 1920, 1080});
        platform::SimDesktop::SimWindow& window = h.desk.window(browser);
        window.info.rect = c.rect;
        window.contentAt = {-c.rect.left, -c.rect.top};  // the screen's corner, window coordinates
        const Point onScreen{c.gameOrigin.x + c.rect.left, c.gameOrigin.y + c.rect.top};
        h.desk.paint(browser, window.contentAt, ComposeGameWindow(1920, 1080, onScreen, GameFrame{}));

        ResetLargestAllocation();
        SetAllocationLimit(kRefused_bytes);
        bool located = false;
        for (int look = 0; look < 6 && !located; ++look) located = h.screen.Locate();
        const GameState state = located ? h.screen.ReadState() : NoGameState();
        SetAllocationLimit(0);

        EXPECT_TRUE(located);
        EXPECT_EQ(h.screen.Origin(), c.gameOrigin);
        EXPECT_EQ(state, "XXX3.");
        EXPECT_EQ(h.screen.ReadTokens(), 1205);
        EXPECT_LE(LargestAllocation_bytes(), kScreenfulAndMargin_bytes);
    }
}

}  // namespace
}  // namespace nebulo::testing
