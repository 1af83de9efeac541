#pragma once
// Nebulo's game screen on a desktop, driven by a test the way the monitor loop drives it: one
// look reads the state string, then the bet and the tokens off the same snapshot; a move is
// played by clicking its click point.

#include "PracticeReading.h"
#include "input/MouseInput.h"
#include "monitor/MonitorFlags.h"
#include "monitor/RandomSource.h"
#include "settings/ProgramSettings.h"
#include "vision/GameScreen.h"

namespace nebulo::testing {

class NebuloEyes {
public:
    explicit NebuloEyes(platform::Desktop& desktop)
        : mouse_(desktop, random_), game_(desktop, mouse_, settings_, flags_) {}

    vision::GameScreen& game() { return game_; }

    // One look at the game.
    Reading Look();
    // Clicks the click point of a move code in the game window as the move player does, but
    // leaves the pointer there; false when the game window is gone.
    bool Click(int move);

private:
    RandomSource random_{11};
    ProgramSettings settings_;
    MonitorFlags flags_;
    input::MouseInput mouse_;
    vision::GameScreen game_;
};

}  // namespace nebulo::testing
