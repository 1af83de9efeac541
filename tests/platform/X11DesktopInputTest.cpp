// Injected input and input state of the X11 desktop: clicks land where they were aimed,
// swapped buttons, the physical button guard, Ctrl+0; with openbox and without.

#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "X11DesktopFixture.h"
#include "platform/x11/XErrorTrap.h"

namespace nebulo::testing {
namespace {

using platform::Key;
using platform::MouseButton;
using platform::Point;

template <typename Mode>
class X11DesktopInputTest : public X11DesktopFixture<Mode> {
protected:
    void TearDown() override {
        if (this->client_) setButtonsSwapped(false);
        X11DesktopFixture<Mode>::TearDown();
    }

    // Identity pointer mapping, or with the left and right buttons swapped. The map must name
    // every button of the pointer; the server refuses a new one while a button is held.
    void setButtonsSwapped(bool swapped) {
        Display* display = this->client_->display();
        std::vector<unsigned char> map(256, 0);
        const int count = XGetPointerMapping(display, map.data(), static_cast<int>(map.size()));
        ASSERT_GE(count, 3);
        map.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) map[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i + 1);
        if (swapped) std::swap(map[0], map[2]);
        EXPECT_TRUE(waitFor([&] {
            platform::x11::XErrorTrap trap(display);
            const int status = XSetPointerMapping(display, map.data(), count);
            return !trap.failed() && status == MappingSuccess;
        }));
    }

    // Presses and releases a physical button at a point of the window (window coordinates).
    void clickAt(TestWindow& window, Point windowPoint, MouseButton button) {
        const auto client = this->clientArea(window.id());
        const Point screen{client.left + windowPoint.x, client.top + windowPoint.y};
        this->desktop_->movePointer(screen);
        EXPECT_TRUE(waitFor([&] { return this->desktop_->pointerPosition() == screen; }));
        this->desktop_->sendButton(button, true);
        this->desktop_->sendButton(button, false);
    }

