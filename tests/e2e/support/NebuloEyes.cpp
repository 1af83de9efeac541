#include "NebuloEyes.h"

namespace nebulo::testing {

Reading NebuloEyes::Look() {
    Reading reading;
    reading.state = game_.ReadState();
    reading.bet = game_.ReadBet();
    reading.tokens = game_.ReadTokens();
    reading.popupPoint = game_.ClickPoint(MovePopup);
    return reading;
}

bool NebuloEyes::Click(int move) {
    const platform::Point p = game_.ClickPoint(move);
    // The pointer stays on the control (no restore), so the page can take the click nowhere else.
    return mouse_.ClickAt(game_.GameWindow(), p.x, p.y, input::ButtonLeft, false, 0, 0);
}

}  // namespace nebulo::testing
