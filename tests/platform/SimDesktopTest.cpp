#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

namespace nebulo::testing {

using namespace nebulo::platform;

namespace {

using Type = SimDesktop::InjectedEvent::Type;

TEST(SimDesktop, StackingAndWindowAtPoint) {
    SimDesktop desk({800, 600});
    const WindowId back = desk.addWindow({.title = "back", .rect = {0, 0, 400, 300}});
    const WindowId front = desk.addWindow({.title = "front", .rect = {100, 100, 300, 200}});
    const WindowId hidden = desk.addWindow({.title = "hidden", .rect = {0, 0, 800, 600}, .visible = false});
    const WindowId iconic = desk.addWindow({.title = "iconic", .rect = {0, 0, 800, 600}, .minimised = true});
    const WindowId button = desk.addChild(front, {.title = "OK", .rect = {150, 150, 200, 170}});

    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowId>{iconic, hidden, front, back}));
    EXPECT_EQ(desk.windowAtPoint({150, 120}), front);
    EXPECT_EQ(desk.windowAtPoint({160, 160}), button);
    EXPECT_EQ(desk.windowAtPoint({50, 50}), back);
    EXPECT_EQ(desk.windowAtPoint({700, 500}), desk.desktopWindow());
    EXPECT_EQ(desk.windowAtPoint({-1, 5}), kNoWindow);
    EXPECT_EQ(desk.windowAtPoint({800, 5}), kNoWindow);

    desk.raise(back);
    EXPECT_EQ(desk.windowAtPoint({150, 120}), back);
    EXPECT_EQ(desk.topLevelWindows().front(), back);
}

TEST(SimDesktop, ParentsOwnersDescendantsAndClosing) {
    SimDesktop desk;
    const WindowId browser = desk.addWindow({.title = "Browser", .rect = {0, 0, 500, 500}});
    const WindowId dialog = desk.addWindow({.title = "Dialog", .rect = {10, 10, 100, 100},
                                            .kind = WindowKind::Dialog, .owner = browser});
    const WindowId pane = desk.addChild(browser, {.title = "pane"});
    const WindowId inner = desk.addChild(pane, {.title = "inner"});
    const WindowId tab = desk.addChild(browser, {.title = "tab"});

    EXPECT_EQ(desk.parentOrOwner(browser), desk.desktopWindow());
    EXPECT_EQ(desk.parentOrOwner(dialog), browser);
    EXPECT_EQ(desk.parentOrOwner(inner), pane);
    EXPECT_EQ(desk.descendantTitles(browser),
              (std::vector<std::pair<WindowId, std::string>>{{pane, "pane"}, {inner, "inner"}, {tab, "tab"}}));
    EXPECT_EQ(desk.windowInfo(dialog)->kind, WindowKind::Dialog);

    desk.setForeground(browser);
    desk.closeWindow(browser);
    EXPECT_FALSE(desk.isWindow(browser));
    EXPECT_FALSE(desk.isWindow(inner));
    EXPECT_FALSE(desk.windowInfo(pane).has_value());
    EXPECT_EQ(desk.parentOrOwner(browser), kNoWindow);
    EXPECT_TRUE(desk.descendantTitles(browser).empty());
    EXPECT_EQ(desk.foregroundWindow(), kNoWindow);
    EXPECT_EQ(desk.topLevelWindows(), std::vector<WindowId>{dialog});
    EXPECT_TRUE(desk.isWindow(desk.desktopWindow()));
}

TEST(SimDesktop, CaptureComposesWindowsInStackingOrder) {
    SimDesktop desk({100, 80});
    const WindowId back = desk.addWindow({.rect = {10, 10, 50, 50}});
    desk.fill(back, {0, 0, 40, 40}, rgb(255, 0, 0));
    const WindowId front = desk.addWindow({.rect = {30, 30, 60, 60}});
    Image dot(1, 1, rgb(0, 255, 0));
    desk.paint(front, {2, 3}, dot);
    desk.addWindow({.rect = {0, 0, 100, 80}, .visible = false});
    desk.window(front).content = Image(10, 10, rgb(0, 0, 255));  // smaller than its rect

    // The requested rectangle hangs over the top-left edge of the screen.
    const Image shot = desk.captureScreen({-5, -5}, {100, 100});
    ASSERT_EQ(shot.width, 100);
    ASSERT_EQ(shot.height, 100);
    auto screen = [&](int x, int y) { return shot.at(x + 5, y + 5); };
    EXPECT_EQ(screen(-1, 0), 0u);                              // off screen: black
    EXPECT_EQ(screen(0, 85), 0u);
    EXPECT_EQ(screen(5, 5), SimDesktop::kDesktopColour);
    EXPECT_EQ(screen(15, 15), rgb(255, 0, 0));
    EXPECT_EQ(screen(31, 31), rgb(0, 0, 255));                 // front covers back
    EXPECT_EQ(screen(45, 45), SimDesktop::kWindowColour);      // beyond the content
    EXPECT_TRUE(desk.captureScreen({0, 0}, {0, 5}).isEmpty());
}

