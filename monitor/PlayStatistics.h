#pragma once
// The play statistics: spins counted, net token result and best single-spin gain since the
// program started, followed from one game state string to the next.

#include <cstdint>
#include <string>

#include "monitor/GameState.h"
#include "monitor/GameView.h"

namespace nebulo {

// What one look did to the statistics.
struct StatisticsUpdate {
    enum class Taken {
        Nothing,   // a running spin, or a look between spins that were already taken
        Baseline,  // the first reading of the tokens (or one after a zero reading): no spin
        SpinEnd,   // a spin's end: its token difference goes into the net tokens
    };
    Taken taken = Taken::Nothing;
    // Spins went up by one: a spin's end whose pop-up was not found in the left third.
    bool spinCounted = false;
    // What the look added to the net tokens; 0 for a difference refused as a misreading.
    std::int32_t difference = 0;
    // The game's token count at the look, when something was taken.
    std::int32_t tokens = 0;

    // The three texts are to be written again.
    bool TextsChanged() const { return taken != Taken::Nothing; }
};

class PlayStatistics {
public:
    // Differences outside this range (inclusive) are misreadings and are not counted.
    static constexpr std::int32_t kLowestDifference = -100;
    static constexpr std::int32_t kHighestDifference = 14'999;

    // Follows one look at the game and says what it took.
    StatisticsUpdate Update(const GameState& state, GameView& game);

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
