// The program itself on a private Xvfb with openbox, its ticker pointed at a test server on
// 127.0.0.1 through its settings file: the strip shows over the status bar and goes after its
// rounds; with Ctrl held at start-up nothing is requested; closing the program while the
// download hangs ends it cleanly.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/x11/X11Desktop.h"
#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/WaitFor.h"
#include "tests/helpers/XServerSession.h"
#include "tests/ticker/servers/TickerServers.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using platform::Rect;

constexpr std::uint32_t kStripRed = 0xFF0000;

class ProgramTickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveProxyVariables();
        std::string error;
        session_ = XServerSession::start({.withWindowManager = true}, &error);
        ASSERT_TRUE(session_) << error;
        desktop_ = platform::x11::X11Desktop::open({.displayName = session_->displayName()}, &error);
        ASSERT_TRUE(desktop_) << error;
        certificates_ = TestCertificates::make(work_.Path(), &error);
        ASSERT_TRUE(certificates_) << error;
    }

    void StartServer(const std::string& fileText) {
        std::ofstream(work_.File("ticker.txt"), std::ios::binary) << fileText;
        std::string error;
        server_ = TickerHttpsServer::start(*certificates_, work_.File("ticker.txt"), work_.Path(), &error);
        ASSERT_TRUE(server_) << error;
    }

    // The program as a portable copy: its settings file beside it names the server.
    void StartProgram(const std::string& address) {
        std::string error;
        program_ = NebuloProgram::start(
            *desktop_, session_->displayName(),
            {.settings = "[TICKER]\r\nAddress:=" + address + "\r\nCAFile:=" + certificates_->authority + "\r\n"},
            &error);
        ASSERT_TRUE(program_) << error;
    }

    // The program's main window once it is shown.
    std::optional<platform::WindowInfo> MainWindow() {
        const auto id = program_->windowTitled("Nebulo ");
        return id ? desktop_->windowInfo(*id) : std::nullopt;
    }

    // The news download's private folder, empty once the program is done with it.
    bool DownloadFolderIsEmpty() const {
        return std::filesystem::is_empty(program_->folder() + "/runtime/nebulo");
    }

    // The bounding box of the strip's red in the main window (screen coordinates), empty when none.
    Rect RedArea(const Rect& window) {
        const platform::Image image = desktop_->captureScreen({window.left, window.top}, {window.width(), window.height()});
        int left = image.width, top = image.height, right = -1, bottom = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.at(x, y) != kStripRed) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return {};
        return {window.left + left, window.top + top, window.left + right + 1, window.top + bottom + 1};
    }

    // Closes the main window as its close box does and waits for the program's end.
    bool CloseProgram(platform::WindowId window) {
        Display* display = XOpenDisplay(session_->displayName().c_str());
        if (display == nullptr) return false;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window);
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
        XCloseDisplay(display);
        return waitFor([&] { return program_->hasExited(); }, 30s, 20ms);
    }

    bool SaveScreenshot(const std::string& path) {
        std::string error;
        return RunToEnd({"import", "-display", session_->displayName(), "-window", "root", path},
                        work_.File("import.log"), &error);
    }

    TempFolder work_;
    std::unique_ptr<XServerSession> session_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
    std::unique_ptr<TestCertificates> certificates_;
    std::unique_ptr<TickerHttpsServer> server_;
    std::unique_ptr<NebuloProgram> program_;
};

TEST_F(ProgramTickerTest, StripShowsOverTheStatusBarAndGoesAfterItsRounds) {
    StartServer("1/1/2000 0:00\r\n12/31/2099 23:59\r\n3\r\nZEMBRA\r\nDouble tokens tonight in every room\r\n");
    StartProgram(server_->url("/tickertext/ticker.txt"));
    std::optional<platform::WindowInfo> window;
    ASSERT_TRUE(waitFor([&] { return (window = MainWindow()).has_value(); }, 60s));

    Rect strip;
    // Read anew each time: once framed, the window moves to its place beside the game, and a
    // capture taken while it moves cuts the strip off. The strip is measured once two captures
    // in a row, each with the window standing still around it, find it alike.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto before = MainWindow();
            if (!before) return false;
            const Rect area = RedArea(before->rect);
            window = MainWindow();
            if (!window || !(window->rect == before->rect) || area.width() == 0) return false;
            const bool alike = area == strip;
            strip = area;
            return alike;
        },
        60s, 20ms))
        << "no strip; requests: " << server_->requests().size();
    const std::string screenshot = std::string(NEBULO_BINARY_DIR) + "/ticker-strip.png";
    if (SaveScreenshot(screenshot)) std::printf("screenshot: %s\n", screenshot.c_str());
    EXPECT_EQ(strip.width(), 71);
    EXPECT_EQ(strip.height(), 18);
    // Bottom right of the window, over the status bar.
    EXPECT_GT(strip.left, window->rect.left + window->rect.width() / 2);
    EXPECT_GT(strip.top, window->rect.top + window->rect.height() * 3 / 4);

    EXPECT_TRUE(waitFor([&] { return RedArea(window->rect).width() == 0; }, 60s, 20ms)) << "the strip stayed";
    EXPECT_EQ(server_->requests().size(), 1u);
    ASSERT_TRUE(CloseProgram(window->id));
    EXPECT_EQ(program_->exitCode(), 0);
    EXPECT_TRUE(DownloadFolderIsEmpty());
}

TEST_F(ProgramTickerTest, CtrlHeldAtStartUpRequestsNothing) {
    StartServer("1/1/2000 0:00\r\n12/31/2099 23:59\r\n3\r\nZEMBRA\r\nNews\r\n");
    desktop_->sendKey(platform::Key::Control, true);
    StartProgram(server_->url("/tickertext/ticker.txt"));
    std::optional<platform::WindowInfo> window;
    const bool shown = waitFor([&] { return (window = MainWindow()).has_value(); }, 60s);
    desktop_->sendKey(platform::Key::Control, false);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(CloseProgram(window->id));
    EXPECT_EQ(program_->exitCode(), 0);
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(ProgramTickerTest, ClosingWhileTheDownloadHangsEndsTheProgramCleanly) {
    std::string error;
    auto silent = SilentServer::start(&error);
    ASSERT_TRUE(silent) << error;
    StartProgram("https://localhost:" + std::to_string(silent->port()) + "/tickertext/ticker.txt");
    std::optional<platform::WindowInfo> window;
    ASSERT_TRUE(waitFor([&] { return (window = MainWindow()).has_value() && silent->accepted() >= 1; }, 60s));
    ASSERT_TRUE(CloseProgram(window->id)) << "the program hangs";
    EXPECT_EQ(program_->exitCode(), 0);
    EXPECT_GE(silent->closedByClient(), 1);
    EXPECT_TRUE(DownloadFolderIsEmpty());
}

}  // namespace
}  // namespace nebulo::testing
