// Opening and losing the X connection, and recognising a Wayland session.

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include "platform/x11/SessionType.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/XErrorTrap.h"
#include "tests/helpers/TestWindows.h"
#include "tests/helpers/XServerSession.h"

namespace nebulo::testing {
namespace {

using platform::x11::X11Desktop;

TEST(X11DesktopConnectionTest, ReportsADisplayThatCannotBeOpened) {
    std::string error;
    X11Desktop::Options options;
    options.displayName = ":65000";
    EXPECT_EQ(X11Desktop::open(options, &error), nullptr);
    EXPECT_NE(error.find(":65000"), std::string::npos) << error;
}

TEST(X11DesktopConnectionTest, ALostConnectionEndsTheProgramWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string error;
            auto session = XServerSession::start({}, &error);
            if (!session) std::_Exit(100);
            X11Desktop::Options options;
            options.displayName = session->displayName();
            auto desktop = X11Desktop::open(options, &error);
            if (!desktop) std::_Exit(101);
            session->stopServer();
            desktop->topLevelWindows();
            std::_Exit(102);  // not reached: the lost connection ends the program
        },
        ::testing::ExitedWithCode(platform::x11::kLostDisplayExitCode),
        "lost the connection to the X display");
}

TEST(X11DesktopConnectionTest, ASessionEndsWhatItStarted) {
    std::string error;
    XServerSession::Options options;
    options.withWindowManager = true;
    auto session = XServerSession::start(options, &error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->hasWindowManager());
    const std::string name = session->displayName();
    X11Desktop::Options desktopOptions;
    desktopOptions.displayName = name;
    EXPECT_TRUE(X11Desktop::open(desktopOptions, &error)) << error;
    // A mark on this server's root window tells it from a server that another test may start
    // on the freed display number meanwhile.
    {
        auto marker = TestClient::connect(name, &error);
        ASSERT_TRUE(marker) << error;
        const Atom mark = XInternAtom(marker->display(), "NEBULO_TEST_SESSION_MARK", False);
        const unsigned char value = 1;
        XChangeProperty(marker->display(), marker->root(), mark, XA_CARDINAL, 8, PropModeReplace, &value, 1);
        XSync(marker->display(), False);
    }
    session.reset();
    auto after = TestClient::connect(name, &error);
    if (after) {
        const Atom mark = XInternAtom(after->display(), "NEBULO_TEST_SESSION_MARK", True);
        EXPECT_EQ(mark, static_cast<Atom>(None)) << "the server of " << name << " still runs";
    }
}

TEST(X11DesktopConnectionTest, RecognisesAWaylandSession) {
    using platform::x11::isWaylandSession;
    EXPECT_TRUE(isWaylandSession("wayland-0", nullptr));
    EXPECT_TRUE(isWaylandSession(nullptr, "wayland"));
    EXPECT_TRUE(isWaylandSession("wayland-1", "x11"));
    EXPECT_FALSE(isWaylandSession(nullptr, "x11"));
    EXPECT_FALSE(isWaylandSession("", "tty"));
    EXPECT_FALSE(isWaylandSession(nullptr, nullptr));
}

}  // namespace
}  // namespace nebulo::testing
