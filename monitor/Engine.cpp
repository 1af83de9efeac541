#include "monitor/Engine.h"

namespace nebulo {

namespace {

bool isFound(const GameState& s, std::size_t pos) { return pos < s.size() && s[pos] == 'X'; }

// The bet digit at position 3; anything but a digit 0..9 (or a missing position) reads 0.
int betDigit(const GameState& s) {
    if (s.size() <= 3 || s[3] < '0' || s[3] > '9') return 0;
    return s[3] - '0';
}

}  // namespace

MoveList Engine::GetMoves(const GameState& state) const {
    MoveList moves;
    if (isFound(state, 0) && isFound(state, 1) && isFound(state, 2)) {
        if (settings_.BetMax) {
            if (betDigit(state) != kHighestBet) return MoveList{MoveBetMax};
            moves.push_back(MoveSpin);
        } else {
            int target = settings_.EditValue;
            if (target == kEditValueRandom) target = random_.Uniform(1, kHighestBet);
            if (settings_.EditValue != kEditValueCurrent) {
                const int current = betDigit(state);
                if (target != current) {
                    const int presses = target > current ? target - current : target - current + kHighestBet;
                    for (int i = 0; i < presses; ++i) moves.push_back(MoveBetOne);
                }
            }
            moves.push_back(MoveSpin);
        }
    }
    if (isFound(state, 4)) moves.push_back(MovePopup);
    return moves;
}

}  // namespace nebulo
