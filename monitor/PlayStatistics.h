#pragma once
// The play statistics: spins counted, net token result and best single-spin gain since the
// program started, followed from one game state string to the next.

#include <cstdint>
#include <string>

#include "monitor/GameState.h"
#include "monitor/GameView.h"

namespace nebulo {

class PlayStatistics {
public:
    // Differences outside this range (inclusive) are misreadings and are not counted.
    static constexpr std::int32_t kLowestDifference = -100;
    static constexpr std::int32_t kHighestDifference = 14'999;

    // Follows one look at the game. Returns true when a spin's end was taken (counted or taken
    // as a new baseline), that is when the three texts are to be written again.
    bool Update(const GameState& state, GameView& game);

    std::int32_t Spins() const { return spins_; }
    std::int32_t Best() const { return best_; }
    std::int32_t Total() const { return total_; }
    std::int32_t LastTokens() const { return lastTokens_; }
    bool Armed() const { return armed_; }

    std::string SpinsText() const { return "Spins: " + std::to_string(spins_); }
    std::string BestText() const { return "Best: " + std::to_string(best_); }
    std::string TokensText() const { return "Tokens: " + std::to_string(total_); }

private:
    bool armed_ = true;  // the program has just started, or a running spin was seen
    std::int32_t spins_ = 0;
    std::int32_t lastTokens_ = 0;  // 0: no baseline yet
    std::int32_t total_ = 0;
    std::int32_t best_ = 0;
};

}  // namespace nebulo
