#include "tests/helpers/PulseAudioSession.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

constexpr const char* kSinkName = "nebulo_test_sink";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CanConnect(const std::string& socket_path) {
    sockaddr_un address{};
    if (socket_path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

// Waits until `ready` holds while the child runs; false, with its output in *error, when it
// ended first or the wait timed out.
bool WaitUntilReady(ChildProcess& child, const std::function<bool()>& ready, std::chrono::milliseconds timeout,
                    const std::string& failure, const std::string& log, std::string* error) {
    const bool became_ready = waitFor([&] { return child.hasExited() || ready(); }, timeout,
                                      std::chrono::milliseconds(10));
    if (became_ready && !child.hasExited()) return true;
    if (error != nullptr) *error = failure + "; its output:\n" + ReadText(log);
    return false;
}

}  // namespace

std::unique_ptr<PulseAudioSession> PulseAudioSession::start(std::string* error,
                                                            std::chrono::milliseconds timeout) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nebulo-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        if (error != nullptr) *error = std::string("mkdtemp: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<PulseAudioSession> session(new PulseAudioSession());
    session->folder_ = pattern;
    session->socketPath_ = pattern + "/native";
    const std::string log = pattern + "/server.log";
    // No configuration files, no session bus, no real-time requests: only the two modules.
    session->server_ = ChildProcess::start(
        {.arguments = {"pulseaudio", "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
                       "--exit-idle-time=-1", "--disallow-exit=yes", "--disable-shm=yes",
                       "--realtime=no", "--high-priority=no", "--log-target=stderr",
                       "-L", std::string("module-null-sink sink_name=") + kSinkName +
                                 " rate=" + std::to_string(kSampleRate_hz) + " channels=2 norewinds=1",
                       "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + session->socketPath_},
         .logPath = log,
         .setEnvironment = {"HOME=" + pattern, "XDG_RUNTIME_DIR=" + pattern,
                            "XDG_CONFIG_HOME=" + pattern + "/config", "PULSE_RUNTIME_PATH=" + pattern + "/runtime",
                            "PULSE_STATE_PATH=" + pattern + "/state"},
         .unsetEnvironment = {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"}},
        error);
    if (!session->server_) return nullptr;
    const std::string socket_path = session->socketPath_;
    if (!WaitUntilReady(*session->server_, [&] { return CanConnect(socket_path); }, timeout,
                        "pulseaudio did not become ready", log, error)) {
        return nullptr;
    }
    return session;
}

PulseAudioSession::~PulseAudioSession() {
    if (server_) server_->stop();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> PulseAudioSession::ClientEnvironment() const {
    // The cookie path keeps clients from creating one in the user's home.
    return {"PULSE_SERVER=unix:" + socketPath_, "PULSE_COOKIE=" + folder_ + "/cookie"};
}

void PulseAudioSession::UseInThisProcess() const {
    for (const std::string& entry : ClientEnvironment()) {
        const std::size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

std::unique_ptr<SinkRecording> PulseAudioSession::Record(std::string* error) const {
    std::string path_pattern = folder_ + "/recording-XXXXXX";
    const int fd = mkstemp(path_pattern.data());
    if (fd < 0) {
        if (error != nullptr) *error = std::string("mkstemp: ") + std::strerror(errno);
        return nullptr;
    }
    close(fd);
    std::unique_ptr<SinkRecording> recording(new SinkRecording());
    recording->path_ = path_pattern;
    const std::string log = path_pattern + ".log";
    recording->recorder_ = ChildProcess::start(
        {.arguments = {"parec", "--device=" + std::string(kSinkName) + ".monitor", "--raw",
                       "--format=s16le", "--channels=1", "--rate=" + std::to_string(kSampleRate_hz),
                       "--latency-msec=20", path_pattern},
         .logPath = log,
         .setEnvironment = ClientEnvironment(),
         .unsetEnvironment = {"DISPLAY"}},
        error);
    if (!recording->recorder_) return nullptr;
    auto recorded_something = [&path_pattern] {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(path_pattern, ignored);
        return !ignored && size > 0;
    };
    if (!WaitUntilReady(*recording->recorder_, recorded_something, kDefaultWaitTimeout,
                        "parec recorded nothing", log, error)) {
        return nullptr;
    }
    return recording;
}

SinkRecording::~SinkRecording() {
    if (recorder_) recorder_->stop();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(path_ + ".log", ignored);
}

const std::vector<std::int16_t>& SinkRecording::Samples() {
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(samples_.size() * 2 + partial_.size()));
    std::ostringstream fresh;
    fresh << in.rdbuf();
    const std::string bytes = partial_ + fresh.str();
    const std::size_t count = bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        samples_.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))));
    }
    partial_ = bytes.substr(2 * count);
    return samples_;
}

}  // namespace nebulo::testing
