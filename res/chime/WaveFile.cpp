#include "res/chime/WaveFile.h"

#include <fstream>

namespace nebulo::res {

namespace {

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

std::string MonoWaveFileBytes(std::span<const std::int16_t> samples, int sample_rate_hz) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sample_rate_hz);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    AppendLittleEndian(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    AppendLittleEndian(out, 16, 4);                      // format chunk size
    AppendLittleEndian(out, 1, 2);                       // PCM
    AppendLittleEndian(out, 1, 2);                       // one channel
    AppendLittleEndian(out, rate, 4);
    AppendLittleEndian(out, rate * kBytesPerSample, 4);  // bytes per second
    AppendLittleEndian(out, kBytesPerSample, 2);         // block alignment
    AppendLittleEndian(out, 16, 2);                      // bits per sample
    out += "data";
    AppendLittleEndian(out, data_bytes, 4);
    for (std::int16_t sample : samples) AppendLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace nebulo::res
