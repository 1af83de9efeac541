#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"
#include "vision/ScreenCapture.h"

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

using platform::SimDesktop;

// A 1200 x 800 simulated screen with an 800 x 600 window at (100, 50) whose content encodes
// each pixel's own window position.
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest()
        : desktop_(platform::Size{1200, 800}),
          game_(desktop_.addWindow({.title = "game", .rect = {100, 50, 900, 650}})),
          capture_(desktop_) {
        desktop_.paint(game_, Point{0, 0}, PositionCoded(800, 600));
    }

    static Bitmap PositionCoded(int width, int height) {
        Bitmap picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) picture.at(x, y) = static_cast<std::uint32_t>(y * 1024 + x);
        }
        return picture;
    }

    SimDesktop desktop_;
    WindowId game_;
    ScreenCapture capture_;
};

TEST_F(ScreenCaptureTest, TheSnapshotCoversTheWindowRectangleWithBothEdgesIncluded) {
    capture_.SnapshotWindow(game_);
    const Bitmap& snapshot = capture_.Snapshot();
    ASSERT_EQ(snapshot.width, 801);
    ASSERT_EQ(snapshot.height, 601);
    EXPECT_EQ(snapshot.at(0, 0), 0u);                       // the window's corner
    EXPECT_EQ(snapshot.at(799, 599), 599u * 1024 + 799);
    EXPECT_EQ(snapshot.at(800, 600), SimDesktop::kDesktopColour);  // just past the window

    capture_.ReleaseSnapshot();
    EXPECT_TRUE(capture_.Snapshot().isEmpty());
}

TEST_F(ScreenCaptureTest, RegionsOfALookComeFromTheSnapshotNotTheScreen) {
    capture_.SnapshotWindow(game_);
    desktop_.fill(game_, platform::Rect{0, 0, 50, 50}, 0x00FF00);

    const Bitmap region = capture_.CaptureRegion(game_, Region{10, 20, 12, 21});
    ASSERT_EQ(region.width, 3);
    ASSERT_EQ(region.height, 2);
    EXPECT_EQ(region.pixels, (std::vector<std::uint32_t>{20 * 1024 + 10, 20 * 1024 + 11, 20 * 1024 + 12,
                                                         21 * 1024 + 10, 21 * 1024 + 11, 21 * 1024 + 12}));
    EXPECT_EQ(capture_.CountColorInRegion(game_, 0x00FF00, Region{0, 0, 49, 49}, 0), 0);

    // The desktop window reads the screen itself, in screen coordinates.
    const Bitmap live = capture_.CaptureRegion(desktop_.desktopWindow(), Region{110, 60, 110, 60});
    EXPECT_EQ(live.pixels, std::vector<std::uint32_t>{0x00FF00});
    EXPECT_EQ(capture_.CountColorInRegion(desktop_.desktopWindow(), 0x00FF00, Region{90, 40, 200, 200}, 0),
              50 * 50);
}

TEST_F(ScreenCaptureTest, AFoundReferenceIsReportedInWindowCoordinates) {
    const Bitmap marker = LoadReferenceBitmap(996);
    ASSERT_EQ(marker.width, 7);
    ASSERT_EQ(marker.height, 25);
    // Needle top-left at (10, 20) of the region whose corner is (100, 200) in the window.
    desktop_.paint(game_, Point{110, 220}, marker);
    capture_.SnapshotWindow(game_);
    Point point{-1, -1};
    ASSERT_TRUE(capture_.FindReferenceInRegion(game_, 996, Region{100, 200, 400, 400}, 35, point));
    EXPECT_EQ(point, (Point{113, 232}));

    Point untouched{-5, -5};
    EXPECT_FALSE(capture_.FindReferenceInRegion(game_, 996, Region{120, 200, 400, 400}, 35, untouched));
    EXPECT_FALSE(capture_.FindReferenceInRegion(game_, 12345, Region{0, 0, 800, 600}, 35, untouched));
    EXPECT_EQ(untouched, (Point{-5, -5}));
}

