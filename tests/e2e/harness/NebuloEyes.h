#pragma once
// Nebulo's game screen on a desktop, driven by a test the way the monitor loop drives it: one
// look reads the state string, then the bet and the tokens off the same snapshot; a move is
// played by clicking its click point.

#include "tests/e2e/harness/PracticeReading.h"
#include "vision/GameParts.h"

namespace nebulo::testing {

class NebuloEyes {
public:
    explicit NebuloEyes(platform::Desktop& desktop) : parts_(desktop, ProgramSettings{}, 11) {}

    vision::GameScreen& game() { return parts_.Game(); }

    // One look at the game.
    Reading Look();
    // Clicks the click point of a move code in the game window as the move player does, but
    // leaves the pointer there; false when the game window is gone.
    bool Click(int move);

private:
    GameParts parts_;
};

}  // namespace nebulo::testing
