#include "tests/e2e/harness/NebuloEyes.h"

#include "input/MouseInput.h"

namespace nebulo::testing {

Reading NebuloEyes::Look() {
    vision::GameScreen& game = parts_.Game();
    Reading reading;
    reading.state = game.ReadState();
    reading.bet = game.ReadBet();
    reading.tokens = game.ReadTokens();
    reading.popupPoint = game.ClickPoint(MovePopup);
    return reading;
}

bool NebuloEyes::Click(int move) {
    const platform::Point p = parts_.Game().ClickPoint(move);
    // The pointer stays on the control (no restore), so the page can take the click nowhere else.
    return parts_.Mouse().ClickAt(parts_.Game().GameWindow(), p.x, p.y, input::ButtonLeft, false, 0, 0);
}

}  // namespace nebulo::testing
