#pragma once
// Giving one window its own WM_CLASS through the connection that created it (a toolkit's xcb
// connection), so that the change is ordered after the window's creation. Needs no Xlib
// header: callers that hold a toolkit connection include nothing of X11 themselves.

#include <cstdint>
#include <string_view>

struct xcb_connection_t;

namespace nebulo::platform::x11 {

// Replaces the window's WM_CLASS with "instance\0className\0" and flushes the connection.
// Set it before the window is mapped: window managers read the class when they take a window
// on. False when the connection is null or has failed.
bool SetWindowClass(xcb_connection_t* connection, std::uint32_t window, std::string_view instance,
                    std::string_view className);

}  // namespace nebulo::platform::x11
