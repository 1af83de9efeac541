// The reading work of one locked look on a 1920 x 1080 snapshot, done the way the game-screen
// reader and the locator do it through the matching interface: the anchor box around the last
// find with its verification counts, three ready marks, the bet strip and its digit cells, the
// token strip and its digit cells, and the pop-up search with the three anchors. The snapshot
// itself is taken once outside the timed loop (its cost belongs to the desktop).

#include <benchmark/benchmark.h>

#include <array>

#include "AllocationCounter.h"
#include "VisionScenes.h"
#include "platform/sim/SimDesktop.h"
#include "vision/Matching.h"

namespace nebulo::bench {
namespace {

using vision::Bitmap;
using vision::Color;
using vision::Point;
using vision::Region;
using vision::ScreenCapture;
using vision::WindowId;

constexpr Point kOrigin{1400, 700};

Region Relative(Point origin, int left, int top, int right, int bottom) {
    return Region{origin.x + left, origin.y + top, origin.x + right, origin.y + bottom};
}

bool FindAnchor(ScreenCapture& capture, WindowId window, const Region& region, Point& point) {
    for (const int id : {998, 997, 996}) {
        if (capture.FindReferenceInRegion(window, id, region, 35, point)) return true;
    }
    return false;
}

bool VerifyAnchor(ScreenCapture& capture, WindowId window, Point p) {
    const Region dark{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const bool dark_ok = capture.CountColorInRegion(window, 0x212121, dark, 5) >= 50 ||
                         capture.CountColorInRegion(window, 0x000000, dark, 5) >= 50;
    const bool orange_ok =
        capture.CountColorInRegion(window, 0xFF9600, Region{p.x + 20, p.y + 12, p.x + 30, p.y + 28}, 35) >= 10 ||
        capture.CountColorInRegion(window, 0xFF9600, Region{p.x + 20, p.y - 23, p.x + 30, p.y - 7}, 35) >= 10;
    return dark_ok && orange_ok;
}

// Next digit column of a binarised strip: a lit column after at least one unlit one; the
// strip's last column and row are not examined.
int FindDigitColumn(const Bitmap& strip, const Region& region, int start, Color key) {
    const int columns = region.right - region.left;
    const int rows = region.bottom - region.top;
    bool searching = false;
    for (int x = start; x < columns; ++x) {
        bool lit = false;
        for (int y = 0; y < rows && !lit; ++y) lit = strip.at(x, y) == key;
        if (!searching) {
            searching = !lit;
        } else if (lit) {
            return x - 1;
        }
    }
    return -1;
}

struct DigitStrip {
    Region relative;
    Color key;
    int tolerance;
    int cellWidth;
    int cellHeight;
    int step;
    std::array<int, 10> templates;  // bitmap ids, -1 past the end
    std::array<int, 10> digits;
};

constexpr DigitStrip kBetStrip{{85, 128, 101, 136}, 0xE3FFFF, 70, 8, 10, 1,
                               {169, 170, 171, 172, 168, -1, -1, -1, -1, -1},
                               {1, 2, 3, 4, 5, 0, 0, 0, 0, 0}};
constexpr DigitStrip kTokenStrip{{-151, -6, -28, 10}, 0xFFFFFF, 0, 14, 18, 6,
                                 {174, 175, 176, 177, 173, 179, 180, 181, 182, 178},
                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};

int RecognizeDigit(const Bitmap& cell, const DigitStrip& strip) {
    Bitmap binarised;
    if (!vision::Binarize(cell, strip.key, 0x000000, strip.tolerance, binarised)) return -1;
    for (std::size_t i = 0; i < strip.templates.size() && strip.templates[i] >= 0; ++i) {
        if (vision::FindReferenceInImage(binarised, strip.templates[i])) return strip.digits[i];
    }
    return -1;
}

int ReadNumber(ScreenCapture& capture, WindowId window, Point origin, const DigitStrip& strip) {
    const Region region = Relative(origin, strip.relative.left, strip.relative.top,
                                   strip.relative.right, strip.relative.bottom);
    Bitmap binarised;
    vision::Binarize(capture.CaptureRegion(window, region), strip.key, 0x000000, strip.tolerance, binarised);
    int value = 0;
    int start = 0;
    for (;;) {
        const int column = FindDigitColumn(binarised, region, start, strip.key);
        if (column < 0) break;
        const Region cell{region.left + column, region.top, region.left + column + strip.cellWidth - 1,
                          region.top + strip.cellHeight - 1};
        const int digit = RecognizeDigit(capture.CaptureRegion(window, cell), strip);
        if (digit >= 0) value = value * 10 + digit;
        start = column + strip.step;
    }
    return value;
}

struct LookResult {
    bool locked = false;
    char marks[3] = {'.', '.', '.'};
    int bet = 0;
    int tokens = 0;
    bool popup = false;
};

LookResult ReadLockedLook(ScreenCapture& capture, WindowId window, Point last_found) {
    LookResult result;
    Point origin = last_found;
    result.locked = FindAnchor(capture, window,
                               Region{last_found.x - 25, last_found.y - 25, last_found.x + 25, last_found.y + 25},
                               origin) &&
                    VerifyAnchor(capture, window, origin);
    if (!result.locked) return result;

    const struct {
        int id;
        Region relative;
    } marks[] = {{165, {297, 126, 330, 140}}, {166, {244, 130, 271, 140}}, {167, {241, 153, 269, 163}}};
    for (int i = 0; i < 3; ++i) {
        const Region& r = marks[i].relative;
        Point unused;
        result.marks[i] = capture.FindReferenceInRegion(window, marks[i].id,
                                                        Relative(origin, r.left, r.top, r.right, r.bottom), 0, unused)
                              ? 'X'
                              : '.';
    }
    result.bet = ReadNumber(capture, window, origin, kBetStrip);
    Point popup;
    result.popup = FindAnchor(capture, window, Relative(origin, -82, -66, 216, 86), popup) &&
                   VerifyAnchor(capture, window, popup);
    result.tokens = ReadNumber(capture, window, origin, kTokenStrip);
    return result;
}

void BM_LockedLookReading(benchmark::State& state) {
    platform::SimDesktop desktop(platform::Size{1920, 1080});
    const WindowId window = desktop.addWindow({.title = "game", .rect = {0, 0, 1920, 1080}});
    Bitmap page = ScreenshotLike(1920, 1080, 11);
    DrawGame(page, kOrigin);
    desktop.paint(window, Point{0, 0}, page);
    ScreenCapture capture(desktop);
    capture.SnapshotWindow(window);

    const LookResult check = ReadLockedLook(capture, window, kOrigin);
    if (!check.locked || check.bet != 3 || check.tokens != 1205 || check.marks[0] != 'X' ||
        check.marks[1] != '.' || check.marks[2] != 'X') {
        state.SkipWithError("the drawn game does not read as drawn");
        return;
    }
    const std::uint64_t allocations_before = AllocationCount();
    for (auto _ : state) {
        LookResult result = ReadLockedLook(capture, window, kOrigin);
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs_per_look"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - allocations_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LockedLookReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nebulo::bench

BENCHMARK_MAIN();
