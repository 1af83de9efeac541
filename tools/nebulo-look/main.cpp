// nebulo-look: answers "why does Nebulo not see my game?" by looking at the X display exactly
// as Nebulo does and printing what it found as one line of JSON.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "look/GameLook.h"
#include "look/LookReport.h"
#include "platform/x11/X11DesktopFactory.h"

namespace {

constexpr const char* kHelp = R"(Usage: nebulo-look [--display NAME]

Looks at the X display exactly as Nebulo does and prints one line of JSON.

It chooses the game window as Nebulo does (the topmost visible, titled, normal top-level
window larger than 450 x 400 pixels that no rule excludes), searches it for the game's anchor
marker (or the fallback marker) through the locator's six search phases (the four quarters
and the two middle strips) until the game is found, then reads the game as Nebulo's every
look does. Nothing is clicked and no key is sent.

Options:
  --display NAME   the X display to look at (default: $DISPLAY)
  --help           this text

Keys of the JSON line:
  display           the display looked at
  located           true when the game area was found
  window            the chosen game window: id (hex), title, class, instance, rect (screen
                    x, y, width, height of its outer rectangle), browser (gets Ctrl+0); or null
  searches          locator searches made
  phase             (located) search phase of the find: 1-4 quarters, 5-6 middle strips
  marker            (located) "anchor" or "fallback"
  origin            (located) game-area origin in window coordinates
  origin_screen     (located) the same point on the screen
  state             (located) the game state string: spin ready, Bet One ready, Bet Max
                    ready (X or .), the bet's first digit, pop-up button (X or .)
  bet, tokens       (located) the bet and the token count as read (0 when unreadable)
  popup             (located) where Nebulo would press the pop-up's button, window
                    coordinates, or null
  popup_left_third  (located) the find lies in the window's left third (spins are not counted)
  why, hint         (not located) the reason and what to try: "no candidate window",
                    "marker not found", "primary mouse button held", "cannot open the display"
  passed_over       (not located) every other top-level window with the reason it was not taken

Exit status: 0 when the game was located, 1 when not, 2 when the display cannot be opened or
the arguments are wrong.
)";

}  // namespace

int main(int argc, char** argv) {
    std::string displayName;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (argument == "--display" && i + 1 < argc) {
            displayName = argv[++i];
        } else if (argument.rfind("--display=", 0) == 0) {
            displayName = argument.substr(std::strlen("--display="));
        } else {
            std::fprintf(stderr, "nebulo-look: unknown argument '%s' (see --help)\n", argument.c_str());
            return 2;
        }
    }
    if (displayName.empty()) {
        const char* fromEnvironment = std::getenv("DISPLAY");
        displayName = fromEnvironment != nullptr ? fromEnvironment : "";
    }

    nebulo::platform::x11::X11DesktopRequest request;
    request.displayName = displayName;
    nebulo::platform::x11::OpenedDesktop opened = nebulo::platform::x11::OpenX11Desktop(std::move(request));
    if (!opened.desktop) {
        std::puts(nebulo::look::DisplayErrorLine(displayName, opened.error).c_str());
        return 2;
    }
    if (opened.capabilities.waylandSession) {
        std::fputs("nebulo-look: this is a Wayland session; only windows of X11 programs (XWayland) "
                   "can be seen.\n",
                   stderr);
    }
    const nebulo::look::LookResult look = nebulo::look::LookAtGame(*opened.desktop);
    std::puts(nebulo::look::LookReportLine(look, displayName).c_str());
    return look.located ? 0 : 1;
}
