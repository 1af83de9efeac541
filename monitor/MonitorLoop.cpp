#include "monitor/MonitorLoop.h"

#include <cstdio>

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

MonitorLoop::MonitorLoop(MonitorWindow& window, ProgramSettings& settings, platform::Desktop& desktop, GameView& game,
                         input::MouseInput& mouse, RandomSource& random, MonitorFlags& flags)
    : window_(window),
      settings_(settings),
      desktop_(desktop),
      game_(game),
      mouse_(mouse),
      flags_(flags),
      engine_(settings, random) {}

void MonitorLoop::ResetFlags() {
    lookIdle_ = true;
    playIdle_ = true;
    clockEnabled_ = false;
}

void MonitorLoop::ArmTimers() {
    window_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
    window_.SetTimer(TIMER_CLOCK_ENABLE, kClockEnableDelay_ms);
}

void MonitorLoop::StartMonitoring() {
    ResetFlags();
    WriteStatistics();
    ArmTimers();
}

void MonitorLoop::OnTimer(int id) {
    switch (id) {
        case TIMER_MONITOR: MonitorTick(); break;
        case TIMER_AUTOPLAY: AutoPlayTick(); break;
        case TIMER_PLAY_TIME:
            window_.KillTimer(TIMER_PLAY_TIME);
            settings_.AlwaysPlayAgain = false;
            break;
        case TIMER_CLOCK: ClockTick(); break;  // periodic: not killed
        case TIMER_CLOCK_ENABLE:
            window_.KillTimer(TIMER_CLOCK_ENABLE);
            clockEnabled_ = true;
            break;
        case TIMER_FOREGROUND: KeepInFrontTick(); break;
        default: break;
    }
}

bool MonitorLoop::IsBugReportOpen() { return desktop_.hasTopLevelWindow(kBugReportClass, kBugReportTitle); }

void MonitorLoop::MonitorTick() {
    window_.KillTimer(TIMER_MONITOR);
    if (!IsBugReportOpen()) {
        if (game_.IsLocated() || game_.Locate()) {
            MonitorStep();
        } else if (!game_.HasGameWindow()) {
            window_.ShowStatus(kStatusLine, "Game Not Found");
        } else {
            window_.ShowStatus(kStatusLine, game_.IsZoomResetPending() ? "searching for game area"
                                                                      : "Searching for game area");
        }
    }
    window_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
}

void MonitorLoop::MonitorStep() {
    if (!settings_.AlwaysHint) {
        const GameState state = game_.ReadState();
        UpdateStats(state);
        window_.ShowGameState(state);
    } else if (lookIdle_) {
        lookIdle_ = false;
        const GameState state = game_.ReadState();
        UpdateStats(state);
        window_.ShowGameState(state);
        window_.ShowHint(engine_.GetMoves(state));
        lookIdle_ = true;
    }
    // Twice a second the same text: only a change is repainted.
    if (window_.ShownStatus(kStatusLine) != "Monitoring game...") {
        window_.ShowStatus(kStatusLine, "Monitoring game...");
    }
}

void MonitorLoop::AutoPlayTick() {
    window_.KillTimer(TIMER_AUTOPLAY);
    if (playIdle_ && lookIdle_) PlayStep();
    // Switch off only what is on: a play step may already have stopped autoplay. A game that
    // cannot be read is given up like a game window that is gone, so it is not clicked blindly
    // and the monitor's status line tells the user that the game area is being searched.
    if ((!game_.HasGameWindow() || game_.IsGameUnreadable()) && autoPlayOn_) OnAutoPlay();
    HoldWatch();
    if (autoPlayOn_) {
        window_.SetTimer(TIMER_AUTOPLAY,
                         static_cast<std::int64_t>(settings_.PlaySpeed) * kAutoPlayTickPerSpeed_ms);
    }
}

void MonitorLoop::HoldWatch() {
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
            !window_.IsOnAutoPlayButton(cursor)) {
            OnAutoPlay();
        }
    } else {
        holdStart_ms_ = now_ms;
    }
}

void MonitorLoop::PlayStep() {
    lookIdle_ = false;
    const GameState state = game_.ReadState();
    UpdateStats(state);
    window_.ShowGameState(state);
    const char* const playText = IsReadyToPlay(state) ? "Playing..." : "Waiting...";
    if (window_.ShownStatus(kStatusLine) != playText) window_.ShowStatus(kStatusLine, playText);
    playIdle_ = false;
    const MoveList moves = engine_.GetMoves(state);
    // The clicks pause with events dispatched, so this loop's own handlers run inside them: a
    // tick finds play-idle clear and plays nothing, STOP switches autoplay off, and the move
    // player reads the flags they change before each click.
    playIdle_ = game_.PlayMoves(moves);
    lookIdle_ = true;
    // Only a running autoplay is switched off: the user may have pressed STOP meanwhile.
    if (!settings_.AlwaysPlayAgain && state.size() > 1 && state[1] == 'X' && autoPlayOn_) {
        OnAutoPlay();
    }
}

