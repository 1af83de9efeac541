#include "tests/helpers/XServerSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/x11/XErrorTrap.h"
#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when a window manager announces itself through a live _NET_SUPPORTING_WM_CHECK window.
bool windowManagerRunning(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto readWindow = [&](Window window) -> Window {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window result = None;
        if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
            result = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        }
        if (data != nullptr) XFree(data);
        return result;
    };
    const Window checkWindow = readWindow(DefaultRootWindow(display));
    if (checkWindow == None) return false;
    // The check window may already be gone: the trap keeps that error from ending us.
    platform::x11::XErrorTrap trap(display);
    const Window self = readWindow(checkWindow);
    return !trap.failed() && self == checkWindow;
}

// True once the window manager has taken a probe window into its care (set WM_STATE on it).
// A manager announces itself before it handles requests, and a map request that arrives in
// that gap can be lost: so the probe is mapped again after each quiet second.
bool windowManagerManagesWindows(Display* display, Clock::time_point deadline) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10,
                                             0, 0, 0);
    bool managed = false;
    while (!managed && Clock::now() < deadline) {
        XUnmapWindow(display, probe);
        XMapWindow(display, probe);
        XSync(display, False);
        const auto retryAt = std::min(deadline, Clock::now() + std::chrono::seconds(1));
        while (!managed && Clock::now() < retryAt) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            managed = XGetWindowProperty(display, probe, wmState, 0, 2, False, wmState, &type,
                                         &format, &count, &after, &data) == Success &&
                      type == wmState;
            if (data != nullptr) XFree(data);
            if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
}

}  // namespace

std::unique_ptr<XServerSession> XServerSession::start(const Options& options, std::string* error) {
    std::unique_ptr<XServerSession> session(new XServerSession());
    if (!session->launchServer(options, error)) return nullptr;
    session->startTimeout_ = options.startTimeout;
    if (options.withWindowManager && !session->launchWindowManager(options.startTimeout, error)) return nullptr;
    // The log only serves to explain a failed start. The children keep writing to the open
    // file; unlinked now, it cannot be left behind by a test that ends abruptly.
    unlink(session->logPath_.c_str());
    session->logPath_.clear();
    return session;
}

bool XServerSession::launchServer(const Options& options, std::string* error) {
    char logTemplate[] = "/tmp/nebulo-xserver-XXXXXX";
    const int logFd = mkstemp(logTemplate);
    if (logFd < 0) {
        if (error != nullptr) *error = std::string("cannot create a log file: ") + std::strerror(errno);
        return false;
    }
    close(logFd);
    logPath_ = logTemplate;

    int pipeFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (error != nullptr) *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const std::string screen = std::to_string(options.width_px) + "x" +
                               std::to_string(options.height_px) + "x" +
                               std::to_string(options.depth_bits);
    const std::vector<std::string> arguments{
        "Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
        "-nolisten", "tcp", "-noreset",
    };
    server_ = ChildProcess::start({.arguments = arguments, .logPath = logPath_, .keepFd = pipeFds[1]}, error);
    close(pipeFds[1]);
    if (!server_) {
        close(pipeFds[0]);
        return false;
    }

    // The server writes its display number, then a newline, once it accepts connections.
    std::string number;
    const auto deadline = Clock::now() + options.startTimeout;
    bool complete = false;
    while (!complete && Clock::now() < deadline) {
        pollfd waitFd{pipeFds[0], POLLIN, 0};
        const int ready = poll(&waitFd, 1, 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[32] = {};
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0) break;  // the server ended before it was ready
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') complete = true;
            else if (buffer[i] >= '0' && buffer[i] <= '9') number.push_back(buffer[i]);
        }
    }
    close(pipeFds[0]);
    if (!complete || number.empty()) {
        if (error != nullptr) {
            *error = "Xvfb did not become ready; its output:\n" + readFile(logPath_);
        }
        server_.reset();
        return false;
    }
    displayName_ = ":" + number;
    return true;
}

bool XServerSession::launchWindowManager(std::chrono::milliseconds timeout, std::string* error) {
    // Once the session is up its log is gone; a later manager writes nowhere.
    const std::string log = logPath_.empty() ? "/dev/null" : logPath_;
    windowManager_ = ChildProcess::start(
        {.arguments = {"openbox", "--sm-disable"}, .logPath = log, .setEnvironment = {"DISPLAY=" + displayName_}},
        error);
    if (!windowManager_) return false;

    Display* display = XOpenDisplay(displayName_.c_str());
    if (display == nullptr) {
        if (error != nullptr) *error = "cannot connect to " + displayName_;
        return false;
    }
    platform::x11::registerDisplay(display);
    const auto deadline = Clock::now() + timeout;
    bool running = false;
    while (!running && Clock::now() < deadline && !windowManager_->hasExited()) {
        running = windowManagerRunning(display);
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    running = running && windowManagerManagesWindows(display, deadline);
    platform::x11::unregisterDisplay(display);
    XCloseDisplay(display);
    if (!running) {
        if (error != nullptr) {
            *error = "openbox did not take over the display; output:\n" + (logPath_.empty() ? "" : readFile(logPath_));
        }
        return false;
    }
    return true;
}

bool XServerSession::restartWindowManager(std::string* error) {
    windowManager_.reset();
    return launchWindowManager(startTimeout_, error);
}

void XServerSession::stopServer() { server_.reset(); }

std::jthread XServerSession::pauseWindowManager(std::chrono::milliseconds duration) {
    if (!windowManager_) return {};
    const pid_t pid = windowManager_->pid();
    kill(pid, SIGSTOP);
    return std::jthread([pid, duration] {
        std::this_thread::sleep_for(duration);
        kill(pid, SIGCONT);
    });
}

XServerSession::~XServerSession() {
    windowManager_.reset();
    server_.reset();
    if (!logPath_.empty()) unlink(logPath_.c_str());
}

}  // namespace nebulo::testing