    // Waits for the window to have recorded exactly `count` button events.
    bool receivedButtonEvents(TestWindow& window, std::size_t count) {
        return this->client_->waitUntil([&] { return window.buttonEvents().size() >= count; }) &&
               window.buttonEvents().size() == count;
    }
};
TYPED_TEST_SUITE(X11DesktopInputTest, DesktopModes, DesktopModeNames);

TYPED_TEST(X11DesktopInputTest, AClickLandsAtTheIntendedPoint) {
    auto& window = this->showWindow({.title = "Target", .rect = {300, 200, 900, 700}});
    const std::pair<MouseButton, unsigned int> buttons[] = {
        {MouseButton::Left, 1u}, {MouseButton::Middle, 2u}, {MouseButton::Right, 3u}};
    for (const auto& [button, expectedLogical] : buttons) {
        window.clearEvents();
        this->clickAt(window, {123, 77}, button);
        ASSERT_TRUE(this->receivedButtonEvents(window, 2));
        const auto& events = window.buttonEvents();
        EXPECT_EQ(events[0].button, expectedLogical);
        EXPECT_TRUE(events[0].press);
        EXPECT_EQ(events[0].x, 123);
        EXPECT_EQ(events[0].y, 77);
        EXPECT_EQ(events[1].button, expectedLogical);
        EXPECT_FALSE(events[1].press);
    }
    EXPECT_EQ(this->desktop_->screenSize(), (platform::Size{1920, 1080}));
}

TYPED_TEST(X11DesktopInputTest, SwappedButtonsActAsEachOtherAndTheGuardWatchesThePhysicalOne) {
    auto& window = this->showWindow({.title = "Target", .rect = {300, 200, 900, 700}});
    EXPECT_FALSE(this->desktop_->buttonsSwapped());
    this->setButtonsSwapped(true);
    EXPECT_TRUE(this->desktop_->buttonsSwapped());

    // The physical left button acts as the right one for the application...
    this->clickAt(window, {40, 50}, MouseButton::Left);
    ASSERT_TRUE(this->receivedButtonEvents(window, 2));
    EXPECT_EQ(window.buttonEvents()[0].button, 3u);
    window.clearEvents();
    this->clickAt(window, {40, 50}, MouseButton::Right);
    ASSERT_TRUE(this->receivedButtonEvents(window, 2));
    EXPECT_EQ(window.buttonEvents()[0].button, 1u);

    // ...and the state of each physical button is read as such. (A window manager may hold
    // pointer events back for a moment while it decides about a click: hence the waits.)
    for (MouseButton held : {MouseButton::Left, MouseButton::Right}) {
        const MouseButton other = held == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
        this->desktop_->sendButton(held, true);
        EXPECT_TRUE(waitFor([&] { return this->desktop_->isButtonDown(held); }));
        EXPECT_FALSE(this->desktop_->isButtonDown(other));
        this->desktop_->sendButton(held, false);
        EXPECT_TRUE(waitFor([&] { return !this->desktop_->isButtonDown(held); }));
    }

    this->setButtonsSwapped(false);
    EXPECT_FALSE(this->desktop_->buttonsSwapped());
    this->desktop_->sendButton(MouseButton::Left, true);
    EXPECT_TRUE(waitFor([&] { return this->desktop_->isButtonDown(MouseButton::Left); }));
    EXPECT_FALSE(this->desktop_->isButtonDown(MouseButton::Right));
    this->desktop_->sendButton(MouseButton::Left, false);
    EXPECT_TRUE(waitFor([&] { return !this->desktop_->isButtonDown(MouseButton::Left); }));
}

// A window manager that decides about clicks holds the pointer (a synchronous button grab)
// until it lets the click through; a busy one takes its time. The pointer going back right
// after a click must not overtake the click held back meanwhile.
TYPED_TEST(X11DesktopInputTest, AClickHeldBackByAGrabStillLandsWhereItWasAimed) {
    if (this->hasWindowManager()) GTEST_SKIP() << "the window manager's own grab would take the press first";
    auto& window = this->showWindow({.title = "Target", .rect = {300, 200, 900, 700}});
    std::string error;
    auto slowManager = TestClient::connect(this->session_->displayName(), &error);
    ASSERT_TRUE(slowManager) << error;
    Display* grabber = slowManager->display();
    XGrabButton(grabber, Button1, AnyModifier, window.id(), False, ButtonPressMask, GrabModeSync,
                GrabModeAsync, None, None);
    XSync(grabber, False);
    // It lets each press through 300 ms after it sees it.
    std::thread manager([grabber] {
        EXPECT_TRUE(waitFor([grabber] {
            while (XPending(grabber) > 0) {
                XEvent event{};
                XNextEvent(grabber, &event);
                if (event.type != ButtonPress) continue;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                XAllowEvents(grabber, ReplayPointer, CurrentTime);
                XSync(grabber, False);
                return true;
            }
            return false;
        })) << "the grab never saw the press";
    });

    const auto client = this->clientArea(window.id());
    const Point home{50, 50};
    this->desktop_->movePointer(home);
    this->desktop_->movePointer({client.left + 123, client.top + 77});
    this->desktop_->sendButton(MouseButton::Left, true);
    this->desktop_->sendButton(MouseButton::Left, false);
    this->desktop_->movePointer(home);
    manager.join();

    ASSERT_TRUE(this->receivedButtonEvents(window, 2));
    for (const auto& event : window.buttonEvents()) {
        EXPECT_EQ((Point{event.x, event.y}), (Point{123, 77})) << (event.press ? "press" : "release");
    }
}

TYPED_TEST(X11DesktopInputTest, CtrlZeroArrivesAsTwoPressesAndTwoReleases) {
    auto& window = this->showWindow({.title = "Keys", .rect = {300, 200, 900, 700}});
    ASSERT_TRUE(this->desktop_->setForegroundWindow(window.id()));
    ASSERT_TRUE(waitFor([&] { return this->desktop_->foregroundWindow() == window.id(); }));
    // The pointer stays over the window, so no focus-follows-mouse can take the keys away.
    const auto client = this->clientArea(window.id());
    this->desktop_->movePointer({client.left + 10, client.top + 10});

    EXPECT_FALSE(this->desktop_->isCtrlDown());
    this->desktop_->sendKey(Key::Control, true);
    EXPECT_TRUE(waitFor([&] { return this->desktop_->isCtrlDown(); }));
    this->desktop_->sendKey(Key::Digit0, true);
    this->desktop_->sendKey(Key::Digit0, false);
    this->desktop_->sendKey(Key::Control, false);
    EXPECT_TRUE(waitFor([&] { return !this->desktop_->isCtrlDown(); }));

    ASSERT_TRUE(this->client_->waitUntil([&] { return window.keyEvents().size() >= 4; }));
    const std::vector<std::pair<unsigned long, bool>> expected{
        {XK_Control_L, true}, {XK_0, true}, {XK_0, false}, {XK_Control_L, false}};
    std::vector<std::pair<unsigned long, bool>> received;
    for (const auto& key : window.keyEvents()) received.emplace_back(key.keysym, key.press);
    EXPECT_EQ(received, expected);
}

TYPED_TEST(X11DesktopInputTest, DispatchesThroughTheGivenDispatcher) {
    EXPECT_EQ(this->dispatchCount_, 0);
    this->desktop_->dispatchEvents();
    this->desktop_->dispatchEvents();
    EXPECT_EQ(this->dispatchCount_, 2);
}

}  // namespace
}  // namespace nebulo::testing
