#pragma once
// The desktop seam: everything the program asks of the windowing system, apart from drawing
// its own widgets. Two implementations: X11 (platform/x11) and the simulated desktop used by
// logic tests (platform/sim). Objects that need the desktop receive it as a constructor argument.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace nebulo::platform {

// Opaque window handle. On X11 it is the client window's id (never a window manager frame).
using WindowId = std::uint64_t;
inline constexpr WindowId kNoWindow = 0;

// What kind of top-level window this is, as far as choosing a game window cares.
enum class WindowKind {
    Normal,  // an ordinary application window
    Dialog,  // a dialog (transient or typed as one)
    Other,   // desktop, dock, toolbar, menu, utility, splash, notification, tooltip, override-redirect
};

struct WindowInfo {
    WindowId id = kNoWindow;
    std::string title;          // UTF-8; empty when the window has none
    std::string className;      // class part of WM_CLASS on X11 (the Windows class name in tests)
    std::string instanceName;   // instance part of WM_CLASS on X11; may be empty
    Rect rect;                  // outer rectangle, frame included, screen coordinates
    bool visible = false;       // mapped / shown
    bool minimised = false;     // iconic or hidden by the window manager
    WindowKind kind = WindowKind::Normal;
};

// Where a window is and whether it shows: the part of WindowInfo that a look at it needs.
struct WindowOnScreen {
    Rect rect;  // outer rectangle, frame included, screen coordinates
    bool visible = false;
    bool minimised = false;
    friend bool operator==(const WindowOnScreen&, const WindowOnScreen&) = default;
};

// Physical mouse buttons (before any left/right swap the user configured).
enum class MouseButton { Left, Right, Middle };

// The only keys the program ever injects.
enum class Key { Control, Digit0 };

class Desktop {
public:
    Desktop() = default;
    virtual ~Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // --- Windows -------------------------------------------------------------------------
    // Top-level windows in stacking order, topmost first, as the user sees them.
    virtual std::vector<WindowId> topLevelWindows() = 0;
    // Properties of a window; nullopt when the handle is not (or no longer) a window.
    virtual std::optional<WindowInfo> windowInfo(WindowId window) = 0;
    // The rectangle and visibility of windowInfo, for a caller that needs nothing else: the
    // program asks it every look, so a desktop should answer it more cheaply.
    virtual std::optional<WindowOnScreen> windowOnScreen(WindowId window) {
        const std::optional<WindowInfo> info = windowInfo(window);
        if (!info) return std::nullopt;
        return WindowOnScreen{info->rect, info->visible, info->minimised};
    }
    // Whether the handle still names a window.
    virtual bool isWindow(WindowId window) = 0;
    // Parent of a child window, or owner (WM_TRANSIENT_FOR) of a top-level one;
    // desktopWindow() for an unowned top-level window; kNoWindow when not a window.
    virtual WindowId parentOrOwner(WindowId window) = 0;
    // The deepest window under a screen point; kNoWindow when none (off screen).
    virtual WindowId windowAtPoint(Point screen) = 0;
    // All descendants of a window with their titles, depth first in the platform's order.
    virtual std::vector<std::pair<WindowId, std::string>> descendantTitles(WindowId window) = 0;
    // The desktop (root) window.
    virtual WindowId desktopWindow() = 0;
    // The window that has the user's focus; kNoWindow when none is known.
    virtual WindowId foregroundWindow() = 0;
    // Whether a top-level window of this class (WM_CLASS class part) and title exists. The
    // program asks it twice a second: a desktop should answer without asking every window.
    virtual bool hasTopLevelWindow(const std::string& className, const std::string& title) {
        for (const WindowId window : topLevelWindows()) {
            const std::optional<WindowInfo> info = windowInfo(window);
            if (info && info->className == className && info->title == title) return true;
        }
        return false;
    }
    // Ask for a window to become the foreground window. The window manager may refuse;
    // returns false only when the request could not even be made.
    virtual bool setForegroundWindow(WindowId window) = 0;
    // Ask the window manager to keep a window above all others (or to stop doing so), without
    // moving or sizing it. Only a window the window manager has taken on (shown at least once
    // and not withdrawn since) can be asked: false for any other, and when the request could
    // not be made; ask again once it is shown.
    virtual bool setKeepAbove(WindowId window, bool above) = 0;

    // --- Screen --------------------------------------------------------------------------
    virtual Size screenSize() = 0;
    // Pixels of the screen rectangle starting at topLeft (screen coordinates) with the given
    // size. Pixels outside the screen read black. An empty size gives an empty image.
    virtual Image captureScreen(Point topLeft, Size size) = 0;
    // The same pixels without a copy where the desktop can: the view may point into the
    // desktop's own capture buffer and is then valid until the next captureScreenView (or the
    // desktop's end). Otherwise the pixels are captured into `storage` and the view shows it.
    virtual ImageView captureScreenView(Point topLeft, Size size, Image& storage) {
        storage = captureScreen(topLeft, size);
        return ViewOf(storage);
    }

    // --- Pointer and keyboard state ------------------------------------------------------
    virtual Point pointerPosition() = 0;
    // Whether a physical button is held down right now.
    virtual bool isButtonDown(MouseButton physical) = 0;
    virtual bool isCtrlDown() = 0;
    // Whether the user swapped the left and right buttons.
    virtual bool buttonsSwapped() = 0;

    // --- Injected input ------------------------------------------------------------------
    // Moves the pointer to an absolute screen point.
    virtual void movePointer(Point screen) = 0;
    // Presses or releases a physical button where the pointer is; returns once the event has
    // taken effect (or after a bounded wait while another client holds it back), so that a
    // pointer move sent next cannot overtake it.
    virtual void sendButton(MouseButton physical, bool press) = 0;
    virtual void sendKey(Key key, bool press) = 0;

    // --- Time and events -----------------------------------------------------------------
    // Milliseconds since some fixed point; wraps around like a 32-bit tick count.
    virtual std::uint32_t tickCount() = 0;
    // The current date and time (the clock the elapsed-play-time display uses).
    virtual std::chrono::system_clock::time_point now() = 0;
    virtual void sleep_ms(std::uint32_t ms) = 0;
    // Dispatches the program's pending events once (one round of a pumping wait).
    virtual void dispatchEvents() = 0;
    // Dispatches events as they come for up to ms milliseconds (a desktop may return sooner,
    // after an event). By default one round of dispatching, then a sleep of 1 ms; a desktop
    // whose event loop can wait for events does so instead of waking every millisecond.
    virtual void dispatchEventsFor(std::uint32_t ms) {
        dispatchEvents();
        if (ms > 0) sleep_ms(1);
    }
};

}  // namespace nebulo::platform
