#include "platform/WindowRules.h"

#include <gtest/gtest.h>

namespace nebulo::platform {
namespace {

TEST(WindowRulesTest, OnlyNormalWindowsAreConsidered) {
    EXPECT_FALSE(isKindPassedOver(WindowKind::Normal));
    EXPECT_TRUE(isKindPassedOver(WindowKind::Dialog));
    EXPECT_TRUE(isKindPassedOver(WindowKind::Other));
}

struct BrowserCase {
    const char* className;
    const char* instanceName;
    BrowserMatch expected;
};

TEST(WindowRulesTest, RecognisesBrowsersByClassOrInstance) {
    const BrowserCase cases[] = {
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
        // Names are compared whole (only "chromium" is a prefix).
        {"Firefox-developer", "firefoxx", BrowserMatch::No},
        {"XTerm", "xterm", BrowserMatch::No},
        {"Opera-beta", "operator", BrowserMatch::No},
        {"", "", BrowserMatch::No},
        {"NebuloTest", "navigator-helper", BrowserMatch::No},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchBrowser(c.className, c.instanceName), c.expected)
            << "class \"" << c.className << "\", instance \"" << c.instanceName << "\"";
    }
}

}  // namespace
}  // namespace nebulo::platform
