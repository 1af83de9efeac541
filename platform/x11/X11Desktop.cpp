#include "platform/x11/X11Desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <thread>

#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XProperty.h"

namespace nebulo::platform::x11 {
namespace {

// How long a sent button event may be held back by another client's grab before input goes on
// regardless (a user holding the same button down keeps it from ever showing as released).
constexpr std::uint32_t kButtonSettle_ms = 1000;

// _NET_ACTIVE_WINDOW source indication: a pager or similar tool acting for the user, which
// window managers honour without focus-stealing prevention.
constexpr long kActivationSourcePager = 2;

// _NET_WM_STATE requests: the action, and the source indication of an ordinary application.
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
constexpr long kStateSourceApplication = 1;

unsigned int coreButtonOf(MouseButton physical) {
    switch (physical) {
        case MouseButton::Left: return 1;
        case MouseButton::Middle: return 2;
        case MouseButton::Right: return 3;
    }
    return 1;
}

unsigned int buttonMaskOf(unsigned int logicalButton) {
    switch (logicalButton) {
        case 1: return Button1Mask;
        case 2: return Button2Mask;
        case 3: return Button3Mask;
        case 4: return Button4Mask;
        case 5: return Button5Mask;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::open(Options options, std::string* error) {
    const char* name = options.displayName.empty() ? nullptr : options.displayName.c_str();
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        if (error != nullptr) {
            const char* shown = XDisplayName(name);
            *error = std::string("cannot open the X display \"") + (shown ? shown : "") + "\"";
        }
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        if (error != nullptr) {
            *error = std::string("the X display \"") + DisplayString(display) +
                     "\" lacks the XTEST extension needed to click";
        }
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11Desktop>(new X11Desktop(display, std::move(options)));
}

X11Desktop::X11Desktop(Display* display, Options options)
    : display_(display),
      atoms_((registerDisplay(display), XAtoms::intern(display))),
      dispatcher_(std::move(options.dispatcher)),
      waitingDispatcher_(std::move(options.waitingDispatcher)),
      tree_(display_, atoms_),
      capture_(std::make_unique<XScreenCapture>(display_, options.captureMethod)) {
    // An unmapped, unmanaged window of our own whose property changes tell the server time.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    timestampWindow_ = XCreateWindow(display_, tree_.root(), -10, -10, 1, 1, 0, CopyFromParent,
                                     InputOnly, CopyFromParent, CWOverrideRedirect | CWEventMask,
                                     &attributes);
    // Injected input must not be held back by another client's server grab.
    XTestGrabControl(display_, True);
    // The screen's size is read once; a resize of the root announces the new one. A change of
    // the window in front is announced by the root's properties.
    watchRoot(StructureNotifyMask | PropertyChangeMask);
    XWindowAttributes rootAttributes{};
    if (XGetWindowAttributes(display_, tree_.root(), &rootAttributes) != 0) {
        screenSize_ = Size{rootAttributes.width, rootAttributes.height};
    }
}

X11Desktop::~X11Desktop() {
    capture_.reset();  // detaches the shared segment while the connection is open
    if (timestampWindow_ != None) XDestroyWindow(display_, timestampWindow_);
    XSync(display_, False);
    unregisterDisplay(display_);
    XCloseDisplay(display_);
}

// --- Windows ---------------------------------------------------------------------------

void X11Desktop::watchRoot(long eventMask) {
    rootEventMask_ |= eventMask;
    XSelectInput(display_, tree_.root(), rootEventMask_);
}

void X11Desktop::drainEvents() {
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (event.type == MappingNotify) {
            if (event.xmapping.request == MappingPointer) pointerMap_.clear();
            XRefreshKeyboardMapping(&event.xmapping);
        }
        if (event.type == ConfigureNotify && event.xconfigure.window == tree_.root()) {
            screenSize_ = Size{event.xconfigure.width, event.xconfigure.height};
        }
        if (event.type == PropertyNotify && event.xproperty.window == tree_.root() &&
            event.xproperty.atom == atoms_.netActiveWindow) {
            foreground_.reset();
        }
        if (event.type == DestroyNotify && event.xdestroywindow.window == watchedCheckWindow_) {
            watchedCheckWindow_ = None;  // the window manager ended
            foreground_.reset();
        }
        if (!watchingTopLevels_ || event.xany.window != tree_.root()) continue;
        switch (event.type) {
            case CreateNotify:
            case DestroyNotify:
            case ReparentNotify:
            case MapNotify:
            case UnmapNotify: topLevelsChanged_ = true; break;
            case PropertyNotify:
                if (event.xproperty.atom == atoms_.netClientListStacking) topLevelsChanged_ = true;
                break;
            default: break;
        }
    }
}

bool X11Desktop::hasTopLevelWindow(const std::string& className, const std::string& title) {
    if (!watchingTopLevels_) {
        // Structure changes of the root's children, and the window manager's client list.
        watchRoot(SubstructureNotifyMask | PropertyChangeMask);
        watchingTopLevels_ = true;
        topLevelsChanged_ = true;
    }
    drainEvents();
    if (topLevelsChanged_) refreshTopLevelClasses();
    for (const auto& [window, windowClass] : topLevelClasses_) {
        if (windowClass != className) continue;
        if (tree_.title(window) == title) return true;
    }
    return false;
}

void X11Desktop::refreshTopLevelClasses() {
    // Cleared first: a change that comes while reading is noted again by its own event.
    topLevelsChanged_ = false;
    std::map<Window, std::string> classes;
    for (const Window window : tree_.topLevelClients()) {
        if (window == timestampWindow_) continue;
        const auto known = topLevelClasses_.find(window);
        // A class is set before a window is shown; one still missing is asked again next time.
        if (known != topLevelClasses_.end() && !known->second.empty()) {
            classes.emplace(window, known->second);
            continue;
        }
        classes.emplace(window, tree_.classNames(window).className);
    }
    topLevelClasses_ = std::move(classes);
}

std::vector<WindowId> X11Desktop::topLevelWindows() {
    drainEvents();
    std::vector<WindowId> ids;
    for (Window window : tree_.topLevelClients()) {
        if (window != timestampWindow_) ids.push_back(window);
    }
    return ids;
}

std::optional<WindowInfo> X11Desktop::windowInfo(WindowId window) {
    return tree_.info(static_cast<Window>(window));
}

std::optional<WindowOnScreen> X11Desktop::windowOnScreen(WindowId window) {
    return tree_.onScreen(static_cast<Window>(window));
}

bool X11Desktop::isWindow(WindowId window) { return tree_.exists(static_cast<Window>(window)); }

WindowId X11Desktop::parentOrOwner(WindowId window) {
    return tree_.parentOrOwner(static_cast<Window>(window));
}

WindowId X11Desktop::windowAtPoint(Point screen) { return tree_.windowAt(screen.x, screen.y); }

std::vector<std::pair<WindowId, std::string>> X11Desktop::descendantTitles(WindowId window) {
    std::vector<std::pair<WindowId, std::string>> result;
    for (auto& [child, title] : tree_.descendantTitles(static_cast<Window>(window))) {
        result.emplace_back(child, std::move(title));
    }
    return result;
}

WindowId X11Desktop::desktopWindow() { return tree_.root(); }

bool X11Desktop::windowManagerActivates() {
    return tree_.windowManagerSupports(atoms_.netActiveWindow);
}

ServerDescription X11Desktop::describeServer() {
    ServerDescription description;
    description.displayName = DisplayString(display_);
    const char* vendor = ServerVendor(display_);
    description.vendor = vendor != nullptr ? vendor : "";
    description.vendorRelease = VendorRelease(display_);
    description.protocolMajor = ProtocolVersion(display_);
    description.protocolMinor = ProtocolRevision(display_);
    description.windowManager = tree_.windowManagerName();
    return description;
}

WindowId X11Desktop::foregroundWindow() {
    drainEvents();
    if (foreground_) return *foreground_;
    const bool activates = windowManagerActivates();
    // Watched before the window in front is read: an end after the reading is then announced.
    const bool watched = activates && watchWindowManagerCheck();
    Window focused = None;
    if (activates) {
        const auto active = readCardinal(display_, tree_.root(), atoms_.netActiveWindow, XA_WINDOW);
        focused = active ? static_cast<Window>(*active) : None;
    } else {
        int revertTo = 0;
        XGetInputFocus(display_, &focused, &revertTo);
    }
    WindowId foreground = kNoWindow;
    if (focused != None && focused != PointerRoot && focused != tree_.root()) {
        const Window client = tree_.placementOf(focused).client;
        if (client != tree_.root()) foreground = client;
    }
    // The input focus announces no change to us: only the window manager's answer is kept.
    if (watched) foreground_ = foreground;
    return foreground;
}

bool X11Desktop::watchWindowManagerCheck() {
    const Window check = tree_.knownCheckWindow();
    if (check == watchedCheckWindow_) return check != None;
    XErrorTrap trap(display_);
    XSelectInput(display_, check, StructureNotifyMask);
    watchedCheckWindow_ = trap.failed() ? None : check;
    return watchedCheckWindow_ != None;
}

Time X11Desktop::serverTime() {
    if (timestampWindow_ == None) return CurrentTime;
    XChangeProperty(display_, timestampWindow_, atoms_.timestampProbe, XA_CARDINAL, 32,
                    PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(display_, timestampWindow_, PropertyChangeMask, &event);
    return event.xproperty.time;
}

bool X11Desktop::setForegroundWindow(WindowId window) {
    const Window client = tree_.placementOf(static_cast<Window>(window)).client;
    if (client == None || client == tree_.root()) return false;
    if (windowManagerActivates()) {
        const auto active = readCardinal(display_, tree_.root(), atoms_.netActiveWindow, XA_WINDOW);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = client;
        event.xclient.message_type = atoms_.netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = kActivationSourcePager;
        event.xclient.data.l[1] = static_cast<long>(serverTime());
        event.xclient.data.l[2] = active ? static_cast<long>(*active) : 0;
        XErrorTrap trap(display_);
        XSendEvent(display_, tree_.root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return !trap.failed();
    }
    // No window manager to ask: raise the top-level window and give it the focus ourselves.
    const Window topLevel = tree_.rootChildOf(client);  // the frame of a non-EWMH manager
    XErrorTrap trap(display_);
    XRaiseWindow(display_, topLevel != None ? topLevel : client);
    XSetInputFocus(display_, client, RevertToParent, CurrentTime);
    return !trap.failed();
}

bool X11Desktop::setKeepAbove(WindowId window, bool above) {
    const Window client = static_cast<Window>(window);
    // The window manager owns _NET_WM_STATE of the windows it manages and answers only
    // requests for them: those carrying WM_STATE, and those it has mapped (a window manager may
    // map a window before it writes WM_STATE, and it handles our request after the map).
    if (!tree_.windowManagerSupports(atoms_.netWmStateAbove)) return false;
    if (!tree_.hasWmState(client) && !tree_.isViewable(client)) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atoms_.netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? kNetWmStateAdd : kNetWmStateRemove;
    event.xclient.data.l[1] = static_cast<long>(atoms_.netWmStateAbove);
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = kStateSourceApplication;
    XErrorTrap trap(display_);
    XSendEvent(display_, tree_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return !trap.failed();
}

// --- Screen ----------------------------------------------------------------------------

Size X11Desktop::screenSize() {
    drainEvents();
    return screenSize_;
}

Image X11Desktop::captureScreen(Point topLeft, Size size) {
    return capture_->capture(topLeft, size);
}

ImageView X11Desktop::captureScreenView(Point topLeft, Size size, Image& storage) {
    return capture_->captureView(topLeft, size, storage);
}

bool X11Desktop::capturesWithSharedMemory() const {
    return capture_->method() == XScreenCapture::Method::SharedMemory;
}

// --- Pointer and keyboard state ----------------------------------------------------------

X11Desktop::PointerState X11Desktop::queryPointer() {
    Window rootReturn = None;
    Window child = None;
    int winX = 0;
    int winY = 0;
    PointerState state;
    XQueryPointer(display_, tree_.root(), &rootReturn, &child, &state.position.x, &state.position.y,
                  &winX, &winY, &state.buttonMask);
    return state;
}

Point X11Desktop::pointerPosition() { return queryPointer().position; }

unsigned int X11Desktop::logicalButton(unsigned int physicalButton) {
    if (pointerMap_.empty()) {
        std::array<unsigned char, 256> map{};
        const int count = XGetPointerMapping(display_, map.data(), static_cast<int>(map.size()));
        pointerMap_.assign(map.begin(), map.begin() + std::clamp(count, 0, static_cast<int>(map.size())));
    }
    if (physicalButton == 0 || physicalButton > pointerMap_.size()) return physicalButton;
    return pointerMap_[physicalButton - 1];
}

bool X11Desktop::isButtonDown(MouseButton physical) {
    const unsigned int mask = queryPointer().buttonMask;
    // A mapping change the server made before it answered is queued ahead of the answer.
    drainEvents();
    // The state mask speaks of logical buttons; the physical button acts as the one the
    // pointer mapping assigns it.
    return (mask & buttonMaskOf(logicalButton(coreButtonOf(physical)))) != 0;
}

bool X11Desktop::isCtrlDown() {
    drainEvents();
    std::array<char, 32> keys{};
    XQueryKeymap(display_, keys.data());
    for (KeySym symbol : {XK_Control_L, XK_Control_R}) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        if (code != 0 && (static_cast<unsigned char>(keys[code / 8]) & (1u << (code % 8))) != 0) {
            return true;
        }
    }
    return false;
}

bool X11Desktop::buttonsSwapped() {
    drainEvents();
    // Swapped when the physical left button acts as the right one.
    return logicalButton(1) == 3;
}

// --- Injected input ----------------------------------------------------------------------

void X11Desktop::movePointer(Point screen) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screen.x, screen.y, CurrentTime);
    XSync(display_, False);
}

void X11Desktop::sendButton(MouseButton physical, bool press) {
    // XTest buttons are physical buttons: the server applies the pointer mapping to them.
    XTestFakeButtonEvent(display_, coreButtonOf(physical), press ? True : False, CurrentTime);
    XSync(display_, False);
    // A client holding a synchronous button grab (a window manager deciding about a click)
    // keeps the pointer's events queued until it lets them through. Until the server shows the
    // button in its new state, a pointer move sent now would overtake the held-back event and
    // the click would land where the pointer went next.
    const std::uint32_t start_ms = tickCount();
    while (isButtonDown(physical) != press &&
           static_cast<std::uint32_t>(tickCount() - start_ms) < kButtonSettle_ms) {
        sleep_ms(1);
    }
}

void X11Desktop::sendKey(Key key, bool press) {
    drainEvents();
    const KeySym symbol = key == Key::Control ? XK_Control_L : XK_0;
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (code == 0) return;  // the keyboard map has no such key
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

// --- Time and events ---------------------------------------------------------------------

std::uint32_t X11Desktop::tickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps like a 32-bit tick count
}

std::chrono::system_clock::time_point X11Desktop::now() { return std::chrono::system_clock::now(); }

void X11Desktop::sleep_ms(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void X11Desktop::dispatchEvents() {
    if (dispatcher_) dispatcher_();
}

void X11Desktop::dispatchEventsFor(std::uint32_t ms) {
    if (!waitingDispatcher_) {
        Desktop::dispatchEventsFor(ms);
        return;
    }
    waitingDispatcher_(ms);
}

}  // namespace nebulo::platform::x11
