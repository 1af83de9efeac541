#pragma once
// The main window. This header declares it whole; its members are defined where their
// subsystem lives: the shell (frame, menus, tray, collapse, always on top) in
// ui/CBaseTemplateDlg.cpp, the start-up in monitor/MainWindowStartup.cpp, the monitor loop
// (timers, AutoPlay, Show Hint, Play Hint) in monitor/MonitorLoop.cpp, the statistics texts in
// monitor/UpdateStats.cpp.

#include <QSystemTrayIcon>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "input/MouseInput.h"
#include "monitor/Engine.h"
#include "vision/GameParts.h"
#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"
#include "monitor/PlayStatistics.h"
#include "input/RandomSource.h"
#include "platform/Desktop.h"
#include "settings/CConfig.h"
#include "ui/CProgramOptions.h"
#include "settings/ProgramPath.h"
#include "settings/ProgramSettings.h"
#include "sound/WavePlayer.h"
#include "ticker/StatusBarTicker.h"
#include "ui/CSkinDialog.h"
#include "ui/KibbitDisplay.h"
#include "support/core/SupportCalls.h"
#include "ui/WindowTimers.h"

class QMenu;

namespace nebulo {

// Where the main window finds the program's files: the settings file, and the folder that
// sound file names from the settings are taken from. By default the program's own.
struct ProgramFiles {
    CConfig settingsFile{};
    std::string directory = GetProgramDirectory();
};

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
    // The display panel's control id.
    static constexpr int IDC_DISPLAY = 1009;
    // Skin rows hidden at the top while the window is collapsed.
    static constexpr int kCollapseHeight_px = 232;

    // Every collaborator outlives the window. flags is shared with the move player.
    CBaseTemplateDlg(ProgramSettings& settings, platform::Desktop& desktop, GameView& game,
                     input::MouseInput& mouse, RandomSource& random, MonitorFlags& flags,
                     ProgramFiles files = {}, QWidget* parent = nullptr);
    // The window around the game parts, which outlive it.
    explicit CBaseTemplateDlg(GameParts& parts, ProgramFiles files = {}, QWidget* parent = nullptr);
    ~CBaseTemplateDlg() override;

    // --- Life ------------------------------------------------------------------------------
    // Runs the window until it ends (close box, tray Exit, Enter or Esc): initialises it
    // (OnInitDialog), places it where it covers the least of a game and shows it. Hiding the
    // window to the tray does not end it. Returns the dialog's result.
    int DoModal();
    // The start-up: settings, sound, texts, tray record, control places, news ticker, the
    // first look in 500 ms. Returns true.
    bool OnInitDialog() override;
    // The monitor loop's part of the start-up alone, on the settings the window was given:
    // the idle flags, the statistics texts and the first look in 500 ms. For windows that
    // borrow their settings (tests, tools) instead of reading the settings file.
    void StartMonitoring();
    // The menus' help and feedback operations (the support module in the program).
    void SetSupport(SupportCalls calls) { support_ = std::move(calls); }

