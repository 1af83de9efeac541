#pragma once
// What the main window asks of the game: the operations of the game screen reader, locator and
// move player that its monitor loop, statistics, start-up and bug report command call.
// GameScreen implements it; loop tests may substitute a scripted view.

#include "monitor/GameState.h"
#include "platform/Desktop.h"

namespace nebulo {

class GameView {
public:
    virtual ~GameView() = default;

    // Finds the game window and the game-area origin; true when both are found.
    virtual bool Locate() = 0;
    // Window and origin known, without looking again.
    virtual bool IsLocated() const = 0;
    // A game window is known, even if the game area is not.
    virtual bool HasGameWindow() const = 0;
    // A new game window was seen and its zoom has not been reset yet.
    virtual bool IsZoomResetPending() const = 0;
    // The game window is the foreground window.
    virtual bool IsGameForeground() = 0;
    // Asks for the game window to become the foreground window.
    virtual void BringGameToFront() = 0;
    // One look at the game: five characters, or the no-game string.
    virtual GameState ReadState() = 0;
    // Token count shown by the game, 0 when none can be read.
    virtual int ReadTokens() = 0;
    // The game area has been found but read as nothing at several looks in a row (a zoomed
    // page, say); such a game is not located again until it reads.
    virtual bool IsGameUnreadable() const = 0;
    // The last search found the game through an anchor in the left third of the window.
    virtual bool IsPopupLeftThird() const = 0;
    // Clicks the moves; always true.
    virtual bool PlayMoves(const MoveList& moves) = 0;
    // The game window now known; kNoWindow when none is.
    virtual platform::WindowId GameWindow() const = 0;
    // The program's own main window, never taken for the game.
    virtual void SetOwnWindow(platform::WindowId window) = 0;
};

}  // namespace nebulo
