#pragma once
// Where the samples of a wave file lie and how they are laid out, read from the RIFF chunks at
// the file's start. Files from outside: every size is checked against what is there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nebulo {

enum class WaveSampleFormat { UInt8, Int16, Int24, Int32, Float32 };

struct WaveLayout {
    WaveSampleFormat sample_format = WaveSampleFormat::Int16;
    int channels = 0;
    int sample_rate_hz = 0;
    std::uint64_t data_offset = 0;  // bytes from the file's start to the first sample
    std::uint64_t data_bytes = 0;   // whole frames, all within the file

    int BytesPerSample() const;
    int BytesPerFrame() const { return BytesPerSample() * channels; }
    friend bool operator==(const WaveLayout&, const WaveLayout&) = default;
};

// The chunks before the samples must lie within this many bytes of the file's start.
inline constexpr std::size_t kWaveHeaderSearchBytes = 64 * 1024;

// `prefix`: the file's first bytes (up to kWaveHeaderSearchBytes); `file_size`: its full size.
// Plays: PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible format, 1 to 8
// channels, 1000 to 384000 samples a second. nullopt for anything else, for a file without
// samples, and for a broken one.
std::optional<WaveLayout> ParseWaveHeader(std::string_view prefix, std::uint64_t file_size);

}  // namespace nebulo
