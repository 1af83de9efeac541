#pragma once
// A mono 16-bit PCM wave file's bytes: the RIFF header, the format chunk and the samples.

#include <cstdint>
#include <span>
#include <string>

namespace nebulo::res {

std::string MonoWaveFileBytes(std::span<const std::int16_t> samples, int sample_rate_hz);

// Writes the bytes to a file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace nebulo::res