TEST(SimDesktop, ForegroundRequestsCanBeRefused) {
    SimDesktop desk;
    const WindowId a = desk.addWindow({.rect = {0, 0, 10, 10}});
    const WindowId b = desk.addWindow({.rect = {0, 0, 10, 10}});
    EXPECT_TRUE(desk.setForegroundWindow(a));
    EXPECT_EQ(desk.foregroundWindow(), a);
    EXPECT_EQ(desk.topLevelWindows().front(), a);

    desk.setRefuseForeground(true);
    EXPECT_TRUE(desk.setForegroundWindow(b));
    EXPECT_EQ(desk.foregroundWindow(), a);
    EXPECT_FALSE(desk.setForegroundWindow(999));
    EXPECT_EQ(desk.foregroundRequests(), 3);
}

TEST(SimDesktop, InjectedInputIsLoggedWithTicks) {
    SimDesktop desk;
    desk.setButtonDown(MouseButton::Right, true);
    desk.movePointer({40, 50});
    desk.sleep_ms(9);
    desk.sendButton(MouseButton::Left, true);
    desk.sendButton(MouseButton::Left, false);
    desk.sendKey(Key::Control, true);
    desk.setPointer({1, 2});  // the user's own move is not logged

    const auto& ev = desk.events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, Type::Move);
    EXPECT_EQ(ev[0].point, (Point{40, 50}));
    EXPECT_EQ(ev[0].tick, SimDesktop::kStartTick);
    EXPECT_EQ(ev[1].type, Type::ButtonPress);
    EXPECT_EQ(ev[1].point, (Point{40, 50}));
    EXPECT_EQ(ev[1].tick, SimDesktop::kStartTick + 9);
    EXPECT_EQ(ev[2].type, Type::ButtonRelease);
    EXPECT_EQ(ev[3].type, Type::KeyPress);
    EXPECT_EQ(ev[3].key, Key::Control);
    EXPECT_EQ(desk.pressesOf(MouseButton::Left), std::vector<Point>{(Point{40, 50})});
    EXPECT_EQ(desk.pointerPosition(), (Point{1, 2}));
    // Injected buttons leave the user's physical button state alone.
    EXPECT_FALSE(desk.isButtonDown(MouseButton::Left));
    EXPECT_TRUE(desk.isButtonDown(MouseButton::Right));
}

TEST(SimDesktop, ClockWrapsAndWallClockFollows) {
    SimDesktop desk;
    desk.setTickCount(0xFFFFFFF0u);
    const auto start = desk.now();
    desk.sleep_ms(0x20);
    EXPECT_EQ(desk.tickCount(), 0x10u);
    EXPECT_EQ(desk.now() - start, std::chrono::milliseconds(0x20));
    desk.advance(25ull * 3600 * 1000);
    EXPECT_EQ(desk.now() - start, std::chrono::hours(25) + std::chrono::milliseconds(0x20));
}

TEST(SimDesktop, ScriptedActionsRunInTimeOrderDuringDispatch) {
    SimDesktop desk;
    desk.setTickCount(0xFFFFFFFEu);
    std::vector<std::string> ran;
    desk.after(10, [&] { ran.push_back("b"); });
    desk.at(0x3u, [&] {  // after the wrap
        ran.push_back("a");
        desk.after(0, [&] { ran.push_back("nested"); });
    });
    desk.at(0xFFFFFF00u, [&] { ran.push_back("past"); });
    int hooks = 0;
    desk.setOnDispatch([&] { ++hooks; });

    desk.sleep_ms(3);
    EXPECT_TRUE(ran.empty());  // sleeping alone runs nothing
    desk.dispatchEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"past"}));
    desk.sleep_ms(2);
    desk.dispatchEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"past", "a", "nested"}));
    desk.sleep_ms(100);
    desk.dispatchEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"past", "a", "nested", "b"}));
    EXPECT_EQ(desk.pendingActions(), 0u);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(desk.dispatchCount(), 3);
}

TEST(SimDesktop, UserButtonStateAndSwap) {
    SimDesktop desk;
    desk.at(desk.tickCount() + 5, [&] { desk.setButtonDown(MouseButton::Left, true); });
    desk.setButtonsSwapped(true);
    desk.setCtrlDown(true);
    desk.sleep_ms(5);
    desk.dispatchEvents();
    EXPECT_TRUE(desk.isButtonDown(MouseButton::Left));
    EXPECT_TRUE(desk.buttonsSwapped());
    EXPECT_TRUE(desk.isCtrlDown());
}

}  // namespace
}  // namespace nebulo::testing
