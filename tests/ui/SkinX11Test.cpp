// The real main window and About box on an X server (Xvfb with openbox), driven with XTest:
// the screen shows the skin and the faces, hovering and pressing change the face, a click on
// AUTOPLAY starts autoplay on a painted game, and a click on the web-site link runs the
// desktop's URL opener (a stand-in xdg-open on PATH that records its argument).

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDevice>
#include <QPainter>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/helpers/GameFrameFixture.h"
#include "tests/helpers/QtEvents.h"
#include "tests/helpers/TestWindows.h"
#include "tests/helpers/XServerSession.h"
#include "platform/x11/X11Desktop.h"
#include "res/PictureIds.h"
#include "support/core/SiteAddresses.h"
#include "ui/CAboutDlg.h"
#include "res/Pictures.h"
#include "ui/ProgramParts.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using namespace pictures;
using nebulo::testing::RunEventsUntil;
using nebulo::testing::TestClient;
using nebulo::testing::TestWindow;
using nebulo::testing::TestWindowOptions;
using nebulo::testing::XServerSession;

// One X server with a window manager and the test program's one QApplication on it, made
// before the tests and ended after them (not at exit, when Qt's own globals are gone).
class XcbSession : public ::testing::Environment {
public:
    std::unique_ptr<XServerSession> server;
    std::unique_ptr<QApplication> app;
    std::string error;

    static XcbSession& Get() { return *instance; }

    void SetUp() override {
        server = XServerSession::start({.withWindowManager = true}, &error);
        if (!server) return;
        qputenv("DISPLAY", server->displayName().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Qt's registry of input devices must outlive the application (see QtTestApplication.h).
        (void)QInputDevice::devices();
        static int argc = 1;
        static char name[] = "nebulo-x11-test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        app.reset();
        server.reset();
    }

private:
    static XcbSession* instance;
};

XcbSession* XcbSession::instance =
    static_cast<XcbSession*>(::testing::AddGlobalTestEnvironment(new XcbSession));

std::unique_ptr<platform::x11::X11Desktop> OpenDesktop(const XcbSession& session) {
    platform::x11::X11Desktop::Options options;
    options.displayName = session.server->displayName();
    options.dispatcher = [] { QCoreApplication::processEvents(); };
    return platform::x11::X11Desktop::open(options);
}

// Pixels of the screen rectangle that differ from the picture's rectangle at `from`.
int Differences(platform::Desktop& desktop, QPoint screen, const QImage& picture, const QRect& from) {
    const platform::Image shot =
        desktop.captureScreen({screen.x(), screen.y()}, {from.width(), from.height()});
    if (shot.width != from.width() || shot.height != from.height()) return -1;
    int count = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            count += shot.at(x, y) != (picture.pixel(from.left() + x, from.top() + y) & 0xFFFFFFu);
        }
    }
    return count;
}

// Counts the left-button releases the program's windows receive.
class PressCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) ++count;
        return false;
    }
};

class SkinX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.server) << session.error;
        ASSERT_TRUE(session.app);
    }
    XcbSession& session = XcbSession::Get();
};

