// The main window on a real X server (Xvfb with openbox), run as the program runs it: where it
// opens, always on top read back from the window manager's state, minimise into a real XEmbed
// tray (trayer) and back through the tray menu with XTest clicks, the ordinary minimised window
// when no tray runs, and the Rooms menu reaching the desktop's URL opener (a stand-in on PATH).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/helpers/QtEvents.h"
#include "support/core/RoomPages.h"
#include "support/Support.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/MainMenus.h"
#include "ui/ProgramParts.h"

// Xlib's macros (None, Status) after Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/X11Desktop.h"
#include "tests/platform/X11DesktopFixture.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using Dlg = CBaseTemplateDlg;

constexpr int kTrayHeight_px = 32;

class MainWindowX11Test : public X11DesktopFixture<WithWindowManager> {
protected:
    void SetUp() override {
        X11DesktopFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(folder_.Path().empty());
        app_ = ApplicationOnDisplay(session_->displayName());
    }
    void TearDown() override {
        parts_.reset();
        tray_.reset();
        app_.reset();  // before the X server goes
        X11DesktopFixture::TearDown();
    }

    // The program's parts on their own connection to the test's display, reading this
    // settings text (the news off).
    Dlg& StartProgram(const std::string& settings_text) {
        std::ofstream(folder_.File("Kelvane.ini")) << settings_text << "[TICKER]\nAddress:=\n";
        platform::x11::X11Desktop::Options options;
        options.displayName = session_->displayName();
        options.dispatcher = [] { QCoreApplication::processEvents(); };
        auto desktop = platform::x11::X11Desktop::open(options);
        EXPECT_TRUE(desktop);
        parts_ = std::make_unique<ProgramParts>(std::move(desktop), ProgramSettings{}, 11,
                                                ProgramFiles{CConfig(folder_.File("Kelvane.ini")), folder_.Path()});
        parts_->MainWindow().SetSupport(support::Calls());
        return parts_->MainWindow();
    }

    // Runs the window as the program does, with the test's steps inside its loop; the steps
    // end it.
    void RunWindow(Dlg& window, const std::function<void()>& steps) {
        QTimer::singleShot(0, &window, [&window, steps] {
            steps();
            window.OnCommand(menus::ID_APP_EXIT);
        });
        window.DoModal();
        EXPECT_FALSE(window.isVisible());
    }

    void StartTray() {
        std::string error;
        tray_ = ChildProcess::start({.arguments = {"trayer", "--edge", "bottom", "--align", "right", "--height", std::to_string(kTrayHeight_px),
                                                   "--widthtype", "pixel", "--width", "200"},
                                     .logPath = folder_.File("trayer.log"),
                                     .setEnvironment = {"DISPLAY=" + session_->displayName()}},
                                    &error);
        ASSERT_TRUE(tray_) << error;
        ASSERT_TRUE(RunEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 30s))
            << "the tray never came up";
    }

    // Whether the window manager keeps the window in the named _NET_WM_STATE.
    bool HasState(platform::WindowId window, const char* state) {
        Display* display = client_->display();
        const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom wanted = XInternAtom(display, state, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(display, static_cast<Window>(window), property, 0, 64, False, XA_ATOM, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == wanted;
        }
        if (data != nullptr) XFree(data);
        return found;
    }

    // The user's minimise: the request to the window manager that its minimise box sends.
    void Iconify(platform::WindowId window) {
        XIconifyWindow(client_->display(), static_cast<Window>(window), DefaultScreen(client_->display()));
        XFlush(client_->display());
    }

    void Click(platform::MouseButton button, QPoint screen) {
        desktop_->movePointer({screen.x(), screen.y()});
        desktop_->sendButton(button, true);
        desktop_->sendButton(button, false);
    }

    TempFolder folder_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<ChildProcess> tray_;
    std::unique_ptr<ProgramParts> parts_;
};

