#pragma once
// The process-wide pseudo-random generator: seeded once at start-up, drawn from by the random
// bet choice and by the length of a button press. Passed by reference to those who draw.

#include <cstdint>
#include <random>

namespace nebulo {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Next non-negative value.
    std::int32_t Next() { return static_cast<std::int32_t>(engine_() & 0x7FFFFFFFu); }
    // A value drawn uniformly from [lo, hi].
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace nebulo
