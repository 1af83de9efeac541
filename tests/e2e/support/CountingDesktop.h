#pragma once
// A desktop that passes every call on to another and counts the mouse-button presses sent
// through it, so that a test can tell when the page has received every click Nebulo made.

#include "platform/ForwardingDesktop.h"

namespace nebulo::testing {

class CountingDesktop final : public platform::ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    // Presses of any button sent so far.
    int buttonPresses() const { return buttonPresses_; }

    void sendButton(platform::MouseButton physical, bool press) override {
        if (press) ++buttonPresses_;
        ForwardingDesktop::sendButton(physical, press);
    }

private:
    int buttonPresses_ = 0;
};

}  // namespace nebulo::testing
