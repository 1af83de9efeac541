#pragma once
// A desktop that passes every call on to another and counts the mouse-button presses sent
// through it (so that a test can tell when the page has received every click Nebulo made), the
// screen captures and the window listings (each monitor tick lists the windows at least once).

#include "platform/ForwardingDesktop.h"

namespace nebulo::testing {

class CountingDesktop final : public platform::ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    // Presses of any button sent so far.
    int buttonPresses() const { return buttonPresses_; }
    int captures() const { return captures_; }
    int windowListings() const { return windowListings_; }

    std::vector<platform::WindowId> topLevelWindows() override {
        ++windowListings_;
        return ForwardingDesktop::topLevelWindows();
    }
    platform::Image captureScreen(platform::Point topLeft, platform::Size size) override {
        ++captures_;
        return ForwardingDesktop::captureScreen(topLeft, size);
    }
    void sendButton(platform::MouseButton physical, bool press) override {
        if (press) ++buttonPresses_;
        ForwardingDesktop::sendButton(physical, press);
    }

private:
    int buttonPresses_ = 0;
    int captures_ = 0;
    int windowListings_ = 0;
};

}  // namespace nebulo::testing
