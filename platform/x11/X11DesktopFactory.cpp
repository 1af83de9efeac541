#include "platform/x11/X11DesktopFactory.h"

#include <cstdlib>

#include "platform/x11/SessionType.h"
#include "platform/x11/X11Desktop.h"

namespace nebulo::platform::x11 {

OpenedDesktop OpenX11Desktop(X11DesktopRequest request) {
    OpenedDesktop opened;
    opened.capabilities.waylandSession =
        isWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));

    X11Desktop::Options options;
    options.displayName = std::move(request.displayName);
    options.dispatcher = std::move(request.dispatcher);
    options.waitingDispatcher = std::move(request.waitingDispatcher);
    options.captureMethod = request.sharedMemoryCapture ? XScreenCapture::Method::SharedMemory
                                                        : XScreenCapture::Method::Plain;
    std::unique_ptr<X11Desktop> desktop = X11Desktop::open(std::move(options), &opened.error);
    if (!desktop) return opened;
    opened.capabilities.sharedMemoryCapture = desktop->capturesWithSharedMemory();
    opened.capabilities.windowManager = desktop->windowManagerActivates();
    opened.server = desktop->describeServer();
    opened.desktop = std::move(desktop);
    return opened;
}

}  // namespace nebulo::platform::x11
