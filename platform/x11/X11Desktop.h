#pragma once
// The desktop seam on a real X11 display: Xlib for windows, MIT-SHM (or XGetImage) for
// capture, XTest for injected input. Owns its own Display connection. A window that vanishes
// between two calls is an ordinary answer (not a window, nullopt, empty), never an error
// that ends the program; a lost connection ends it with a message (see XErrorTrap.h).
// One object per thread: the calls of one object are not made from several threads.

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/ServerDescription.h"
#include "platform/x11/X11WindowTree.h"
#include "platform/x11/XAtoms.h"
#include "platform/x11/XScreenCapture.h"

namespace nebulo::platform::x11 {

class X11Desktop final : public Desktop {
public:
    // Called by dispatchEvents(): the application passes its event loop's dispatch (Qt's
    // processEvents, say). Empty: dispatchEvents() does nothing.
    using EventDispatcher = std::function<void()>;
    // Called by dispatchEventsFor(ms): dispatches events as they come for up to ms
    // milliseconds. Empty: one dispatcher() round, then a sleep of 1 ms.
    using WaitingDispatcher = std::function<void(std::uint32_t ms)>;

    struct Options {
        std::string displayName{};  // empty: $DISPLAY
        EventDispatcher dispatcher{};
        WaitingDispatcher waitingDispatcher{};
        XScreenCapture::Method captureMethod = XScreenCapture::Method::SharedMemory;
    };

    // Opens the display. nullptr when it cannot be opened or lacks the XTest extension; the
    // reason then goes to *error (when given). The composition root opens it through
    // X11DesktopFactory.h, which keeps Xlib out of its includes.
    static std::unique_ptr<X11Desktop> open(Options options, std::string* error = nullptr);
    ~X11Desktop() override;

    std::vector<WindowId> topLevelWindows() override;
    bool hasTopLevelWindow(const std::string& className, const std::string& title) override;
    std::optional<WindowInfo> windowInfo(WindowId window) override;
    std::optional<WindowOnScreen> windowOnScreen(WindowId window) override;
    bool isWindow(WindowId window) override;
    WindowId parentOrOwner(WindowId window) override;
    WindowId windowAtPoint(Point screen) override;
    std::vector<std::pair<WindowId, std::string>> descendantTitles(WindowId window) override;
    WindowId desktopWindow() override;
    WindowId foregroundWindow() override;
    bool setForegroundWindow(WindowId window) override;
    bool setKeepAbove(WindowId window, bool above) override;

    Size screenSize() override;
    Image captureScreen(Point topLeft, Size size) override;
    ImageView captureScreenView(Point topLeft, Size size, Image& storage) override;

    Point pointerPosition() override;
    bool isButtonDown(MouseButton physical) override;
    bool isCtrlDown() override;
    bool buttonsSwapped() override;

    void movePointer(Point screen) override;
    void sendButton(MouseButton physical, bool press) override;
    void sendKey(Key key, bool press) override;

    std::uint32_t tickCount() override;
    std::chrono::system_clock::time_point now() override;
    void sleep_ms(std::uint32_t ms) override;
    void dispatchEvents() override;
    void dispatchEventsFor(std::uint32_t ms) override;

    // The connection, for callers that need the same display (tests, diagnostics).
    Display* display() const { return display_; }
    // Whether captures currently go through shared memory.
    bool capturesWithSharedMemory() const;
    // Whether a running EWMH window manager handles activation (_NET_ACTIVE_WINDOW);
    // without one, setForegroundWindow raises the window and gives it the input focus.
    bool windowManagerActivates();

    // The server and the window manager, as a bug report names them.
    ServerDescription describeServer();

private:
    X11Desktop(Display* display, Options options);
    // Reads the events the server sends every client unasked (keyboard and pointer mapping
    // changes), so that they do not pile up and the keyboard and pointer maps stay current,
    // and notes the root's news: its size, and top-level windows coming and going.
    void drainEvents();
    // Adds events of the root to the ones this connection selects.
    void watchRoot(long eventMask);
    // Re-reads the top-level windows and the WM_CLASS of those not known yet.
    void refreshTopLevelClasses();
    // Selects the end of the running window manager's check window, once per check window;
    // false when none runs (or it ended meanwhile).
    bool watchWindowManagerCheck();
    // X server time from a property change on our own window, for activation requests.
    Time serverTime();
    // The logical button that a physical core button (1 left, 2 middle, 3 right) acts as
    // under the pointer mapping; 0 when the mapping disables it. The mapping is read once and
    // again after the server announces a change; call drainEvents() first.
    unsigned int logicalButton(unsigned int physicalButton);
    // Pointer position (root coordinates) and the logical button state mask.
    struct PointerState {
        Point position;
        unsigned int buttonMask = 0;
    };
    PointerState queryPointer();

    Display* display_;
    XAtoms atoms_;
    EventDispatcher dispatcher_;
    WaitingDispatcher waitingDispatcher_;
    X11WindowTree tree_;
    std::unique_ptr<XScreenCapture> capture_;
    Window timestampWindow_ = None;
    long rootEventMask_ = 0;
    // The client in front, kept while the root's _NET_ACTIVE_WINDOW stays the same and the
    // window manager's check window (watched for its end) stays.
    std::optional<WindowId> foreground_;
    Window watchedCheckWindow_ = None;
    Size screenSize_;  // kept from the root's configure events
    std::vector<unsigned char> pointerMap_;  // empty until read, and after a change
    // The class part of WM_CLASS of every top-level window, kept from the root's events
    // (structure changes, a new client list) once hasTopLevelWindow was first asked.
    bool watchingTopLevels_ = false;
    bool topLevelsChanged_ = true;
    std::map<Window, std::string> topLevelClasses_;
};

}  // namespace nebulo::platform::x11
