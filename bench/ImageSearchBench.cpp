// FindImage on a quarter of a 1920 x 1080 window (the region of one searching look) with the
// 7 x 23 anchor marker at tolerance 35, against the plain step-by-step scan; and the whole
// miss of a searching look: the three anchors and the fallback marker in one quarter.

#include <benchmark/benchmark.h>

#include "VisionScenes.h"
#include "platform/sim/SimDesktop.h"
#include "tests/helpers/AllocationCounter.h"
#include "vision/ImageSearchReference.h"
#include "vision/ScreenCapture.h"

namespace nebulo::bench {
namespace {

using vision::Bitmap;
using vision::Point;

constexpr int kQuarterWidth = 960;
constexpr int kQuarterHeight = 540;
constexpr int kAnchorTolerance = 35;

using SearchFunction = bool (*)(const Bitmap&, const Bitmap&, int, Point&);

enum class Scene { Absent, FoundNearEnd, FoundNearStart, Noise, ScreenshotLike };

Bitmap QuarterFor(Scene scene) {
    const Bitmap needle = vision::LoadReferenceBitmap(998);
    switch (scene) {
        case Scene::Absent:
            return Gradient(kQuarterWidth, kQuarterHeight);
        case Scene::FoundNearEnd: {
            Bitmap quarter = Gradient(kQuarterWidth, kQuarterHeight);
            Paste(quarter, needle, kQuarterWidth - 40, kQuarterHeight - needle.height - 3);
            return quarter;
        }
        case Scene::FoundNearStart: {
            Bitmap quarter = Gradient(kQuarterWidth, kQuarterHeight);
            Paste(quarter, needle, 30, 4);
            return quarter;
        }
        case Scene::Noise:
            return Noise(kQuarterWidth, kQuarterHeight, 7);
        case Scene::ScreenshotLike:
            return Cut(ScreenshotLike(1920, 1080, 11), 0, 0, kQuarterWidth - 1, kQuarterHeight - 1);
    }
    return {};
}

void BM_FindImageQuarter(benchmark::State& state, SearchFunction search, Scene scene) {
    const Bitmap quarter = QuarterFor(scene);
    const Bitmap needle = vision::LoadReferenceBitmap(998);
    Point centre;
    const bool expected = search(quarter, needle, kAnchorTolerance, centre);
    for (auto _ : state) {
        const bool found = search(quarter, needle, kAnchorTolerance, centre);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(centre);
    }
    state.counters["found"] = expected ? 1 : 0;
}

#define NEBULO_QUARTER_BENCH(scene)                                                           \
    BENCHMARK_CAPTURE(BM_FindImageQuarter, scene##_fast, &vision::FindImage, Scene::scene)    \
        ->Unit(benchmark::kMicrosecond);                                                      \
    BENCHMARK_CAPTURE(BM_FindImageQuarter, scene##_plain, &vision::FindImageReference,        \
                      Scene::scene)                                                           \
        ->Unit(benchmark::kMicrosecond)

NEBULO_QUARTER_BENCH(Absent);
NEBULO_QUARTER_BENCH(FoundNearEnd);
NEBULO_QUARTER_BENCH(FoundNearStart);
NEBULO_QUARTER_BENCH(Noise);
NEBULO_QUARTER_BENCH(ScreenshotLike);

// A searching look that finds nothing: 998, 997, 996 at tolerance 35, then 157 exactly, in the
// top-left quarter (0, 0, W / 2, H / 2) of a 1920 x 1080 window's snapshot.
void BM_SearchingLookQuarterMiss(benchmark::State& state) {
    platform::SimDesktop desktop(platform::Size{1920, 1080});
    const platform::WindowId window = desktop.addWindow({.title = "page", .rect = {0, 0, 1920, 1080}});
    Bitmap page = ScreenshotLike(1920, 1080, 11);
    DrawGame(page, Point{1400, 700});  // the game sits in another quarter
    desktop.paint(window, Point{0, 0}, page);
    vision::ScreenCapture capture(desktop);
    capture.SnapshotWindow(window);
    const vision::Region quarter{0, 0, 1920 / 2, 1080 / 2};

    const std::uint64_t allocations_before = testing::AllocationCount();
    int found = 0;
    for (auto _ : state) {
        Point point;
        found += capture.FindReferenceInRegion(window, 998, quarter, kAnchorTolerance, point) ? 1 : 0;
        found += capture.FindReferenceInRegion(window, 997, quarter, kAnchorTolerance, point) ? 1 : 0;
        found += capture.FindReferenceInRegion(window, 996, quarter, kAnchorTolerance, point) ? 1 : 0;
        found += capture.FindReferenceInRegion(window, 157, quarter, 0, point) ? 1 : 0;
        benchmark::DoNotOptimize(point);
    }
    state.counters["found"] = found;
    state.counters["allocs_per_look"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - allocations_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchingLookQuarterMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nebulo::bench

BENCHMARK_MAIN();
