// GameScreen on a real X server (Xvfb with openbox): a plain X window that paints a game frame
// is located, read and clicked at the right points; a browser-named window gets Ctrl+0 once.

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/helpers/GameFrameFixture.h"
#include "tests/helpers/TestWindows.h"
#include "tests/helpers/XServerSession.h"
#include "vision/GameParts.h"
#include "platform/x11/X11Desktop.h"

namespace nebulo::testing {
namespace {

using nebulo::testing::TestClient;
using nebulo::testing::TestWindow;
using nebulo::testing::TestWindowOptions;
using nebulo::testing::XServerSession;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr Point kGameOrigin{300, 300};  // client-area coordinates of the painted game

class GameScreenX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        XServerSession::Options options;
        options.withWindowManager = true;
        session_ = XServerSession::start(options, &error);
        ASSERT_TRUE(session_) << error;
        platform::x11::X11Desktop::Options desktopOptions;
        desktopOptions.displayName = session_->displayName();
        desktop_ = platform::x11::X11Desktop::open(desktopOptions, &error);
        ASSERT_TRUE(desktop_) << error;
        client_ = TestClient::connect(session_->displayName(), &error);
        ASSERT_TRUE(client_) << error;
        parts_ = std::make_unique<GameParts>(*desktop_, ProgramSettings{}, 11);
        screen_ = &parts_->Game();
    }

    void TearDown() override {
        parts_.reset();
        game_.reset();
        client_.reset();
        desktop_.reset();
        session_.reset();
    }

    // A window showing the game frame, mapped, painted and in front.
    void ShowGame(const GameFrame& frame, std::string className, std::string instanceName) {
        picture_ = ComposeGameWindow(kWidth, kHeight, kGameOrigin, frame);
        TestWindowOptions options;
        options.title = "Zembra - Pogo";
        options.className = std::move(className);
        options.instanceName = std::move(instanceName);
        options.rect = {100, 100, 100 + kWidth, 100 + kHeight};
        options.pattern = [this](int x, int y) {
            return (x < picture_.width && y < picture_.height) ? picture_.at(x, y) : kGameBackground;
        };
        game_ = std::make_unique<TestWindow>(*client_, options);
        ASSERT_TRUE(client_->waitUntil([&] {
            const auto info = desktop_->windowInfo(game_->id());
            return game_->isExposed() && info && info->visible;
        })) << "the game window never came on the screen";
        desktop_->setForegroundWindow(game_->id());
        ASSERT_TRUE(client_->waitUntil([&] { return desktop_->foregroundWindow() == game_->id(); }))
            << "the game window never came in front";
    }

    // Locates through the phase cycle (at most one full cycle).
    bool LocateWithinACycle() {
        for (int call = 0; call < 6; ++call) {
            if (screen_->Locate()) return true;
        }
        return false;
    }

    std::unique_ptr<XServerSession> session_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
    std::unique_ptr<TestClient> client_;
    std::unique_ptr<TestWindow> game_;
    Image picture_;
    std::unique_ptr<GameParts> parts_;
    vision::GameScreen* screen_ = nullptr;
};

TEST_F(GameScreenX11Test, AGameWindowIsLocatedReadAndClicked) {
    ASSERT_NO_FATAL_FAILURE(ShowGame(GameFrame{}, "NebuloTest", "nebulo-test"));

    ASSERT_TRUE(LocateWithinACycle());
    EXPECT_EQ(screen_->GameWindow(), game_->id());
    EXPECT_EQ(screen_->ReadState(), "XXX3.");
    EXPECT_EQ(screen_->ReadTokens(), 1205);
    EXPECT_TRUE(screen_->IsGameForeground());
    // The origin seen on screen is confirmed by the window under it.
    EXPECT_TRUE(screen_->Locate());
    EXPECT_EQ(screen_->RememberedGameWindow(), game_->id());

    // The window records its button events in client coordinates; the game sits at the same
    // client point whatever frame the window manager put around it.
    parts_->Flags().autoPlay = true;
    parts_->Settings().PlaySpeed = 1;
    game_->clearEvents();
    EXPECT_TRUE(screen_->PlayMoves({MoveBetOne, MoveSpin}));
    ASSERT_TRUE(client_->waitUntil([&] { return game_->buttonEvents().size() >= 4; }))
        << "the clicks never arrived";
    const auto& events = game_->buttonEvents();
    ASSERT_EQ(events.size(), 4u);
    const Point expected[] = {{kGameOrigin.x + 246, kGameOrigin.y + 135}, {kGameOrigin.x + 313, kGameOrigin.y + 134}};
    for (int click = 0; click < 2; ++click) {
        for (int half = 0; half < 2; ++half) {
            const auto& e = events[static_cast<std::size_t>(click * 2 + half)];
            EXPECT_EQ(e.button, 1u);
            EXPECT_EQ(e.press, half == 0);
            EXPECT_EQ((Point{e.x, e.y}), expected[click]) << "click " << click;
        }
    }
}

TEST_F(GameScreenX11Test, ABrowserInFrontGetsCtrlZeroOnce) {
    ASSERT_NO_FATAL_FAILURE(ShowGame(GameFrame{}, "Chromium", "chromium (/tmp/nebulo-x11-test)"));
    ASSERT_TRUE(screen_->Locate() || screen_->HasGameWindow());
    ASSERT_TRUE(screen_->IsZoomResetPending());

    const auto sawKey = [&](unsigned long keysym, bool press) {
        const auto& keys = game_->keyEvents();
        return std::any_of(keys.begin(), keys.end(),
                           [&](const auto& k) { return k.keysym == keysym && k.press == press; });
    };
    // The keys are due once the window has been in front for 3 s of the desktop's clock.
    ASSERT_TRUE(client_->waitUntil([&] {
        screen_->Locate();
        return !screen_->IsZoomResetPending() && sawKey(XK_0, false) && sawKey(XK_Control_L, false);
    })) << "Ctrl+0 never arrived";
    EXPECT_TRUE(sawKey(XK_Control_L, true));
    EXPECT_TRUE(sawKey(XK_0, true));

    const std::size_t keyCount = game_->keyEvents().size();
    for (int call = 0; call < 5; ++call) screen_->Locate();
    client_->pump();
    EXPECT_EQ(game_->keyEvents().size(), keyCount);
}

}  // namespace
}  // namespace nebulo::testing
