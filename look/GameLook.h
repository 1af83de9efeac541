#pragma once
// One diagnostic look at the desktop, made exactly as Nebulo looks: the same window choice,
// the same locator (repeated through its search phases until the game is found or every phase
// has been tried) and the same reader. Nothing is clicked and no key is sent: the look sees the
// desktop through a wrapper that drops all input (platform/InputRefusingDesktop.h).

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "vision/WindowFinder.h"

namespace nebulo::look {

struct LookResult {
    // Every top-level window, topmost first, with the reason it was or was not taken.
    std::vector<vision::WindowSurveyEntry> windows;
    bool primaryButtonHeld = false;  // the locator does nothing while it is held

    platform::WindowId gameWindow = platform::kNoWindow;
    std::optional<platform::WindowInfo> gameWindowInfo;
    bool browser = false;            // the game window gets the reset-zoom keys

    int searches = 0;                // locator calls made
    bool located = false;
    int phase = 0;                   // search phase of the find (1..6, 7 the box around a find)
    std::string marker;              // "anchor" or "fallback" when located
    platform::Point origin;          // game-area origin, window coordinates
    std::string state;               // five characters when located
    int bet = 0;
    int tokens = 0;
    std::optional<platform::Point> popupPoint;  // window coordinates of the pop-up's button
    bool popupLeftThird = false;

    std::string why;                 // empty when located
    std::string hint;                // what the user might do about it
};

// Looks at the desktop once, through every search phase if need be.
LookResult LookAtGame(platform::Desktop& desktop);

}  // namespace nebulo::look
