#pragma once
// The program's start-up chime, synthesised: two bell-like notes a fifth apart (A5, then E6),
// each a few harmonics with exponential decay, under 1 s long. The same samples on every build.

#include <cstdint>
#include <vector>

namespace nebulo::res {

inline constexpr int kChimeSampleRate_hz = 44100;

// Mono 16-bit samples at kChimeSampleRate_hz, peak about half of full scale.
std::vector<std::int16_t> ChimeSamples();

}  // namespace nebulo::res
