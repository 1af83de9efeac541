// The monitor loop of the main window: the timer handler, the monitor and play steps and the
// three commands AutoPlay, Show Hint and Play Hint.

#include <QPushButton>

#include <cstdio>

#include "ui/CBaseTemplateDlg.h"

namespace nebulo {

namespace {

constexpr std::int64_t kMonitorInterval_ms = 500;
constexpr std::int64_t kShowHintPause_ms = 2000;
constexpr std::int64_t kFirstAutoPlayTick_ms = 500;
constexpr std::int64_t kAutoPlayTickPerSpeed_ms = 301;
constexpr std::int64_t kClockInterval_ms = 1000;
constexpr std::int64_t kClockEnableDelay_ms = 60'000;
constexpr std::int64_t kKeepInFront_ms = 500;
constexpr std::int64_t kKeepInFrontGrace_ms = 3000;
constexpr std::uint32_t kPlayHintWait_ms = 500;
constexpr int kCursorLift_px = 25;
constexpr float kHoldMoveTolerance_px = 15.0f;
constexpr std::uint32_t kHoldToStop_ms = 3000;
constexpr std::int64_t kHour_ms = 3'600'000;

const char* const kBugReportClass = "libBRDlg";
const char* const kBugReportTitle = "Send Bug Report";

}  // namespace

void CBaseTemplateDlg::ResetMonitorFlags() {
    lookIdle_ = true;
    playIdle_ = true;
    clockEnabled_ = false;
}

void CBaseTemplateDlg::ArmMonitorTimers() {
    timers_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
    timers_.SetTimer(TIMER_CLOCK_ENABLE, kClockEnableDelay_ms);
}

void CBaseTemplateDlg::StartMonitoring() {
    ResetMonitorFlags();
    WriteStatistics();
    ArmMonitorTimers();
}

void CBaseTemplateDlg::OnTimer(int id) {
    switch (id) {
        case TIMER_TRAY_HIDE:
            timers_.KillTimer(TIMER_TRAY_HIDE);
            HideToTray();
            break;
        case TIMER_MONITOR: MonitorTick(); break;
        case TIMER_AUTOPLAY: AutoPlayTick(); break;
        case TIMER_PLAY_TIME:
            timers_.KillTimer(TIMER_PLAY_TIME);
            settings_.AlwaysPlayAgain = false;
            break;
        case TIMER_CLOCK: ClockTick(); break;  // periodic: not killed
        case TIMER_CLOCK_ENABLE:
            timers_.KillTimer(TIMER_CLOCK_ENABLE);
            clockEnabled_ = true;
            break;
        case TIMER_FOREGROUND: KeepInFrontTick(); break;
        default: break;
    }
}

bool CBaseTemplateDlg::IsBugReportOpen() { return desktop_.hasTopLevelWindow(kBugReportClass, kBugReportTitle); }

void CBaseTemplateDlg::MonitorTick() {
    timers_.KillTimer(TIMER_MONITOR);
    if (!IsBugReportOpen()) {
        if (game_.IsLocated() || game_.Locate()) {
            MonitorStep();
        } else if (!game_.HasGameWindow()) {
            SetStatusText(0, "Game Not Found", true);
        } else {
            SetStatusText(0, game_.IsZoomResetPending() ? "searching for game area"
                                                        : "Searching for game area",
                          true);
        }
    }
    timers_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
}

void CBaseTemplateDlg::MonitorStep() {
    if (!settings_.AlwaysHint) {
        const GameState state = game_.ReadState();
        UpdateStats(state);
        display_.SetState(state);
    } else if (lookIdle_) {
        lookIdle_ = false;
        const GameState state = game_.ReadState();
        UpdateStats(state);
        display_.SetState(state);
        display_.ShowHint(engine_.GetMoves(state));
        lookIdle_ = true;
    }
    // Twice a second the same text: only a change is repainted.
    if (StatusText(0) != "Monitoring game...") SetStatusText(0, "Monitoring game...", true);
}

void CBaseTemplateDlg::AutoPlayTick() {
    timers_.KillTimer(TIMER_AUTOPLAY);
    if (playIdle_ && lookIdle_) PlayStep();
    // Switch off only what is on: a play step may already have stopped autoplay. A game that
    // cannot be read is given up like a game window that is gone, so it is not clicked blindly
    // and the monitor's status line tells the user that the game area is being searched.
    if ((!game_.HasGameWindow() || game_.IsGameUnreadable()) && autoPlayOn_) OnAutoPlay();
    HoldWatch();
    if (autoPlayOn_) {
        timers_.SetTimer(TIMER_AUTOPLAY,
                         static_cast<std::int64_t>(settings_.PlaySpeed) * kAutoPlayTickPerSpeed_ms);
    }
}

void CBaseTemplateDlg::HoldWatch() {
    const std::uint32_t now_ms = desktop_.tickCount();
    if (!holdStartTaken_) {
        holdStart_ms_ = now_ms;
        holdStartTaken_ = true;
    }
    if (mouse_.IsPrimaryButtonDown() && autoPlayOn_) {
        const platform::Point cursor = desktop_.pointerPosition();
        if (input::Distance(cursor.x, cursor.y, holdReference_.x, holdReference_.y) > kHoldMoveTolerance_px) {
            holdReference_ = cursor;
            holdStart_ms_ = now_ms;
        }
        if (static_cast<std::uint32_t>(now_ms - holdStart_ms_) >= kHoldToStop_ms &&
            !IsAutoPlayButtonAt(cursor)) {
            OnAutoPlay();
        }
    } else {
        holdStart_ms_ = now_ms;
    }
}

bool CBaseTemplateDlg::IsAutoPlayButtonAt(platform::Point screen) const {
    const QPushButton* button = Control(IDC_AUTOPLAY);
    if (button == nullptr || !button->isVisible()) return false;
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    return global.contains(QPoint(screen.x, screen.y));
}

void CBaseTemplateDlg::PlayStep() {
    lookIdle_ = false;
    const GameState state = game_.ReadState();
    UpdateStats(state);
    display_.SetState(state);
    const char* const playText = IsReadyToPlay(state) ? "Playing..." : "Waiting...";
    if (StatusText(0) != playText) SetStatusText(0, playText, true);
    playIdle_ = false;
    const MoveList moves = engine_.GetMoves(state);
    playIdle_ = game_.PlayMoves(moves);
    lookIdle_ = true;
    // Only a running autoplay is switched off: the user may have pressed STOP meanwhile.
    if (!settings_.AlwaysPlayAgain && state.size() > 1 && state[1] == 'X' && autoPlayOn_) {
        OnAutoPlay();
    }
}

void CBaseTemplateDlg::OnAutoPlay() {
    if (!autoPlayOn_ && !game_.Locate()) return;
    autoPlayOn_ = !autoPlayOn_;
    const bool on = autoPlayOn_;
    // Also when pressed during Play Hint's wait: switching on lets the hint's click through,
    // switching off stops it.
    flags_.autoPlay = on;
    if (on) {
        if (!flags_.hintPlay) {
            const platform::Point cursor = desktop_.pointerPosition();
            mouse_.MoveMouseTo(cursor.x, cursor.y - kCursorLift_px);
        }
        timers_.KillTimer(TIMER_MONITOR);
        timers_.SetTimer(TIMER_AUTOPLAY, kFirstAutoPlayTick_ms);
        ArmPlayTime();
        autoplayStart_ = desktop_.now();
        timers_.SetTimer(TIMER_CLOCK, kClockInterval_ms);
    } else {
        timers_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
        timers_.KillTimer(TIMER_AUTOPLAY);
        timers_.KillTimer(TIMER_PLAY_TIME);
        timers_.KillTimer(TIMER_CLOCK);
    }
    settings_.ApplyPlayTimeRule();
    if (on) {
        if (!game_.IsGameForeground()) game_.BringGameToFront();
        timers_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else {
        timers_.KillTimer(TIMER_FOREGROUND);
    }
    SetAutoPlayLook(on);
}

void CBaseTemplateDlg::ArmPlayTime() {
    const int playTime = settings_.PlayTime;
    if (playTime >= 0 && playTime < kPlayTimeNeverStop) {
        timers_.SetTimer(TIMER_PLAY_TIME, kPlayTimeLimitHours[static_cast<std::size_t>(playTime)] * kHour_ms);
    } else if (playTime == kPlayTimeNeverStop) {
        timers_.KillTimer(TIMER_PLAY_TIME);
    }
}

void CBaseTemplateDlg::OnShowHint() {
    if (!game_.IsLocated() || autoPlayOn_ || !lookIdle_ || !playIdle_) return;
    timers_.KillTimer(TIMER_MONITOR);
    lookIdle_ = false;
    const GameState state = game_.ReadState();
    display_.SetState(state);
    UpdateStats(state);
    display_.ShowHint(engine_.GetMoves(state));
    lookIdle_ = true;
    timers_.SetTimer(TIMER_MONITOR, kShowHintPause_ms);
}

void CBaseTemplateDlg::OnPlayHint() {
    if (!game_.IsLocated() || autoPlayOn_ || !playIdle_ || !lookIdle_) return;
    timers_.KillTimer(TIMER_MONITOR);
    playIdle_ = false;
    flags_.autoPlay = true;
    flags_.hintPlay = true;
    if (!game_.IsGameForeground()) game_.BringGameToFront();
    mouse_.WaitPumping(kPlayHintWait_ms);
    const GameState state = game_.ReadState();
    display_.SetState(state);
    UpdateStats(state);
    playIdle_ = game_.PlayMoves(engine_.GetMoves(state));
    flags_.hintPlay = false;
    // An autoplay switched on during the wait goes on; otherwise monitoring resumes.
    flags_.autoPlay = autoPlayOn_;
    if (!autoPlayOn_) timers_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
}

void CBaseTemplateDlg::ClockTick() {
    if (!clockEnabled_) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(desktop_.now() - autoplayStart_);
    // A clock set back shows zero rather than a negative time.
    const long long seconds = elapsed.count() > 0 ? elapsed.count() : 0;
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
    SetStatusText(1, text, true);
}

void CBaseTemplateDlg::KeepInFrontTick() {
    timers_.KillTimer(TIMER_FOREGROUND);
    if (game_.IsGameForeground()) {
        // Back in front, by Nebulo or by the user: the next time the game leaves the front the
        // user gets the whole grace again (a grace left over would pull a game the user has
        // just minimised or left back to the front at once).
        keepInFrontGrace_ = false;
        timers_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else if (mouse_.IsPrimaryButtonDown()) {
        timers_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else if (!keepInFrontGrace_) {
        keepInFrontGrace_ = true;
        timers_.SetTimer(TIMER_FOREGROUND, kKeepInFrontGrace_ms);
    } else {
        game_.BringGameToFront();
        keepInFrontGrace_ = false;
        timers_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    }
}

}  // namespace nebulo
