#include "look/GameLook.h"

#include "monitor/GameState.h"
#include "platform/InputRefusingDesktop.h"
#include "vision/GameParts.h"

namespace nebulo::look {
namespace {

// The six window parts of the locator's cycle.
constexpr int kSearchPhases = 6;

}  // namespace

LookResult LookAtGame(platform::Desktop& desktop) {
    LookResult result;
    // The program's own parts look through a desktop that drops every click, key and
    // foreground request.
    platform::InputRefusingDesktop eyesOnly(desktop);
    GameParts parts(eyesOnly, ProgramSettings{}, 1);
    vision::GameScreen& game = parts.Game();

    result.windows = vision::SurveyTopLevelWindows(eyesOnly, platform::kNoWindow);
    result.primaryButtonHeld = parts.Mouse().IsPrimaryButtonDown(false);
    if (result.primaryButtonHeld) {
        result.why = "primary mouse button held";
        result.hint = "Nebulo neither searches nor reads while the primary button is down; release it.";
        return result;
    }

    for (int i = 0; i < kSearchPhases && !result.located; ++i) {
        ++result.searches;
        result.located = game.Locate();
        if (!game.HasGameWindow()) break;  // no candidate: another phase would not help
    }
    result.gameWindow = game.GameWindow();
    if (result.gameWindow != platform::kNoWindow) {
        result.gameWindowInfo = eyesOnly.windowInfo(result.gameWindow);
        result.browser = vision::IsBrowserWindow(eyesOnly, result.gameWindow);
    }

    if (!result.located) {
        if (result.gameWindow == platform::kNoWindow) {
            result.why = "no candidate window";
            result.hint = "The game window must be a visible, titled, normal window larger than 450 x 400 "
                          "pixels and the topmost such window apart from Nebulo's own.";
        } else {
            result.why = "marker not found";
            result.hint = result.browser
                ? "Is the game page shown in full at 100 % zoom (Ctrl+0) and not covered by another window?"
                : "The topmost large window is not a browser showing the game; bring the game's window to the front.";
        }
        return result;
    }

    result.phase = game.SearchPhase();
    result.marker = game.FoundThroughAnchor() ? "anchor" : "fallback";
    // The reader looks again (one more locator call, as Nebulo's every look does).
    const GameState state = game.ReadState();
    ++result.searches;
    if (state.size() != kGameStateLength) {
        result.located = false;
        result.why = "game lost while reading";
        result.hint = "The game moved or changed between two looks; try again.";
        return result;
    }
    result.origin = game.Origin();
    result.state = state;
    result.bet = game.ReadBet();
    result.tokens = game.ReadTokens();
    if (state[4] == 'X') result.popupPoint = game.ClickPoint(MovePopup);
    result.popupLeftThird = game.IsPopupLeftThird();
    return result;
}

}  // namespace nebulo::look
