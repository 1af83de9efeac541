// Screen capture of the X11 desktop: exact colours at the right place, black off the screen,
// through shared memory and through plain XGetImage.

#include "X11DesktopFixture.h"

// After the fixture: Xlib's macros must come after GoogleTest's headers.
#include <X11/Xutil.h>

#include <cstdlib>

namespace nebulo::testing {
namespace {

using platform::Image;
using platform::Point;
using platform::Size;
using platform::x11::X11Desktop;
using platform::x11::XScreenCapture;

// A colour for every screen point, different for neighbours in both directions.
std::uint32_t screenPattern(int x, int y) {
    return platform::rgb(static_cast<unsigned>(x), static_cast<unsigned>(y),
                         static_cast<unsigned>(x * 7 + y * 13));
}

class X11DesktopCaptureTest : public X11DesktopFixture<WithoutWindowManager> {
protected:
    void SetUp() override {
        X11DesktopFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        X11Desktop::Options options;
        options.displayName = session_->displayName();
        options.captureMethod = XScreenCapture::Method::Plain;
        plainDesktop_ = X11Desktop::open(options, &error);
        ASSERT_TRUE(plainDesktop_) << error;
        ASSERT_TRUE(desktop_->capturesWithSharedMemory());
        ASSERT_FALSE(plainDesktop_->capturesWithSharedMemory());
        // Two patterned windows: in the top-left and in the bottom-right corner of the screen.
        showPatterned({0, 0, 400, 300});
        showPatterned({1920 - 300, 1080 - 200, 1920, 1080});
    }

    void TearDown() override {
        plainDesktop_.reset();
        X11DesktopFixture::TearDown();
    }

    void showPatterned(platform::Rect rect) {
        showWindow({.title = "Pattern", .rect = rect, .pattern = [rect](int x, int y) {
                        return screenPattern(rect.left + x, rect.top + y);
                    }}, true);
    }

    // Expects the image taken at topLeft to show the pattern where a window covers the
    // screen and black off the screen. Returns the number of wrong pixels.
    static int countWrongPixels(const Image& image, Point topLeft) {
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const int sx = topLeft.x + x;
                const int sy = topLeft.y + y;
                const bool offScreen = sx < 0 || sy < 0 || sx >= 1920 || sy >= 1080;
                const bool patterned = (sx < 400 && sy < 300) || (sx >= 1620 && sy >= 880);
                if (!offScreen && !patterned) continue;  // the root's own background
                const std::uint32_t expected = offScreen ? 0u : screenPattern(sx, sy);
                if (image.at(x, y) != expected) ++wrong;
            }
        }
        return wrong;
    }

    std::vector<X11Desktop*> bothDesktops() { return {desktop_.get(), plainDesktop_.get()}; }

    std::unique_ptr<X11Desktop> plainDesktop_;
};

TEST_F(X11DesktopCaptureTest, ReturnsExactlyThePaintedColours) {
    for (X11Desktop* desktop : bothDesktops()) {
        SCOPED_TRACE(desktop->capturesWithSharedMemory() ? "shared memory" : "plain");
        for (const auto& [topLeft, size] : {std::pair{Point{50, 40}, Size{200, 150}},
                                            std::pair{Point{0, 0}, Size{400, 300}},
                                            std::pair{Point{399, 299}, Size{1, 1}},
                                            std::pair{Point{1700, 900}, Size{220, 180}}}) {
            const Image image = desktop->captureScreen(topLeft, size);
            ASSERT_EQ(image.width, size.width);
            ASSERT_EQ(image.height, size.height);
            EXPECT_EQ(countWrongPixels(image, topLeft), 0) << topLeft.x << "," << topLeft.y;
        }
    }
}

TEST_F(X11DesktopCaptureTest, ReadsBlackOffTheScreen) {
    const std::pair<Point, Size> rectangles[] = {
        {{-20, -10}, {100, 50}},      // over the top-left corner
        {{1870, 1050}, {100, 60}},    // over the bottom-right corner
        {{-300, -300}, {100, 100}},   // wholly off the screen
        {{-10, -10}, {1940, 1100}},   // the whole screen and a margin round it
    };
    for (X11Desktop* desktop : bothDesktops()) {
        SCOPED_TRACE(desktop->capturesWithSharedMemory() ? "shared memory" : "plain");
        for (const auto& [topLeft, size] : rectangles) {
            const Image image = desktop->captureScreen(topLeft, size);
            ASSERT_EQ(image.width, size.width);
            ASSERT_EQ(image.height, size.height);
            EXPECT_EQ(countWrongPixels(image, topLeft), 0) << topLeft.x << "," << topLeft.y;
        }
        EXPECT_TRUE(desktop->captureScreen({10, 10}, {0, 5}).isEmpty());
        EXPECT_TRUE(desktop->captureScreen({10, 10}, {-4, 5}).isEmpty());
    }
}

