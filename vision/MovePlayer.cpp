// GameScreen's move player: clicks a move list on the game with a pause between clicks, and
// gives way when the user takes the mouse, autoplay is switched off or the game leaves the front.

#include "vision/GameScreen.h"
#include "vision/WindowFinder.h"

#include <algorithm>

#include "input/MouseInput.h"

namespace nebulo::vision {

namespace {

constexpr std::uint32_t kPausePerSpeedStep_ms = 100;

// PlaySpeed x 100 ms; a speed outside the settings' range cannot make the pause negative or
// wrap around.
std::uint32_t Pause_ms(int playSpeed) {
    const std::int64_t pause_ms = std::clamp<std::int64_t>(playSpeed, 0, 1'000'000) * kPausePerSpeedStep_ms;
    return static_cast<std::uint32_t>(pause_ms);
}

bool IsClickableMove(std::int32_t code) {
    return code == MoveSpin || code == MoveBetOne || code == MoveBetMax || code == MovePopup;
}

}  // namespace

bool GameScreen::IsGameAt(platform::Point windowPoint) {
    const platform::Point screen = WindowPointToScreen(desktop_, gameWindow_, windowPoint);
    return TopLevelAncestor(desktop_, desktop_.windowAtPoint(screen)) == gameWindow_;
}

bool GameScreen::PlayMoves(const MoveList& moves) {
    if (!IsLocated() || mouse_.IsPrimaryButtonDown(false)) return true;

    // The flags and the speed are read at every step: handlers dispatched during a pause
    // (the STOP button, the options dialog) act on the very next click.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!flags_.autoPlay) break;
        if (!flags_.hintPlay && !IsGameForeground()) break;

        // A window that vanished refuses the click without any event; the list goes on.
        // A code that names no click point (the engine makes none) is not clicked, nor a point
        // that another window covers on the screen (one that did not take the focus).
        if (IsClickableMove(moves[i])) {
            const platform::Point point = ClickPoint(moves[i]);
            if (IsGameAt(point)) mouse_.ClickAt(gameWindow_, point.x, point.y, input::ButtonLeft, true, 0, 0);
        }

        if (i + 1 < moves.size()) {
            mouse_.WaitPumping(Pause_ms(settings_.PlaySpeed));
        }
        if (i == 0 && flags_.hintPlay) break;
    }
    return true;
}

}  // namespace nebulo::vision
