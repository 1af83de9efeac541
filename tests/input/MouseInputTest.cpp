#include "input/MouseInput.h"

#include <gtest/gtest.h>

#include "platform/ForwardingDesktop.h"
#include "platform/sim/SimDesktop.h"

namespace nebulo::testing {

using namespace nebulo::input;

namespace {

using platform::MouseButton;
using platform::Point;
using platform::SimDesktop;
using Type = SimDesktop::InjectedEvent::Type;

struct MouseInputTest : ::testing::Test {
    SimDesktop desk;
    RandomSource random{42};
    MouseInput mouse{desk, random};
    platform::WindowId game = desk.addWindow({.title = "Game", .rect = {100, 200, 900, 800}});
};

TEST_F(MouseInputTest, ClickMovesPressesReleasesAndRestores) {
    desk.setPointer({5, 6});
    ASSERT_TRUE(mouse.ClickAt(game, 10, 20, ButtonLeft, true, 0, 0));

    const auto& ev = desk.events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, Type::Move);
    EXPECT_EQ(ev[0].point, (Point{110, 220}));  // window point plus the window's corner
    EXPECT_EQ(ev[1].type, Type::ButtonPress);
    EXPECT_EQ(ev[1].button, MouseButton::Left);
    EXPECT_EQ(ev[1].point, (Point{110, 220}));
    EXPECT_EQ(ev[2].type, Type::ButtonRelease);
    const std::uint32_t held_ms = ev[2].tick - ev[1].tick;
    EXPECT_GE(held_ms, 8u);
    EXPECT_LE(held_ms, 15u);
    EXPECT_EQ(ev[3].type, Type::Move);
    EXPECT_EQ(ev[3].point, (Point{5, 6}));
    EXPECT_EQ(desk.pointerPosition(), (Point{5, 6}));
}

TEST_F(MouseInputTest, ButtonsHonourTheSwap) {
    struct Case {
        bool swapped;
        int button;
        MouseButton sent;
    };
    const Case cases[] = {
        {false, ButtonLeft, MouseButton::Left},   {false, ButtonRight, MouseButton::Right},
        {false, ButtonMiddle, MouseButton::Middle}, {true, ButtonLeft, MouseButton::Right},
        {true, ButtonRight, MouseButton::Left},   {true, ButtonMiddle, MouseButton::Middle},
    };
    for (const Case& c : cases) {
        desk.clearEvents();
        desk.setButtonsSwapped(c.swapped);
        ASSERT_TRUE(mouse.ClickAt(game, 1, 1, c.button, false, 0, 0));
        ASSERT_EQ(desk.events().size(), 3u);  // no restoring move
        EXPECT_EQ(desk.events()[1].button, c.sent) << c.swapped << " " << c.button;
        EXPECT_EQ(desk.events()[2].button, c.sent);
    }
}

TEST_F(MouseInputTest, GuardWatchesThePhysicalPrimaryButton) {
    desk.setButtonDown(MouseButton::Right, true);
    EXPECT_FALSE(mouse.IsPrimaryButtonDown());
    EXPECT_TRUE(mouse.IsPrimaryButtonDown(true));
    desk.setButtonsSwapped(true);
    EXPECT_TRUE(mouse.IsPrimaryButtonDown());
    EXPECT_FALSE(mouse.IsPrimaryButtonDown(true));
}

TEST_F(MouseInputTest, VanishedWindowIsRefusedWithoutEvents) {
    desk.closeWindow(game);
    EXPECT_FALSE(mouse.ClickAt(game, 10, 20, ButtonLeft, true, 0, 0));
    EXPECT_TRUE(desk.events().empty());
}

TEST_F(MouseInputTest, DoubleClickWithDelays) {
    ClickRequest request;
    request.window = game;
    request.x = 3;
    request.y = 4;
    request.doubleClick = true;
    request.preClickDelay_ms = 50;
    request.restoreDelay_ms = 70;
    const std::uint32_t start = desk.tickCount();
    ASSERT_TRUE(mouse.Click(request));

    const auto& ev = desk.events();
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[1].tick - start, 50u);
    EXPECT_EQ(ev[3].type, Type::ButtonPress);
    EXPECT_EQ(ev[3].tick - ev[2].tick, 10u);
    EXPECT_EQ(ev[4].type, Type::ButtonRelease);
    EXPECT_EQ(ev[5].type, Type::Move);
    EXPECT_EQ(ev[5].tick - ev[4].tick, 70u);
}

// The simulated desktop with the user's hand on the mouse: it moves the pointer while an
// injected press is held.
class HandOnTheMouse final : public platform::ForwardingDesktop {
public:
    HandOnTheMouse(SimDesktop& desk, Point handGoesTo) : ForwardingDesktop(desk), desk_(desk), handGoesTo_(handGoesTo) {}
    void sleep_ms(std::uint32_t ms) override {
        desk_.sleep_ms(ms);
        const auto& sent = desk_.events();
        if (!sent.empty() && sent.back().type == Type::ButtonPress) desk_.setPointer(handGoesTo_);
    }

private:
    SimDesktop& desk_;
    Point handGoesTo_;
};

TEST_F(MouseInputTest, AHandMovingDuringTheHoldNeitherDragsTheClickNorLosesItsPlace) {
    const Point hand{1500, 40};
    HandOnTheMouse handDesk(desk, hand);
    MouseInput handMouse{handDesk, random};
    for (const bool restore : {true, false}) {
        desk.clearEvents();
        desk.setPointer({5, 6});
        ASSERT_TRUE(handMouse.ClickAt(game, 10, 20, ButtonLeft, restore, 0, 0));

        const auto& ev = desk.events();
        ASSERT_EQ(ev.size(), 5u) << restore;
        EXPECT_EQ(ev[1].type, Type::ButtonPress);
        EXPECT_EQ(ev[1].point, (Point{110, 220}));
        EXPECT_EQ(ev[3].type, Type::ButtonRelease);
        EXPECT_EQ(ev[3].point, (Point{110, 220})) << "the release goes where the press went";
        EXPECT_EQ(desk.pointerPosition(), hand) << "the pointer stays with the hand";
    }
}

TEST_F(MouseInputTest, WaitPumpingDispatchesUntilTheTimeHasPassed) {
    mouse.WaitPumping(0);
    EXPECT_EQ(desk.dispatchCount(), 0);

    // Starting just before the tick count wraps.
    desk.setTickCount(0xFFFFFF00u);
    bool ran = false;
    desk.after(300, [&] { ran = true; });
    const std::uint32_t start = desk.tickCount();
    mouse.WaitPumping(700);
    EXPECT_GE(static_cast<std::uint32_t>(desk.tickCount() - start), 700u);
    EXPECT_LT(static_cast<std::uint32_t>(desk.tickCount() - start), 710u);
    EXPECT_TRUE(ran);
    EXPECT_GE(desk.dispatchCount(), 700);
}

TEST(Distance, IsEuclidean) {
    EXPECT_FLOAT_EQ(Distance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(Distance(3, 4, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(Distance(-10, 7, -10, 7), 0.0f);
    EXPECT_FLOAT_EQ(Distance(0, 0, 16, 0), 16.0f);
}

}  // namespace
}  // namespace nebulo::testing
