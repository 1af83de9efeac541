#pragma once
// The game parts put together once: the settings record, the pseudo-random generator, the
// mouse input, the monitor's play flags and the game screen, all on one desktop. The program
// (with its main window around them), the diagnostic look, the benchmarks and the tests build
// them only through this class. No Qt.

#include <cstdint>

#include "input/MouseInput.h"
#include "input/RandomSource.h"
#include "monitor/MonitorFlags.h"
#include "platform/Desktop.h"
#include "settings/ProgramSettings.h"
#include "vision/GameScreen.h"

namespace nebulo {

class GameParts {
public:
    // desktop outlives the parts. settings: the record as loaded; seed: the generator's one
    // seed for this run.
    GameParts(platform::Desktop& desktop, const ProgramSettings& settings, std::uint32_t seed);
    GameParts(const GameParts&) = delete;
    GameParts& operator=(const GameParts&) = delete;

    platform::Desktop& Desktop() { return desktop_; }
    ProgramSettings& Settings() { return settings_; }
    RandomSource& Random() { return random_; }
    input::MouseInput& Mouse() { return mouse_; }
    MonitorFlags& Flags() { return flags_; }
    vision::GameScreen& Game() { return game_; }

private:
    // Declaration order is construction order: each part needs only those above it.
    platform::Desktop& desktop_;
    ProgramSettings settings_;
    RandomSource random_;
    input::MouseInput mouse_;
    MonitorFlags flags_;
    vision::GameScreen game_;
};

}  // namespace nebulo
