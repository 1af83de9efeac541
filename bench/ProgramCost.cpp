// What the real program costs on a private 1920 x 1080 Xvfb with openbox and Chromium showing
// the practice machine: time from exec to its window shown, resident memory, and CPU time per
// minute while it monitors the game and while it autoplays it. A bare Qt dialog
// (nebulo-preview about) is measured in the same run as the floor of start-up and memory.
//
//   x11_program_cost [SECONDS]    (each measured phase; 60 by default)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/ProcessUsage.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Mb(long kib) { return static_cast<double>(kib) / 1024.0; }

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Launch {
    std::unique_ptr<testing::ChildProcess> process;
    double shown_ms = -1;  // exec to the window shown
};

// The bare dialog (the About box on its own), started and timed until its window shows.
Launch StartAboutBox(testing::PracticeSession& session, const std::string& logPath) {
    Launch launch;
    std::string error;
    const auto start = Clock::now();
    launch.process = testing::StartPreview(session.displayName(), "about", logPath, &error);
    if (!launch.process) {
        std::fprintf(stderr, "could not start the About box: %s\n", error.c_str());
        return launch;
    }
    if (testing::waitFor([&] { return testing::ShownWindowTitled(session.desktop(), "About Nebulo").has_value(); },
                         60s)) {
        launch.shown_ms = MillisecondsSince(start);
    }
    return launch;
}

// CPU seconds the program spends in the given time.
double CpuOver(const testing::NebuloProgram& nebulo, std::chrono::seconds span) {
    const double before_s = nebulo.cpuSeconds();
    std::this_thread::sleep_for(span);
    return nebulo.cpuSeconds() - before_s;
}

}  // namespace
}  // namespace nebulo::bench

int main(int argc, char** argv) {
    using namespace nebulo;
    using namespace nebulo::bench;
    const auto phase = std::chrono::seconds(argc > 1 ? std::max(1, std::atoi(argv[1])) : 60);
    const double perMinute = 60.0 / static_cast<double>(phase.count());

    std::string error;
    auto session = testing::PracticeSession::start({.query = "id=cost&ox=300&oy=150&seed=3&tokens=100000",
                                                    .screen = {1920, 1080},
                                                    .window = {900, 800}},
                                                   &error);
    if (!session) {
        std::printf("program cost skipped: %s\n", error.c_str());
        return 0;
    }
    char logTemplate[] = "/tmp/nebulo-cost-XXXXXX";
    const std::string logs = mkdtemp(logTemplate) != nullptr ? logTemplate : "/tmp";

    // The floor: a bare dialog of the same toolkit, started once before so that both find the
    // libraries in the page cache.
    if (Launch warm = StartAboutBox(*session, logs + "/preview-warm.log"); warm.process) warm.process->stop();
    Launch preview = StartAboutBox(*session, logs + "/preview.log");
    std::this_thread::sleep_for(1s);
    const long previewRss_kb = preview.process ? testing::ProcessResidentKiB(preview.process->pid()) : -1;
    if (preview.process) preview.process->stop();

    // The built program as a portable copy without a settings file: its defaults.
    auto nebulo = testing::NebuloProgram::start(*session, {}, &error);
    if (!nebulo || !nebulo->awaitMainWindow(60s)) {
        std::printf("program cost failed: the program's window was never shown (%s)\n",
                    nebulo ? nebulo->folder().c_str() : error.c_str());
        if (nebulo) nebulo->keepFolder();
        return 1;
    }
    const double shown_ms = MillisecondsSince(nebulo->startedAt());
    std::this_thread::sleep_for(3s);  // the game is found and locked
    const double monitoring_s = CpuOver(*nebulo, phase) * perMinute;
    const long monitoringRss_kb = nebulo->residentKiB();

    const auto before = session->browser().truth();
    const bool pressed = nebulo->pressAutoPlay();
    // Away from the program and the game, so that no hover changes what either shows.
    session->desktop().movePointer({1900, 1060});
    const bool playing = pressed && testing::waitFor(
        [&] {
            const auto truth = session->browser().truth();
            return truth && before && truth->spins > before->spins;
        },
        30s, 100ms);
    const double autoplay_s = CpuOver(*nebulo, phase) * perMinute;
    const auto after = session->browser().truth();
    const long peakRss_kb = nebulo->peakResidentKiB();
    const long rss_kb = nebulo->residentKiB();

    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("machine: %ld cores, load average %.1f %.1f %.1f\n", cores, load[0], load[1], load[2]);
    std::printf("start_ms %.0f (floor: a bare Qt dialog %.0f; ratio %.2f)\n", shown_ms, preview.shown_ms,
                shown_ms / preview.shown_ms);
    std::printf("rss_mb %.1f after monitoring, %.1f after autoplay, peak %.1f (floor: a bare Qt dialog %.1f)\n",
                Mb(monitoringRss_kb), Mb(rss_kb), Mb(peakRss_kb), Mb(previewRss_kb));
    std::printf("cpu_s_per_minute monitoring %.3f\n", monitoring_s);
    std::printf("cpu_s_per_minute autoplay %.3f (%s; %d spins)\n", autoplay_s, playing ? "autoplay ran" : "AUTOPLAY NEVER STARTED",
                after && before ? after->spins - before->spins : 0);
    return playing ? 0 : 1;
}
