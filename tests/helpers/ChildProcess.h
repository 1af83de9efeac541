#pragma once
// A program started for a test (an X server, a window manager, a browser, a tool) in its own
// process group, with its output in a log file. Ending it ends the whole group: SIGTERM, a
// bounded wait, then SIGKILL, so helpers the program started itself go with it. The program
// also gets SIGTERM when the thread that started it ends, so a test that crashes leaves
// nothing running behind.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace nebulo::testing {

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments{};         // program (looked up in PATH) and arguments
        std::string logPath{};                        // stdout and stderr are appended here
        std::vector<std::string> setEnvironment{};    // NAME=VALUE entries added or replaced
        std::vector<std::string> unsetEnvironment{};  // names removed from the environment
        int keepFd = -1;                              // one more descriptor the program inherits
    };

    // nullptr when the program cannot be started; the reason goes to *error when given.
    static std::unique_ptr<ChildProcess> start(const Options& options, std::string* error = nullptr);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // True once the program itself has ended (collects its exit status).
    bool hasExited();
    // The exit code once ended normally; -1 while running or after a signal.
    int exitCode() const { return exitCode_; }
    // Ends the process group: SIGTERM, up to `grace` for the program to end, then SIGKILL.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(10000));

private:
    ChildProcess() = default;

    pid_t pid_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
};

// The environment of this process with the given changes, as NAME=VALUE strings.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& set,
                                            const std::vector<std::string>& unset);

}  // namespace nebulo::testing
