#include "platform/x11/SessionType.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace nebulo::platform::x11 {

bool isWaylandSession(const char* waylandDisplay, const char* sessionType) {
    if (waylandDisplay != nullptr && waylandDisplay[0] != '\0') return true;
    return sessionType != nullptr && std::string_view(sessionType) == "wayland";
}

void warnOnceIfWaylandSession() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (isWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"))) {
            std::fprintf(stderr,
                         "Nebulo: this is a Wayland session. Nebulo sees and clicks only windows "
                         "of X11 programs (XWayland); run the browser under X11 or log in to an "
                         "X11 session.\n");
        }
    });
}

}  // namespace nebulo::platform::x11