void MonitorLoop::OnAutoPlay() {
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
        window_.KillTimer(TIMER_MONITOR);
        window_.SetTimer(TIMER_AUTOPLAY, kFirstAutoPlayTick_ms);
        ArmPlayTime();
        autoplayStart_ = desktop_.now();
        window_.SetTimer(TIMER_CLOCK, kClockInterval_ms);
    } else {
        window_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
        window_.KillTimer(TIMER_AUTOPLAY);
        window_.KillTimer(TIMER_PLAY_TIME);
        window_.KillTimer(TIMER_CLOCK);
    }
    settings_.ApplyPlayTimeRule();
    if (on) {
        if (!game_.IsGameForeground()) game_.BringGameToFront();
        window_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else {
        window_.KillTimer(TIMER_FOREGROUND);
    }
    window_.ShowAutoPlayRunning(on);
}

void MonitorLoop::ArmPlayTime() {
    const int playTime = settings_.PlayTime;
    if (playTime >= 0 && playTime < kPlayTimeNeverStop) {
        window_.SetTimer(TIMER_PLAY_TIME, kPlayTimeLimitHours[static_cast<std::size_t>(playTime)] * kHour_ms);
    } else if (playTime == kPlayTimeNeverStop) {
        window_.KillTimer(TIMER_PLAY_TIME);
    }
}

void MonitorLoop::OnShowHint() {
    if (!game_.IsLocated() || autoPlayOn_ || !lookIdle_ || !playIdle_) return;
    window_.KillTimer(TIMER_MONITOR);
    lookIdle_ = false;
    const GameState state = game_.ReadState();
    window_.ShowGameState(state);
    UpdateStats(state);
    window_.ShowHint(engine_.GetMoves(state));
    lookIdle_ = true;
    window_.SetTimer(TIMER_MONITOR, kShowHintPause_ms);
}

void MonitorLoop::OnPlayHint() {
    if (!game_.IsLocated() || autoPlayOn_ || !playIdle_ || !lookIdle_) return;
    window_.KillTimer(TIMER_MONITOR);
    playIdle_ = false;
    flags_.autoPlay = true;
    flags_.hintPlay = true;
    if (!game_.IsGameForeground()) game_.BringGameToFront();
    // The wait dispatches events: an AutoPlay press runs OnAutoPlay inside this command.
    mouse_.WaitPumping(kPlayHintWait_ms);
    const GameState state = game_.ReadState();
    window_.ShowGameState(state);
    UpdateStats(state);
    playIdle_ = game_.PlayMoves(engine_.GetMoves(state));
    flags_.hintPlay = false;
    // An autoplay switched on during the wait goes on; otherwise monitoring resumes.
    flags_.autoPlay = autoPlayOn_;
    if (!autoPlayOn_) window_.SetTimer(TIMER_MONITOR, kMonitorInterval_ms);
}

void MonitorLoop::ClockTick() {
    if (!clockEnabled_) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(desktop_.now() - autoplayStart_);
    // A clock set back shows zero rather than a negative time.
    const long long seconds = elapsed.count() > 0 ? elapsed.count() : 0;
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
    window_.ShowStatus(kClock, text);
}

void MonitorLoop::KeepInFrontTick() {
    window_.KillTimer(TIMER_FOREGROUND);
    if (game_.IsGameForeground()) {
        // Back in front, by Nebulo or by the user: the next time the game leaves the front the
        // user gets the whole grace again (a grace left over would pull a game the user has
        // just minimised or left back to the front at once).
        keepInFrontGrace_ = false;
        window_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else if (mouse_.IsPrimaryButtonDown()) {
        window_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    } else if (!keepInFrontGrace_) {
        keepInFrontGrace_ = true;
        window_.SetTimer(TIMER_FOREGROUND, kKeepInFrontGrace_ms);
    } else {
        game_.BringGameToFront();
        keepInFrontGrace_ = false;
        window_.SetTimer(TIMER_FOREGROUND, kKeepInFront_ms);
    }
}

StatisticsUpdate MonitorLoop::UpdateStats(const GameState& state) {
    const StatisticsUpdate update = stats_.Update(state, game_);
    if (update.TextsChanged()) WriteStatistics();
    return update;
}

void MonitorLoop::WriteStatistics() {
    window_.ShowStatus(kSpins, stats_.SpinsText());
    window_.ShowStatus(kBest, stats_.BestText());
    window_.ShowStatus(kTokens, stats_.TokensText());
}

}  // namespace nebulo
