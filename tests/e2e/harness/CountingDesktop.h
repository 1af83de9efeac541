#pragma once
// A desktop that passes every call on to another and counts the mouse-button presses sent
// through it (so that a test can tell when the page has received every click Nebulo made), the
// screen captures (one per look at the game; with the presses they tell whether Nebulo has
// looked since a click) and the questions about top-level windows (each monitor tick asks at
// least one: whether the bug-report window is open).

#include <map>
#include <string>
#include <utility>

#include "platform/ForwardingDesktop.h"

namespace nebulo::testing {

class CountingDesktop final : public platform::ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    // Presses of any button sent so far.
    int buttonPresses() const { return buttonPresses_; }
    int captures() const { return captures_; }
    int windowLookups() const { return windowLookups_; }
    // Captures made since the last press at a screen point; -1 when none was made there.
    int capturesSincePressAt(platform::Point screen) const {
        const auto press = capturesAtPress_.find({screen.x, screen.y});
        return press == capturesAtPress_.end() ? -1 : captures_ - press->second;
    }

    std::vector<platform::WindowId> topLevelWindows() override {
        ++windowLookups_;
        return ForwardingDesktop::topLevelWindows();
    }
    bool hasTopLevelWindow(const std::string& className, const std::string& title) override {
        ++windowLookups_;
        return ForwardingDesktop::hasTopLevelWindow(className, title);
    }
    platform::Image captureScreen(platform::Point topLeft, platform::Size size) override {
        ++captures_;
        return ForwardingDesktop::captureScreen(topLeft, size);
    }
    platform::ImageView captureScreenView(platform::Point topLeft, platform::Size size,
                                          platform::Image& storage) override {
        ++captures_;
        return ForwardingDesktop::captureScreenView(topLeft, size, storage);
    }
    void movePointer(platform::Point screen) override {
        pointer_ = screen;
        ForwardingDesktop::movePointer(screen);
    }
    void sendButton(platform::MouseButton physical, bool press) override {
        if (press) {
            ++buttonPresses_;
            capturesAtPress_[{pointer_.x, pointer_.y}] = captures_;
        }
        ForwardingDesktop::sendButton(physical, press);
    }

private:
    int buttonPresses_ = 0;
    int captures_ = 0;
    int windowLookups_ = 0;
    platform::Point pointer_;  // where the last injected move put the pointer
    std::map<std::pair<int, int>, int> capturesAtPress_;
};

}  // namespace nebulo::testing
