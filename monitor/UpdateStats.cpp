// The statistics texts of the main window, slots 2 to 4.

#include "ui/CBaseTemplateDlg.h"

namespace nebulo {

void CBaseTemplateDlg::UpdateStats(const GameState& state) {
    if (stats_.Update(state, game_)) WriteStatistics();
}

void CBaseTemplateDlg::WriteStatistics() {
    SetStatusText(2, stats_.SpinsText(), true);
    SetStatusText(3, stats_.BestText(), true);
    SetStatusText(4, stats_.TokensText(), true);
}

}  // namespace nebulo
