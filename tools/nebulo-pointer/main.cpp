// nebulo-pointer: clicks a point of the X display the way a user does, through the X11
// desktop's injected input: the pointer moves there and the primary button goes down and up.
// Usage: nebulo-pointer click X Y (screen coordinates). Exits 0 once the click was made, 1
// when the display cannot be used, 2 on wrong use.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/x11/X11DesktopFactory.h"

int main(int argc, char** argv) {
    char* end_x = nullptr;
    char* end_y = nullptr;
    const long x = argc == 4 ? std::strtol(argv[2], &end_x, 10) : 0;
    const long y = argc == 4 ? std::strtol(argv[3], &end_y, 10) : 0;
    if (argc != 4 || std::strcmp(argv[1], "click") != 0 || *end_x != '\0' || *end_y != '\0') {
        std::fprintf(stderr, "usage: nebulo-pointer click X Y\n");
        return 2;
    }
    using namespace nebulo::platform;
    x11::OpenedDesktop opened = x11::OpenX11Desktop({});
    if (!opened.desktop) {
        std::fprintf(stderr, "nebulo-pointer: %s\n", opened.error.c_str());
        return 1;
    }
    Desktop& desktop = *opened.desktop;
    const MouseButton primary = desktop.buttonsSwapped() ? MouseButton::Right : MouseButton::Left;
    desktop.movePointer(Point{static_cast<int>(x), static_cast<int>(y)});
    // A hand rests on the point for a moment before it presses.
    desktop.sleep_ms(50);
    desktop.sendButton(primary, true);
    // About as long as a finger holds a button for a click.
    desktop.sleep_ms(90);
    desktop.sendButton(primary, false);
    return 0;
}
