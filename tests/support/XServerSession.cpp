#include "XServerSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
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

extern char** environ;

namespace nebulo::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's full path from PATH (searched before forking, where no allocation is safe).
std::string findExecutable(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t begin = 0;
    while (begin <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', begin), directories.size());
        const std::string candidate =
            (end > begin ? directories.substr(begin, end - begin) : std::string(".")) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return {};
}

// Starts a program in its own process group with stdout and stderr going to the log file,
// optionally keeping one extra descriptor open, with the given environment. The child gets
// SIGTERM when the thread that started it ends, so a test that crashes leaves no server behind.
pid_t spawnInOwnGroup(const std::vector<std::string>& arguments, const std::string& logPath,
                      int keepFd, char* const* environment, std::string* error) {
    const std::string program = findExecutable(arguments[0]);
    if (program.empty()) {
        if (error != nullptr) *error = arguments[0] + " is not installed (not found in PATH)";
        return -1;
    }
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int logFd = open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (nullFd < 0 || logFd < 0) {
        if (error != nullptr) *error = "cannot open " + logPath + ": " + std::strerror(errno);
        if (nullFd >= 0) close(nullFd);
        if (logFd >= 0) close(logFd);
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child only async-signal-safe calls until exec.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);  // the parent is already gone
        dup2(nullFd, STDIN_FILENO);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
        // Default signal handling, whatever the test runner blocked or ignored.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(program.c_str(), argv.data(), environment);
        _exit(127);
    }
    const int forkErrno = errno;
    close(nullFd);
    close(logFd);
    if (pid < 0) {
        if (error != nullptr) *error = std::string("fork: ") + std::strerror(forkErrno);
        return -1;
    }
    setpgid(pid, pid);  // also from here, so the group exists before anyone signals it
    return pid;
}

bool hasExited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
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
    if (options.withWindowManager && !session->launchWindowManager(options, error)) return nullptr;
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
    serverPid_ = spawnInOwnGroup(arguments, logPath_, pipeFds[1], environ, error);
    close(pipeFds[1]);
    if (serverPid_ < 0) {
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
        endProcessGroup(serverPid_);
        return false;
    }
    displayName_ = ":" + number;
    return true;
}

bool XServerSession::launchWindowManager(const Options& options, std::string* error) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) environment.emplace_back(*entry);
    }
    environment.push_back("DISPLAY=" + displayName_);
    std::vector<char*> environmentPointers;
    for (auto& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    windowManagerPid_ = spawnInOwnGroup({"openbox", "--sm-disable"}, logPath_, -1,
                                        environmentPointers.data(), error);
    if (windowManagerPid_ < 0) return false;

    Display* display = XOpenDisplay(displayName_.c_str());
    if (display == nullptr) {
        if (error != nullptr) *error = "cannot connect to " + displayName_;
        return false;
    }
    platform::x11::registerDisplay(display);
    const auto deadline = Clock::now() + options.startTimeout;
    bool running = false;
    while (!running && Clock::now() < deadline && !hasExited(windowManagerPid_)) {
        running = windowManagerRunning(display);
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    running = running && windowManagerManagesWindows(display, deadline);
    platform::x11::unregisterDisplay(display);
    XCloseDisplay(display);
    if (!running) {
        if (error != nullptr) {
            *error = "openbox did not take over the display; output:\n" + readFile(logPath_);
        }
        return false;
    }
    return true;
}

void XServerSession::endProcessGroup(pid_t& pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    bool ended = false;
    while (!ended && Clock::now() < deadline) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        ended = result == pid || (result < 0 && errno == ECHILD);
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        kill(-pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

void XServerSession::stopServer() { endProcessGroup(serverPid_); }

XServerSession::~XServerSession() {
    endProcessGroup(windowManagerPid_);
    endProcessGroup(serverPid_);
    if (!logPath_.empty()) unlink(logPath_.c_str());
}

}  // namespace nebulo::testing
