// One locked look as a monitor tick takes it (ReadState, then ReadTokens), capture included, on
// a private 1920 x 1080 Xvfb with a window manager, showing the drawn game in a framed
// 1600 x 900 window that is in front: capturing only the part the look reads beside capturing
// the whole window, and the floor of one memcpy of a screenful. CPU time counts this process
// and the X server (its copy into the shared segment); X requests are counted per look.

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProcessCpu.h"
#include "VisionScenes.h"
#include "platform/x11/X11Desktop.h"
#include "tests/helpers/TestWindows.h"
#include "tests/helpers/XServerSession.h"
#include "vision/GameParts.h"

namespace nebulo::bench {
namespace {

constexpr platform::Size kScreen{1920, 1080};
constexpr platform::Rect kClientArea{60, 60, 1660, 960};  // asked of the window manager
constexpr platform::Point kDrawnOrigin{1000, 500};       // client-area coordinates

struct Scene {
    std::unique_ptr<testing::XServerSession> session;
    std::unique_ptr<testing::TestClient> client;
    std::unique_ptr<testing::TestWindow> window;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    platform::Point origin;  // where the drawn origin is in window coordinates (frame included)
};
Scene* g_scene = nullptr;

// Locks a game screen onto the drawn game and times its looks: wall and CPU (this thread and
// the X server) per look, as counters beside the benchmark's own columns.
void TimeLockedLooks(benchmark::State& state, bool wholeWindow) {
    GameParts parts{*g_scene->desktop, ProgramSettings{}, 7};
    vision::GameScreen& screen = parts.Game();
    screen.SetCaptureOnlyWhatIsRead(!wholeWindow);
    for (int look = 0; look < 12 && !screen.IsLocked(); ++look) screen.Locate();
    // A new game window's zoom is reset once it has been in front for a while; until then each
    // look also asks which window is in front. Timed is the look after that.
    const std::uint32_t start_ms = g_scene->desktop->tickCount();
    while (screen.IsZoomResetPending() &&
           static_cast<std::uint32_t>(g_scene->desktop->tickCount() - start_ms) < 10000) {
        screen.Locate();
        g_scene->desktop->sleep_ms(100);
    }
    if (!screen.IsLocked() || screen.Origin() != g_scene->origin || screen.ReadState() != "X.X3X" ||
        screen.ReadTokens() != 1205) {
        std::fprintf(stderr, "locked %d origin %d,%d state %s tokens %d\n", screen.IsLocked(), screen.Origin().x,
                     screen.Origin().y, screen.ReadState().c_str(), screen.ReadTokens());
        state.SkipWithError("the drawn game does not read as drawn");
        return;
    }
    const pid_t server = g_scene->session->serverPid();
    const double serverBefore_ms = ProcessCpu_ms(server);
    const double clientBefore_ms = ThreadCpu_ms();
    Display* display = g_scene->desktop->display();
    const unsigned long requestsBefore = NextRequest(display);
    for (auto _ : state) {
        GameState look = screen.ReadState();
        int tokens = screen.ReadTokens();
        benchmark::DoNotOptimize(look);
        benchmark::DoNotOptimize(tokens);
    }
    const double looks = static_cast<double>(state.iterations());
    const double client_ms = (ThreadCpu_ms() - clientBefore_ms) / looks;
    const double server_ms = (ProcessCpu_ms(server) - serverBefore_ms) / looks;
    state.counters["x_requests"] = static_cast<double>(NextRequest(display) - requestsBefore) / looks;
    state.counters["client_cpu_ms"] = client_ms;
    state.counters["server_cpu_ms"] = server_ms;
    state.counters["cpu_ms"] = client_ms + server_ms;
    state.counters["snapshot_px"] = static_cast<double>(screen.Capture().Snapshot().width) *
                                    static_cast<double>(screen.Capture().Snapshot().height);
}

void BM_LockedLookPartX11(benchmark::State& state) { TimeLockedLooks(state, false); }
void BM_LockedLookWholeWindowX11(benchmark::State& state) { TimeLockedLooks(state, true); }

// The floor: one copy of a screenful of pixels into memory that is already there.
void BM_MemcpyScreenBytes(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(kScreen.width) * static_cast<std::size_t>(kScreen.height);
    const std::vector<std::uint32_t> source(count, 0x00123456u);
    std::vector<std::uint32_t> target(count, 0);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), count * 4);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace
}  // namespace nebulo::bench

int main(int argc, char** argv) {
    using namespace nebulo;
    benchmark::Initialize(&argc, argv);
    std::string error;
    bench::Scene scene;
    testing::XServerSession::Options options;
    options.width_px = bench::kScreen.width;
    options.height_px = bench::kScreen.height;
    options.withWindowManager = true;
    scene.session = testing::XServerSession::start(options, &error);
    if (scene.session) scene.client = testing::TestClient::connect(scene.session->displayName(), &error);
    if (!scene.client) {
        std::printf("locked look benchmark skipped: no X server could be started (%s)\n", error.c_str());
        return 0;
    }
    platform::Image page = bench::ScreenshotLike(bench::kClientArea.width(), bench::kClientArea.height(), 11);
    bench::DrawGame(page, bench::kDrawnOrigin);
    scene.window = std::make_unique<testing::TestWindow>(
        *scene.client, testing::TestWindowOptions{.title = "Zembra - Pogo",
                                                  .className = "Chrome_WidgetWin_1",
                                                  .rect = bench::kClientArea,
                                                  .pattern = [&page](int x, int y) { return page.at(x, y); }});
    if (!scene.client->waitUntil([&] { return scene.window->isExposed(); })) {
        std::printf("locked look benchmark skipped: the game window was never shown\n");
        return 0;
    }
    platform::x11::X11Desktop::Options desktopOptions;
    desktopOptions.displayName = scene.session->displayName();
    scene.desktop = platform::x11::X11Desktop::open(desktopOptions, &error);
    if (!scene.desktop) {
        std::printf("locked look benchmark skipped: %s\n", error.c_str());
        return 0;
    }
    // Window coordinates start at the frame's corner: the drawn origin lies the frame's left
    // and top widths further in.
    const auto place = scene.desktop->windowOnScreen(scene.window->id());
    int clientX = 0;
    int clientY = 0;
    Window child = None;
    XTranslateCoordinates(scene.client->display(), scene.window->id(), scene.client->root(), 0, 0, &clientX,
                          &clientY, &child);
    if (!place) {
        std::printf("locked look benchmark skipped: the game window cannot be read\n");
        return 0;
    }
    scene.origin = platform::Point{bench::kDrawnOrigin.x + clientX - place->rect.left,
                                   bench::kDrawnOrigin.y + clientY - place->rect.top};
    bench::g_scene = &scene;
    benchmark::RegisterBenchmark("BM_MemcpyScreenBytes", bench::BM_MemcpyScreenBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LockedLookPartX11", bench::BM_LockedLookPartX11)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LockedLookWholeWindowX11", bench::BM_LockedLookWholeWindowX11)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
