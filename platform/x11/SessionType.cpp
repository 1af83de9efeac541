#include "platform/x11/SessionType.h"

#include <string_view>

namespace nebulo::platform::x11 {

bool isWaylandSession(const char* waylandDisplay, const char* sessionType) {
    if (waylandDisplay != nullptr && waylandDisplay[0] != '\0') return true;
    return sessionType != nullptr && std::string_view(sessionType) == "wayland";
}

}  // namespace nebulo::platform::x11
