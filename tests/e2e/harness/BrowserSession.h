#pragma once
// A real browser (Debian's chromium or firefox-esr, fresh profile) showing the practice page in
// a normal window on a given X display, for end-to-end tests. It is found through the desktop
// seam by its title, and the page's ground truth is read from that title. Everything the
// browser started is ended, and its temporary profile removed, by the destructor.
//
//   auto browser = BrowserSession::start(desktop, {.displayName = session->displayName(),
//                                                  .url = PracticePageUrl("tokens=500")}, &error);
//   auto truth = browser->waitForTruth([](const PracticeTruth& t) { return t.state == "ready"; });

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Desktop.h"
#include "tests/e2e/harness/PracticeTruth.h"
#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

enum class Browser { Chromium, Firefox };

// The browser's program name, also how tests print the parameter.
inline const char* BrowserName(Browser browser) { return browser == Browser::Chromium ? "chromium" : "firefox-esr"; }
inline void PrintTo(Browser browser, std::ostream* out) { *out << BrowserName(browser); }

// file:// address of the practice page with the given query (no '?'): the page file given, or
// the source tree's.
std::string PracticePageUrl(const std::string& query, const std::string& page = {});

class BrowserSession {
public:
    struct Options {
        Browser browser = Browser::Chromium;
        std::string displayName{};                  // ":<n>" of the X server to show it on
        std::string url{};                         // normally PracticePageUrl(...)
        platform::Size windowSize{1200, 760};        // outer size asked for
        platform::Point windowPosition{0, 0};        // where Chromium puts the window
        std::chrono::milliseconds startTimeout{90000};  // until the page's first frame is up
    };

    // Starts the browser and waits (bounded) until its window shows the painted page. nullptr
    // on failure, with the reason and the browser's output in *error when given.
    static std::unique_ptr<BrowserSession> start(platform::Desktop& desktop, const Options& options,
                                                 std::string* error = nullptr);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    Browser browser() const { return options_.browser; }
    // The browser's top-level window (the one titled by the page).
    platform::WindowId window() const { return window_; }
    // The window's title now; empty when the window is gone.
    std::string title();
    // The page's ground truth now; nullopt when the title holds none.
    std::optional<PracticeTruth> truth();
    // Polls the title until the condition holds; the truth then, or nullopt after the timeout.
    std::optional<PracticeTruth> waitForTruth(const std::function<bool(const PracticeTruth&)>& condition,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Chromium only: opens another page in a new tab of the same window and waits until it is
    // painted. The url must carry an `id` parameter equal to `id`, by which the page is told
    // from the one before.
    bool openPage(const std::string& url, const std::string& id, std::string* error = nullptr);

    // The browser's output so far (for failure messages).
    std::string log() const;

private:
    BrowserSession(platform::Desktop& desktop, Options options) : desktop_(desktop), options_(std::move(options)) {}
    std::vector<std::string> commandLine(const std::string& url) const;
    ChildProcess::Options processOptions(const std::string& url) const;
    bool prepareProfile(std::string* error);
    // A top-level window whose title is the page's ground truth; kNoWindow when none.
    platform::WindowId findPageWindow();

    platform::Desktop& desktop_;
    Options options_;
    std::string tempDir_;
    std::unique_ptr<ChildProcess> process_;
    platform::WindowId window_ = platform::kNoWindow;
};

}  // namespace nebulo::testing
