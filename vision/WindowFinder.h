#pragma once
// Window look-ups of the game-area locator on the desktop seam: the candidate windows, a
// descendant by title, the top-level ancestor, window-to-screen points, the browser test, and
// a survey of every top-level window with the reason it was or was not a candidate (for the
// diagnostic tool; it applies the same rules as EnumerateCandidateWindows).

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "vision/WindowRules.h"

namespace nebulo::vision {

// Top-level windows that pass the candidate rules, in stacking order, topmost first.
std::vector<platform::WindowId> EnumerateCandidateWindows(platform::Desktop& desktop);

// The first descendant (depth first, the platform's order) with a non-empty title that contains
// every string of mustContain and none of mustNotContain; kNoWindow when none does. Without
// caseSensitive the comparison ignores ASCII case.
platform::WindowId FindDescendantByTitle(platform::Desktop& desktop, platform::WindowId parent,
                                         const std::vector<std::string>& mustContain,
                                         const std::vector<std::string>& mustNotContain,
                                         bool caseSensitive);

// Follows parent and owner links up to, not including, the desktop window; kNoWindow for kNoWindow.
platform::WindowId TopLevelAncestor(platform::Desktop& desktop, platform::WindowId window);

// A point in window coordinates (from the top-left corner of the window's outer rectangle)
// turned into screen coordinates. A window that is gone leaves the point unchanged.
platform::Point WindowPointToScreen(platform::Desktop& desktop, platform::WindowId window,
                                    platform::Point windowPoint);

// Whether the window is a browser that gets the reset-zoom keys.
bool IsBrowserWindow(platform::Desktop& desktop, platform::WindowId window);

// One top-level window as the window finder sees it.
struct WindowSurveyEntry {
    platform::WindowId id = platform::kNoWindow;
    std::optional<platform::WindowInfo> info;  // nullopt when the window vanished meanwhile
    CandidateJudgement judgement;
    bool ownWindow = false;  // the program's own main window, never chosen
    bool chosen = false;     // the window an enumeration would take as the game window
    bool browser = false;    // passes the browser test (meaningful for candidates)

    // "game window", "candidate (not examined)" or why it was passed over.
    std::string Reason() const;
};

// Every top-level window, topmost first, judged as EnumerateCandidateWindows and
// GameScreen::FindGameWindow judge them when no window is remembered.
std::vector<WindowSurveyEntry> SurveyTopLevelWindows(platform::Desktop& desktop,
                                                     platform::WindowId ownWindow);

}  // namespace nebulo::vision
