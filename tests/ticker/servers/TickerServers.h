#pragma once
// Servers for the ticker's download tests, all on 127.0.0.1 and a port the system picks:
// certificates made for the test (an authority, a second unrelated one, and a server
// certificate for "localhost" signed by the first), a real HTTPS server (Python's, see
// ticker_test_server.py) and a server that accepts connections and never answers.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

struct TestCertificates {
    std::string authority;        // PEM of the authority that signed the server's certificate
    std::string otherAuthority;   // PEM of an authority that signed nothing here
    std::string serverCertificate;
    std::string serverKey;

    // Made with the openssl tool in `folder`; nullptr with the reason in *error.
    static std::unique_ptr<TestCertificates> make(const std::string& folder, std::string* error);
};

class TickerHttpsServer {
public:
    // Serves `file` as /tickertext/ticker.txt; its logs and port file go into `folder`.
    static std::unique_ptr<TickerHttpsServer> start(const TestCertificates& certificates,
                                                     const std::string& file, const std::string& folder,
                                                     std::string* error);

    int port() const { return port_; }
    // "https://<host>:<port><path>"
    std::string url(const std::string& path, const std::string& host = "localhost") const;
    // One line per request received: "<path> <Cache-Control header>".
    std::vector<std::string> requests() const;

private:
    TickerHttpsServer() = default;
    std::unique_ptr<ChildProcess> process_;
    std::string requestLog_;
    int port_ = 0;
};

// Accepts connections and reads what comes, answering nothing.
class SilentServer {
public:
    static std::unique_ptr<SilentServer> start(std::string* error);
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    int accepted() const { return accepted_; }
    // Connections the client has closed.
    int closedByClient() const { return closed_; }

private:
    SilentServer() = default;
    void serve();

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> closed_{0};
    std::thread thread_;
};

// Proxy variables would send the tests' downloads from 127.0.0.1 elsewhere: removes them from
// this process's environment (the download honours them, as programs on this platform do).
void RemoveProxyVariables();

// Runs a program to its end (bounded); true when it exited with 0. Its output goes to `log`.
bool RunToEnd(const std::vector<std::string>& arguments, const std::string& log, std::string* error);

}  // namespace nebulo::testing
