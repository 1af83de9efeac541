// Nebulo's own main window plays the practice machine in autoplay for a minute: its monitor
// loop under Qt's offscreen platform, its eyes and hands on the X11 desktop of a private Xvfb
// where chromium shows the page. What it counts must be what the page counted.
#include <sys/resource.h>

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/helpers/QtTestApplication.h"
#include "tests/e2e/harness/CountingDesktop.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/QtEvents.h"
#include "ui/ProgramParts.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

QApplication& Application() { return TestApplication(); }

// CPU time (user + system) this process has used so far, in seconds.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr int kStartTokens = 5000;
constexpr auto kMonitoringTime = 15s;
constexpr auto kAutoplayTime = 60s;

TEST(PracticeAutoplayTest, PlaysForAMinuteAndCountsWhatThePageCounts) {
    Application();
    std::string error;
    PracticeSession::Options options;
    options.query = "id=autoplay&ox=560&oy=150&seed=21&spin=2000&popup=0.2&tokens=" + std::to_string(kStartTokens);
    options.dispatcher = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    auto session = PracticeSession::start(options, &error);
    ASSERT_TRUE(session) << error;
    BrowserSession& browser = session->browser();

    CountingDesktop desktop(session->desktop());
    ProgramSettings settings;
    // A spin lasts 2 s: at this speed every spin is seen running by a play step, which is
    // what the statistics need to count it.
    settings.PlaySpeed = 2;
    // The program's own composition, on the test's desktop.
    ProgramParts program(desktop, settings, 7);
    CBaseTemplateDlg& dialog = program.MainWindow();
    const MonitorFlags& flags = program.Flags();

    // Monitoring: the game is found and the first idle look takes the token baseline.
    dialog.StartMonitoring();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.StatusText(kStatusLine) == "Monitoring game..."; }, 60s))
        << "status: " << dialog.StatusText(kStatusLine) << "; page: " << browser.title();
    const double monitorCpuStart = CpuSeconds();
    RunEventsFor(kMonitoringTime);
    const double monitorCpuPerMinute = (CpuSeconds() - monitorCpuStart) * 60.0 / 15.0;
    ASSERT_EQ(dialog.Statistics().LastTokens(), kStartTokens);

    // Autoplay through the AutoPlay button's command.
    const double autoplayCpuStart = CpuSeconds();
    dialog.Control(CSkinDialog::IDC_AUTOPLAY)->click();
    ASSERT_TRUE(flags.autoPlay);
    RunEventsFor(kAutoplayTime);
    // Stop at a calm moment: the machine ready, no look or play step under way, and every
    // click Nebulo sent counted by the page.
    const bool calm = RunEventsUntil(
        [&] {
            const auto truth = browser.truth();
            if (!truth || truth->state != "ready" || !dialog.IsPlayIdle() || !dialog.IsLookIdle() ||
                truth->totalClicks() != desktop.buttonPresses()) {
                return false;
            }
            dialog.Control(CSkinDialog::IDC_AUTOPLAY)->click();
            return true;
        },
        60s);
    const double autoplayCpu = CpuSeconds() - autoplayCpuStart;
    ASSERT_TRUE(calm) << "autoplay never paused on a ready machine: " << browser.title();
    ASSERT_FALSE(flags.autoPlay);

    // Back to monitoring, the last spin's end is counted at the next idle look.
    const auto spinsCounted = [&] {
        const auto truth = browser.truth();
        return truth && dialog.Statistics().Spins() == truth->spins;
    };
    const bool caughtUp = RunEventsUntil(spinsCounted, 20s);
    const auto truth = browser.truth();
    ASSERT_TRUE(truth);

    const PlayStatistics& stats = dialog.Statistics();
    std::printf("\n| 60 s of autoplay | Nebulo | page |\n|---|---|---|\n");
    std::printf("| spins | %d | %d |\n", stats.Spins(), truth->spins);
    std::printf("| net tokens | %d | %d (%d - %d) |\n", stats.Total(), truth->tokens - kStartTokens,
                truth->tokens, kStartTokens);
    std::printf("| best spin | %d | |\n", stats.Best());
    std::printf("| clicks sent / received | %d | %d |\n", desktop.buttonPresses(), truth->totalClicks());
    std::printf("| clicks: spin, Bet One, Bet Max, pop-up, display, elsewhere | | %d, %d, %d, %d, %d, %d |\n",
                truth->clicksSpin, truth->clicksBetOne, truth->clicksBetMax, truth->clicksPopup,
                truth->clicksDisplay, truth->clicksElsewhere);
    std::printf("| ignored clicks (spinning or pop-up open) | | %d |\n", truth->ignored);
    std::printf("| pop-ups shown / dismissed | | %d / %d |\n", truth->popupsShown, truth->popupsDismissed);
    std::printf("| CPU time per minute: monitoring, autoplay | %.2f s, %.2f s | |\n", monitorCpuPerMinute,
                autoplayCpu * 60.0 / std::chrono::duration<double>(kAutoplayTime).count());
    const std::string screenshot = std::string(NEBULO_BINARY_DIR) + "/e2e-autoplay.png";
    if (session->saveScreenshot(screenshot)) std::printf("\nscreenshot: %s\n", screenshot.c_str());
    RecordProperty("spins", stats.Spins());
    RecordProperty("net_tokens", stats.Total());

    EXPECT_TRUE(caughtUp) << "Nebulo counted " << stats.Spins() << " spins, the page " << truth->spins;
    EXPECT_GT(truth->spins, 10) << "autoplay hardly played";
    EXPECT_EQ(stats.Spins(), truth->spins);
    EXPECT_EQ(stats.Total(), truth->tokens - kStartTokens);
    EXPECT_EQ(desktop.buttonPresses(), truth->totalClicks()) << "a click got lost";
    EXPECT_EQ(truth->clicksElsewhere, 0) << "a click missed every control and the inert display; page: "
                                         << browser.title();
    EXPECT_EQ(truth->popupsDismissed, truth->popupsShown);
    EXPECT_EQ(truth->clicksPopup, truth->popupsShown) << "a pop-up needed more than one press";
    EXPECT_GT(truth->popupsShown, 0) << "no pop-up came up (seeded: one should)";
}

}  // namespace
}  // namespace nebulo::testing
