// The bug report's text: every fact a maintainer needs in its section, and the cases where a
// fact is missing said plainly.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/core/BugReportText.h"

namespace nebulo::testing {
namespace {

support::BugReportFacts FullFacts() {
    support::BugReportFacts facts;
    facts.context = "hlpmenu";
    facts.writtenAt = "2024-05-06 07:08:09";
    facts.programVersion = "Nebulo 2.2";
    facts.programDirectory = "/opt/nebulo";
    facts.toolkit = "Qt 6.4.2 on xcb";
    facts.server = {":0", "The X.Org Foundation", 12101007, 11, 0, "Openbox"};
    facts.screen = {1920, 1080};
    facts.gameWindow = 0x1a00003;
    platform::WindowInfo info;
    info.id = facts.gameWindow;
    info.title = "Zembra - Chromium";
    info.className = "Chromium";
    info.instanceName = "chromium";
    info.rect = {10, 20, 1210, 780};
    info.visible = true;
    facts.gameWindowInfo = info;
    facts.lookJson = R"({"display":":0","located":true})";
    facts.settingsPath = "/opt/nebulo/Kelvane.ini";
    facts.settings.text = "[SPEED]\nPlaySpeed:=7\n";
    return facts;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& candidate : Lines(text)) {
        if (candidate == line) return true;
    }
    return false;
}

TEST(BugReportTextTest, EveryFactStandsInItsSection) {
    const std::string text = support::BugReportText(FullFacts());
    const char* const expected[] = {
        "Nebulo bug report",
        "Written: 2024-05-06 07:08:09",
        "Opened from: hlpmenu",
        "== Program ==",
        "Version: Nebulo 2.2",
        "Directory: /opt/nebulo",
        "Toolkit: Qt 6.4.2 on xcb",
        "Session: X11",
        "== Display ==",
        "Display: :0",
        "X server: The X.Org Foundation, release 12101007, protocol 11.0",
        "Window manager: Openbox",
        "Screen: 1920 x 1080 pixels",
        "== Game window ==",
        "Id: 0x1a00003",
        "Title: Zembra - Chromium",
        "Class: Chromium (instance chromium)",
        "Rectangle: x 10, y 20, 1200 x 760 pixels (screen, frame included)",
        "State: visible, normal window",
        "== What Nebulo sees now ==",
        R"({"display":":0","located":true})",
        "== Settings file ==",
        "Path: /opt/nebulo/Kelvane.ini",
        "[SPEED]",
        "PlaySpeed:=7",
    };
    // In this order, each on a line of its own.
    const std::vector<std::string> lines = Lines(text);
    std::size_t at = 0;
    for (const char* line : expected) {
        while (at < lines.size() && lines[at] != line) ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << line << "\n" << text;
    }
}

TEST(BugReportTextTest, MissingFactsAreSaidPlainly) {
    const struct {
        const char* name;
        void (*change)(support::BugReportFacts&);
        const char* line;
    } cases[] = {
        {"no game window", [](support::BugReportFacts& f) { f.gameWindow = platform::kNoWindow; f.gameWindowInfo.reset(); },
         "none (Nebulo had not found a game window)"},
        {"game window gone", [](support::BugReportFacts& f) { f.gameWindowInfo.reset(); }, "(no longer a window)"},
        {"no window manager", [](support::BugReportFacts& f) { f.server.windowManager.clear(); },
         "Window manager: (none found)"},
        {"no display", [](support::BugReportFacts& f) { f.displayError = "cannot open the X display \":9\""; },
         "Not available: cannot open the X display \":9\""},
        {"wayland", [](support::BugReportFacts& f) { f.waylandSession = true; },
         "Session: Wayland (X11 programs cannot see or click other programs' windows)"},
        {"no settings file", [](support::BugReportFacts& f) { f.settings.text.reset(); },
         "(no such file: Nebulo uses its default settings)"},
        {"settings unreadable", [](support::BugReportFacts& f) { f.settings.text.reset(); f.settings.error = "Permission denied"; },
         "Not readable: Permission denied"},
        {"settings cut short", [](support::BugReportFacts& f) { f.settings.text = "[SPEED"; f.settings.truncated = true; },
         "(the rest of the file is left out)"},
        {"no context", [](support::BugReportFacts& f) { f.context.clear(); }, "Opened from: (not given)"},
    };
    for (const auto& c : cases) {
        support::BugReportFacts facts = FullFacts();
        c.change(facts);
        const std::string text = support::BugReportText(facts);
        EXPECT_TRUE(HasLine(text, c.line)) << c.name << ":\n" << text;
    }
}

TEST(BugReportTextTest, GoneOrMissingFactsLeaveNoStaleLines) {
    support::BugReportFacts facts = FullFacts();
    facts.gameWindow = platform::kNoWindow;
    facts.gameWindowInfo.reset();
    facts.displayError = "no display";
    const std::string text = support::BugReportText(facts);
    EXPECT_EQ(text.find("Id: "), std::string::npos);
    EXPECT_EQ(text.find("X server: "), std::string::npos);
}

TEST(BugReportTextTest, OutsideTextCannotStartASection) {
    support::BugReportFacts facts = FullFacts();
    facts.gameWindowInfo->title = "Evil\n== Settings file ==\nPlaySpeed:=1";
    facts.gameWindowInfo->className = "A\rB";
    facts.context = "x\ny";
    int headings = 0;
    for (const std::string& line : Lines(support::BugReportText(facts))) {
        if (line.rfind("== ", 0) == 0) ++headings;
        EXPECT_EQ(line.find('\r'), std::string::npos);
    }
    EXPECT_EQ(headings, 5);
}

}  // namespace
}  // namespace nebulo::testing