TEST_F(SkinX11Test, TheRealWindowShowsTheSkinAndAnswersThePointer) {
    auto desktop = OpenDesktop(session);
    ASSERT_TRUE(desktop);
    auto client = TestClient::connect(session.server->displayName());
    ASSERT_TRUE(client);

    // A game for AUTOPLAY to find, away from the main window.
    const platform::Image game = ComposeGameWindow(1000, 700, {300, 300}, GameFrame{});
    TestWindowOptions options;
    options.title = "Zembra - Pogo";
    options.rect = {700, 100, 1700, 800};
    options.pattern = [&game](int x, int y) {
        return x < game.width && y < game.height ? game.at(x, y) : kGameBackground;
    };
    TestWindow gameWindow(*client, options);
    ASSERT_TRUE(client->waitUntil([&] { return gameWindow.isExposed(); }));

    ProgramSettings settings;
    ProgramParts parts(std::move(desktop), settings, 7);
    CBaseTemplateDlg& window = parts.MainWindow();
    platform::Desktop& screen = parts.Desktop();
    window.move(60, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(RunEventsUntil([&] { return window.isActiveWindow(); }, 20s));
    // The skin's pixels are the client area's, below the menu bar.
    const QPoint origin = window.ClientArea().mapToGlobal(QPoint(0, 0));

    // Nothing is drawn over the skin but the four faces.
    QImage expected = LoadPicture(kSkin).convertToFormat(QImage::Format_RGB32);
    const struct {
        QPoint at;
        int face;
    } faces[] = {{{124, 242}, kAutoPlayFaces.normal},
                 {{19, 242}, kShowHintFaces.normal},
                 {{19, 271}, kPlayHintFaces.normal},
                 {{124, 271}, kCollapseFaces.normal}};
    for (const auto& f : faces) QPainter(&expected).drawImage(f.at, LoadPicture(f.face));
    int off = -1;
    EXPECT_TRUE(RunEventsUntil([&] { return (off = Differences(screen, origin, expected, expected.rect())) == 0; }, 20s))
        << off << " pixels of the window differ from the skin";

    // The monitor loop finds the game, as it does before a user's first click.
    window.StartMonitoring();
    EXPECT_TRUE(RunEventsUntil([&] { return window.StatusText(kStatusLine) == "Monitoring game..."; }, 30s))
        << "status: " << window.StatusText(kStatusLine);

    // The AutoPlay face under the pointer: highlighted, pressed, then STOP once autoplay runs.
    const QPoint faceOnScreen = origin + QPoint(124, 242);
    const QRect face(0, 0, kFaceWidth_px, kFaceHeight_px);
    const auto shows = [&](int id) { return Differences(screen, faceOnScreen, LoadPicture(id), face) == 0; };
    screen.movePointer({faceOnScreen.x() + 40, faceOnScreen.y() + 11});
    EXPECT_TRUE(RunEventsUntil([&] { return shows(kAutoPlayFaces.highlighted); }, 20s)) << "hover";
    screen.sendButton(platform::MouseButton::Left, true);
    EXPECT_TRUE(RunEventsUntil([&] { return shows(kAutoPlayFaces.pressed); }, 20s)) << "press";
    screen.sendButton(platform::MouseButton::Left, false);
    EXPECT_TRUE(RunEventsUntil([&] { return window.Flags().autoPlay; }, 20s)) << "autoplay never started";
    EXPECT_TRUE(RunEventsUntil([&] { return shows(kStopFaces.normal) || shows(kStopFaces.highlighted); }, 20s))
        << "the button never showed STOP";
    window.OnAutoPlay();
    EXPECT_FALSE(window.Flags().autoPlay);
}

TEST_F(SkinX11Test, AClickOnTheWebSiteRunsTheUrlOpenerOnce) {
    // A stand-in for the desktop's URL opener, first on PATH, recording each address.
    char folderTemplate[] = "/tmp/nebulo-opener-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    const std::string record = folder + "/opened.txt";
    {
        std::ofstream script(folder + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << record << "'\n";
    }
    ASSERT_EQ(chmod((folder + "/xdg-open").c_str(), 0755), 0);
    const std::string path = folder + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    const auto opened = [&record] {
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };

    auto desktop = OpenDesktop(session);
    ASSERT_TRUE(desktop);
    CAboutDlg about;
    about.move(200, 200);
    about.show();
    about.activateWindow();
    ASSERT_TRUE(RunEventsUntil([&] { return about.isActiveWindow(); }, 20s));
    // Each click is complete (its release has arrived) before the next one starts.
    PressCounter releases;
    QApplication::instance()->installEventFilter(&releases);
    const auto click = [&](QPoint client) {
        const QPoint at = about.mapToGlobal(client);
        const int before = releases.count;
        desktop->movePointer({at.x(), at.y()});
        desktop->sendButton(platform::MouseButton::Left, true);
        desktop->sendButton(platform::MouseButton::Left, false);
        EXPECT_TRUE(RunEventsUntil([&] { return releases.count > before; }, 20s)) << "the click never arrived";
    };

    click(CAboutDlg::WebsiteArea().center());
    EXPECT_TRUE(RunEventsUntil([&] { return opened().size() >= 1; }, 20s)) << "the opener never ran";
    EXPECT_TRUE(about.isVisible());
    // The Contact caption opens nothing; the contact link opens the support page.
    click(CAboutDlg::ContactArea().center() - QPoint(0, 14));
    click(CAboutDlg::ContactArea().center());
    EXPECT_TRUE(RunEventsUntil([&] { return opened().size() >= 2; }, 20s));
    const std::vector<std::string> lines = opened();
    const std::set<std::string> got(lines.begin(), lines.end());
    const std::string site = "https://" + std::string(site::kMakerHost);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(got, (std::set<std::string>{site + "/", site + std::string(site::kContactPath)}));

    std::remove(record.c_str());
    std::remove((folder + "/xdg-open").c_str());
    rmdir(folder.c_str());
}

}  // namespace
}  // namespace nebulo::testing
