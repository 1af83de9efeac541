// Writes the start-up chime as a wave file: make-chime OUTPUT.wav
#include <cstdio>

#include "res/chime/Chime.h"
#include "res/chime/WaveFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const auto samples = nebulo::res::ChimeSamples();
    if (!nebulo::res::WriteFileBytes(argv[1], nebulo::res::MonoWaveFileBytes(samples, nebulo::res::kChimeSampleRate_hz))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
