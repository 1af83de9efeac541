#pragma once
// Gathers a bug report's facts: the display and its window manager, the game window, a fresh
// diagnostic look and the settings file. Opens its own connection to the display for the
// time it takes, so the program's own desktop sees no extra capture.

#include <string>
#include <string_view>

#include "platform/Desktop.h"
#include "support/core/BugReportFacts.h"

namespace nebulo::support {

struct BugReportSources {
    std::string displayName{};       // the X display; empty: $DISPLAY
    std::string settingsPath{};      // the settings file to include; empty: none known
    std::string programDirectory{};
    std::string programVersion{};
};

// Never fails: what cannot be had is written into the facts as the reason. The toolkit field
// is left for the caller.
BugReportFacts GatherBugReportFacts(std::string_view context, platform::WindowId game_window,
                                    const BugReportSources& sources);

}  // namespace nebulo::support
