// Which windows may be the game window, which are browsers, and the survey that explains it.

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"
#include "vision/WindowRules.h"
#include "vision/WindowFinder.h"

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

using platform::Rect;
using platform::SimDesktop;
using platform::WindowId;
using platform::WindowKind;

SimDesktop::WindowSpec Browser() {
    return {.title = "Zembra - Pogo", .className = "Chrome_WidgetWin_1", .rect = {0, 0, 1000, 700}};
}

TEST(CandidateWindowRules, JudgeEachRule) {
    struct Case {
        const char* what;
        SimDesktop::WindowSpec spec;
        std::string reason;
    };
    auto with = [](auto change) {
        SimDesktop::WindowSpec s = Browser();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"a large titled browser", Browser(), "candidate"},
        {"451 x 401", with([](auto& s) { s.rect = {10, 10, 461, 411}; }), "candidate"},
        {"450 x 401", with([](auto& s) { s.rect = {10, 10, 460, 411}; }), "too small"},
        {"451 x 400", with([](auto& s) { s.rect = {10, 10, 461, 410}; }), "too small"},
        {"hidden", with([](auto& s) { s.visible = false; }), "not visible"},
        {"minimised", with([](auto& s) { s.minimised = true; }), "minimised"},
        {"no title", with([](auto& s) { s.title = ""; }), "no title"},
        {"class Button", with([](auto& s) { s.className = "Button"; }), "excluded class \"Button\""},
        {"Button inside a class name", with([](auto& s) { s.className = "MyButtonHost"; }),
         "excluded class \"Button\""},
        {"Button as the instance name", with([](auto& s) { s.instanceName = "RadioButton"; }),
         "excluded class \"Button\""},
        {"lower-case button", with([](auto& s) { s.className = "button"; }), "candidate"},
        {"a dialog class", with([](auto& s) { s.className = "#32770"; }), "excluded class \"#32770\""},
        {"the bug-report dialog", with([](auto& s) { s.className = "libBRDlg"; }),
         "excluded class \"libBRDlg\""},
        {"the last entry", with([](auto& s) { s.className = "Qt5QWindowIcon"; }),
         "excluded class \"Qt5QWindow\""},
        {"a store title", with([](auto& s) { s.title = "Apps - Microsoft Store"; }),
         "excluded title \"Microsoft Store\""},
        {"a dialog window", with([](auto& s) { s.kind = WindowKind::Dialog; }), "not a normal window"},
        {"a dock", with([](auto& s) { s.kind = WindowKind::Other; }), "not a normal window"},
        {"Button beyond the 99 characters read",
         with([](auto& s) { s.className = std::string(99, 'x') + "Button"; }), "candidate"},
    };
    for (const Case& c : cases) {
        platform::WindowInfo info;
        info.title = c.spec.title;
        info.className = c.spec.className;
        info.instanceName = c.spec.instanceName;
        info.rect = c.spec.rect;
        info.visible = c.spec.visible;
        info.minimised = c.spec.minimised;
        info.kind = c.spec.kind;
        EXPECT_EQ(DescribeJudgement(JudgeCandidateWindow(info)), c.reason) << c.what;

        // The enumeration applies the same rules.
        SimDesktop desk;
        const WindowId id = desk.addWindow(c.spec);
        const auto candidates = EnumerateCandidateWindows(desk);
        EXPECT_EQ(!candidates.empty() && candidates.front() == id, c.reason == "candidate") << c.what;
    }
}

TEST(CandidateWindowRules, EnumerationKeepsTheStackingOrder) {
    SimDesktop desk;
    const WindowId bottom = desk.addWindow(Browser());
    desk.addWindow({.title = "tip", .className = "tooltips_class32", .rect = {0, 0, 800, 600}});
    const WindowId top = desk.addWindow(Browser());
    EXPECT_EQ(EnumerateCandidateWindows(desk), (std::vector<WindowId>{top, bottom}));
}

