#pragma once
// A private X server for tests and benchmarks: Xvfb on a display number it picks itself
// (-displayfd, nothing guessed), optionally with openbox as window manager. Everything it
// started is ended in the destructor (each child runs in its own process group).
//
//   std::string error;
//   auto session = nebulo::testing::XServerSession::start({.withWindowManager = true}, &error);
//   ASSERT_TRUE(session) << error;
//   auto desktop = X11Desktop::open({.displayName = session->displayName()});
//
// Works as root (CI) and as an ordinary user; the server listens on no TCP port. The children
// get SIGTERM when the thread that started them ends (so a crashed test leaves nothing
// behind): start the session on a thread that outlives its use, the main thread say.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

class XServerSession {
public:
    struct Options {
        bool withWindowManager = false;  // start openbox and wait until it manages the screen
        int width_px = 1920;
        int height_px = 1080;
        int depth_bits = 24;
        // Bound on each start-up step (server ready, window manager in charge).
        std::chrono::milliseconds startTimeout{30000};
    };

    // Starts the server (and the window manager). nullptr when that fails; the reason, with
    // the server's own output, goes to *error when given.
    static std::unique_ptr<XServerSession> start(const Options& options, std::string* error = nullptr);
    ~XServerSession();
    XServerSession(const XServerSession&) = delete;
    XServerSession& operator=(const XServerSession&) = delete;

    // ":<n>", for XOpenDisplay and DISPLAY.
    const std::string& displayName() const { return displayName_; }
    bool hasWindowManager() const { return windowManager_ != nullptr; }
    // Stops the window manager for a while, as one too busy to answer would be; it goes on by
    // itself after `duration`, when the returned thread ends (its destructor waits for that).
    std::jthread pauseWindowManager(std::chrono::milliseconds duration);

    // Ends the window manager and starts a new one, as a user restarting it would; true once
    // the new one manages the screen (the reason goes to *error otherwise).
    bool restartWindowManager(std::string* error = nullptr);

    // The X server's process id (for benchmarks that count the server's CPU time); -1 once stopped.
    pid_t serverPid() const { return server_ ? server_->pid() : -1; }

    // Ends the X server now (for tests of a lost connection); the destructor then has less to do.
    void stopServer();

private:
    XServerSession() = default;
    bool launchServer(const Options& options, std::string* error);
    bool launchWindowManager(std::chrono::milliseconds timeout, std::string* error);

    std::string displayName_;
    std::string logPath_;
    std::chrono::milliseconds startTimeout_{};
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

}  // namespace nebulo::testing
