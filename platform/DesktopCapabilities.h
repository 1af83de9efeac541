#pragma once
// What the desktop session offers the program beyond the seam's operations: the composition
// root reads it to tell the user what will not work (a Wayland session) or how the desktop runs.

namespace nebulo::platform {

struct DesktopCapabilities {
    bool sharedMemoryCapture = false;  // captures go through shared memory (fast)
    bool windowManager = false;        // a window manager handles activation of windows
    bool waylandSession = false;       // other programs' windows may be invisible to us
};

}  // namespace nebulo::platform