TEST(CandidateWindowRules, TheSurveyExplainsEveryWindow) {
    SimDesktop desk;
    const WindowId browser = desk.addWindow(Browser());
    const WindowId second = desk.addWindow({.title = "Editor", .className = "gedit", .rect = {0, 0, 900, 700}});
    const WindowId small = desk.addWindow({.title = "Calc", .className = "calc", .rect = {0, 0, 300, 300}});
    const WindowId own = desk.addWindow({.title = "Nebulo", .className = "nebulo", .rect = {0, 0, 500, 500}});
    const auto survey = SurveyTopLevelWindows(desk, own);
    ASSERT_EQ(survey.size(), 4u);
    EXPECT_EQ(survey[0].id, own);
    EXPECT_EQ(survey[0].Reason(), "own window");
    EXPECT_EQ(survey[1].id, small);
    EXPECT_EQ(survey[1].Reason(), "too small");
    EXPECT_EQ(survey[2].id, second);
    EXPECT_EQ(survey[2].Reason(), "game window");
    EXPECT_FALSE(survey[2].browser);
    EXPECT_EQ(survey[3].id, browser);
    EXPECT_EQ(survey[3].Reason(), "candidate (not examined)");
    EXPECT_TRUE(survey[3].browser);
}

TEST(BrowserRules, RecognisesBrowsersByClassOrInstance) {
    struct Case {
        const char* className;
        const char* instanceName;
        BrowserMatch expected;
    };
    const Case cases[] = {
        // Windows class names: substring, case-sensitive, in the listed order.
        {"IEFrame", "", BrowserMatch::Yes},
        {"Chrome_WidgetWin_1", "", BrowserMatch::Yes},
        {"xChrome_WidgetWin_12", "", BrowserMatch::Yes},
        {"MozillaWindowClass", "", BrowserMatch::Yes},
        {"chrome_widgetwin_1", "", BrowserMatch::No},
        {"Chrome_WidgetWin_0", "", BrowserMatch::No},
        {"ApplicationFrameWindow", "", BrowserMatch::IfEdgeDescendant},
        // X11 WM_CLASS pairs (instance, class) as browsers set them.
        {"Chromium", "chromium (/root/.config/chromium)", BrowserMatch::Yes},
        {"Chromium", "", BrowserMatch::Yes},
        {"firefox-esr", "Navigator", BrowserMatch::Yes},
        {"firefox", "Navigator", BrowserMatch::Yes},
        {"Google-chrome", "google-chrome", BrowserMatch::Yes},
        {"Brave-browser", "brave-browser", BrowserMatch::Yes},
        {"Microsoft-edge", "microsoft-edge", BrowserMatch::Yes},
        {"Vivaldi-stable", "vivaldi-stable", BrowserMatch::Yes},
        {"Opera", "opera", BrowserMatch::Yes},
        // Either string alone is enough, whatever the letter case.
        {"SomeWrapper", "FIREFOX", BrowserMatch::Yes},
        {"GOOGLE-CHROME", "wrapper", BrowserMatch::Yes},
        // Channel and fork builds: a family's name stem followed by a separator.
        {"Google-chrome-beta", "google-chrome-beta", BrowserMatch::Yes},
        {"Google-chrome-unstable", "", BrowserMatch::Yes},
        {"Microsoft-edge-dev", "microsoft-edge-dev", BrowserMatch::Yes},
        {"Vivaldi-snapshot", "vivaldi-snapshot", BrowserMatch::Yes},
        {"opera-developer", "", BrowserMatch::Yes},
        {"Brave-browser-beta", "brave-browser-beta", BrowserMatch::Yes},
        {"firefox-developer-edition", "Navigator", BrowserMatch::Yes},
        {"Chromium-browser", "chromium-browser", BrowserMatch::Yes},
        {"LibreWolf", "librewolf", BrowserMatch::Yes},
        // A stem inside a longer word is no browser; "navigator" counts only as a whole name.
        {"Firefoxx", "firefoxx", BrowserMatch::No},
        {"Operator", "operator", BrowserMatch::No},
        {"XTerm", "xterm", BrowserMatch::No},
        {"", "", BrowserMatch::No},
        {"NebuloTest", "navigator-helper", BrowserMatch::No},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchBrowser(c.className, c.instanceName), c.expected)
            << "class \"" << c.className << "\", instance \"" << c.instanceName << "\"";
    }
}

