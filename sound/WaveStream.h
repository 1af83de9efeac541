#pragma once
// The samples of a wave file as a sound output pulls them, read from the file a piece at a time
// and followed by a stretch of silence: an output that stops once it has taken everything may
// drop what it still holds, and that is then silence rather than the sound's end.

#include <QAudioFormat>
#include <QFile>
#include <QIODevice>

#include <memory>

#include "sound/WaveHeader.h"

namespace nebulo {

class WaveStream final : public QIODevice {
    Q_OBJECT
public:
    // The file's samples, opened for reading; nullptr when it is missing, unreadable or no wave
    // file that plays (see ParseWaveHeader).
    static std::unique_ptr<WaveStream> Open(const QString& path);

    // The format of what reading gives: the file's, with 24-bit samples widened to 32 bits.
    QAudioFormat Format() const;
    // Makes the silence after the samples at least this long.
    void EnsureTrailingSilence(qint64 bytes);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 max_bytes) override;
    qint64 writeData(const char* data, qint64 bytes) override;

private:
    WaveStream(const QString& path, const WaveLayout& layout);
    int OutputBytesPerFrame() const;
    qint64 ReadSamples(char* data, qint64 max_bytes);

    QFile file_;
    WaveLayout layout_;
    quint64 file_bytes_left_ = 0;  // samples not yet read from the file
    qint64 silence_left_ = 0;      // bytes of trailing silence not yet given out
};

}  // namespace nebulo
