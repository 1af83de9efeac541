#pragma once
// What a bug report says about an X display: the server and the window manager. A plain
// record without Xlib types, so that code outside the X11 layer can hold one.

#include <string>

namespace nebulo::platform::x11 {

struct ServerDescription {
    std::string displayName;    // as opened, e.g. ":0"
    std::string vendor;         // the X server's vendor string
    int vendorRelease = 0;
    int protocolMajor = 0;
    int protocolMinor = 0;
    std::string windowManager;  // the running EWMH window manager's name; empty when none
};

}  // namespace nebulo::platform::x11
