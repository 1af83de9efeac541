#pragma once
// Opens the X11 desktop for the composition root without exposing Xlib: Xlib's macros (None,
// Bool, Status ...) break Qt headers included after them, so only this header reaches ui/ and
// the tools.

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/DesktopCapabilities.h"
#include "platform/x11/ServerDescription.h"

namespace nebulo::platform::x11 {

struct X11DesktopRequest {
    std::string displayName{};                // empty: $DISPLAY
    std::function<void()> dispatcher{};       // runs the application's pending events
    // Runs the application's events as they come for up to the given milliseconds; empty:
    // waits dispatch every millisecond.
    std::function<void(std::uint32_t ms)> waitingDispatcher{};
    bool sharedMemoryCapture = true;          // false: plain XGetImage captures
};

struct OpenedDesktop {
    std::unique_ptr<Desktop> desktop;         // nullptr when the display cannot be used
    DesktopCapabilities capabilities;
    ServerDescription server;                 // the server and its window manager, when opened
    std::string error;                        // why not, when desktop is nullptr
};

// Opens the display. Never prints anything: the caller decides how to tell the user.
OpenedDesktop OpenX11Desktop(X11DesktopRequest request);

}  // namespace nebulo::platform::x11
