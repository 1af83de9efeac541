#pragma once
// A desktop wrapper for looking only: the diagnostic look runs the program's own locator and
// reader through it, so it cannot click or type whatever the code behind it does.

#include "platform/ForwardingDesktop.h"

namespace nebulo::platform {

// Sees everything the inner desktop shows and changes nothing on it: pointer moves, button
// and key events, foreground and keep-above requests are dropped.
class InputRefusingDesktop final : public ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    bool setForegroundWindow(WindowId) override { return false; }
    bool setKeepAbove(WindowId, bool) override { return false; }
    void movePointer(Point) override {}
    void sendButton(MouseButton, bool) override {}
    void sendKey(Key, bool) override {}
};

}  // namespace nebulo::platform
