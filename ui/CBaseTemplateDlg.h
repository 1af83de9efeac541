#pragma once
// The main window: the shell (frame, menus, tray, collapse, always on top) in
// CBaseTemplateDlg.cpp, the start-up in MainWindowStartup.cpp. Its monitor handlers (timers 104
// to 109, AutoPlay, Show Hint, Play Hint, the statistics) forward to the monitor loop
// (monitor/MonitorLoop.h), which reaches the window back through MonitorWindow.

#include <QSystemTrayIcon>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "input/MouseInput.h"
#include "input/RandomSource.h"
#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"
#include "monitor/MonitorLoop.h"
#include "monitor/MonitorWindow.h"
#include "monitor/PlayStatistics.h"
#include "platform/Desktop.h"
#include "settings/CConfig.h"
#include "settings/ProgramPath.h"
#include "settings/ProgramSettings.h"
#include "sound/WavePlayer.h"
#include "support/core/SupportCalls.h"
#include "ticker/StatusBarTicker.h"
#include "ui/CProgramOptions.h"
#include "ui/CSkinDialog.h"
#include "ui/KibbitDisplay.h"
#include "ui/WindowTimers.h"
#include "vision/GameParts.h"

class QMenu;

namespace nebulo {

// Where the main window finds the program's files: the settings file, and the folder that
// sound file names from the settings are taken from. By default the program's own.
struct ProgramFiles {
    CConfig settingsFile{};
    std::string directory = GetProgramDirectory();
};

class CBaseTemplateDlg : public CSkinDialog, private MonitorWindow {
    Q_OBJECT
public:
    // Timer ids of the main window: 103 its own, the others the monitor loop's.
    static constexpr int TIMER_TRAY_HIDE = 103;
    static constexpr int TIMER_MONITOR = MonitorLoop::TIMER_MONITOR;
    static constexpr int TIMER_AUTOPLAY = MonitorLoop::TIMER_AUTOPLAY;
    static constexpr int TIMER_PLAY_TIME = MonitorLoop::TIMER_PLAY_TIME;
    static constexpr int TIMER_CLOCK = MonitorLoop::TIMER_CLOCK;
    static constexpr int TIMER_CLOCK_ENABLE = MonitorLoop::TIMER_CLOCK_ENABLE;
    static constexpr int TIMER_FOREGROUND = MonitorLoop::TIMER_FOREGROUND;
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
    void StartMonitoring() { loop_.StartMonitoring(); }
    // The menus' help and feedback operations (the support module in the program).
    void SetSupport(SupportCalls calls) { support_ = std::move(calls); }

    // --- Commands --------------------------------------------------------------------------
    // Every command of the buttons, the menu bar and the tray menu, by id.
    void OnCommand(int id) override;
    // Command 1003: switches autoplay on (when the game can be located) or off.
    void OnAutoPlay() { loop_.OnAutoPlay(); }
    // Command 1004: shows the next move on the panel and pauses the look for two seconds.
    void OnShowHint() { loop_.OnShowHint(); }
    // Command 1005: clicks the next move once.
    void OnPlayHint() { loop_.OnPlayHint(); }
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
    // The loop's steps, by the names the main window gives them.
    void UpdateStats(const GameState& state) { loop_.UpdateStats(state); }
    void MonitorStep() { loop_.MonitorStep(); }
    void PlayStep() { loop_.PlayStep(); }
    void ArmPlayTime() { loop_.ArmPlayTime(); }

    // --- State, for the program's parts and for checks -------------------------------------
    const WindowTimers& Timers() const { return timers_; }
    const MonitorFlags& Flags() const { return loop_.Flags(); }
    bool IsLookIdle() const { return loop_.IsLookIdle(); }
    bool IsPlayIdle() const { return loop_.IsPlayIdle(); }
    bool IsClockEnabled() const { return loop_.IsClockEnabled(); }
    bool IsAutoPlayOn() const { return loop_.IsAutoPlayOn(); }
    const PlayStatistics& Statistics() const { return loop_.Statistics(); }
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

    // --- The monitor loop's window (MonitorWindow) -------------------------------------------
    void SetTimer(int id, std::int64_t interval_ms) override { timers_.SetTimer(id, interval_ms); }
    void KillTimer(int id) override { timers_.KillTimer(id); }
    void ShowStatus(StatusSlot slot, const std::string& text) override { SetStatusText(slot, text, true); }
    const std::string& ShownStatus(StatusSlot slot) const override { return StatusText(slot); }
    void ShowGameState(const GameState& state) override { display_.SetState(state); }
    void ShowHint(const MoveList& moves) override { display_.ShowHint(moves); }
    void ShowAutoPlayRunning(bool running) override { SetAutoPlayLook(running); }
    bool IsOnAutoPlayButton(platform::Point screen) const override;

    ProgramSettings& settings_;
    platform::Desktop& desktop_;
    GameView& game_;
    RandomSource& random_;
    ProgramFiles files_;
    KibbitDisplay display_;
    WindowTimers timers_;
    MonitorLoop loop_;
    WavePlayer player_;
    StatusBarTicker ticker_;
    SupportCalls support_;
    SoundButtonIcons icons_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QMenu* trayMenu_ = nullptr;

    // Window manager requests wait for the window to be on screen.
    bool exposed_ = false;
    bool frontPending_ = false;
    bool keepAboveInForce_ = false;  // the start-up applied the always-on-top setting
    bool placeWhenFramed_ = false;  // DoModal's placement waits for the window manager's frame
};

}  // namespace nebulo
