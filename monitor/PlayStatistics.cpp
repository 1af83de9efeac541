#include "monitor/PlayStatistics.h"

#include <algorithm>
#include <limits>

namespace nebulo {

StatisticsUpdate PlayStatistics::Update(const GameState& state, GameView& game) {
    // What the state string does not carry (whether the game is in front, the tokens, where the
    // pop-up was found) the statistics ask of the game itself, from the look that made it.
    StatisticsUpdate update;
    if (!IsIdleBetweenSpins(state)) {
        // A spin is running. The no-game string never arms: without a located game there is no
        // game window that could count as in front.
        if (!armed_ && state.size() == kGameStateLength && game.IsGameForeground()) armed_ = true;
        return update;
    }
    if (!armed_) return update;
    armed_ = false;
    const std::int32_t tokens = game.ReadTokens();
    update.tokens = tokens;
    if (lastTokens_ == 0) {
        update.taken = StatisticsUpdate::Taken::Baseline;
        lastTokens_ = tokens;
        spins_ = 0;
    } else {
        update.taken = StatisticsUpdate::Taken::SpinEnd;
        update.spinCounted = !game.IsPopupLeftThird();
        if (update.spinCounted) ++spins_;
    }
    // 64-bit arithmetic: a hostile reading must not overflow the difference.
    std::int64_t difference = static_cast<std::int64_t>(tokens) - lastTokens_;
    if (difference < kLowestDifference || difference > kHighestDifference) difference = 0;
    const std::int64_t total = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(total_) + difference, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max());
    total_ = static_cast<std::int32_t>(total);
    lastTokens_ = tokens;
    if (difference > best_) best_ = static_cast<std::int32_t>(difference);
    update.difference = static_cast<std::int32_t>(difference);
    return update;
}

}  // namespace nebulo
