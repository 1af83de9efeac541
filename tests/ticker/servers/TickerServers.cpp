#include "tests/ticker/servers/TickerServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

constexpr const char* kProxyVariables[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};

constexpr const char* kOpensslConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

}  // namespace

void RemoveProxyVariables() {
    for (const char* name : kProxyVariables) ::unsetenv(name);
}

bool RunToEnd(const std::vector<std::string>& arguments, const std::string& log, std::string* error) {
    auto process = ChildProcess::start({.arguments = arguments, .logPath = log}, error);
    if (!process) return false;
    if (!waitFor([&] { return process->hasExited(); }, 60s, 10ms) || process->exitCode() != 0) {
        if (error != nullptr) *error = arguments.front() + " failed: " + ReadFile(log);
        return false;
    }
    return true;
}

std::unique_ptr<TestCertificates> TestCertificates::make(const std::string& folder, std::string* error) {
    const std::string config = folder + "/openssl.cnf";
    std::ofstream(config) << kOpensslConfig;
    const std::string log = folder + "/openssl.log";
    auto certificates = std::make_unique<TestCertificates>();
    certificates->authority = folder + "/authority.pem";
    certificates->otherAuthority = folder + "/other-authority.pem";
    certificates->serverCertificate = folder + "/server.pem";
    certificates->serverKey = folder + "/server.key";
    const std::vector<std::string> newKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    auto makeAuthority = [&](const std::string& pem, const std::string& key, const std::string& name) {
        std::vector<std::string> arguments = {"openssl", "req", "-x509", "-config", config, "-extensions",
                                              "authority", "-days", "2", "-subj", "/CN=" + name,
                                              "-keyout", key, "-out", pem};
        arguments.insert(arguments.end(), newKey.begin(), newKey.end());
        return RunToEnd(arguments, log, error);
    };
    const std::string request = folder + "/server.csr";
    std::vector<std::string> makeRequest = {"openssl", "req", "-new", "-config", config, "-subj",
                                            "/CN=localhost", "-keyout", certificates->serverKey, "-out", request};
    makeRequest.insert(makeRequest.end(), newKey.begin(), newKey.end());
    const bool made =
        makeAuthority(certificates->authority, folder + "/authority.key", "Nebulo Test Authority") &&
        makeAuthority(certificates->otherAuthority, folder + "/other-authority.key", "Nebulo Other Authority") &&
        RunToEnd(makeRequest, log, error) &&
        RunToEnd({"openssl", "x509", "-req", "-in", request, "-CA", certificates->authority, "-CAkey",
                  folder + "/authority.key", "-set_serial", "2", "-days", "2", "-extfile", config,
                  "-extensions", "server", "-out", certificates->serverCertificate},
                 log, error);
    return made ? std::move(certificates) : nullptr;
}

std::unique_ptr<TickerHttpsServer> TickerHttpsServer::start(const TestCertificates& certificates,
                                                            const std::string& file, const std::string& folder,
                                                            std::string* error) {
    std::unique_ptr<TickerHttpsServer> server(new TickerHttpsServer());
    server->requestLog_ = folder + "/requests.log";
    const std::string portFile = folder + "/port";
    server->process_ = ChildProcess::start(
        {.arguments = {NEBULO_PYTHON3, NEBULO_TICKER_TEST_SERVER, "--cert", certificates.serverCertificate,
                       "--key", certificates.serverKey, "--file", file, "--log", server->requestLog_,
                       "--port-file", portFile},
         .logPath = folder + "/server.log"},
        error);
    if (!server->process_) return nullptr;
    if (!waitFor([&] { return !ReadFile(portFile).empty() || server->process_->hasExited(); }, 30s)) {
        if (error != nullptr) *error = "the test server did not start";
        return nullptr;
    }
    const std::string port = ReadFile(portFile);
    if (port.empty()) {
        if (error != nullptr) *error = "the test server ended: " + ReadFile(folder + "/server.log");
        return nullptr;
    }
    server->port_ = std::stoi(port);
    return server;
}

std::string TickerHttpsServer::url(const std::string& path, const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_) + path;
}

std::vector<std::string> TickerHttpsServer::requests() const {
    std::vector<std::string> lines;
    std::istringstream log(ReadFile(requestLog_));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

std::unique_ptr<SilentServer> SilentServer::start(std::string* error) {
    std::unique_ptr<SilentServer> server(new SilentServer());
    server->listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (server->listenFd_ < 0 ||
        ::bind(server->listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(server->listenFd_, 8) != 0 ||
        ::getsockname(server->listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (error != nullptr) *error = "cannot listen on 127.0.0.1";
        return nullptr;
    }
    server->port_ = ntohs(address.sin_port);
    server->thread_ = std::thread([raw = server.get()] { raw->serve(); });
    return server;
}

SilentServer::~SilentServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void SilentServer::serve() {
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    while (!stop_) {
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        if ((fds[0].revents & POLLIN) != 0) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                fds.push_back({client, POLLIN, 0});
                ++accepted_;
            }
        }
        for (std::size_t i = 1; i < fds.size();) {
            char buffer[4096];
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                ::recv(fds[i].fd, buffer, sizeof(buffer), 0) <= 0) {
                ::close(fds[i].fd);
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
                ++closed_;
                continue;
            }
            ++i;
        }
    }
    for (std::size_t i = 1; i < fds.size(); ++i) ::close(fds[i].fd);
}

}  // namespace nebulo::testing
