// Nebulo autoplays the practice machine while the desktop misbehaves: the browser is moved,
// resized, covered, minimised, zoomed, closed; the user holds the mouse button; the window
// manager restarts. After each fault: no click of Nebulo's went anywhere but the machine's
// controls and inert display, autoplay is on or off as the monitor loop's rules say, and
// Nebulo's statistics equal the page's, except where those rules themselves make them differ
// (a spin never seen running is not counted; a busy-looking game arms the count): those
// cases are played on purpose and the difference is checked.
//
// One browser session per browser serves every case in turn; the cases start at chosen
// moments of the game (a spin that Nebulo has seen running, or one it has not seen yet), so
// that what they check does not hang on timing.
#include <QApplication>
#include <QPushButton>

#include "tests/helpers/QtTestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/helpers/WaitFor.h"
#include "ui/CBaseTemplateDlg.h"
#include "tests/e2e/harness/CountingDesktop.h"
#include "tests/e2e/harness/DesktopFaults.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/QtEvents.h"
#include "vision/GameScreen.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kStartTokens = 5000;
// A screen point on the desktop background, outside the browser, where the user holds the button.
constexpr platform::Point kBackground{1262, 790};

class PracticeFaultsTest : public ::testing::TestWithParam<Browser> {
protected:
    void SetUp() override {
        TestApplication();
        std::string error;
        PracticeSession::Options options;
        options.browser = GetParam();
        options.query = "id=faults&ox=560&oy=150&seed=33&spin=2000&popup=0.2&tokens=" + std::to_string(kStartTokens);
        options.dispatcher = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
        session_ = PracticeSession::start(options, &error);
        ASSERT_TRUE(session_) << error;
        desktop_ = std::make_unique<CountingDesktop>(session_->desktop());
        // A spin lasts 2 s: at this speed every spin is seen running by a play step.
        settings_.PlaySpeed = 2;
        mouse_ = std::make_unique<input::MouseInput>(*desktop_, random_);
        game_ = std::make_unique<vision::GameScreen>(*desktop_, *mouse_, settings_, flags_);
        dialog_ = std::make_unique<CBaseTemplateDlg>(settings_, *desktop_, *game_, *mouse_, random_, flags_);
        faults_ = std::make_unique<DesktopFaults>(*session_);
        dialog_->StartMonitoring();
        ASSERT_TRUE(RunEventsUntil([&] { return StatusLine() == "Monitoring game..."; }, 60s)) << Describe();
    }

    BrowserSession& Page() { return session_->browser(); }
    const std::string& StatusLine() const { return dialog_->StatusText(kStatusLine); }
    const PlayStatistics& Stats() const { return dialog_->Statistics(); }
    PracticeTruth Truth() {
        auto truth = Page().truth();
        return truth ? *truth : PracticeTruth{};
    }

    std::string Describe() {
        std::string game = "none";
        if (const auto info = desktop_->windowInfo(game_->GameWindow())) {
            game = "\"" + info->title + "\" (" + info->className + ")";
        }
        return "Nebulo: \"" + StatusLine() + "\", spins " + std::to_string(Stats().Spins()) + ", net " +
               std::to_string(Stats().Total()) + (flags_.autoPlay ? ", autoplay" : "") + ", game window " + game +
               "; page: " + (session_->hasBrowser() ? Page().title() : std::string("closed"));
    }

    void PressAutoPlay() { dialog_->Control(CSkinDialog::IDC_AUTOPLAY)->click(); }
    void StartAutoplay() {
        ASSERT_FALSE(flags_.autoPlay);
        PressAutoPlay();
        ASSERT_TRUE(flags_.autoPlay) << Describe();
    }
    // Stops autoplay at a calm moment, as the user presses STOP: the machine ready, no step
    // under way, every click Nebulo made counted by the page.
    void StopAutoplay() {
        ASSERT_TRUE(RunEventsUntil(
            [&] {
                const auto truth = Page().truth();
                if (!truth || truth->state != "ready" || !dialog_->IsPlayIdle() || !dialog_->IsLookIdle() ||
                    pressesBefore_ + truth->totalClicks() != desktop_->buttonPresses()) {
                    return false;
                }
                PressAutoPlay();
                return true;
            },
            60s))
            << Describe();
        ASSERT_FALSE(flags_.autoPlay);
    }

    // Waits until the page's title shows every click Nebulo made and no spin running (the
    // title comes some time after the page's own change: only this tells it is current).
    bool PageSettles(std::chrono::milliseconds timeout = 90s) {
        return RunEventsUntil(
            [&] {
                const auto truth = Page().truth();
                return truth && truth->state != "spinning" &&
                       pressesBefore_ + truth->totalClicks() == desktop_->buttonPresses();
            },
            timeout);
    }

