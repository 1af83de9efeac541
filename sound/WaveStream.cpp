#include "sound/WaveStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace nebulo {

namespace {

constexpr qint64 kMinimumSilence_ms = 500;

QAudioFormat::SampleFormat OutputSampleFormat(WaveSampleFormat format) {
    switch (format) {
        case WaveSampleFormat::UInt8: return QAudioFormat::UInt8;
        case WaveSampleFormat::Int16: return QAudioFormat::Int16;
        case WaveSampleFormat::Int24:
        case WaveSampleFormat::Int32: return QAudioFormat::Int32;
        case WaveSampleFormat::Float32: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

}  // namespace

std::unique_ptr<WaveStream> WaveStream::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray prefix = file.read(static_cast<qint64>(kWaveHeaderSearchBytes));
    const auto layout = ParseWaveHeader(std::string_view(prefix.constData(), static_cast<std::size_t>(prefix.size())),
                                        static_cast<std::uint64_t>(file.size()));
    if (!layout) return nullptr;
    std::unique_ptr<WaveStream> stream(new WaveStream(path, *layout));
    if (!stream->file_.open(QIODevice::ReadOnly) ||
        !stream->file_.seek(static_cast<qint64>(layout->data_offset)) || !stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return nullptr;
    }
    const QAudioFormat format = stream->Format();
    stream->EnsureTrailingSilence(format.bytesForDuration(kMinimumSilence_ms * 1000));
    return stream;
}

WaveStream::WaveStream(const QString& path, const WaveLayout& layout)
    : file_(path), layout_(layout), file_bytes_left_(layout.data_bytes) {}

QAudioFormat WaveStream::Format() const {
    QAudioFormat format;
    format.setSampleFormat(OutputSampleFormat(layout_.sample_format));
    format.setChannelCount(layout_.channels);
    format.setSampleRate(layout_.sample_rate_hz);
    format.setChannelConfig(QAudioFormat::defaultChannelConfigForChannelCount(layout_.channels));
    return format;
}

void WaveStream::EnsureTrailingSilence(qint64 bytes) {
    const qint64 frame = OutputBytesPerFrame();
    silence_left_ = std::max(silence_left_, (bytes + frame - 1) / frame * frame);
}

int WaveStream::OutputBytesPerFrame() const {
    const int sample = layout_.sample_format == WaveSampleFormat::Int24 ? 4 : layout_.BytesPerSample();
    return sample * layout_.channels;
}

qint64 WaveStream::bytesAvailable() const {
    const quint64 frames = file_bytes_left_ / static_cast<quint64>(layout_.BytesPerFrame());
    return static_cast<qint64>(frames) * OutputBytesPerFrame() + silence_left_ + QIODevice::bytesAvailable();
}

bool WaveStream::atEnd() const { return file_bytes_left_ == 0 && silence_left_ == 0; }

qint64 WaveStream::readData(char* data, qint64 max_bytes) {
    const qint64 frame = OutputBytesPerFrame();
    max_bytes = max_bytes / frame * frame;
    qint64 given = ReadSamples(data, max_bytes);
    if (given < max_bytes && file_bytes_left_ == 0 && silence_left_ > 0) {
        const qint64 silence = std::min(silence_left_, max_bytes - given);
        // Unsigned 8-bit samples are silent at their middle value.
        const char quiet = layout_.sample_format == WaveSampleFormat::UInt8 ? char(0x80) : char(0);
        std::memset(data + given, quiet, static_cast<std::size_t>(silence));
        silence_left_ -= silence;
        given += silence;
    }
    return given;
}

qint64 WaveStream::ReadSamples(char* data, qint64 max_bytes) {
    const qint64 in_frame = layout_.BytesPerFrame();
    const qint64 out_frame = OutputBytesPerFrame();
    const qint64 frames = std::min(max_bytes / out_frame, static_cast<qint64>(file_bytes_left_ / in_frame));
    if (frames <= 0) return 0;
    qint64 read = 0;
    if (layout_.sample_format != WaveSampleFormat::Int24) {
        read = file_.read(data, frames * in_frame);
    } else {
        // Each 3-byte sample becomes the top three bytes of a 32-bit one.
        std::vector<char> packed(static_cast<std::size_t>(frames * in_frame));
        read = file_.read(packed.data(), static_cast<qint64>(packed.size()));
        for (qint64 i = 0; i < std::max<qint64>(read, 0) / 3; ++i) {
            data[4 * i] = 0;
            std::memcpy(data + 4 * i + 1, packed.data() + 3 * i, 3);
        }
    }
    // A file that shrank since it was opened ends here.
    const qint64 whole_frames = std::max<qint64>(read, 0) / in_frame;
    file_bytes_left_ = whole_frames == frames ? file_bytes_left_ - static_cast<quint64>(frames * in_frame) : 0;
    return whole_frames * out_frame;
}

qint64 WaveStream::writeData(const char* /*data*/, qint64 /*bytes*/) { return -1; }

}  // namespace nebulo
