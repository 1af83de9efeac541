#pragma once
// The platform side of choosing a game window: which kinds of top-level window are passed
// over, and which windows are browsers that get the reset-zoom keys.

#include <string_view>

#include "platform/Desktop.h"

namespace nebulo::platform {

// Only ordinary application windows can show the game: dialogs, docks, menus, splash screens,
// tooltips and the like are passed over. (Override-redirect windows are never listed at all.)
bool isKindPassedOver(WindowKind kind);

enum class BrowserMatch {
    No,
    Yes,
    // "ApplicationFrameWindow": a browser only when one of its descendants has a title
    // containing "Microsoft Edge" (the caller looks at the descendants).
    IfEdgeDescendant,
};

// Whether a window with this class (and, on X11, WM_CLASS instance) name is a browser that
// resets its zoom on Ctrl+0. Windows class names are tested by substring as they stand; X11
// names by exact name without letter case, either string accepted ("chromium" also as the
// prefix Debian's instance name "chromium (<profile dir>)" starts with).
BrowserMatch matchBrowser(std::string_view className, std::string_view instanceName);

}  // namespace nebulo::platform
