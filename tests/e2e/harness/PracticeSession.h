#pragma once
// Everything an end-to-end test needs around Nebulo: a private X server with openbox, the X11
// desktop on it, and a real browser showing the practice page. Ended in reverse order by the
// destructor.

#include <memory>
#include <string>

#include "platform/x11/X11Desktop.h"
#include "tests/e2e/harness/BrowserSession.h"
#include "tests/helpers/XServerSession.h"

namespace nebulo::testing {

class PracticeSession {
public:
    struct Options {
        Browser browser = Browser::Chromium;
        std::string query{};                    // the practice page's query string (no '?')
        std::string page{};                     // the page's file; empty: the source tree's
        platform::Size screen{1280, 800};
        platform::Size window{1200, 760};
        platform::Point windowPosition{0, 0};
        platform::x11::X11Desktop::EventDispatcher dispatcher{};  // for the pumping wait
    };

    // nullptr on failure, with the reason in *error.
    static std::unique_ptr<PracticeSession> start(const Options& options, std::string* error);
    ~PracticeSession();
    PracticeSession(const PracticeSession&) = delete;
    PracticeSession& operator=(const PracticeSession&) = delete;

    const std::string& displayName() const { return server_->displayName(); }
    platform::x11::X11Desktop& desktop() { return *desktop_; }
    XServerSession& server() { return *server_; }
    BrowserSession& browser() { return *browser_; }
    bool hasBrowser() const { return browser_ != nullptr; }

    // Closes the browser (its window goes, the page with it), and opens it again on the same
    // page, which then starts afresh; false with the reason in *error when it does not come up.
    void closeBrowser();
    bool reopenBrowser(std::string* error);

    // Writes a PNG of the whole screen, or of one window with its frame (ImageMagick's import);
    // false when that failed.
    bool saveScreenshot(const std::string& path, platform::WindowId window = platform::kNoWindow);
    // Ctrl held while the key with this keysym is pressed and released (XTest), as a user
    // types it into the focused window; XK_equal is the browsers' zoom-in key.
    void typeCtrlWith(unsigned long keysym);

private:
    PracticeSession() = default;

    std::unique_ptr<XServerSession> server_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
    std::unique_ptr<BrowserSession> browser_;
    BrowserSession::Options browserOptions_;
};

}  // namespace nebulo::testing
