#pragma once
// Which game windows are browsers that understand the reset-zoom keys (Ctrl+0). A pure
// function of the window's names; one family needs a look at its descendants' titles, which
// the caller does (IsBrowserWindow in vision/WindowFinder.h).

#include "platform/Desktop.h"

namespace nebulo::vision {

enum class BrowserVerdict {
    NotBrowser,
    Browser,
    BrowserIfEdgeDescendant,  // a browser only when a descendant's title contains "Microsoft Edge"
};

// Windows class names are tested as case-sensitive substrings ("IEFrame", "Chrome_WidgetWin_1",
// "MozillaWindowClass", then "ApplicationFrameWindow"); X11 WM_CLASS names of the browsers
// (chromium, firefox, google-chrome, brave-browser, microsoft-edge, vivaldi, opera ...) are
// compared case-insensitively, instance or class, with a " (profile)" suffix ignored.
BrowserVerdict ClassifyBrowser(const platform::WindowInfo& info);

}  // namespace nebulo::vision