TEST_F(ScreenCaptureTest, RegionsReachingOutsideTheSnapshotReadBlack) {
    desktop_.fill(game_, platform::Rect{0, 0, 800, 600}, 0x808080);
    desktop_.paint(game_, Point{0, 0}, LoadReferenceBitmap(157));  // in the window's corner
    capture_.SnapshotWindow(game_);

    // 11 x 11 region, 5 columns and 5 rows of it left of and above the window.
    EXPECT_EQ(capture_.CountColorInRegion(game_, 0x000000, Region{-5, -5, 5, 5}, 0), 11 * 11 - 6 * 6);
    Point point;
    ASSERT_TRUE(capture_.FindReferenceInRegion(game_, 157, Region{-5, -5, 30, 30}, 0, point));
    EXPECT_EQ(point, (Point{5, 4}));
    const Bitmap beyond = capture_.CaptureRegion(game_, Region{798, 599, 802, 600});
    const std::uint32_t desk = SimDesktop::kDesktopColour;
    EXPECT_EQ(beyond.pixels, (std::vector<std::uint32_t>{0x808080, 0x808080, desk, 0, 0,  //
                                                         desk, desk, desk, 0, 0}));
}

// A window reaching past the screen's edges: only its on-screen part is captured, and the
// rest reads black in window coordinates as if it had been captured.
TEST_F(ScreenCaptureTest, OnlyTheOnScreenPartOfAWindowIsCaptured) {
    platform::SimDesktop::SimWindow& window = desktop_.window(game_);
    window.info.rect = {-300, -200, 1100, 1000};  // 1400 x 1200 on a 1200 x 800 screen
    window.contentAt = {300, 200};                 // the content starts at the screen's corner
    desktop_.paint(game_, Point{300, 200}, PositionCoded(800, 600));
    desktop_.paint(game_, Point{310, 220}, LoadReferenceBitmap(157));
    capture_.SnapshotWindow(game_);
    EXPECT_EQ(capture_.SnapshotOrigin(), (Point{300, 200}));
    EXPECT_EQ(capture_.Snapshot().width, 1101);  // to the right edge, included
    EXPECT_EQ(capture_.Snapshot().height, 800);

    Point point;
    ASSERT_TRUE(capture_.FindReferenceInRegion(game_, 157, Region{0, 0, 700, 600}, 0, point));
    EXPECT_EQ(point, (Point{315, 224}));  // window coordinates
    // Above the screen: 10 x 10 of black; across its top edge: 100 black and 20 window pixels.
    EXPECT_EQ(capture_.CountColorInRegion(game_, 0x000000, Region{400, 100, 409, 109}, 0), 100);
    EXPECT_EQ(capture_.CountColorInRegion(game_, 0x000000, Region{600, 190, 609, 201}, 0), 100);
    const Bitmap edge = capture_.CaptureRegion(game_, Region{299, 200, 300, 200});
    EXPECT_EQ(edge.pixels, (std::vector<std::uint32_t>{0, 0}));
    const Bitmap corner = capture_.CaptureRegion(game_, Region{300, 199, 301, 200});
    EXPECT_EQ(corner.pixels, (std::vector<std::uint32_t>{0, 0, 0, 1}));
    // No region larger than the screen is cut: it could not lie on it.
    EXPECT_TRUE(capture_.CaptureRegion(game_, Region{0, 0, 1300, 10}).isEmpty());
}

TEST_F(ScreenCaptureTest, AVanishedWindowLeavesAnEmptySnapshotThatMatchesNothing) {
    capture_.SnapshotWindow(game_);
    desktop_.closeWindow(game_);
    capture_.SnapshotWindow(game_);
    EXPECT_TRUE(capture_.Snapshot().isEmpty());
    Point point{3, 4};
    EXPECT_FALSE(capture_.FindReferenceInRegion(game_, 996, Region{0, 0, 100, 100}, 35, point));
    EXPECT_EQ(capture_.CountColorInRegion(game_, 0x000000, Region{0, 0, 10, 10}, 5), 0);
    EXPECT_TRUE(capture_.CaptureRegion(game_, Region{0, 0, 10, 10}).isEmpty());
    EXPECT_EQ(point, (Point{3, 4}));
}

}  // namespace
}  // namespace nebulo::testing