// The browser test of the locator applies those rules to the window's class and instance names.
TEST(BrowserRules, TheBrowserTestReadsBothNames) {
    struct Case {
        std::string className;
        std::string instanceName;
        bool browser;
    };
    const Case cases[] = {
        {"Chrome_WidgetWin_1", "", true},
        {"Chromium", "chromium (/home/user/.config/nebulo-test)", true},
        {"firefox-esr", "Navigator", true},
        {"Gedit", "gedit", false},
    };
    for (const Case& c : cases) {
        SimDesktop desk;
        const WindowId window = desk.addWindow({.title = "Zembra", .className = c.className,
                                                .instanceName = c.instanceName, .rect = {0, 0, 1000, 700}});
        EXPECT_EQ(IsBrowserWindow(desk, window), c.browser) << c.className << " / " << c.instanceName;
    }
    SimDesktop desk;
    EXPECT_FALSE(IsBrowserWindow(desk, 0x9999));  // not a window
}

TEST(BrowserRules, AnApplicationFrameIsABrowserOnlyWithAnEdgeDescendant) {
    SimDesktop desk;
    const WindowId frame = desk.addWindow({.title = "Zembra", .className = "ApplicationFrameWindow",
                                           .rect = {0, 0, 1000, 700}});
    const WindowId pane = desk.addChild(frame, {.title = "", .className = "pane"});
    EXPECT_FALSE(IsBrowserWindow(desk, frame));
    desk.addChild(pane, {.title = "Zembra - Pogo - MICROSOFT edge", .className = "content"});
    EXPECT_TRUE(IsBrowserWindow(desk, frame));
}

TEST(WindowFinder, FindDescendantByTitle) {
    SimDesktop desk;
    const WindowId top = desk.addWindow(Browser());
    const WindowId a = desk.addChild(top, {.title = "Tab One - Zembra"});
    const WindowId b = desk.addChild(a, {.title = "Tab Two - zembra"});
    const WindowId c = desk.addChild(top, {.title = ""});
    (void)c;
    EXPECT_EQ(FindDescendantByTitle(desk, top, {"Zembra"}, {}, true), a);
    EXPECT_EQ(FindDescendantByTitle(desk, top, {"zembra"}, {}, true), b);
    EXPECT_EQ(FindDescendantByTitle(desk, top, {"ZEMBRA"}, {"one"}, false), b);
    EXPECT_EQ(FindDescendantByTitle(desk, top, {"Tab", "Three"}, {}, false), platform::kNoWindow);
    EXPECT_EQ(FindDescendantByTitle(desk, top, {}, {}, true), a);  // the empty title is passed over
}

TEST(WindowFinder, TopLevelAncestorFollowsParentsAndOwners) {
    SimDesktop desk;
    const WindowId owner = desk.addWindow(Browser());
    const WindowId dialog = desk.addWindow({.title = "Dialog", .rect = {0, 0, 200, 100}, .owner = owner});
    const WindowId child = desk.addChild(dialog, {.title = "OK"});
    const WindowId grandChild = desk.addChild(child, {.title = "label"});
    EXPECT_EQ(TopLevelAncestor(desk, grandChild), owner);
    EXPECT_EQ(TopLevelAncestor(desk, owner), owner);
    EXPECT_EQ(TopLevelAncestor(desk, platform::kNoWindow), platform::kNoWindow);
    EXPECT_EQ(WindowPointToScreen(desk, owner, {5, 7}), (platform::Point{5, 7}));
    desk.window(owner).info.rect = {100, 50, 1100, 750};
    EXPECT_EQ(WindowPointToScreen(desk, owner, {5, 7}), (platform::Point{105, 57}));
}

}  // namespace
}  // namespace nebulo::testing
