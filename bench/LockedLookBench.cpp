// The reading work of one locked look on a 1920 x 1080 window, done by the game-screen reader
// itself: the anchor box around the last find with its verification counts, the three ready
// marks, the bet strip with its digit cells, the pop-up search with the three anchors and the
// token strip with its digit cells. The snapshot is taken once outside the timed loop (its cost
// belongs to the desktop); BM_LockedLookWithSnapshot shows a whole look on the simulated one.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "VisionScenes.h"
#include "platform/sim/SimDesktop.h"
#include "tests/helpers/AllocationCounter.h"
#include "vision/AnchorTests.h"
#include "vision/GameParts.h"

namespace nebulo::bench {
namespace {

using vision::Point;
using vision::Region;

constexpr Point kOrigin{1400, 700};  // window coordinates

// A browser showing a page with the game drawn around kOrigin, and a reader locked onto it.
struct LockedGame {
    platform::SimDesktop desktop{platform::Size{1920, 1080}};
    GameParts parts{desktop, ProgramSettings{}, 7};
    vision::GameScreen& screen = parts.Game();
    platform::WindowId window = platform::kNoWindow;

    LockedGame() {
        window = desktop.addWindow(
            {.title = "Zembra - Pogo", .className = "Chrome_WidgetWin_1", .rect = {0, 0, 1920, 1080}});
        desktop.setForeground(window);
        platform::Image page = ScreenshotLike(1920, 1080, 11);
        DrawGame(page, kOrigin);
        desktop.paint(window, Point{0, 0}, page);
        for (int look = 0; look < 6 && !screen.IsLocked(); ++look) screen.Locate();
    }
};

// Origin-relative regions of the three ready marks.
struct ReadyMark {
    int referenceId;
    Region region;
};
constexpr ReadyMark kReadyMarks[] = {
    {165, {297, 126, 330, 140}}, {166, {244, 130, 271, 140}}, {167, {241, 153, 269, 163}}};

struct LookResult {
    bool anchorHeld = false;
    char marks[3] = {'.', '.', '.'};
    int bet = 0;
    char popup = '.';
    int tokens = 0;
};

LookResult ReadLockedLook(LockedGame& game) {
    LookResult result;
    vision::ScreenCapture& capture = game.screen.Capture();
    const Point last = game.screen.LastFoundPoint();
    Point found = last;
    result.anchorHeld =
        vision::FindAnchor(capture, game.window, Region{last.x - 25, last.y - 25, last.x + 25, last.y + 25}, found) &&
        vision::VerifyAnchor(capture, game.window, found);
    for (int i = 0; i < 3; ++i) result.marks[i] = game.screen.TestReadyMark(kReadyMarks[i].referenceId, kReadyMarks[i].region);
    result.bet = game.screen.ReadBet();
    result.popup = game.screen.DetectPopup();
    result.tokens = game.screen.ReadTokens();
    return result;
}

void BM_LockedLookReading(benchmark::State& state) {
    LockedGame game;
    const LookResult check = ReadLockedLook(game);
    if (!game.screen.IsLocked() || game.screen.Origin() != kOrigin || !check.anchorHeld || check.bet != 3 ||
        check.tokens != 1205 || check.marks[0] != 'X' || check.marks[1] != '.' || check.marks[2] != 'X') {
        std::fprintf(stderr, "locked %d origin %d,%d held %d bet %d tokens %d marks %c%c%c popup %c\n",
                     game.screen.IsLocked(), game.screen.Origin().x, game.screen.Origin().y, check.anchorHeld,
                     check.bet, check.tokens, check.marks[0], check.marks[1], check.marks[2], check.popup);
        state.SkipWithError("the drawn game does not read as drawn");
        return;
    }
    const std::uint64_t allocations_before = testing::AllocationCount();
    for (auto _ : state) {
        LookResult result = ReadLockedLook(game);
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs_per_look"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - allocations_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LockedLookReading)->Unit(benchmark::kMicrosecond);

// ReadState and ReadTokens as a monitor tick calls them, the simulated desktop's snapshot of
// the whole window included.
void BM_LockedLookWithSnapshot(benchmark::State& state) {
    LockedGame game;
    for (auto _ : state) {
        GameState look = game.screen.ReadState();
        int tokens = game.screen.ReadTokens();
        benchmark::DoNotOptimize(look);
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_LockedLookWithSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nebulo::bench

BENCHMARK_MAIN();
