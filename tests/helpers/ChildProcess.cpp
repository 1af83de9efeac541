#include "tests/helpers/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace nebulo::testing {
namespace {

// The program's full path from PATH (searched before forking, where no allocation is safe).
std::string FindExecutable(const std::string& name) {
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

}  // namespace

std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& set,
                                            const std::vector<std::string>& unset) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = nameOf(text);
        const bool changed =
            std::any_of(set.begin(), set.end(), [&](const std::string& s) { return nameOf(s) == name; }) ||
            std::find(unset.begin(), unset.end(), name) != unset.end();
        if (!changed) result.push_back(text);
    }
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

std::unique_ptr<ChildProcess> ChildProcess::start(const Options& options, std::string* error) {
    if (options.arguments.empty()) {
        if (error != nullptr) *error = "no program to start";
        return nullptr;
    }
    const std::string program = FindExecutable(options.arguments[0]);
    if (program.empty()) {
        if (error != nullptr) *error = options.arguments[0] + " is not installed (not found in PATH)";
        return nullptr;
    }
    std::vector<char*> argv;
    for (const auto& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChangedEnvironment(options.setEnvironment, options.unsetEnvironment);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int logFd = open(options.logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (nullFd < 0 || logFd < 0) {
        if (error != nullptr) *error = "cannot open " + options.logPath + ": " + std::strerror(errno);
        if (nullFd >= 0) close(nullFd);
        if (logFd >= 0) close(logFd);
        return nullptr;
    }
    const int keepFd = options.keepFd;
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
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    const int forkErrno = errno;
    close(nullFd);
    close(logFd);
    if (pid < 0) {
        if (error != nullptr) *error = std::string("fork: ") + std::strerror(forkErrno);
        return nullptr;
    }
    setpgid(pid, pid);  // also from here, so the group exists before anyone signals it
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->pid_ = pid;
    return child;
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::hasExited() {
    if (exited_ || pid_ <= 0) return true;
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
        exited_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else if (result < 0 && errno == ECHILD) {
        exited_ = true;
    }
    return exited_;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    // The group may hold helpers even after the program itself has ended.
    kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!hasExited() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid_, SIGKILL);
    if (!exited_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
    }
    pid_ = -1;
}

}  // namespace nebulo::testing
