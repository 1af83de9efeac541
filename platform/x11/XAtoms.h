#pragma once
// The atoms the X11 desktop uses, interned once per connection in one round trip.

#include <X11/Xlib.h>

#include <array>

namespace nebulo::platform::x11 {

struct XAtoms {
    Atom utf8String = None;
    Atom wmState = None;
    Atom wmChangeState = None;
    Atom netSupported = None;
    Atom netSupportingWmCheck = None;
    Atom netClientListStacking = None;
    Atom netActiveWindow = None;
    Atom netWmName = None;
    Atom netWmState = None;
    Atom netWmStateHidden = None;
    Atom netWmStateAbove = None;
    Atom netFrameExtents = None;
    Atom netWmWindowType = None;
    Atom netWmWindowTypeNormal = None;
    Atom netWmWindowTypeDialog = None;
    // Desktop, dock, toolbar, menu, utility, splash, dropdown menu, popup menu, tooltip,
    // notification, combo, drag-and-drop: the window types other than normal and dialog.
    std::array<Atom, 12> netWmWindowTypesOther{};
    Atom timestampProbe = None;  // our own property, written to learn the server time

    // Interns every atom above on the display.
    static XAtoms intern(Display* display);
};

}  // namespace nebulo::platform::x11
