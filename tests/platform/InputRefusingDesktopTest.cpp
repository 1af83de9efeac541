// The diagnostic look's desktop: it shows what the desktop shows and changes nothing on it.

#include "platform/InputRefusingDesktop.h"

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"

namespace nebulo::testing {

using namespace nebulo::platform;

namespace {

TEST(InputRefusingDesktop, PassesLooksOnAndDropsEveryInput) {
    SimDesktop desk;
    const WindowId game = desk.addWindow({.title = "Game", .rect = {0, 0, 600, 500}});
    const WindowId other = desk.addWindow({.title = "Other", .rect = {100, 100, 700, 600}});
    desk.setForeground(other);
    desk.setPointer({10, 20});
    InputRefusingDesktop eyesOnly(desk);

    EXPECT_EQ(eyesOnly.topLevelWindows(), (std::vector<WindowId>{other, game}));
    EXPECT_EQ(eyesOnly.windowInfo(game)->title, "Game");
    EXPECT_EQ(eyesOnly.windowOnScreen(game), (WindowOnScreen{{0, 0, 600, 500}, true, false}));
    EXPECT_TRUE(eyesOnly.hasTopLevelWindow("", "Other"));
    EXPECT_FALSE(eyesOnly.hasTopLevelWindow("", "Nobody"));
    const Image copy = desk.captureScreen({50, 50}, {3, 2});
    EXPECT_EQ(eyesOnly.captureScreen({50, 50}, {3, 2}).pixels, copy.pixels);
    Image storage;
    const ImageView view = eyesOnly.captureScreenView({50, 50}, {3, 2}, storage);
    ASSERT_EQ(view.width, 3);
    ASSERT_EQ(view.height, 2);
    EXPECT_EQ(view.row(1)[2], copy.at(2, 1));
    EXPECT_EQ(eyesOnly.pointerPosition(), (Point{10, 20}));

    eyesOnly.movePointer({300, 300});
    eyesOnly.sendButton(MouseButton::Left, true);
    eyesOnly.sendButton(MouseButton::Left, false);
    eyesOnly.sendKey(Key::Control, true);
    eyesOnly.sendKey(Key::Control, false);
    EXPECT_FALSE(eyesOnly.setForegroundWindow(game));

    EXPECT_TRUE(desk.events().empty());
    EXPECT_EQ(desk.foregroundRequests(), 0);
    EXPECT_EQ(desk.foregroundWindow(), other);
    EXPECT_EQ(desk.pointerPosition(), (Point{10, 20}));
}

}  // namespace
}  // namespace nebulo::testing
