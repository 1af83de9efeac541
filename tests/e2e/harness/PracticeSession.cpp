#include "tests/e2e/harness/PracticeSession.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {

std::unique_ptr<PracticeSession> PracticeSession::start(const Options& options, std::string* error) {
    std::unique_ptr<PracticeSession> session(new PracticeSession());
    session->server_ = XServerSession::start({.withWindowManager = true,
                                              .width_px = options.screen.width,
                                              .height_px = options.screen.height},
                                             error);
    if (!session->server_) return nullptr;
    platform::x11::X11Desktop::Options desktopOptions;
    desktopOptions.displayName = session->server_->displayName();
    desktopOptions.dispatcher = options.dispatcher;
    session->desktop_ = platform::x11::X11Desktop::open(std::move(desktopOptions), error);
    if (!session->desktop_) return nullptr;
    session->browserOptions_ = {.browser = options.browser,
                                .displayName = session->server_->displayName(),
                                .url = PracticePageUrl(options.query, options.page),
                                .windowSize = options.window,
                                .windowPosition = options.windowPosition};
    if (!session->reopenBrowser(error)) return nullptr;
    return session;
}

void PracticeSession::closeBrowser() { browser_.reset(); }

bool PracticeSession::reopenBrowser(std::string* error) {
    browser_ = BrowserSession::start(*desktop_, browserOptions_, error);
    return browser_ != nullptr;
}

PracticeSession::~PracticeSession() {
    browser_.reset();
    desktop_.reset();
    server_.reset();
}

bool PracticeSession::saveScreenshot(const std::string& path, platform::WindowId window) {
    const std::string log = path + ".log";
    std::vector<std::string> arguments{"import", "-display", displayName(), "-window", "root", path};
    if (window != platform::kNoWindow) {
        arguments = {"import", "-display", displayName(), "-frame", "-window", std::to_string(window), path};
    }
    auto import = ChildProcess::start({.arguments = arguments, .logPath = log});
    if (!import) return false;
    waitFor([&] { return import->hasExited(); }, std::chrono::seconds(30), std::chrono::milliseconds(20));
    const bool saved = import->hasExited() && import->exitCode() == 0;
    std::remove(log.c_str());
    return saved;
}

void PracticeSession::typeCtrlWith(unsigned long keysym) {
    Display* display = desktop_->display();
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
}

}  // namespace nebulo::testing
