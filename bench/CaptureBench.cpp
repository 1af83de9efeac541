// Capturing the whole 1920 x 1080 screen through shared memory (as a view of the segment and as
// a copied image) and through plain XGetImage, beside a plain memcpy of the same number of bytes. Runs on a private Xvfb that it starts
// itself; without Xvfb it says so and measures nothing.

#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProcessCpu.h"
#include "platform/x11/X11Desktop.h"
#include "tests/helpers/XServerSession.h"

namespace {

using nebulo::bench::ProcessCpu_ms;
using nebulo::bench::ThreadCpu_ms;
using nebulo::platform::Image;
using nebulo::platform::Point;
using nebulo::platform::Size;
using nebulo::platform::x11::X11Desktop;
using nebulo::platform::x11::XScreenCapture;

constexpr Size kScreen{1920, 1080};
constexpr std::size_t kScreen_bytes =
    static_cast<std::size_t>(kScreen.width) * static_cast<std::size_t>(kScreen.height) * 4;

std::unique_ptr<X11Desktop> g_sharedMemoryDesktop;
std::unique_ptr<X11Desktop> g_plainDesktop;
pid_t g_serverPid = -1;

void captureWith(benchmark::State& state, X11Desktop& desktop) {
    for (auto _ : state) {
        Image image = desktop.captureScreen(Point{0, 0}, kScreen);
        benchmark::DoNotOptimize(image.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScreen_bytes));
}

void BM_CaptureSharedMemory(benchmark::State& state) { captureWith(state, *g_sharedMemoryDesktop); }

// The view of the shared segment: the server's copy and nothing more on this side.
void BM_CaptureSharedMemoryView(benchmark::State& state) {
    Image storage;
    for (auto _ : state) {
        const nebulo::platform::ImageView view =
            g_sharedMemoryDesktop->captureScreenView(Point{0, 0}, kScreen, storage);
        benchmark::DoNotOptimize(view.first);
        benchmark::ClobberMemory();
    }
    if (!storage.isEmpty()) state.SkipWithError("the view was a copy");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScreen_bytes));
}
void BM_CapturePlainGetImage(benchmark::State& state) { captureWith(state, *g_plainDesktop); }

// The client's share of a shared-memory capture: converting a screenful that is already in
// memory (the rest is the server copying its frame buffer into the segment).
void BM_ConvertScreenImage(benchmark::State& state) {
    Display* display = g_sharedMemoryDesktop->display();
    const int screen = DefaultScreen(display);
    std::vector<char> data(kScreen_bytes, 0x11);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 data.data(), static_cast<unsigned>(kScreen.width),
                                 static_cast<unsigned>(kScreen.height), 32, 0);
    for (auto _ : state) {
        Image converted = nebulo::platform::x11::imageFromXImage(*image);
        benchmark::DoNotOptimize(converted.pixels.data());
        benchmark::ClobberMemory();
    }
    image->data = nullptr;  // the vector owns the pixels
    XDestroyImage(image);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScreen_bytes));
}

// The view and the floor side by side in every iteration, so that load on the machine falls on
// both alike. Wall time of each, and CPU time: the memcpy's, and the view's on both sides
// (this client, and the X server copying into the segment).
void BM_ViewBesideMemcpy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::uint32_t> source(kScreen_bytes / 4, 0x00123456u);
    std::vector<std::uint32_t> target(kScreen_bytes / 4, 0);
    Image storage;
    Clock::duration copying{};
    Clock::duration viewing{};
    double copyCpu_ms = 0;
    double viewClientCpu_ms = 0;
    const double serverCpuBefore_ms = ProcessCpu_ms(g_serverPid);
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart_ms = ThreadCpu_ms();
        std::memcpy(target.data(), source.data(), kScreen_bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        const auto copied = Clock::now();
        const double cpuCopied_ms = ThreadCpu_ms();
        const nebulo::platform::ImageView view =
            g_sharedMemoryDesktop->captureScreenView(Point{0, 0}, kScreen, storage);
        benchmark::DoNotOptimize(view.first);
        benchmark::ClobberMemory();
        copying += copied - start;
        viewing += Clock::now() - copied;
        copyCpu_ms += cpuCopied_ms - cpuStart_ms;
        viewClientCpu_ms += ThreadCpu_ms() - cpuCopied_ms;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double serverCpu_ms = (ProcessCpu_ms(g_serverPid) - serverCpuBefore_ms) / iterations;
    const double memcpy_ms = std::chrono::duration<double, std::milli>(copying).count() / iterations;
    const double view_ms = std::chrono::duration<double, std::milli>(viewing).count() / iterations;
    state.counters["memcpy_wall_ms"] = memcpy_ms;
    state.counters["view_wall_ms"] = view_ms;
    state.counters["wall_ratio"] = view_ms / memcpy_ms;
    state.counters["memcpy_cpu_ms"] = copyCpu_ms / iterations;
    state.counters["view_cpu_ms"] = viewClientCpu_ms / iterations + serverCpu_ms;
    state.counters["cpu_ratio"] = (viewClientCpu_ms / iterations + serverCpu_ms) / (copyCpu_ms / iterations);
}

// The floor: one copy of a screenful of pixels into memory that is already there.
void BM_MemcpyScreenBytesReused(benchmark::State& state) {
    const std::vector<std::uint32_t> source(kScreen_bytes / 4, 0x00123456u);
    std::vector<std::uint32_t> target(kScreen_bytes / 4, 0);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kScreen_bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScreen_bytes));
}

// One copy of a screenful of pixels into a freshly made image (allocation and first touch).
void BM_MemcpyScreenBytes(benchmark::State& state) {
    const std::vector<std::uint32_t> source(kScreen_bytes / 4, 0x00123456u);
    for (auto _ : state) {
        Image image;
        image.width = kScreen.width;
        image.height = kScreen.height;
        image.pixels.resize(source.size());
        std::memcpy(image.pixels.data(), source.data(), kScreen_bytes);
        benchmark::DoNotOptimize(image.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScreen_bytes));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string error;
    nebulo::testing::XServerSession::Options options;
    options.width_px = kScreen.width;
    options.height_px = kScreen.height;
    auto session = nebulo::testing::XServerSession::start(options, &error);
    if (!session) {
        std::printf("capture benchmark skipped: no X server could be started (%s)\n", error.c_str());
        return 0;
    }
    g_serverPid = session->serverPid();
    X11Desktop::Options desktopOptions;
    desktopOptions.displayName = session->displayName();
    g_sharedMemoryDesktop = X11Desktop::open(desktopOptions, &error);
    desktopOptions.captureMethod = XScreenCapture::Method::Plain;
    g_plainDesktop = X11Desktop::open(desktopOptions, &error);
    if (!g_sharedMemoryDesktop || !g_plainDesktop) {
        std::printf("capture benchmark skipped: %s\n", error.c_str());
        return 0;
    }
    if (!g_sharedMemoryDesktop->capturesWithSharedMemory()) {
        std::printf("note: the server offers no shared memory; both captures use XGetImage\n");
    }
    benchmark::RegisterBenchmark("BM_ViewBesideMemcpy", BM_ViewBesideMemcpy)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MemcpyScreenBytesReused", BM_MemcpyScreenBytesReused)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MemcpyScreenBytes", BM_MemcpyScreenBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ConvertScreenImage", BM_ConvertScreenImage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CaptureSharedMemoryView", BM_CaptureSharedMemoryView)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CaptureSharedMemory", BM_CaptureSharedMemory)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CapturePlainGetImage", BM_CapturePlainGetImage)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_plainDesktop.reset();
    g_sharedMemoryDesktop.reset();
    return 0;
}
