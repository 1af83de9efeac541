// ParseWaveHeader: the wave files that play, where their samples lie, and the broken or
// unsupported ones that play nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "sound/WaveHeader.h"
#include "tests/helpers/WaveFiles.h"

namespace nebulo {
namespace {

using namespace testing::wave_files;

std::optional<WaveLayout> Parse(const std::string& file) { return ParseWaveHeader(file, file.size()); }

TEST(WaveHeaderTest, PlainPcmSixteenBitMono) {
    const auto layout = Parse(Wave(Chunk("fmt ", Fmt{}.Body()) + Chunk("data", Samples(100))));
    ASSERT_TRUE(layout);
    EXPECT_EQ(*layout, (WaveLayout{WaveSampleFormat::Int16, 1, 44100, 44, 100}));
    EXPECT_EQ(layout->BytesPerFrame(), 2);
}

struct FormatCase {
    const char* name;
    Fmt fmt;
    WaveSampleFormat expected;
    int bytes_per_frame;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class WaveFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WaveFormatTest, Plays) {
    const auto layout = Parse(Wave(Chunk("fmt ", GetParam().fmt.Body()) + Chunk("data", Samples(48))));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->sample_format, GetParam().expected);
    EXPECT_EQ(layout->BytesPerFrame(), GetParam().bytes_per_frame);
    EXPECT_EQ(layout->data_bytes, 48u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WaveFormatTest,
    ::testing::Values(
        FormatCase{"EightBitStereo", Fmt{.channels = 2, .bits = 8}, WaveSampleFormat::UInt8, 2},
        FormatCase{"TwentyFourBitStereo", Fmt{.channels = 2, .bits = 24}, WaveSampleFormat::Int24, 6},
        FormatCase{"ThirtyTwoBit", Fmt{.bits = 32}, WaveSampleFormat::Int32, 4},
        FormatCase{"Float", Fmt{.tag = 3, .bits = 32}, WaveSampleFormat::Float32, 4},
        FormatCase{"ExtensiblePcmSixChannels", Fmt{.tag = 0xFFFE, .channels = 6, .bits = 16},
                   WaveSampleFormat::Int16, 12},
        FormatCase{"ExtensibleFloat", Fmt{.tag = 0xFFFE, .bits = 32, .sub_tag = 3}, WaveSampleFormat::Float32, 4}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WaveHeaderTest, SkipsOtherChunksWithTheirPadding) {
    // An odd-sized chunk is followed by one pad byte; the samples start after it.
    const std::string file =
        Wave(Chunk("LIST", "abc") + Chunk("fmt ", Fmt{}.Body()) + Chunk("fact", Le(50, 4)) + Chunk("data", Samples(100)));
    const auto layout = Parse(file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->data_offset, file.size() - 100);
}

TEST(WaveHeaderTest, SamplesEndWithTheFileAndAtAWholeFrame) {
    // A declared size past the end (an unfinished recording) stops at the end of the file,
    // and a half frame there is left out.
    const std::string file = Wave(Chunk("fmt ", Fmt{.channels = 2}.Body()) + Chunk("data", Samples(103), 0xFFFFFFFF));
    const auto layout = Parse(file.substr(0, file.size() - 1));  // without the pad byte
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->data_bytes, 100u);
}

struct BrokenCase {
    const char* name;
    std::function<std::string()> file;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenWaveTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWaveTest, PlaysNothing) {
    const std::string file = GetParam().file();
    EXPECT_FALSE(Parse(file));
    // No prefix of it reads beyond its end either.
    for (std::size_t size = 0; size < file.size(); size += 7) EXPECT_FALSE(ParseWaveHeader(file.substr(0, size), size));
}

std::string WithFmt(const Fmt& fmt) { return Wave(Chunk("fmt ", fmt.Body()) + Chunk("data", Samples(64))); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWaveTest,
    ::testing::Values(
        BrokenCase{"Empty", [] { return std::string(); }},
        BrokenCase{"NotRiff", [] { return std::string("ID3\x03 some mp3 bytes and more"); }},
        BrokenCase{"BigEndianRifx", [] { return "RIFX" + WithFmt(Fmt{}).substr(4); }},
        BrokenCase{"NotWave", [] { return "RIFF" + Le(20, 4) + "AVI " + Chunk("data", Samples(8)); }},
        BrokenCase{"NoFormatBeforeSamples", [] { return Wave(Chunk("data", Samples(64)) + Chunk("fmt ", Fmt{}.Body())); }},
        BrokenCase{"NoSamples", [] { return Wave(Chunk("fmt ", Fmt{}.Body())); }},
        BrokenCase{"EmptySamples", [] { return Wave(Chunk("fmt ", Fmt{}.Body()) + Chunk("data", "")); }},
        BrokenCase{"ShortFormat", [] { return Wave(Chunk("fmt ", Fmt{}.Body().substr(0, 14)) + Chunk("data", Samples(8))); }},
        BrokenCase{"FormatPastTheEnd", [] { return Wave(Chunk("fmt ", Fmt{}.Body(), 400) + Chunk("data", Samples(8))); }},
        BrokenCase{"Compressed", [] { return WithFmt(Fmt{.tag = 2, .bits = 4, .block_align = 1}); }},
        BrokenCase{"TwelveBits", [] { return WithFmt(Fmt{.bits = 12, .block_align = 2}); }},
        BrokenCase{"DoubleFloat", [] { return WithFmt(Fmt{.tag = 3, .bits = 64}); }},
        BrokenCase{"NoChannels", [] { return WithFmt(Fmt{.channels = 0, .block_align = 2}); }},
        BrokenCase{"NineChannels", [] { return WithFmt(Fmt{.channels = 9}); }},
        BrokenCase{"RateTooLow", [] { return WithFmt(Fmt{.rate_hz = 500}); }},
        BrokenCase{"RateTooHigh", [] { return WithFmt(Fmt{.rate_hz = 0xFFFFFFFF}); }},
        BrokenCase{"FrameSizeDisagrees", [] { return WithFmt(Fmt{.channels = 2, .block_align = 2}); }},
        BrokenCase{"ExtensibleOfAnotherKind",
                   [] { return WithFmt(Fmt{.tag = 0xFFFE, .guid_tail = std::string(14, '\x01')}); }},
        BrokenCase{"SamplesBeyondTheHeaderSearch",
                   [] {
                       return Wave(Chunk("fmt ", Fmt{}.Body()) + Chunk("JUNK", std::string(kWaveHeaderSearchBytes, 'j')) +
                                   Chunk("data", Samples(8)));
                   }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace nebulo