    // --- Commands --------------------------------------------------------------------------
    // Every command of the buttons, the menu bar and the tray menu, by id.
    void OnCommand(int id) override;
    // Command 1003: switches autoplay on (when the game can be located) or off.
    void OnAutoPlay();
    // Command 1004: shows the next move on the panel and pauses the look for two seconds.
    void OnShowHint();
    // Command 1005: clicks the next move once.
    void OnPlayHint();
    // Command 1006: collapses the window to its button plate and status bar, or expands it.
    void OnCollapse();
    // Commands 32771 and 32791: the options dialog; after OK the settings file is read again
    // and the always-on-top setting applied.
    void OnProgramOptions();
    // The tray icon's mouse messages: the menu on a right click or context request, restore
    // on a double click, nothing else.
    void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);

    // --- Monitor loop ----------------------------------------------------------------------
    // The one timer handler, for ids 103 to 109.
    void OnTimer(int id);
    // Brings the statistics and their three texts up to date from one look.
    void UpdateStats(const GameState& state);
    // Writes the statistics' three texts ("Spins: 0", "Best: 0", "Tokens: 0" at start).
    void WriteStatistics();

    // --- State, for the program's parts and for checks -------------------------------------
    const WindowTimers& Timers() const { return timers_; }
    const MonitorFlags& Flags() const { return flags_; }
    bool IsLookIdle() const { return lookIdle_; }
    bool IsPlayIdle() const { return playIdle_; }
    bool IsClockEnabled() const { return clockEnabled_; }
    bool IsAutoPlayOn() const { return autoPlayOn_; }
    const PlayStatistics& Statistics() const { return stats_; }
    KibbitDisplay& Display() { return display_; }
    StatusBarTicker& Ticker() { return ticker_; }
    // The tray icon is shown (the window is hidden in the tray).
    bool IsTrayIconShown() const;
    // Where the tray shows the icon (screen coordinates); empty when it is not shown.
    QRect TrayIconGeometry() const;
    // The menu that the tray icon's right click shows; nullptr before the first.
    QMenu* TrayMenu() const { return trayMenu_; }
    // The window's id on the windowing system; kNoWindow off a real X11 display.
    platform::WindowId OwnWindow() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The screen DPI the start-up's DPI rule reads, horizontal and vertical: those of the
    // window's own (logical) pixels.
    virtual std::pair<int, int> ScreenDpi() const;

private:
    // --- Shell -----------------------------------------------------------------------------
    void MakeFrame();
    // The tray icon record: icon 128, tip "Nebulo", not shown.
    void PrepareTrayIcon();
    // Timer 103: hides the minimised window and shows the tray icon, when there is a tray.
    void HideToTray();
    // Shows the window again from the tray (or minimised) and removes the tray icon.
    void RestoreFromTray(bool bring_to_front);
    // Asks the window manager for the always-on-top setting, and to bring the window to the
    // front when bring_to_front and the setting is on. A window not yet on screen is asked as
    // soon as it shows.
    void ApplyAlwaysOnTop(bool bring_to_front);
    // Sends the pending requests to the window manager; the window is on screen.
    void SendWindowManagerRequests();
    // At the right edge of the work area, vertically centred: beside a game in the browser.
    void PlaceBesideTheGame();
    // The window became visible on screen, or stopped being.
    void OnExposedChanged(bool exposed);
    void WatchNativeWindow();

    // --- Monitor loop ----------------------------------------------------------------------
    void MonitorTick();
    void MonitorStep();
    void AutoPlayTick();
    void PlayStep();
    void ArmPlayTime();
    void HoldWatch();
    void KeepInFrontTick();
    void ClockTick();
    // The monitor's idle flags set and the clock not yet enabled (start-up).
    void ResetMonitorFlags();
    // Timers 104 and 108 armed: the first look in 500 ms, the clock allowed after 60 s.
    void ArmMonitorTimers();
    // The support library's bug-report window is open.
    bool IsBugReportOpen();
    // The AutoPlay button is shown under a point in screen coordinates.
    bool IsAutoPlayButtonAt(platform::Point screen) const;

    ProgramSettings& settings_;
    platform::Desktop& desktop_;
    GameView& game_;
    input::MouseInput& mouse_;
    RandomSource& random_;
    MonitorFlags& flags_;
    ProgramFiles files_;
    Engine engine_;
    KibbitDisplay display_;
    PlayStatistics stats_;
    WindowTimers timers_;
    WavePlayer player_;
    StatusBarTicker ticker_;
    SupportCalls support_;
    SoundButtonIcons icons_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QMenu* trayMenu_ = nullptr;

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

    // Window manager requests wait for the window to be on screen.
    bool exposed_ = false;
    bool frontPending_ = false;
    bool keepAboveInForce_ = false;  // the start-up applied the always-on-top setting
    bool placeWhenFramed_ = false;  // DoModal's placement waits for the window manager's frame
};

}  // namespace nebulo
