#include "tests/helpers/TestWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "platform/x11/XErrorTrap.h"

namespace nebulo::testing {

std::unique_ptr<TestClient> TestClient::connect(const std::string& displayName, std::string* error) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        if (error != nullptr) *error = "cannot open display " + displayName;
        return nullptr;
    }
    // Errors about windows that vanished are recorded, not fatal.
    platform::x11::registerDisplay(display);
    return std::unique_ptr<TestClient>(new TestClient(display));
}

TestClient::~TestClient() {
    platform::x11::unregisterDisplay(display_);
    XCloseDisplay(display_);
}

void TestClient::pump() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        auto found = windows_.find(event.xany.window);
        if (found != windows_.end()) found->second->handle(event);
    }
    XSync(display_, False);
}

bool TestClient::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
    return waitFor(
        [&] {
            pump();
            return condition();
        },
        timeout);
}

TestWindow::TestWindow(TestClient& client, const TestWindowOptions& options)
    : client_(client),
      width_(std::max(1, options.rect.width())),
      height_(std::max(1, options.rect.height())),
      fill_(options.fill) {
    Display* display = client_.display();
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = fill_;
    attributes.override_redirect = options.overrideRedirect ? True : False;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                            ButtonReleaseMask | KeyPressMask | KeyReleaseMask;
    window_ = XCreateWindow(display, client_.root(), options.rect.left, options.rect.top,
                            static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);

    // Ask the window manager for exactly this place and size.
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | USSize | PPosition | PSize;
    sizeHints.x = options.rect.left;
    sizeHints.y = options.rect.top;
    sizeHints.width = width_;
    sizeHints.height = height_;
    XSetWMNormalHints(display, window_, &sizeHints);

    if (!options.title.empty()) {
        XStoreName(display, window_, options.title.c_str());
        XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(options.title.data()),
                        static_cast<int>(options.title.size()));
    }
    XClassHint classHint{};
    std::string instance = options.instanceName;
    std::string className = options.className;
    classHint.res_name = instance.data();
    classHint.res_class = className.data();
    XSetClassHint(display, window_, &classHint);

    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(display, window_, &wmHints);

    if (!options.windowType.empty()) {
        const Atom type = XInternAtom(display, options.windowType.c_str(), False);
        XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type),
                        1);
    }
    if (options.transientFor != None) XSetTransientForHint(display, window_, options.transientFor);

    if (options.pattern) {
        // A 32-bit ZPixmap image painted once and put on every Expose.
        auto* data = static_cast<char*>(
            std::malloc(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4));
        patternImage_ = XCreateImage(display, DefaultVisual(display, screen),
                                     static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                     0, data, static_cast<unsigned>(width_),
                                     static_cast<unsigned>(height_), 32, 0);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) XPutPixel(patternImage_, x, y, options.pattern(x, y));
        }
    }
    gc_ = XCreateGC(display, window_, 0, nullptr);
    client_.windows_[window_] = this;
    if (options.mapped) map();
    XSync(display, False);
}

TestWindow::~TestWindow() {
    destroy();
    if (patternImage_ != nullptr) XDestroyImage(patternImage_);  // frees the pixel data too
}

void TestWindow::map() {
    if (window_ == None) return;
    XMapRaised(client_.display(), window_);
    XSync(client_.display(), False);
}

void TestWindow::unmap() {
    if (window_ == None) return;
    exposed_ = false;
    XUnmapWindow(client_.display(), window_);
    XSync(client_.display(), False);
}

void TestWindow::iconify() {
    if (window_ == None) return;
    exposed_ = false;
    XIconifyWindow(client_.display(), window_, DefaultScreen(client_.display()));
    XSync(client_.display(), False);
}

void TestWindow::raise() {
    if (window_ == None) return;
    XRaiseWindow(client_.display(), window_);
    XSync(client_.display(), False);
}

void TestWindow::focus() {
    if (window_ == None) return;
    platform::x11::XErrorTrap trap(client_.display());
    XSetInputFocus(client_.display(), window_, RevertToParent, CurrentTime);
    trap.failed();
}

void TestWindow::destroy() {
    if (window_ == None) return;
    if (gc_ != nullptr) XFreeGC(client_.display(), gc_);
    gc_ = nullptr;
    XDestroyWindow(client_.display(), window_);
    XSync(client_.display(), False);
    client_.windows_.erase(window_);
    window_ = None;
    mapped_ = false;
    exposed_ = false;
}

void TestWindow::clearEvents() {
    buttons_.clear();
    keys_.clear();
}

void TestWindow::paint() {
    if (window_ == None || gc_ == nullptr) return;
    Display* display = client_.display();
    if (patternImage_ != nullptr) {
        XPutImage(display, window_, gc_, patternImage_, 0, 0, 0, 0, static_cast<unsigned>(width_),
                  static_cast<unsigned>(height_));
    } else {
        XSetForeground(display, gc_, fill_);
        XFillRectangle(display, window_, gc_, 0, 0, static_cast<unsigned>(width_),
                       static_cast<unsigned>(height_));
    }
}

void TestWindow::handle(const XEvent& event) {
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) {
                paint();
                exposed_ = true;
            }
            break;
        case MapNotify:
            mapped_ = true;
            break;
        case UnmapNotify:
            mapped_ = false;
            exposed_ = false;
            break;
        case ButtonPress:
        case ButtonRelease:
            buttons_.push_back({event.xbutton.button, event.type == ButtonPress, event.xbutton.x,
                                event.xbutton.y});
            break;
        case KeyPress:
        case KeyRelease: {
            XKeyEvent key = event.xkey;
            keys_.push_back({XLookupKeysym(&key, 0), event.type == KeyPress});
            break;
        }
        default:
            break;
    }
}

}  // namespace nebulo::testing
