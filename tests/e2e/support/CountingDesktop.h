#pragma once
// A desktop that passes every call on to another and counts the mouse-button presses sent
// through it (so that a test can tell when the page has received every click Nebulo made), the
// screen captures and the window listings (each monitor tick lists the windows at least once).

#include "platform/Desktop.h"

namespace nebulo::testing {

class CountingDesktop final : public platform::Desktop {
public:
    explicit CountingDesktop(platform::Desktop& inner) : inner_(inner) {}

    // Presses of any button sent so far.
    int buttonPresses() const { return buttonPresses_; }
    int captures() const { return captures_; }
    int windowListings() const { return windowListings_; }

    std::vector<platform::WindowId> topLevelWindows() override {
        ++windowListings_;
        return inner_.topLevelWindows();
    }
    std::optional<platform::WindowInfo> windowInfo(platform::WindowId window) override {
        return inner_.windowInfo(window);
    }
    bool isWindow(platform::WindowId window) override { return inner_.isWindow(window); }
    platform::WindowId parentOrOwner(platform::WindowId window) override { return inner_.parentOrOwner(window); }
    platform::WindowId windowAtPoint(platform::Point screen) override { return inner_.windowAtPoint(screen); }
    std::vector<std::pair<platform::WindowId, std::string>> descendantTitles(platform::WindowId window) override {
        return inner_.descendantTitles(window);
    }
    platform::WindowId desktopWindow() override { return inner_.desktopWindow(); }
    platform::WindowId foregroundWindow() override { return inner_.foregroundWindow(); }
    bool setForegroundWindow(platform::WindowId window) override { return inner_.setForegroundWindow(window); }
    platform::Size screenSize() override { return inner_.screenSize(); }
    platform::Image captureScreen(platform::Point topLeft, platform::Size size) override {
        ++captures_;
        return inner_.captureScreen(topLeft, size);
    }
    platform::Point pointerPosition() override { return inner_.pointerPosition(); }
    bool isButtonDown(platform::MouseButton physical) override { return inner_.isButtonDown(physical); }
    bool isCtrlDown() override { return inner_.isCtrlDown(); }
    bool buttonsSwapped() override { return inner_.buttonsSwapped(); }
    void movePointer(platform::Point screen) override { inner_.movePointer(screen); }
    void sendButton(platform::MouseButton physical, bool press) override {
        if (press) ++buttonPresses_;
        inner_.sendButton(physical, press);
    }
    void sendKey(platform::Key key, bool press) override { inner_.sendKey(key, press); }
    std::uint32_t tickCount() override { return inner_.tickCount(); }
    std::chrono::system_clock::time_point now() override { return inner_.now(); }
    void sleepMs(std::uint32_t ms) override { inner_.sleepMs(ms); }
    void dispatchEvents() override { inner_.dispatchEvents(); }

private:
    platform::Desktop& inner_;
    int buttonPresses_ = 0;
    int captures_ = 0;
    int windowListings_ = 0;
};

}  // namespace nebulo::testing
