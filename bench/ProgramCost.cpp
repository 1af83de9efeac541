// What the real program costs on a private 1920 x 1080 Xvfb with openbox and Chromium showing
// the practice machine: time from exec to its window shown, resident memory, and CPU time per
// minute while it monitors the game and while it autoplays it. A bare Qt dialog
// (nebulo-preview about) is measured in the same run as the floor of start-up and memory.
//
//   x11_program_cost [SECONDS]    (each measured phase; 60 by default)

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "ProcessCpu.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// AutoPlay button: top-left and size in the skin's coordinates; the skin lies under the main
// window's menu bar, whose height is what the window has beyond the expanded skin's.
constexpr platform::Point kAutoPlayButton{124, 242};
constexpr platform::Size kButtonSize{104, 32};
constexpr int kExpandedSkinHeight_px = 328;

// A line of /proc/<pid>/status in kilobytes ("VmRSS", "VmHWM"); -1 when unreadable.
long StatusKb(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        long kb = -1;
        fields >> kb;
        return kb;
    }
    return -1;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// The shown top-level window whose title starts with the text.
std::optional<platform::WindowId> ShownWindow(platform::Desktop& desktop, const std::string& titleStart) {
    for (const platform::WindowId window : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(window);
        if (info && info->visible && info->title.rfind(titleStart, 0) == 0) return window;
    }
    return std::nullopt;
}

struct Launch {
    std::unique_ptr<testing::ChildProcess> process;
    platform::WindowId window = platform::kNoWindow;
    double shown_ms = -1;  // exec to the window shown
};

Launch StartAndAwaitWindow(testing::PracticeSession& session, const std::vector<std::string>& arguments,
                           const std::string& titleStart, const std::string& logPath) {
    Launch launch;
    std::string error;
    const auto start = Clock::now();
    launch.process = testing::ChildProcess::start(
        {.arguments = arguments,
         .logPath = logPath,
         .setEnvironment = {"DISPLAY=" + session.displayName()},
         .unsetEnvironment = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}},
        &error);
    if (!launch.process) {
        std::fprintf(stderr, "could not start %s: %s\n", arguments.front().c_str(), error.c_str());
        return launch;
    }
    std::optional<platform::WindowId> window;
    if (testing::waitFor([&] { return (window = ShownWindow(session.desktop(), titleStart)).has_value(); }, 60s, 2ms)) {
        launch.shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        launch.window = *window;
    }
    return launch;
}

// CPU seconds the process spends in the given time.
double CpuOver(pid_t pid, std::chrono::seconds span) {
    const double before_ms = ProcessCpu_ms(pid);
    std::this_thread::sleep_for(span);
    return (ProcessCpu_ms(pid) - before_ms) / 1e3;
}

void ClickAutoPlay(testing::PracticeSession& session, platform::WindowId window) {
    platform::x11::X11Desktop& desktop = session.desktop();
    XWindowAttributes attributes{};
    XGetWindowAttributes(desktop.display(), static_cast<Window>(window), &attributes);
    const int menuBar_px = std::max(0, attributes.height - kExpandedSkinHeight_px);
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(desktop.display(), static_cast<Window>(window), DefaultRootWindow(desktop.display()), 0,
                          menuBar_px, &rootX, &rootY, &child);
    desktop.movePointer({rootX + kAutoPlayButton.x + kButtonSize.width / 2,
                         rootY + kAutoPlayButton.y + kButtonSize.height / 2});
    desktop.sendButton(platform::MouseButton::Left, true);
    desktop.sendButton(platform::MouseButton::Left, false);
    // Away from the program and the game, so that no hover changes what either shows.
    desktop.movePointer({1900, 1060});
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
    if (Launch warm = StartAndAwaitWindow(*session, {NEBULO_PREVIEW_PATH, "about"}, "About Nebulo",
                                          logs + "/preview-warm.log");
        warm.process) {
        warm.process->stop();
    }
    Launch preview = StartAndAwaitWindow(*session, {NEBULO_PREVIEW_PATH, "about"}, "About Nebulo", logs + "/preview.log");
    std::this_thread::sleep_for(1s);
    const long previewRss_kb = preview.process ? StatusKb(preview.process->pid(), "VmRSS") : -1;
    if (preview.process) preview.process->stop();

    Launch nebulo = StartAndAwaitWindow(*session, {NEBULO_PROGRAM_PATH}, "Nebulo", logs + "/nebulo.log");
    if (nebulo.shown_ms < 0) {
        std::printf("program cost failed: the program's window was never shown (log: %s)\n", logs.c_str());
        return 1;
    }
    const pid_t pid = nebulo.process->pid();
    std::this_thread::sleep_for(3s);  // the game is found and locked
    const double monitoring_s = CpuOver(pid, phase) * perMinute;
    const long monitoringRss_kb = StatusKb(pid, "VmRSS");

    const auto before = session->browser().truth();
    ClickAutoPlay(*session, nebulo.window);
    const bool playing = testing::waitFor(
        [&] {
            const auto truth = session->browser().truth();
            return truth && before && truth->spins > before->spins;
        },
        30s, 100ms);
    const double autoplay_s = CpuOver(pid, phase) * perMinute;
    const auto after = session->browser().truth();
    const long peakRss_kb = StatusKb(pid, "VmHWM");
    const long rss_kb = StatusKb(pid, "VmRSS");

    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("machine: %ld cores, load average %.1f %.1f %.1f\n", cores, load[0], load[1], load[2]);
    std::printf("start_ms %.0f (floor: a bare Qt dialog %.0f; ratio %.2f)\n", nebulo.shown_ms, preview.shown_ms,
                nebulo.shown_ms / preview.shown_ms);
    std::printf("rss_mb %.1f after monitoring, %.1f after autoplay, peak %.1f (floor: a bare Qt dialog %.1f)\n",
                Mb(monitoringRss_kb), Mb(rss_kb), Mb(peakRss_kb), Mb(previewRss_kb));
    std::printf("cpu_s_per_minute monitoring %.3f\n", monitoring_s);
    std::printf("cpu_s_per_minute autoplay %.3f (%s; %d spins)\n", autoplay_s, playing ? "autoplay ran" : "AUTOPLAY NEVER STARTED",
                after && before ? after->spins - before->spins : 0);
    nebulo.process->stop();
    return playing ? 0 : 1;
}
