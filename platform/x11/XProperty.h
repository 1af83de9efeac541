#pragma once
// Owning wrappers for memory Xlib hands out, and window property reads that check the
// property's type, format and length before anything is taken from it.

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nebulo::platform::x11 {

// Upper bound of one property read, in 32-bit units (1 MiB): far above any title or window
// list we need; a longer property (only a broken or hostile client sets one) is cut there.
inline constexpr std::uint32_t kMaxPropertyLength32 = 256u * 1024u;

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr) XFree(data);
    }
};
// Memory returned by Xlib that must go back through XFree.
template <typename T>
using XUniquePtr = std::unique_ptr<T, XFreeDeleter>;

// One property as the server returned it. Format-32 items are widened to 64 bits by Xlib
// (they arrive as C longs); they are stored here as 32-bit values as the protocol has them.
struct PropertyValue {
    Atom type = None;
    int format = 0;            // 8, 16 or 32
    std::string bytes;         // format 8
    std::vector<std::uint32_t> items;  // format 16 or 32
};

// Reads the property (its first MiB); nullopt when the window is gone, the property is absent, or it
// does not have the expected type (AnyPropertyType accepts any) and format.
std::optional<PropertyValue> readProperty(Display* display, Window window, Atom property,
                                          Atom expectedType, int expectedFormat);

// Format-32 lists of a given type (CARDINAL, WINDOW, ATOM); nullopt as above.
std::optional<std::vector<std::uint32_t>> readCardinals(Display* display, Window window,
                                                        Atom property, Atom type);
// The first item of a format-32 list, nullopt when absent or empty.
std::optional<std::uint32_t> readCardinal(Display* display, Window window, Atom property,
                                          Atom type);
// The format-32 items of a property read through xcb (reply as xcb hands it out, nullptr after
// an error), checked as readCardinals checks them.
std::optional<std::vector<std::uint32_t>> cardinalsOf(const xcb_get_property_reply_t* reply, Atom type);
// A format-8 text property of the given type (AnyPropertyType for any), bytes as stored.
std::optional<std::string> readText(Display* display, Window window, Atom property, Atom type);

// Children of a window, bottom-most first; empty when the window is gone.
std::vector<Window> queryChildren(Display* display, Window window);
// Parent of a window; None when the window is gone or is the root.
Window queryParent(Display* display, Window window);

}  // namespace nebulo::platform::x11