TEST_F(MainWindowX11Test, OpensAtTheRightEdgeOnTopMinimisesIntoTheTrayAndRestoresFromItsMenu) {
    StartTray();
    if (HasFatalFailure()) return;
    Dlg& window = StartProgram("[GENERAL]\nAlwaysOnTop:=1\nMinimizeToTray:=1\n");
    RunWindow(window, [&] {
        const platform::WindowId own = window.OwnWindow();
        ASSERT_NE(own, platform::kNoWindow);
        EXPECT_TRUE(RunEventsUntil([&] { return HasState(own, "_NET_WM_STATE_ABOVE"); }, 20s))
            << "the window manager never kept the window above";
        // Beside a game in the browser: the frame at the work area's right edge, centred.
        const QRect work = window.screen()->availableGeometry();
        const auto besideTheGame = [&] {
            const QRect frame = window.frameGeometry();
            return frame.right() == work.right() && std::abs(frame.center().y() - work.center().y()) <= 1;
        };
        EXPECT_TRUE(RunEventsUntil(besideTheGame, 20s))
            << window.frameGeometry().right() << "," << window.frameGeometry().center().y() << " against "
            << work.right() << "," << work.center().y();

        Iconify(own);
        ASSERT_TRUE(RunEventsUntil([&] { return window.IsTrayIconShown() && !window.isVisible(); }, 20s))
            << "the minimised window never went into the tray";
        // Embedded: the icon lies in the tray's panel along the bottom edge.
        const QRect screen = window.screen()->geometry();
        ASSERT_TRUE(RunEventsUntil([&] { return window.TrayIconGeometry().top() >= screen.bottom() - kTrayHeight_px; }, 20s))
            << "the tray never embedded the icon";

        // A right click on the icon opens the tray menu at the pointer; Restore brings the window back.
        const QPoint icon = window.TrayIconGeometry().center();
        Click(platform::MouseButton::Right, icon);
        ASSERT_TRUE(RunEventsUntil([&] { return window.TrayMenu() != nullptr && window.TrayMenu()->isVisible(); }, 20s))
            << "no tray menu";
        QMenu& menu = *window.TrayMenu();
        EXPECT_LE((menu.geometry().bottomRight() - icon).manhattanLength(), 4);
        QAction* restore = menus::FindCommand(menu, menus::ID_TRAY_RESTORE);
        ASSERT_NE(restore, nullptr);
        Click(platform::MouseButton::Left, menu.mapToGlobal(menu.actionGeometry(restore).center()));
        EXPECT_TRUE(RunEventsUntil([&] { return window.isVisible() && !window.IsTrayIconShown(); }, 20s))
            << "Restore never restored";
        // The window manager forgot the state when it withdrew the window; it is asked again.
        EXPECT_TRUE(RunEventsUntil([&] { return HasState(own, "_NET_WM_STATE_ABOVE"); }, 20s));
        EXPECT_EQ(window.OwnWindow(), own);
    });
}

TEST_F(MainWindowX11Test, WithoutATrayTheMinimisedWindowStaysMinimisedAndRestores) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    Dlg& window = StartProgram("[GENERAL]\nAlwaysOnTop:=0\nMinimizeToTray:=1\n");
    RunWindow(window, [&] {
        const platform::WindowId own = window.OwnWindow();
        ASSERT_TRUE(RunEventsUntil([&] { return window.windowHandle()->isExposed(); }, 20s));
        EXPECT_FALSE(HasState(own, "_NET_WM_STATE_ABOVE"));

        Iconify(own);
        ASSERT_TRUE(RunEventsUntil([&] { return window.isMinimized(); }, 20s)) << "never minimised";
        // Timer 103 comes and goes; the window stays listed, minimised, with no icon.
        ASSERT_TRUE(RunEventsUntil([&] { return !window.Timers().IsArmed(Dlg::TIMER_TRAY_HIDE); }, 20s));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.IsTrayIconShown());
        const auto info = desktop_->windowInfo(own);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->minimised);
        EXPECT_TRUE(isListed(own));

        window.showNormal();
        EXPECT_TRUE(RunEventsUntil([&] { return window.windowHandle()->isExposed() && !window.isMinimized(); }, 20s));
    });
}

TEST_F(MainWindowX11Test, TheRoomsMenuOpensEachRoomPageThroughTheUrlOpener) {
    // The URL opener stand-in comes first on PATH; with no desktop environment named, Qt hands
    // every address to xdg-open.
    const std::string record = folder_.File("opened.txt");
    const std::string script = folder_.File("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << record << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder_.Path()) + ':' + path);
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
        qunsetenv(name);
    }
    const auto opened = [&record] {
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };

    Dlg& window = StartProgram("");
    RunWindow(window, [&] {
        for (const site::RoomPage& page : site::kRoomPages) {
            menus::FindCommand(*window.MenuBar(), page.command)->trigger();
        }
        EXPECT_TRUE(RunEventsUntil([&] { return opened().size() >= site::kRoomPages.size(); }, 30s));
    });
    qputenv("PATH", path);
    const std::vector<std::string> lines = opened();
    std::set<std::string> tabs;
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("/games/zembra?tab="), std::string::npos) << line;
        tabs.insert(line.substr(line.find("tab=") + 4));
    }
    EXPECT_EQ(tabs, (std::set<std::string>{"topics", "teens", "20s", "30s", "40s", "50"}));
}

}  // namespace
}  // namespace nebulo::testing
