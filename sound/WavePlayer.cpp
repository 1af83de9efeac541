#include "sound/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

#include <memory>

#include "sound/WaveStream.h"

namespace nebulo {

namespace {

// Silence after the sound beyond what the output buffers: what it drops when it stops.
constexpr qint64 kSilenceBeyondBuffer_us = 250'000;

}  // namespace

// The sound thread's side: the output now playing and the stream it pulls from.
class WavePlayer::Output final : public QObject {
public:
    ~Output() override { delete TakeSink(); }

    void Play(const QString& path) {
        delete TakeSink();
        std::unique_ptr<WaveStream> stream = WaveStream::Open(path);
        if (!stream) return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        auto* sink = new QAudioSink(device, stream->Format());
        WaveStream* samples = stream.release();
        samples->setParent(sink);
        connect(sink, &QAudioSink::stateChanged, this,
                [this, sink, samples](QAudio::State state) { OnSinkState(sink, samples, state); });
        sink_ = sink;
        // The output now pulls samples on this thread's event loop, a piece at a time.
        sink->start(samples);
        if (sink_ == sink) {
            samples->EnsureTrailingSilence(sink->bufferSize() +
                                           samples->Format().bytesForDuration(kSilenceBeyondBuffer_us));
        }
    }

    void Stop() { delete TakeSink(); }

private:
    // The output now playing, stopped and no longer this object's; nullptr when none plays.
    QAudioSink* TakeSink() {
        QAudioSink* sink = sink_;
        sink_ = nullptr;
        if (sink != nullptr) {
            disconnect(sink, nullptr, this, nullptr);
            sink->stop();
        }
        return sink;
    }

    void OnSinkState(QAudioSink* sink, const QIODevice* stream, QAudio::State state) {
        if (sink != sink_) return;
        // Idle with the stream used up: the sound and its trailing silence are out. Stopped:
        // the output failed or was taken away. It is deleted once its signal has returned.
        if (state == QAudio::StoppedState || (state == QAudio::IdleState && stream->atEnd())) {
            TakeSink()->deleteLater();
        }
    }

    QAudioSink* sink_ = nullptr;  // owns the stream it plays
};

WavePlayer::WavePlayer(QObject* parent) : QObject(parent) {}

WavePlayer::~WavePlayer() {
    if (thread_ == nullptr) return;
    // The output goes with the thread's end, on its own thread.
    thread_->quit();
    thread_->wait();
}

void WavePlayer::Play(const QString& path) {
    if (thread_ == nullptr) {
        thread_ = new QThread(this);
        thread_->setObjectName(QStringLiteral("nebulo-sound"));
        output_ = new Output;
        output_->moveToThread(thread_);
        connect(thread_, &QThread::finished, output_, &QObject::deleteLater);
        thread_->start();
    }
    QMetaObject::invokeMethod(output_, [output = output_, path] { output->Play(path); }, Qt::QueuedConnection);
}

void WavePlayer::Stop() {
    if (output_ == nullptr) return;
    QMetaObject::invokeMethod(output_, [output = output_] { output->Stop(); }, Qt::QueuedConnection);
}

}  // namespace nebulo
