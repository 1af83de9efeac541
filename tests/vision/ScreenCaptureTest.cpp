#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "vision/Matching.h"

namespace nebulo::vision {
namespace {

using testing::FakeDesktop;

constexpr WindowId kGame = 42;

// A 1200 x 800 screen whose pixels encode their own position, and a window at (100, 50).
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest() : desktop_(PositionCoded(1200, 800)), capture_(desktop_) {
        desktop_.addWindow(kGame, platform::Rect{100, 50, 900, 650});
    }

    static Bitmap PositionCoded(int width, int height) {
        Bitmap screen(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) screen.at(x, y) = static_cast<std::uint32_t>(y * 4096 + x) | 0x800000u;
        }
        return screen;
    }

    // Draws a bitmap onto the screen with its top-left at a screen point.
    void Draw(const Bitmap& bitmap, int left, int top) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) desktop_.screen().at(left + x, top + y) = bitmap.at(x, y);
        }
    }

    FakeDesktop desktop_;
    ScreenCapture capture_;
};

TEST_F(ScreenCaptureTest, TheSnapshotCoversTheWindowRectangleWithBothEdgesIncluded) {
    capture_.SnapshotWindow(kGame);
    const Bitmap& snapshot = capture_.Snapshot();
    ASSERT_EQ(snapshot.width, 801);
    ASSERT_EQ(snapshot.height, 601);
    EXPECT_EQ(snapshot.at(0, 0), desktop_.screen().at(100, 50));
    EXPECT_EQ(snapshot.at(800, 600), desktop_.screen().at(900, 650));

    capture_.ReleaseSnapshot();
    EXPECT_TRUE(capture_.Snapshot().isEmpty());
}

TEST_F(ScreenCaptureTest, RegionsOfALookComeFromTheSnapshotNotTheScreen) {
    capture_.SnapshotWindow(kGame);
    const std::uint32_t before = desktop_.screen().at(110, 60);
    desktop_.screen().at(110, 60) = 0x00FF00;
    const int captures = desktop_.captureCount();

    const Bitmap region = capture_.CaptureRegion(kGame, Region{10, 10, 12, 11});
    ASSERT_EQ(region.width, 3);
    ASSERT_EQ(region.height, 2);
    EXPECT_EQ(region.at(0, 0), before);
    EXPECT_EQ(capture_.CountColorInRegion(kGame, 0x00FF00, Region{0, 0, 50, 50}, 0), 0);
    EXPECT_EQ(desktop_.captureCount(), captures);

    // The desktop window reads the screen itself, in screen coordinates.
    const Bitmap live = capture_.CaptureRegion(FakeDesktop::kRoot, Region{110, 60, 110, 60});
    EXPECT_EQ(live.pixels, std::vector<std::uint32_t>{0x00FF00});
}

TEST_F(ScreenCaptureTest, AFoundReferenceIsReportedInWindowCoordinates) {
    const Bitmap& marker = LoadReferenceBitmap(996);
    ASSERT_EQ(marker.width, 7);
    ASSERT_EQ(marker.height, 25);
    // Needle top-left at (10, 20) of the region whose corner is (100, 200) in the window.
    Draw(marker, 100 + 110, 50 + 220);
    capture_.SnapshotWindow(kGame);
    Point point{-1, -1};
    ASSERT_TRUE(capture_.FindReferenceInRegion(kGame, 996, Region{100, 200, 400, 400}, 35, point));
    EXPECT_EQ(point, (Point{113, 232}));

    Point untouched{-5, -5};
    EXPECT_FALSE(capture_.FindReferenceInRegion(kGame, 996, Region{120, 200, 400, 400}, 35, untouched));
    EXPECT_FALSE(capture_.FindReferenceInRegion(kGame, 12345, Region{0, 0, 800, 600}, 35, untouched));
    EXPECT_EQ(untouched, (Point{-5, -5}));
}

TEST_F(ScreenCaptureTest, RegionsReachingOutsideTheSnapshotReadBlack) {
    desktop_.screen() = Bitmap(1200, 800, 0x808080);
    Draw(LoadReferenceBitmap(157), 100, 50);  // in the window's top-left corner
    capture_.SnapshotWindow(kGame);

    // 11 x 11 region, 5 columns and 5 rows of it left of and above the window.
    const Region corner{-5, -5, 5, 5};
    EXPECT_EQ(capture_.CountColorInRegion(kGame, 0x000000, corner, 0), 11 * 11 - 6 * 6);
    Point point;
    ASSERT_TRUE(capture_.FindReferenceInRegion(kGame, 157, Region{-5, -5, 30, 30}, 0, point));
    EXPECT_EQ(point, (Point{5, 4}));
    const Bitmap beyond = capture_.CaptureRegion(kGame, Region{799, 599, 802, 600});
    EXPECT_EQ(beyond.pixels, (std::vector<std::uint32_t>{0x808080, 0x808080, 0, 0,  //
                                                         0x808080, 0x808080, 0, 0}));
}

TEST_F(ScreenCaptureTest, AVanishedWindowLeavesAnEmptySnapshotThatMatchesNothing) {
    capture_.SnapshotWindow(kGame);
    desktop_.removeWindow(kGame);
    capture_.SnapshotWindow(kGame);
    EXPECT_TRUE(capture_.Snapshot().isEmpty());
    Point point{3, 4};
    EXPECT_FALSE(capture_.FindReferenceInRegion(kGame, 996, Region{0, 0, 100, 100}, 35, point));
    EXPECT_EQ(capture_.CountColorInRegion(kGame, 0x000000, Region{0, 0, 10, 10}, 5), 0);
    EXPECT_TRUE(capture_.CaptureRegion(kGame, Region{0, 0, 10, 10}).isEmpty());
    EXPECT_EQ(point, (Point{3, 4}));
}

}  // namespace
}  // namespace nebulo::vision