    // Between two steps, when Nebulo has seen the machine busy since it last counted a spin,
    // so that the spin's end will be counted whenever Nebulo sees the machine idle again.
    bool AtSeenSpin() {
        return RunEventsUntil(
            [&] {
                const auto truth = Page().truth();
                return truth && Stats().Armed() && dialog_->IsPlayIdle() && dialog_->IsLookIdle() &&
                       pressesBefore_ + truth->totalClicks() == desktop_->buttonPresses();
            },
            90s);
    }
    // Between two steps, right after Nebulo clicked the spin control and before it has looked
    // at the game again: Nebulo has not seen this spin running.
    bool AtUnseenSpin() {
        return RunEventsUntil(
            [&] {
                const auto window = desktop_->windowInfo(game_->GameWindow());
                if (!window || !game_->IsLocated() || !dialog_->IsPlayIdle() || !dialog_->IsLookIdle()) return false;
                const platform::Point spin = game_->ClickPoint(MoveSpin);
                return desktop_->capturesSincePressAt({window->rect.left + spin.x, window->rect.top + spin.y}) == 0;
            },
            90s);
    }

    // Nebulo's spins and net tokens are the page's, give or take what the counting rules owe,
    // once the machine is ready and Nebulo has looked at it; no click of Nebulo's went astray.
    // A running autoplay is stopped for the comparison and started again after it.
    void ExpectCountsAgree(const std::string& what) {
        const bool wasPlaying = flags_.autoPlay;
        // A spin that ended in a pop-up is over for Nebulo only once the pop-up is dismissed,
        // which autoplay does.
        if (!wasPlaying) {
            ASSERT_TRUE(PageSettles()) << Describe();
            if (Truth().state == "popup") {
                ASSERT_NO_FATAL_FAILURE(StartAutoplay());
            }
        }
        if (flags_.autoPlay) {
            ASSERT_NO_FATAL_FAILURE(StopAutoplay());
        }
        const bool agree = RunEventsUntil(
            [&] {
                const PracticeTruth truth = Truth();
                return truth.state == "ready" && Stats().Spins() == spinsBefore_ + truth.spins + spinOffset_ &&
                       Stats().Total() == netBefore_ + truth.tokens - kStartTokens + netOffset_;
            },
            90s);
        const PracticeTruth truth = Truth();
        EXPECT_TRUE(agree) << what << ": counts differ; " << Describe();
        EXPECT_EQ(truth.clicksElsewhere, 0) << what << ": a click missed the machine; " << Describe();
        EXPECT_EQ(faults_->pressesOnCover(), 0) << what << ": a click went into the covering window";
        EXPECT_EQ(desktop_->buttonPresses(), pressesBefore_ + truth.totalClicks())
            << what << ": a click of Nebulo's did not reach the page; " << Describe();
        std::printf("| %s | %d / %d | %d / %d | %d | %s |\n", what.c_str(), Stats().Spins(), spinsBefore_ + truth.spins,
                    Stats().Total(), netBefore_ + truth.tokens - kStartTokens, pressesBefore_ + truth.totalClicks(),
                    wasPlaying ? "on" : "off");
        if (wasPlaying) {
            ASSERT_NO_FATAL_FAILURE(StartAutoplay());
        }
    }

    std::unique_ptr<PracticeSession> session_;
    std::unique_ptr<CountingDesktop> desktop_;
    ProgramSettings settings_;
    RandomSource random_{7};
    MonitorFlags flags_;
    std::unique_ptr<input::MouseInput> mouse_;
    std::unique_ptr<vision::GameScreen> game_;
    std::unique_ptr<CBaseTemplateDlg> dialog_;
    std::unique_ptr<DesktopFaults> faults_;

    // What the counts owe to the rules, and to pages closed before the current one.
    int spinOffset_ = 0;
    int netOffset_ = 0;
    int spinsBefore_ = 0;
    int netBefore_ = 0;
    int pressesBefore_ = 0;
};

