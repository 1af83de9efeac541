// Capturing the whole 1920 x 1080 screen through shared memory and through plain XGetImage,
// beside a plain memcpy of the same number of bytes. Runs on a private Xvfb that it starts
// itself; without Xvfb it says so and measures nothing.

#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/XServerSession.h"
#include "platform/x11/X11Desktop.h"

namespace {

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

// The yardstick: one copy of a screenful of pixels into a freshly made image.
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
    benchmark::RegisterBenchmark("BM_MemcpyScreenBytes", BM_MemcpyScreenBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ConvertScreenImage", BM_ConvertScreenImage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CaptureSharedMemory", BM_CaptureSharedMemory)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CapturePlainGetImage", BM_CapturePlainGetImage)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_plainDesktop.reset();
    g_sharedMemoryDesktop.reset();
    return 0;
}
