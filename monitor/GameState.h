#pragma once
// The two formats shared by the monitor: the game state string (five characters from one
// look at the game, or 250 dots when the game is not located) and the move list.

#include <cstdint>
#include <string>
#include <vector>

namespace nebulo {

using GameState = std::string;
using MoveList = std::vector<std::int32_t>;

inline constexpr std::size_t kGameStateLength = 5;
inline constexpr std::size_t kNoGameStateLength = 250;

// The state string of "no game located".
inline const GameState& NoGameState() {
    static const GameState kNoGame(kNoGameStateLength, '.');
    return kNoGame;
}

// Move codes; each indexes a click point of the game-area locator.
enum MoveCode : std::int32_t {
    MoveSpin = 0,
    MoveBetOne = 1,
    MoveBetMax = 2,
    MovePopup = 4,
};
inline constexpr int kClickPointCount = 5;

// Positions 0, 1 and 2 all 'X': the machine is ready to play.
inline bool IsReadyToPlay(const GameState& s) {
    return s.size() >= 3 && s[0] == 'X' && s[1] == 'X' && s[2] == 'X';
}
// Positions 1 and 2 both 'X': the machine is idle between spins.
inline bool IsIdleBetweenSpins(const GameState& s) {
    return s.size() >= 3 && s[1] == 'X' && s[2] == 'X';
}

}  // namespace nebulo
