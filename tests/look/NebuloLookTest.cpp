// The diagnostic look on the simulated desktop: what it reports for a found game (anchor or
// fallback marker, with the pop-up rule's quirks), and why it reports a game as not found.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "look/GameLook.h"
#include "look/LookReport.h"
#include "platform/sim/SimDesktop.h"
#include "tests/helpers/GameFrameFixture.h"

namespace nebulo::testing {

using namespace nebulo::look;

namespace {

using nlohmann::json;
using platform::Rect;
using platform::SimDesktop;
using testing::GameFrame;
using testing::GameMarker;

class NebuloLookTest : public ::testing::Test {
protected:
    // A browser window (screen coordinates) in front, showing the frame at the origin.
    platform::WindowId AddGameWindow(Rect rect, platform::Point origin, const GameFrame& frame,
                                     std::string title = "zembra-practice - Chromium") {
        const auto id = desk.addWindow({.title = std::move(title), .className = "Chromium",
                                        .instanceName = "chromium", .rect = rect});
        desk.paint(id, {0, 0}, testing::ComposeGameWindow(rect.width(), rect.height(), origin, frame));
        desk.setForeground(id);
        return id;
    }

    json Report(const LookResult& look) { return json::parse(LookReportLine(look, ":7")); }

    SimDesktop desk{{1280, 800}};
};

TEST_F(NebuloLookTest, ReadsAGameFoundThroughItsAnchorEdge) {
    GameFrame frame;
    frame.marker = GameMarker::Anchor;
    frame.betDigit = 3;
    frame.tokens = "1205";
    const auto window = AddGameWindow({0, 0, 1200, 760}, {700, 300}, frame);

    const LookResult look = LookAtGame(desk);
    ASSERT_TRUE(look.located) << look.why;
    const json report = Report(look);
    EXPECT_EQ(report["display"], ":7");
    std::ostringstream hexId;
    hexId << "0x" << std::hex << window;
    EXPECT_EQ(report["window"]["id"], hexId.str());
    EXPECT_EQ(report["window"]["class"], "Chromium");
    EXPECT_EQ(report["window"]["rect"], (json{{"x", 0}, {"y", 0}, {"width", 1200}, {"height", 760}}));
    EXPECT_TRUE(report["window"]["browser"]);
    EXPECT_EQ(report["marker"], "anchor");
    EXPECT_EQ(report["origin"], (json{{"x", 700}, {"y", 300}}));
    EXPECT_EQ(report["origin_screen"], (json{{"x", 700}, {"y", 300}}));
    // The machine's own edge lies in the pop-up region: position 4 reads X, pressed at + (90, 0).
    EXPECT_EQ(report["state"], "XXX3X");
    EXPECT_EQ(report["popup"], (json{{"x", 790}, {"y", 300}}));
    EXPECT_EQ(report["bet"], 3);
    EXPECT_EQ(report["tokens"], 1205);
    EXPECT_FALSE(report["popup_left_third"]);
    EXPECT_FALSE(report.contains("why"));
    // Found in the top-right quarter: the second phase of the cycle, then the reader's look.
    EXPECT_EQ(report["phase"], 2);
    EXPECT_EQ(report["searches"], 3);
    EXPECT_TRUE(desk.events().empty()) << "a look must not click or type";
}

TEST_F(NebuloLookTest, ReportsAGameFoundThroughTheFallbackMarker) {
    GameFrame frame;
    frame.marker = GameMarker::Fallback;
    frame.spinReady = false;
    frame.betDigit = 5;
    AddGameWindow({40, 30, 1240, 790}, {700, 300}, frame);

    const json report = Report(LookAtGame(desk));
    ASSERT_TRUE(report["located"]) << report.dump();
    EXPECT_EQ(report["marker"], "fallback");
    EXPECT_EQ(report["origin_screen"], (json{{"x", 740}, {"y", 330}}));
    // No anchor edge anywhere: no pop-up either.
    EXPECT_EQ(report["state"], ".XX5.");
    EXPECT_TRUE(report["popup"].is_null());
}

TEST_F(NebuloLookTest, SaysWhyNoGameIsFound) {
    struct Case {
        const char* name;
        bool bigWindow;
        bool gamePainted;
        const char* why;
        const char* reasonOfSmallWindow;
    };
    const Case cases[] = {
        {"only a small window", false, false, "no candidate window", "too small"},
        {"a browser without the game", true, false, "marker not found", "too small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop desktop{{1280, 800}};
        desktop.addWindow({.title = "tiny", .className = "xterm", .rect = {0, 0, 300, 200}});
        if (c.bigWindow) {
            const auto id = desktop.addWindow({.title = "blank - Chromium", .className = "Chromium",
                                               .rect = {0, 0, 1000, 700}});
            desktop.setForeground(id);
        }
        const json report = json::parse(LookReportLine(LookAtGame(desktop), ":7"));
        EXPECT_FALSE(report["located"]);
        EXPECT_EQ(report["why"], c.why);
        EXPECT_FALSE(report["hint"].get<std::string>().empty());
        EXPECT_EQ(report["window"].is_null(), !c.bigWindow);
        ASSERT_EQ(report["passed_over"].size(), 1u);
        EXPECT_EQ(report["passed_over"][0]["title"], "tiny");
        EXPECT_EQ(report["passed_over"][0]["reason"], c.reasonOfSmallWindow);
        // Every phase tried when a window was there; one search when there was none.
        EXPECT_EQ(report["searches"], c.bigWindow ? 6 : 1);
    }
}

TEST_F(NebuloLookTest, DoesNothingWhileThePrimaryButtonIsHeld) {
    GameFrame frame;
    frame.marker = GameMarker::Anchor;
    AddGameWindow({0, 0, 1200, 760}, {700, 300}, frame);
    desk.setButtonDown(platform::MouseButton::Left, true);

    const json report = Report(LookAtGame(desk));
    EXPECT_FALSE(report["located"]);
    EXPECT_EQ(report["why"], "primary mouse button held");
    EXPECT_EQ(report["searches"], 0);
}

TEST_F(NebuloLookTest, WritesValidJsonWhateverTheTitles) {
    desk.addWindow({.title = "bad \xFF\xFE title \"quoted\" \\ \n", .className = "xterm", .rect = {0, 0, 100, 100}});
    const std::string line = LookReportLine(LookAtGame(desk), ":7");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const json report = json::parse(line);
    EXPECT_EQ(report["passed_over"][0]["title"], "bad \xEF\xBF\xBD\xEF\xBF\xBD title \"quoted\" \\ \n");
    const json error = json::parse(DisplayErrorLine(":99", "cannot open display :99"));
    EXPECT_EQ(error["why"], "cannot open the display");
}

}  // namespace
}  // namespace nebulo::testing
