#pragma once
// A main window for monitor loop tests: armed timers and their intervals, the five status
// texts, what the panel was shown, the AutoPlay button's look and its place on the screen.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "monitor/MonitorWindow.h"
#include "platform/Geometry.h"

namespace nebulo::testing {

class FakeMonitorWindow : public MonitorWindow {
public:
    // What the window shows.
    std::map<int, std::int64_t> timers;  // armed timers by id, with their intervals
    std::array<std::string, 5> texts{};
    GameState shownState;
    MoveList hint;
    int hintsShown = 0;
    bool autoPlayRunning = false;
    // Where the AutoPlay button is (screen coordinates); hidden when empty.
    std::optional<platform::Rect> autoPlayButton;

    std::optional<std::int64_t> Interval(int id) const {
        const auto it = timers.find(id);
        return it == timers.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }
    bool IsArmed(int id) const { return timers.count(id) != 0; }
    std::vector<int> Armed() const {
        std::vector<int> ids;
        for (const auto& [id, interval] : timers) ids.push_back(id);
        return ids;
    }

    void SetTimer(int id, std::int64_t interval_ms) override { timers[id] = interval_ms; }
    void KillTimer(int id) override { timers.erase(id); }
    void ShowStatus(StatusSlot slot, const std::string& text) override { texts.at(slot) = text; }
    const std::string& ShownStatus(StatusSlot slot) const override { return texts.at(slot); }
    void ShowGameState(const GameState& state) override { shownState = state; }
    void ShowHint(const MoveList& moves) override {
        hint = moves;
        ++hintsShown;
    }
    void ShowAutoPlayRunning(bool running) override { autoPlayRunning = running; }
    bool IsOnAutoPlayButton(platform::Point screen) const override {
        return autoPlayButton && autoPlayButton->contains(screen);
    }
};

}  // namespace nebulo::testing
