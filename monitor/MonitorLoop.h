#pragma once
// The monitor loop: the looks at the game twice a second, autoplay and its play steps, Show Hint
// and Play Hint, the hold that stops autoplay, keeping the game in front, the elapsed-time clock
// and the statistics. It reaches the main window only through MonitorWindow, whose timers call
// OnTimer; no Qt.

#include <chrono>
#include <cstdint>

#include "input/MouseInput.h"
#include "input/RandomSource.h"
#include "monitor/Engine.h"
#include "monitor/GameState.h"
#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"
#include "monitor/MonitorWindow.h"
#include "monitor/PlayStatistics.h"
#include "platform/Desktop.h"
#include "settings/ProgramSettings.h"

namespace nebulo {

class MonitorLoop {
public:
    // The loop's window timers (the main window's timer 103 is its own).
    static constexpr int TIMER_MONITOR = 104;
    static constexpr int TIMER_AUTOPLAY = 105;
    static constexpr int TIMER_PLAY_TIME = 106;
    static constexpr int TIMER_CLOCK = 107;
    static constexpr int TIMER_CLOCK_ENABLE = 108;
    static constexpr int TIMER_FOREGROUND = 109;

    // Every collaborator outlives the loop. flags is shared with the move player.
    MonitorLoop(MonitorWindow& window, ProgramSettings& settings, platform::Desktop& desktop,
                GameView& game, input::MouseInput& mouse, RandomSource& random,
                MonitorFlags& flags);

    // --- Start-up --------------------------------------------------------------------------
    // The idle flags set and the clock not yet enabled.
    void ResetFlags();
    // Timers 104 and 108 armed: the first look in 500 ms, the clock allowed after 60 s.
    void ArmTimers();
    // The loop's whole part of the start-up: the flags reset, the statistics texts written, the
    // timers armed. For windows that do without the rest of the main window's start-up.
    void StartMonitoring();

    // --- Handlers --------------------------------------------------------------------------
    // The timer handler for ids 104 to 109; other ids are ignored.
    void OnTimer(int id);
    // Switches autoplay on (when the game can be located) or off.
    void OnAutoPlay();
    // Shows the next move on the panel and pauses the look for two seconds.
    void OnShowHint();
    // Clicks the next move once.
    void OnPlayHint();
    // One look while monitoring: the state on the panel (and the hint with AlwaysHint), the
    // statistics, the status line.
    void MonitorStep();
    // One look and the clicks it calls for while autoplaying.
    void PlayStep();
    // Arms or kills timer 106 for the PlayTime setting.
    void ArmPlayTime();

    // --- Statistics ------------------------------------------------------------------------
    // Brings the statistics and their three texts up to date from one look. What it returns is
    // where a counted spin is known.
    StatisticsUpdate UpdateStats(const GameState& state);
    // Writes the statistics' three texts ("Spins: 0", "Best: 0", "Tokens: 0" at start).
    void WriteStatistics();

    // --- State, for the main window and for checks -------------------------------------------
    const MonitorFlags& Flags() const { return flags_; }
    bool IsLookIdle() const { return lookIdle_; }
    bool IsPlayIdle() const { return playIdle_; }
    bool IsClockEnabled() const { return clockEnabled_; }
    bool IsAutoPlayOn() const { return autoPlayOn_; }
    const PlayStatistics& Statistics() const { return stats_; }

private:
    void MonitorTick();
    void AutoPlayTick();
    void HoldWatch();
    void KeepInFrontTick();
    void ClockTick();
    // The support library's bug-report window is open.
    bool IsBugReportOpen();

    MonitorWindow& window_;
    ProgramSettings& settings_;
    platform::Desktop& desktop_;
    GameView& game_;
    input::MouseInput& mouse_;
    MonitorFlags& flags_;
    Engine engine_;
    PlayStatistics stats_;

    // Autoplay runs: its timers are armed and the button shows STOP. The autoplay flag (the
    // player's permission to click) follows it, and is also set while Play Hint plays.
    bool autoPlayOn_ = false;
    bool lookIdle_ = true;
    bool playIdle_ = true;
    bool clockEnabled_ = false;
    std::chrono::system_clock::time_point autoplayStart_{};

    // Hold watch: reference point (screen coordinates) and the tick at which the hold began.
    platform::Point holdReference_{};
    std::uint32_t holdStart_ms_ = 0;
    bool holdStartTaken_ = false;
    bool keepInFrontGrace_ = false;
};

}  // namespace nebulo
