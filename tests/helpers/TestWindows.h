#pragma once
// Plain Xlib test windows on their own connection: title, WM_CLASS, position and size, window
// type, owner (WM_TRANSIENT_FOR), a solid colour or a painted pattern (repainted on every
// Expose), and a record of the button and key events they receive.
//
//   auto client = TestClient::connect(session->displayName());
//   TestWindow window(*client, {.title = "Game", .rect = {100, 100, 700, 600}, .fill = 0xFF0000});
//   ASSERT_TRUE(client->waitUntil([&] { return window.isExposed(); }));
//
// Events arrive only while the client pumps: pump() or waitUntil() (which pumps between
// checks). Colours assume a TrueColor visual with 8-bit channels (the 24-bit Xvfb screen).

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {

class TestWindow;

// One client connection with the windows created on it.
class TestClient {
public:
    // nullptr when the display cannot be opened (the reason in *error when given).
    static std::unique_ptr<TestClient> connect(const std::string& displayName,
                                               std::string* error = nullptr);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // Handles every pending event (repaints exposed windows, records input), then syncs.
    void pump();
    // waitFor() that pumps before every check.
    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = kDefaultWaitTimeout);

private:
    friend class TestWindow;
    explicit TestClient(Display* display) : display_(display) {}
    Display* display_;
    std::map<Window, TestWindow*> windows_;
};

struct TestWindowOptions {
    std::string title{};
    std::string instanceName = "nebulo-test";  // WM_CLASS instance
    std::string className = "NebuloTest";      // WM_CLASS class
    // Where the client area goes, root coordinates (a window manager adds its frame around
    // it and may place it elsewhere: read the real rectangle back through the desktop).
    platform::Rect rect{100, 100, 600, 500};
    std::string windowType{};  // e.g. "_NET_WM_WINDOW_TYPE_DIALOG"; empty sets none
    Window transientFor = None;
    bool overrideRedirect = false;
    std::uint32_t fill = 0x808080;  // 0xRRGGBB
    // Colour of each pixel (window coordinates); when set it replaces the fill.
    std::function<std::uint32_t(int x, int y)> pattern{};
    bool mapped = true;
};

struct ButtonEventRecord {
    unsigned int button = 0;  // logical button as the client sees it (1 left, 3 right)
    bool press = false;
    int x = 0;  // window coordinates
    int y = 0;
};

struct KeyEventRecord {
    unsigned long keysym = 0;
    bool press = false;
};

class TestWindow {
public:
    TestWindow(TestClient& client, const TestWindowOptions& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window id() const { return window_; }
    void map();
    void unmap();
    // Asks the window manager to iconify the window (needs one).
    void iconify();
    void raise();
    void destroy();
    // Gives the window the input focus directly (without a window manager).
    void focus();

    // Mapped (MapNotify came) and not unmapped since.
    bool isMapped() const { return mapped_; }
    // Painted since it was last mapped (an Expose came and was answered). A window that is
    // wholly covered gets no Expose.
    bool isExposed() const { return exposed_; }
    bool isDestroyed() const { return window_ == None; }
    const std::vector<ButtonEventRecord>& buttonEvents() const { return buttons_; }
    const std::vector<KeyEventRecord>& keyEvents() const { return keys_; }
    void clearEvents();

private:
    friend class TestClient;
    void handle(const XEvent& event);
    void paint();

    TestClient& client_;
    Window window_ = None;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t fill_ = 0;
    XImage* patternImage_ = nullptr;
    GC gc_ = nullptr;
    bool mapped_ = false;
    bool exposed_ = false;
    std::vector<ButtonEventRecord> buttons_;
    std::vector<KeyEventRecord> keys_;
};

}  // namespace nebulo::testing
