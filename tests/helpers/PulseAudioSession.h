#pragma once
// A private PulseAudio sound server for tests that must hear what a program plays: one null
// sink (a sound card that plays into nothing) whose monitor can be recorded. It lives in its
// own temporary folder with its own socket, so it meets no other server, works as root and as
// an ordinary user, and ends with the object.
//
//   auto audio = nebulo::testing::PulseAudioSession::start(&error);
//   audio->UseInThisProcess();                 // before the process first touches sound
//   auto recording = audio->Record(&error);    // the sink's monitor, from now on
//   ... play something ...
//   recording->Samples();                      // mono 16-bit samples at 44100 Hz
//
// Children get SIGTERM when the thread that started them ends: start it on the main thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

class SinkRecording;

class PulseAudioSession {
public:
    static constexpr int kSampleRate_hz = 44100;

    // nullptr when the server cannot be started; the reason, with its output, goes to *error.
    static std::unique_ptr<PulseAudioSession> start(std::string* error = nullptr,
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~PulseAudioSession();
    PulseAudioSession(const PulseAudioSession&) = delete;
    PulseAudioSession& operator=(const PulseAudioSession&) = delete;

    // NAME=VALUE entries that send a client (this process or a child) to this server.
    std::vector<std::string> ClientEnvironment() const;
    // Sets them in this process's environment.
    void UseInThisProcess() const;

    // Starts recording the sink's monitor; returns once samples are arriving.
    std::unique_ptr<SinkRecording> Record(std::string* error = nullptr) const;

private:
    PulseAudioSession() = default;

    std::string folder_;
    std::string socketPath_;
    std::unique_ptr<ChildProcess> server_;
};

class SinkRecording {
public:
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    // Everything recorded so far: mono, 16-bit, PulseAudioSession::kSampleRate_hz. Each call
    // reads only what arrived since the last one.
    const std::vector<std::int16_t>& Samples();

private:
    friend class PulseAudioSession;
    SinkRecording() = default;

    std::string path_;
    std::unique_ptr<ChildProcess> recorder_;
    std::vector<std::int16_t> samples_;
    std::string partial_;  // an odd byte at the end of the last read
};

}  // namespace nebulo::testing