TEST_F(X11DesktopCaptureTest, ViewsShowTheSamePixelsAsCopies) {
    // Views on the screen point into the shared segment; those reaching off it, and all of the
    // plain desktop's, are copies. A copying capture taken after the view leaves it alone.
    const std::pair<Point, Size> rectangles[] = {
        {{50, 40}, {200, 150}}, {{0, 0}, {1920, 1080}}, {{1700, 900}, {220, 180}}, {{-20, -10}, {100, 50}}};
    for (X11Desktop* desktop : bothDesktops()) {
        SCOPED_TRACE(desktop->capturesWithSharedMemory() ? "shared memory" : "plain");
        for (const auto& [topLeft, size] : rectangles) {
            Image storage;
            const platform::ImageView view = desktop->captureScreenView(topLeft, size, storage);
            const Image copy = desktop->captureScreen(topLeft, size);
            ASSERT_EQ(view.width, size.width);
            ASSERT_EQ(view.height, size.height);
            int wrong = 0;
            for (int y = 0; y < view.height; ++y) {
                for (int x = 0; x < view.width; ++x) wrong += (view.row(y)[x] & 0xFFFFFFu) != copy.at(x, y) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << topLeft.x << "," << topLeft.y;
            EXPECT_EQ(countWrongPixels(copy, topLeft), 0) << topLeft.x << "," << topLeft.y;
        }
    }
}

TEST_F(X11DesktopCaptureTest, SeesAWindowThatWasPaintedAnew) {
    // Consecutive captures of different sizes reuse (and grow) the shared segment; each one
    // shows the screen as it is now.
    auto& window = showWindow({.title = "Red", .rect = {800, 400, 1000, 600}, .fill = 0xFF0000}, true);
    for (const Size size : {Size{10, 10}, Size{1920, 1080}, Size{30, 20}}) {
        const Image image = desktop_->captureScreen({800, 400}, size);
        ASSERT_EQ(image.width, size.width);
        EXPECT_EQ(image.at(0, 0), 0xFF0000u);
        EXPECT_EQ(image.at(9, 9), 0xFF0000u);
    }
    window.destroy();
    showWindow({.title = "Blue", .rect = {800, 400, 1000, 600}, .fill = 0x0000FF}, true);
    EXPECT_EQ(desktop_->captureScreen({805, 405}, {1, 1}).at(0, 0), 0x0000FFu);
}

TEST_F(X11DesktopCaptureTest, ConvertsOtherTrueColorLayouts) {
    // A 16-bit 5-6-5 image, as a 16-bit screen delivers it: channels scaled to 8 bits.
    Visual visual{};
    visual.c_class = TrueColor;
    visual.red_mask = 0xF800;
    visual.green_mask = 0x07E0;
    visual.blue_mask = 0x001F;
    visual.bits_per_rgb = 6;
    auto* data = static_cast<char*>(std::calloc(4 * 2 * 4, 1));
    XImage* image = XCreateImage(client_->display(), &visual, 16, ZPixmap, 0, data, 4, 2, 16, 0);
    ASSERT_NE(image, nullptr);
    const std::pair<unsigned long, std::uint32_t> pixels[] = {
        {0xF800, 0xFF0000}, {0x07E0, 0x00FF00}, {0x001F, 0x0000FF}, {0xFFFF, 0xFFFFFF},
        {0x0000, 0x000000}, {0x8410, 0x848284}, {0x0010, 0x000084}, {0x0400, 0x008200},
    };
    for (int i = 0; i < 8; ++i) XPutPixel(image, i % 4, i / 4, pixels[i].first);

    const Image converted = platform::x11::imageFromXImage(*image);
    ASSERT_EQ(converted.width, 4);
    ASSERT_EQ(converted.height, 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(converted.at(i % 4, i / 4), pixels[i].second) << "pixel " << std::hex << pixels[i].first;
    }
    // Into a larger picture at an offset, clipped at its edge.
    Image target(5, 3, 0x123456);
    platform::x11::convertXImage(*image, target, 2, 1);
    EXPECT_EQ(target.at(1, 1), 0x123456u);
    EXPECT_EQ(target.at(2, 1), 0xFF0000u);
    EXPECT_EQ(target.at(4, 2), 0x000084u);  // image pixel (2, 1); its column 3 is clipped
    XDestroyImage(image);  // frees the data too
}

}  // namespace
}  // namespace nebulo::testing
