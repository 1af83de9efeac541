// The installed program's options dialog as a user reaches it, on a private display: Options >
// Program options from the menu bar, then OK, all by pointer clicks on what the screen shows;
// OK writes every setting into the user's configuration directory and keeps what the file held.
// Run by tests/package/package_test.sh on the unpacked package, with NEBULO_INSTALLED_PROGRAM
// naming its program and XDG_CONFIG_HOME an empty home's configuration directory.

// Qt and GoogleTest before Xlib: Xlib's macros break their headers.
// clang-format off
#include <gtest/gtest.h>

#include "ui/CProgramOptions.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/helpers/WaitFor.h"
#include "tests/helpers/XServerSession.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

// Every key the options dialog writes.
const char* const kKeys[] = {"AlwaysOnTop", "AlwaysHint", "MinimizeToTray", "AlwaysPlayAgain", "PlayTime",
                             "PlaySoundOnStart2", "SoundFile", "PlaySpeed", "EditValue", "BetMax"};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The settings file's lines, without their CR LF ends.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool HoldsKey(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        if (line.rfind(key + ":=", 0) == 0) return true;
    }
    return false;
}

bool HoldsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

// The height of the window manager's frame above a window's inside: its title bar.
int TitleBarHeight(Display* display, platform::WindowId window) {
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int top = 0;
    if (XGetWindowProperty(display, static_cast<Window>(window), extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 4) {
        top = static_cast<int>(reinterpret_cast<const long*>(data)[2]);
    }
    if (data != nullptr) XFree(data);
    return top;
}

TEST(InstalledOptions, OkWritesEverySettingIntoTheConfigurationDirectory) {
    const std::string program = Environment("NEBULO_INSTALLED_PROGRAM");
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    if (program.empty() || configHome.empty()) GTEST_SKIP() << "needs NEBULO_INSTALLED_PROGRAM and XDG_CONFIG_HOME";
    std::string error;
    auto server = XServerSession::start({.withWindowManager = true, .width_px = 1600, .height_px = 900}, &error);
    ASSERT_TRUE(server) << error;
    auto desktop = platform::x11::X11Desktop::open({.displayName = server->displayName()}, &error);
    ASSERT_TRUE(desktop) << error;

    // What a first run leaves: a settings file without what only the dialog writes.
    const std::string settingsFile = configHome + "/nebulo/Kelvane.ini";
    auto nebulo = NebuloProgram::start(*desktop, server->displayName(),
                                       {.program = program,
                                        .configHome = configHome,
                                        .settings = "[SPEED]\r\nPlaySpeed:=2\r\n[TICKER]\r\nAddress:=\r\n"},
                                       &error);
    ASSERT_TRUE(nebulo) << error;
    ASSERT_TRUE(nebulo->awaitMainWindow(60s)) << "Nebulo's window did not come up";
    ASSERT_FALSE(HoldsKey(Lines(settingsFile), "BetMax"));

    // The menu bar runs from the window's inside down to where the skin starts; Options is its
    // first menu. The window is read once it stands still: it moves into place once framed.
    std::optional<platform::Point> inside;
    std::optional<platform::Point> before;
    std::optional<WindowTexts> texts;
    ASSERT_TRUE(waitFor([&] {
        inside = nebulo->insideOrigin(nebulo->mainWindow());
        texts = nebulo->readWindow();
        const bool still = inside && before && *inside == *before;
        before = inside;
        return still && texts && texts->status && texts->skin.y > inside->y;
    }, 60s, 250ms)) << "no menu bar above the skin";
    nebulo->click({inside->x + 15, (inside->y + texts->skin.y) / 2});

    // Program options is the menu's first item, in its top quarter above Request a feature.
    std::optional<platform::Rect> menu;
    ASSERT_TRUE(waitFor([&] { return (menu = nebulo->shownPopupMenu()).has_value(); }, 30s, 20ms))
        << "the Options menu did not open at " << inside->x + 15 << "," << (inside->y + texts->skin.y) / 2;
    nebulo->click({menu->left + menu->width() / 4, menu->top + menu->height() / 4});

    std::optional<platform::WindowId> dialog;
    ASSERT_TRUE(waitFor([&] { return (dialog = nebulo->windowTitled("Program options")).has_value(); }, 30s, 20ms))
        << "the options dialog did not open";
    const auto dialogInside = nebulo->insideOrigin(*dialog);
    ASSERT_TRUE(dialogInside);
    const QPoint ok = CProgramOptions::ControlPlace(CProgramOptions::IDOK).center();
    nebulo->click({dialogInside->x + ok.x(), dialogInside->y + ok.y()});

    ASSERT_TRUE(waitFor([&] {
        const auto lines = Lines(settingsFile);
        for (const char* key : kKeys) {
            if (!HoldsKey(lines, key)) return false;
        }
        return true;
    }, 30s, 50ms)) << "OK did not write every setting";
    // What the file held stays: the news address, which the dialog does not show, and the
    // speed, which it shows and OK writes back unchanged.
    const auto lines = Lines(settingsFile);
    EXPECT_TRUE(HoldsLine(lines, "Address:="));
    EXPECT_TRUE(HoldsLine(lines, "PlaySpeed:=2"));

    // The window's close button, in the frame's title bar at its right end, where the window
    // is now.
    inside = nebulo->insideOrigin(nebulo->mainWindow());
    const int titleBar = TitleBarHeight(desktop->display(), nebulo->mainWindow());
    XWindowAttributes attributes{};
    ASSERT_TRUE(inside && titleBar > 0 &&
                XGetWindowAttributes(desktop->display(), static_cast<Window>(nebulo->mainWindow()), &attributes))
        << "the window's frame cannot be read";
    nebulo->click({inside->x + attributes.width - titleBar / 2, inside->y - titleBar / 2});
    EXPECT_TRUE(waitFor([&] { return nebulo->hasExited(); }, 30s, 50ms)) << "Nebulo did not close";
}

}  // namespace
}  // namespace nebulo::testing
