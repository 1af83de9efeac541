#pragma once
// Questions about the window tree of one X display, asked the way the window finder needs
// them: top-level client windows topmost first, their properties, and the mapping of window
// manager frames (and their decorations) to the client windows inside them.
//
// Vocabulary: a "client" is an application's top-level window. With a reparenting window
// manager it lives inside a "frame" (a child of the root) and carries WM_STATE; without a
// window manager it is a child of the root itself. Every call tolerates windows that vanish
// meanwhile: they read as absent.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/XAtoms.h"

namespace nebulo::platform::x11 {

class X11WindowTree {
public:
    X11WindowTree(Display* display, const XAtoms& atoms);

    Window root() const { return root_; }

    // Whether a running EWMH window manager announces the feature in _NET_SUPPORTED (a stale
    // _NET_SUPPORTING_WM_CHECK left by a window manager that ended counts as none). The list is
    // read again only when another window manager runs.
    bool windowManagerSupports(Atom feature);
    // The check window of the window manager that windowManagerSupports last found running;
    // None when it found none.
    Window knownCheckWindow() const { return knownCheckWindow_; }
    // The running EWMH window manager's name (_NET_WM_NAME of its check window); empty when
    // none runs or it gives no name.
    std::string windowManagerName();

    // Top-level client windows, topmost first. Override-redirect windows are never listed.
    std::vector<Window> topLevelClients();

    // Where a window sits: the client it belongs to, and whether the window is that client or
    // inside it (false for a frame or a frame's decoration). client is None when the window
    // is gone; the root maps to itself.
    struct Placement {
        Window client = None;
        bool insideClient = false;
    };
    Placement placementOf(Window window);

    bool exists(Window window);
    // Whether the window and all its ancestors are mapped.
    bool isViewable(Window window);
    // Whether a window manager has taken the window on: it carries WM_STATE (normal or iconic).
    bool hasWmState(Window window);
    // The child of the root that holds the window (the window itself when it is one);
    // None when gone.
    Window rootChildOf(Window window);
    std::optional<WindowInfo> info(Window window);
    // The rectangle and visibility that info() reads, in one round trip for a window the
    // window manager has taken on (or none that runs); nullopt when the window is gone.
    // overrideRedirect, when given, receives the window's override-redirect flag.
    std::optional<WindowOnScreen> onScreen(Window window, bool* overrideRedirect = nullptr);
    // Parent of a window inside a client; owner (WM_TRANSIENT_FOR) or the root for a client;
    // the client for a frame or decoration; None for the root and for vanished windows.
    Window parentOrOwner(Window window);
    // Deepest mapped window at a screen point, frames and decorations reported as their
    // client; None off the screen.
    Window windowAt(int screenX, int screenY);
    // Descendants depth first, topmost sibling first, each with its title.
    std::vector<std::pair<Window, std::string>> descendantTitles(Window window);
    // _NET_WM_NAME (UTF-8), else WM_NAME converted to UTF-8; empty when none.
    std::string title(Window window);
    // The two parts of WM_CLASS; empty when the window has none (or is gone).
    struct ClassNames {
        std::string instance;
        std::string className;
    };
    ClassNames classNames(Window window);

private:
    // The check window of the running EWMH window manager; None when none runs.
    Window windowManagerCheckWindow();
    // Whether a check window still names itself (its window manager still runs).
    bool namesItself(Window check);
    std::optional<std::uint32_t> wmStateValue(Window window);
    // Breadth first below the window for a client (a window with WM_STATE).
    Window findClientBelow(Window window);
    // The window and its ancestors up to (not including) the root; empty when gone.
    std::vector<Window> ancestry(Window window);
    WindowKind kindOf(Window window, bool overrideRedirect);
    Window transientFor(Window window);
    // A client's outer rectangle from the rectangle of its own window (screen coordinates):
    // grown by the frame extents the window manager announced (as read, when read), else the
    // geometry of the frame window (the client's top-level ancestor).
    Rect frameAround(Window client, Rect clientRect, std::optional<std::vector<std::uint32_t>> extents);

    Display* display_;
    const XAtoms& atoms_;
    Window root_;
    // The check window and _NET_SUPPORTED of the window manager last seen running.
    Window knownCheckWindow_ = None;
    std::vector<std::uint32_t> knownSupported_;
};

}  // namespace nebulo::platform::x11
