#pragma once
// The practice machine's ground truth, as its page writes it into the document title
// ("zembra-practice st=ready s=3 t=1205 b=5 ..."; practice/README.md lists the keys). The
// browser adds its own name to the window title; that part is ignored.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace nebulo::testing {

struct PracticeTruth {
    std::string state;        // "ready", "spinning" or "popup"
    int spins = 0;            // finished spins
    int tokens = 0;
    int bet = 0;
    int lastWin = 0;
    int bestGain = 0;  // the most one spin won beyond its bet
    int popupsShown = 0;
    int popupsDismissed = 0;
    int clicksSpin = 0;
    int clicksBetOne = 0;
    int clicksBetMax = 0;
    int clicksPopup = 0;
    int clicksDisplay = 0;    // the inert message display
    int clicksElsewhere = 0;
    int ignored = 0;
    char marker = 'a';        // 'a' anchor edge, 'f' fallback marker
    platform::Point originPage;  // game-area origin in page coordinates
    int zoomPercent = 100;    // the page's zoom
    std::string id;           // the page's `id` query parameter, empty when none

    // nullopt unless the title is the page's ground truth (not its loading title).
    static std::optional<PracticeTruth> FromTitle(std::string_view title);

    friend bool operator==(const PracticeTruth&, const PracticeTruth&) = default;

    // Clicks on every place together.
    int totalClicks() const {
        return clicksSpin + clicksBetOne + clicksBetMax + clicksPopup + clicksDisplay + clicksElsewhere;
    }
};

}  // namespace nebulo::testing
