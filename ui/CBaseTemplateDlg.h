#pragma once
// The main window. This header declares it whole; its members are defined where their
// subsystem lives: the monitor loop (timers, AutoPlay, Show Hint, Play Hint) in
// monitor/MonitorLoop.cpp, the statistics texts in monitor/UpdateStats.cpp.

#include <chrono>
#include <cstdint>

#include "input/MouseInput.h"
#include "monitor/Engine.h"
#include "monitor/GameParts.h"
#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"
#include "monitor/PlayStatistics.h"
#include "monitor/RandomSource.h"
#include "platform/Desktop.h"
#include "settings/ProgramSettings.h"
#include "ui/CSkinDialog.h"
#include "ui/KibbitDisplay.h"
#include "ui/WindowTimers.h"

namespace nebulo {

class CBaseTemplateDlg : public CSkinDialog {
    Q_OBJECT
public:
    // Timer ids of the main window.
    static constexpr int TIMER_TRAY_HIDE = 103;
    static constexpr int TIMER_MONITOR = 104;
    static constexpr int TIMER_AUTOPLAY = 105;
    static constexpr int TIMER_PLAY_TIME = 106;
    static constexpr int TIMER_CLOCK = 107;
    static constexpr int TIMER_CLOCK_ENABLE = 108;
    static constexpr int TIMER_FOREGROUND = 109;

    // Every collaborator outlives the window. flags is shared with the move player.
    CBaseTemplateDlg(ProgramSettings& settings, platform::Desktop& desktop, GameView& game,
                     input::MouseInput& mouse, RandomSource& random, MonitorFlags& flags,
                     QWidget* parent = nullptr);
    // The window around the game parts, which outlive it.
    explicit CBaseTemplateDlg(GameParts& parts, QWidget* parent = nullptr);

    // Enters monitoring: the statistics texts written, the first look after 500 ms, the
    // elapsed-time clock allowed after 60 s.
    void StartMonitoring();

    // The one timer handler, for ids 103 to 109.
    void OnTimer(int id);
    // Command 1003: switches autoplay on (when the game can be located) or off.
    void OnAutoPlay();
    // Command 1004: shows the next move on the panel and pauses the look for two seconds.
    void OnShowHint();
    // Command 1005: clicks the next move once.
    void OnPlayHint();
    // Brings the statistics and their three texts up to date from one look.
    void UpdateStats(const GameState& state);
    // Writes the statistics' three texts ("Spins: 0", "Best: 0", "Tokens: 0" at start).
    void WriteStatistics();

    const WindowTimers& Timers() const { return timers_; }
    const MonitorFlags& Flags() const { return flags_; }
    bool IsLookIdle() const { return lookIdle_; }
    bool IsPlayIdle() const { return playIdle_; }
    bool IsClockEnabled() const { return clockEnabled_; }
    const PlayStatistics& Statistics() const { return stats_; }
    KibbitDisplay& Display() { return display_; }

protected:
    void OnCommand(int id) override;
    // Timer 103: hides the minimised window to the tray; the tray arrives with the shell.
    virtual void HideToTray() {}

private:
    void MonitorTick();
    void MonitorStep();
    void AutoPlayTick();
    void PlayStep();
    void ArmPlayTime();
    void HoldWatch();
    void KeepInFrontTick();
    void ClockTick();
    // The support library's bug-report window is open.
    bool IsBugReportOpen();
    // The AutoPlay button is shown under a point in screen coordinates.
    bool IsAutoPlayButtonAt(platform::Point screen) const;

    ProgramSettings& settings_;
    platform::Desktop& desktop_;
    GameView& game_;
    input::MouseInput& mouse_;
    MonitorFlags& flags_;
    Engine engine_;
    KibbitDisplay display_;
    PlayStatistics stats_;
    WindowTimers timers_;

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
