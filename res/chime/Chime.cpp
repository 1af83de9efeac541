#include "res/chime/Chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nebulo::res {

namespace {

struct Note {
    double start_s;
    double frequency_hz;
    double amplitude;
};

struct Partial {
    double multiple;    // of the note's frequency
    double amplitude;   // relative to the fundamental
    double decay_s;     // time constant of the exponential decay
};

constexpr Note kNotes[] = {{0.0, 880.0, 1.0}, {0.14, 1318.51, 0.8}};
constexpr Partial kPartials[] = {{1.0, 1.0, 0.28}, {2.0, 0.30, 0.12}, {3.0, 0.10, 0.06}};
constexpr double kLength_s = 0.9;
constexpr double kAttack_s = 0.004;   // a raised-cosine onset: no click
constexpr double kFadeOut_s = 0.05;   // the tail reaches exactly zero
constexpr double kPeak = 0.5;         // of full scale

}  // namespace

std::vector<std::int16_t> ChimeSamples() {
    const auto count = static_cast<std::size_t>(kLength_s * kChimeSampleRate_hz);
    std::vector<double> wave(count, 0.0);
    for (const Note& note : kNotes) {
        const auto first = static_cast<std::size_t>(note.start_s * kChimeSampleRate_hz);
        for (std::size_t i = first; i < count; ++i) {
            const double t_s = static_cast<double>(i - first) / kChimeSampleRate_hz;
            double value = 0.0;
            for (const Partial& partial : kPartials) {
                value += partial.amplitude * std::exp(-t_s / partial.decay_s) *
                         std::sin(2.0 * std::numbers::pi * note.frequency_hz * partial.multiple * t_s);
            }
            const double attack =
                t_s < kAttack_s ? 0.5 - 0.5 * std::cos(std::numbers::pi * t_s / kAttack_s) : 1.0;
            wave[i] += note.amplitude * attack * value;
        }
    }
    const auto fade_first = count - static_cast<std::size_t>(kFadeOut_s * kChimeSampleRate_hz);
    for (std::size_t i = fade_first; i < count; ++i) {
        wave[i] *= static_cast<double>(count - 1 - i) / static_cast<double>(count - 1 - fade_first);
    }
    double peak = 0.0;
    for (double value : wave) peak = std::max(peak, std::abs(value));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(wave[i] / peak * kPeak * 32767.0));
    }
    return samples;
}

}  // namespace nebulo::res
