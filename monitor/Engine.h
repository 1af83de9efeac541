#pragma once
// The move engine: turns one game state string into the list of clicks that come next, from
// the BetMax and EditValue settings (read at each call). Stateless apart from the random bet.

#include "input/RandomSource.h"
#include "monitor/GameState.h"
#include "settings/ProgramSettings.h"

namespace nebulo {

class Engine {
public:
    Engine(const ProgramSettings& settings, RandomSource& random)
        : settings_(settings), random_(random) {}
    virtual ~Engine() = default;

    // The moves for a state string. A string shorter than five characters counts its missing
    // positions as not found (and a missing bet digit as 0).
    MoveList GetMoves(const GameState& state) const;

private:
    const ProgramSettings& settings_;
    RandomSource& random_;
};

}  // namespace nebulo
