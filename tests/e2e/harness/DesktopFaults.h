#pragma once
// What a user or the desktop does to the browser while Nebulo plays, done for real on the test's
// X server: minimise and restore, move, resize, cover with another window that takes the focus,
// hold the mouse button, zoom the page, restart the window manager. Each call returns once the
// change is on the screen (bounded waits), or false.

#include <cstdint>
#include <memory>
#include <string>

#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/TestWindows.h"

namespace nebulo::testing {

class DesktopFaults {
public:
    explicit DesktopFaults(PracticeSession& session) : session_(session) {}

    bool minimiseBrowser();
    // Activates the minimised browser, as a click on its task-bar entry would.
    bool restoreBrowser();
    // Moves the browser by about (dx, dy) screen pixels, its size unchanged.
    bool moveBrowserBy(int dx_px, int dy_px);
    // Gives the browser's page area a new size (the frame keeps its top-left corner).
    bool resizeBrowser(platform::Size client_px);

    // A plain window over the browser's whole frame that takes the focus; it records the
    // button presses it receives.
    bool cover();
    // A small window beside the game that takes the focus, as the user's click on another
    // program's window gives it the focus; the game stays in sight.
    bool focusElsewhere();
    // A window over part of the screen that does not take the focus (as a notification or an
    // always-on-top tool does), filled with a colour.
    bool overlay(platform::Rect screen, std::uint32_t colour);
    // Closes the window of cover(), focusElsewhere() or overlay().
    bool uncover();
    int pressesOnCover();

    // The primary button pressed and held at a screen point, then released there.
    void pressButtonAt(platform::Point screen);
    void releaseButton();

    // Ctrl+plus and Ctrl+0 typed into the browser, as a user zooms; true once the page shows it.
    bool zoomIn();
    bool resetZoom();

    bool restartWindowManager(std::string* error);

private:
    platform::x11::X11Desktop& desktop() { return session_.desktop(); }
    platform::WindowId browserWindow() { return session_.browser().window(); }
    // The browser window's outer rectangle now; empty when it is gone.
    platform::Rect browserRect();
    bool showFocusedWindow(platform::Rect screen);

    PracticeSession& session_;
    std::unique_ptr<TestClient> client_;
    std::unique_ptr<TestWindow> cover_;
    int coverPresses_ = 0;
};

}  // namespace nebulo::testing
