#pragma once
// A desktop that passes every call on to another and counts the mouse-button presses and the
// screen captures made through it, so that a test can tell when the page has received every
// click Nebulo made, and whether Nebulo has looked at the game since a click.

#include <map>
#include <utility>

#include "platform/Desktop.h"

namespace nebulo::testing {

class CountingDesktop final : public platform::Desktop {
public:
    explicit CountingDesktop(platform::Desktop& inner) : inner_(inner) {}

    // Presses of any button sent so far.
    int buttonPresses() const { return buttonPresses_; }
    // Screen captures so far: one per look at the game.
    int captures() const { return captures_; }
    // Captures made since the last press at a screen point; -1 when none was made there.
    int capturesSincePressAt(platform::Point screen) const {
        const auto press = capturesAtPress_.find({screen.x, screen.y});
        return press == capturesAtPress_.end() ? -1 : captures_ - press->second;
    }

    std::vector<platform::WindowId> topLevelWindows() override { return inner_.topLevelWindows(); }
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
    void movePointer(platform::Point screen) override {
        pointer_ = screen;
        inner_.movePointer(screen);
    }
    void sendButton(platform::MouseButton physical, bool press) override {
        if (press) {
            ++buttonPresses_;
            capturesAtPress_[{pointer_.x, pointer_.y}] = captures_;
        }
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
    platform::Point pointer_;  // where the last injected move put the pointer
    std::map<std::pair<int, int>, int> capturesAtPress_;
};

}  // namespace nebulo::testing
