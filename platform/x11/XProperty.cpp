#include "platform/x11/XProperty.h"

#include <X11/Xatom.h>

#include "platform/x11/XErrorTrap.h"

namespace nebulo::platform::x11 {
std::optional<PropertyValue> readProperty(Display* display, Window window, Atom property,
                                          Atom expectedType, int expectedFormat) {
    if (window == None || property == None) return std::nullopt;
    XErrorTrap trap(display);
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long itemCount = 0;
    unsigned long bytesAfter = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, long{kMaxPropertyLength32},
                                          False, expectedType, &actualType, &actualFormat,
                                          &itemCount, &bytesAfter, &raw);
    XUniquePtr<unsigned char> data(raw);
    if (status != Success || trap.failedWithoutSync() || actualType == None) return std::nullopt;
    if (expectedType != AnyPropertyType && actualType != expectedType) return std::nullopt;
    if (actualFormat != expectedFormat) return std::nullopt;
    if (itemCount > 0 && data == nullptr) return std::nullopt;

    PropertyValue value;
    value.type = actualType;
    value.format = actualFormat;
    switch (actualFormat) {
        case 8:
            value.bytes.assign(reinterpret_cast<const char*>(data.get()), itemCount);
            break;
        case 16: {
            const auto* shorts = reinterpret_cast<const unsigned short*>(data.get());
            value.items.assign(shorts, shorts + itemCount);
            break;
        }
        case 32: {
            // Xlib hands format-32 data out as an array of C long.
            const auto* longs = reinterpret_cast<const unsigned long*>(data.get());
            value.items.reserve(itemCount);
            for (unsigned long i = 0; i < itemCount; ++i) {
                value.items.push_back(static_cast<std::uint32_t>(longs[i]));
            }
            break;
        }
        default:
            return std::nullopt;
    }
    return value;
}

std::optional<std::vector<std::uint32_t>> readCardinals(Display* display, Window window,
                                                        Atom property, Atom type) {
    auto value = readProperty(display, window, property, type, 32);
    if (!value) return std::nullopt;
    return std::move(value->items);
}

std::optional<std::uint32_t> readCardinal(Display* display, Window window, Atom property,
                                          Atom type) {
    auto items = readCardinals(display, window, property, type);
    if (!items || items->empty()) return std::nullopt;
    return items->front();
}

std::optional<std::vector<std::uint32_t>> cardinalsOf(const xcb_get_property_reply_t* reply, Atom type) {
    if (reply == nullptr || reply->type == XCB_ATOM_NONE || reply->type != type || reply->format != 32) {
        return std::nullopt;
    }
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4;
    if (count > 0 && items == nullptr) return std::nullopt;
    return std::vector<std::uint32_t>(items, items + count);
}

std::optional<std::string> readText(Display* display, Window window, Atom property, Atom type) {
    auto value = readProperty(display, window, property, type, 8);
    if (!value) return std::nullopt;
    return std::move(value->bytes);
}

namespace {

// XQueryTree under an error trap: false when the window is gone. Fills the parent and, when
// asked, the children (bottom-most first).
bool queryTree(Display* display, Window window, Window& parent, std::vector<Window>* children) {
    if (window == None) return false;
    XErrorTrap trap(display);
    Window root = None;
    Window* raw = nullptr;
    unsigned int count = 0;
    const Status ok = XQueryTree(display, window, &root, &parent, &raw, &count);
    XUniquePtr<Window> list(raw);
    if (ok == 0 || trap.failedWithoutSync()) return false;
    if (children != nullptr && list != nullptr) children->assign(list.get(), list.get() + count);
    return true;
}

}  // namespace

std::vector<Window> queryChildren(Display* display, Window window) {
    std::vector<Window> children;
    Window parent = None;
    queryTree(display, window, parent, &children);
    return children;
}

Window queryParent(Display* display, Window window) {
    Window parent = None;
    return queryTree(display, window, parent, nullptr) ? parent : None;
}

}  // namespace nebulo::platform::x11
