#include "platform/x11/WindowClassHint.h"

#include <xcb/xcb.h>

#include <string>

namespace nebulo::platform::x11 {

bool SetWindowClass(xcb_connection_t* connection, std::uint32_t window, std::string_view instance,
                    std::string_view className) {
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) return false;
    // Two NUL-terminated strings, the instance first (ICCCM 4.1.2.5).
    std::string value;
    value.append(instance).push_back('\0');
    value.append(className).push_back('\0');
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                        8, static_cast<std::uint32_t>(value.size()), value.data());
    return xcb_flush(connection) > 0;
}

}  // namespace nebulo::platform::x11
