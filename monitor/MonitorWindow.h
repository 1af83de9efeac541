#pragma once
// What the monitor loop asks of the main window: its timers, its five status texts, the display
// panel and the AutoPlay button. The main window (CBaseTemplateDlg) implements it; loop tests
// substitute a recorder.

#include <cstdint>
#include <string>

#include "monitor/GameState.h"
#include "monitor/StatusSlot.h"
#include "platform/Geometry.h"

namespace nebulo {

class MonitorWindow {
public:
    virtual ~MonitorWindow() = default;

    // Window timers by id: an armed timer fires every interval until it is killed; arming an
    // armed id restarts it with the new interval.
    virtual void SetTimer(int id, std::int64_t interval_ms) = 0;
    virtual void KillTimer(int id) = 0;
    // Writes a status text and repaints its slot; the text a slot shows now.
    virtual void ShowStatus(StatusSlot slot, const std::string& text) = 0;
    virtual const std::string& ShownStatus(StatusSlot slot) const = 0;
    // The display panel: the machine's state from one look, and the hint for the next move.
    virtual void ShowGameState(const GameState& state) = 0;
    virtual void ShowHint(const MoveList& moves) = 0;
    // Running: the AutoPlay button shows STOP and the hint buttons are disabled; or the reverse.
    virtual void ShowAutoPlayRunning(bool running) = 0;
    // The AutoPlay button is shown under a point in screen coordinates.
    virtual bool IsOnAutoPlayButton(platform::Point screen) const = 0;
};

}  // namespace nebulo
