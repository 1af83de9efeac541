// WaveStream: what a sound output pulls from a wave file, the trailing silence included.

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>

#include "sound/WaveStream.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"
#include "tests/helpers/WaveFiles.h"

namespace nebulo {
namespace {

using namespace testing::wave_files;

QByteArray ReadEverything(WaveStream& stream) {
    QByteArray out;
    char piece[1000];  // an odd size: reads stop at whole frames
    for (qint64 got = 0; (got = stream.read(piece, sizeof piece)) > 0;) out.append(piece, got);
    return out;
}

TEST(WaveStreamTest, TwentyFourBitSamplesWidenAndSilenceFollows) {
    testing::TempFolder folder;
    const std::string path = folder.File("wide.wav");
    // Two stereo frames: 0x123456, -1, 0x7FFFFF, 0x800000.
    const std::string samples("\x56\x34\x12\xFF\xFF\xFF\xFF\xFF\x7F\x00\x00\x80", 12);
    testing::WriteBytes(path, Wave(Chunk("fmt ", Fmt{.channels = 2, .rate_hz = 8000, .bits = 24}.Body()) +
                                   Chunk("data", samples)));
    auto stream = WaveStream::Open(QString::fromStdString(path));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Format().sampleFormat(), QAudioFormat::Int32);
    EXPECT_EQ(stream->Format().channelCount(), 2);
    EXPECT_EQ(stream->Format().sampleRate(), 8000);
    stream->EnsureTrailingSilence(40000);  // 5000 frames: more than the half second at least

    const QByteArray out = ReadEverything(*stream);
    ASSERT_EQ(out.size(), 16 + 40000);
    std::int32_t widened[4];
    std::memcpy(widened, out.constData(), sizeof widened);
    EXPECT_EQ(widened[0], 0x12345600);
    EXPECT_EQ(widened[1], -256);
    EXPECT_EQ(widened[2], 0x7FFFFF00);
    EXPECT_EQ(widened[3], static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(out.mid(16), QByteArray(40000, 0));
    EXPECT_TRUE(stream->atEnd());
}

TEST(WaveStreamTest, EightBitSilenceIsTheMiddleValue) {
    testing::TempFolder folder;
    const std::string path = folder.File("small.wav");
    testing::WriteBytes(path, Wave(Chunk("fmt ", Fmt{.rate_hz = 1000, .bits = 8}.Body()) + Chunk("data", "\x01\xFF")));
    auto stream = WaveStream::Open(QString::fromStdString(path));
    ASSERT_TRUE(stream);
    const QByteArray out = ReadEverything(*stream);
    // The samples, then half a second of silence at 1000 frames a second.
    EXPECT_EQ(out, QByteArray("\x01\xFF", 2) + QByteArray(500, '\x80'));
}

TEST(WaveStreamTest, WhatDoesNotPlayDoesNotOpen) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.File("text.wav"), "just some words");
    testing::WriteBytes(folder.File("empty.wav"), "");
    for (const char* name : {"missing.wav", "text.wav", "empty.wav", "."}) {
        EXPECT_FALSE(WaveStream::Open(QString::fromStdString(folder.File(name)))) << name;
    }
}

}  // namespace
}  // namespace nebulo
