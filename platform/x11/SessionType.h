#pragma once
// Recognising a Wayland session, where X11 clients can neither capture the screen nor inject
// input into other programs' windows.

namespace nebulo::platform::x11 {

// From the environment values WAYLAND_DISPLAY and XDG_SESSION_TYPE (either may be null).
bool isWaylandSession(const char* waylandDisplay, const char* sessionType);

}  // namespace nebulo::platform::x11