TEST_P(PracticeFaultsTest, AutoplayGoesThroughEveryFaultAndCountsWhatThePageCounts) {
    std::printf("\n| %s: after | spins Nebulo / page | net Nebulo / page | page clicks | autoplay |\n|---|---|---|---|---|\n",
                BrowserName(GetParam()));
    ASSERT_NO_FATAL_FAILURE(StartAutoplay());

    {
        SCOPED_TRACE("move");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        ASSERT_TRUE(faults_->moveBrowserBy(40, 25));
        RunEventsFor(4s);
        EXPECT_TRUE(flags_.autoPlay);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("moved"));
    }
    {
        SCOPED_TRACE("resize");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        ASSERT_TRUE(faults_->resizeBrowser({1000, 700}));
        RunEventsFor(6s);
        EXPECT_TRUE(flags_.autoPlay);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("resized smaller"));
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        ASSERT_TRUE(faults_->resizeBrowser({1180, 740}));
        RunEventsFor(6s);
        EXPECT_TRUE(flags_.autoPlay);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("resized larger"));
    }
    {
        SCOPED_TRACE("cover");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        ASSERT_TRUE(faults_->cover());
        // Nebulo clicks nothing while another window has the focus, and brings the game back
        // to the front after a grace of three seconds.
        EXPECT_TRUE(RunEventsUntil([&] { return game_->IsGameForeground(); }, 20s)) << Describe();
        RunEventsFor(3s);
        faults_->uncover();
        EXPECT_TRUE(flags_.autoPlay);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("covered and uncovered"));
    }
    {
        SCOPED_TRACE("overlay");
        // A window that takes no focus lies over the message display, where Nebulo's reading
        // rules make it click while the machine spins; the colour is the display's own, so the
        // game reads as before. Those clicks are left out; play goes on.
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        const auto window = desktop_->windowInfo(game_->GameWindow());
        ASSERT_TRUE(window);
        const platform::Point display{window->rect.left + game_->Origin().x + 90, window->rect.top + game_->Origin().y};
        ASSERT_TRUE(faults_->overlay({display.x - 25, display.y - 8, display.x + 25, display.y + 8}, 0x212121));
        const int displayClicks = Truth().clicksDisplay;
        const int spins = Stats().Spins();
        EXPECT_TRUE(RunEventsUntil([&] { return Stats().Spins() >= spins + 2; }, 60s)) << Describe();
        EXPECT_TRUE(flags_.autoPlay);
        EXPECT_EQ(faults_->pressesOnCover(), 0) << "clicked into the window over the machine";
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("a window without focus over the machine"));
        EXPECT_EQ(Truth().clicksDisplay, displayClicks);
        faults_->uncover();
    }
    {
        SCOPED_TRACE("pointer held");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        const int presses = desktop_->buttonPresses();
        faults_->pressButtonAt(kBackground);
        // Held still for three seconds, the button ends autoplay; nothing is clicked meanwhile.
        EXPECT_TRUE(RunEventsUntil([&] { return !flags_.autoPlay; }, 30s)) << Describe();
        EXPECT_EQ(desktop_->buttonPresses(), presses);
        faults_->releaseButton();
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("pointer held"));
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
    }
    {
        SCOPED_TRACE("minimise");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        ASSERT_TRUE(faults_->minimiseBrowser());
        // The game window is gone: autoplay ends.
        EXPECT_TRUE(RunEventsUntil([&] { return !flags_.autoPlay && StatusLine() == "Game Not Found"; }, 30s))
            << Describe();
        ASSERT_TRUE(faults_->restoreBrowser());
        EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == "Monitoring game..."; }, 30s)) << Describe();
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("minimised and restored"));
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
    }
    {
        SCOPED_TRACE("window manager");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        std::string error;
        ASSERT_TRUE(faults_->restartWindowManager(&error)) << error;
        RunEventsFor(8s);
        EXPECT_TRUE(flags_.autoPlay);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("window manager restarted"));
    }
    {
        SCOPED_TRACE("zoom");
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        const int presses = desktop_->buttonPresses();
        ASSERT_TRUE(faults_->zoomIn());
        // A game that cannot be read is not clicked for long: autoplay ends and the status line
        // says the game area is being searched.
        EXPECT_TRUE(RunEventsUntil([&] { return !flags_.autoPlay && StatusLine() == "Searching for game area"; }, 30s))
            << Describe();
        const int zoomedClicks = desktop_->buttonPresses() - presses;
        RunEventsFor(3s);
        EXPECT_EQ(desktop_->buttonPresses() - presses, zoomedClicks) << "clicked a game it cannot read";
        EXPECT_LE(zoomedClicks, 4);
        ASSERT_TRUE(faults_->resetZoom());
        EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == "Monitoring game..."; }, 30s)) << Describe();
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("zoomed in mid-play and back"));
    }

    // The counting rules at work: a spin that runs while Nebulo cannot see the game is not
    // counted (the next spin's difference spans both, so the net comes right again) ...
    {
        SCOPED_TRACE("minimised through a whole spin");
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
        ASSERT_TRUE(AtUnseenSpin()) << Describe();
        ASSERT_TRUE(faults_->minimiseBrowser());
        EXPECT_TRUE(RunEventsUntil([&] { return !flags_.autoPlay; }, 30s)) << Describe();
        EXPECT_TRUE(PageSettles()) << Describe();
        // A spin that ended in a pop-up is still busy when the game comes back, and counted.
        const bool endedReady = Truth().state == "ready";
        const int spinsBeforeRestore = Stats().Spins();
        ASSERT_TRUE(faults_->restoreBrowser());
        // A restored browser may show the last frame it painted before the minimise (the
        // machine spinning) until it paints anew: a look at that frame sees the spin running
        // with the game in front, and the spin is counted after all.
        bool sawItRunning = false;
        ASSERT_TRUE(RunEventsUntil(
            [&] {
                sawItRunning = sawItRunning || Stats().Armed() || Stats().Spins() > spinsBeforeRestore;
                return StatusLine() == "Monitoring game..." && dialog_->IsLookIdle();
            },
            30s))
            << Describe();
        const bool notCounted = endedReady && !sawItRunning;
        if (notCounted) spinOffset_ -= 1;
        const int counted = Stats().Spins();
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
        EXPECT_TRUE(RunEventsUntil([&] { return Stats().Spins() > counted; }, 30s)) << Describe();
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree(
            std::string("minimised through a whole spin ") +
            (notCounted ? "(not counted)"
                        : endedReady ? "(its last frame shown again on restore: counted)" : "(ended in a pop-up: counted)")));
    }
    // ... nor one that runs while the user's click on STOP has given another window the focus
    // (on the desktop that is Nebulo's own window).
    {
        SCOPED_TRACE("STOP with the focus elsewhere");
        ASSERT_TRUE(AtUnseenSpin()) << Describe();
        ASSERT_TRUE(faults_->focusElsewhere());
        PressAutoPlay();
        ASSERT_FALSE(flags_.autoPlay);
        EXPECT_TRUE(PageSettles()) << Describe();
        const bool endedReady = Truth().state == "ready";
        faults_->uncover();
        RunEventsFor(2s);
        // Nothing is counted after it either, so the net misses that spin's result too (unless
        // it ended in a pop-up, which is seen busy in front once the focus is back).
        if (endedReady) {
            spinOffset_ -= 1;
            netOffset_ = Stats().LastTokens() - Truth().tokens;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree(std::string("STOP while the focus went elsewhere ") +
                                                  (endedReady ? "(not counted)" : "(ended in a pop-up: counted)")));
    }
    // A zoomed page reads as a busy machine: zoomed and reset at an idle machine, it counts a
    // spin that never was (the difference is 0).
    {
        SCOPED_TRACE("zoomed at an idle machine");
        ASSERT_TRUE(RunEventsUntil([&] { return Truth().state == "ready" && !Stats().Armed(); }, 30s)) << Describe();
        ASSERT_TRUE(faults_->zoomIn());
        EXPECT_TRUE(RunEventsUntil([&] { return Stats().Armed(); }, 20s)) << Describe();
        ASSERT_TRUE(faults_->resetZoom());
        // Its difference brings in whatever the last count missed.
        spinOffset_ += 1;
        netOffset_ = 0;
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("zoomed at an idle machine and back (a spin too many)"));
    }
    // A spin cut off by closing the browser is counted once the reopened page is seen idle,
    // as the real game's server settles it; the practice page starts afresh instead.
    {
        SCOPED_TRACE("close and reopen");
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
        ASSERT_TRUE(AtSeenSpin()) << Describe();
        const PracticeTruth closed = Truth();
        const int totalAtClose = Stats().Total();
        const int lastTokensAtClose = Stats().LastTokens();
        session_->closeBrowser();
        EXPECT_TRUE(RunEventsUntil([&] { return !flags_.autoPlay; }, 30s)) << "autoplay went on without a game";
        std::string error;
        ASSERT_TRUE(session_->reopenBrowser(&error)) << error;
        // The cut-off spin counts, with the difference from the old page's tokens to the new one's.
        const int difference = kStartTokens - lastTokensAtClose;
        const bool accepted = difference >= PlayStatistics::kLowestDifference &&
                              difference <= PlayStatistics::kHighestDifference;
        spinsBefore_ += closed.spins;
        spinOffset_ += 1;
        netBefore_ = totalAtClose + (accepted ? difference : 0);
        pressesBefore_ += closed.totalClicks();
        EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == "Monitoring game..."; }, 30s)) << Describe();
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("closed mid-spin and reopened (the cut-off spin counted)"));
        ASSERT_NO_FATAL_FAILURE(StartAutoplay());
        RunEventsFor(8s);
        ASSERT_NO_FATAL_FAILURE(StopAutoplay());
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree("played on the reopened page"));
    }
}

INSTANTIATE_TEST_SUITE_P(Browsers, PracticeFaultsTest, ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const ::testing::TestParamInfo<Browser>& browser) {
                             return std::string(browser.param == Browser::Chromium ? "Chromium" : "FirefoxEsr");
                         });

}  // namespace
}  // namespace nebulo::testing
