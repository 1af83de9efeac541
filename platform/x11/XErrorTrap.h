#pragma once
// X errors as ordinary results. Xlib reports errors through one process-wide handler whose
// default ends the process; a window can vanish between two calls, so ours records the error
// for the display it came from instead. A lost connection (IO error) ends the program with a
// message on stderr and kLostDisplayExitCode.

#include <X11/Xlib.h>

namespace nebulo::platform::x11 {

inline constexpr int kLostDisplayExitCode = 3;

// Installs the error and IO error handlers (once per process) and starts recording errors for
// the display. Errors of displays that were never registered go to the handler that was
// installed before ours.
void registerDisplay(Display* display);
// Stops recording for the display; call before XCloseDisplay.
void unregisterDisplay(Display* display);

// Brackets a group of X calls: failed() syncs with the server (so errors of requests without
// replies arrive) and tells whether any request since construction failed. Traps may nest.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap() = default;
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Round trip to the server, then true when an error was recorded since construction.
    bool failed();
    // Without a round trip: true when an error already arrived (enough after calls that
    // wait for a reply, whose errors are processed before they return).
    bool failedWithoutSync() const;
    // Error code of the latest error since construction (Success when none).
    int errorCode() const;

private:
    Display* display_;
    unsigned long startCount_ = 0;
};

}  // namespace nebulo::platform::x11
