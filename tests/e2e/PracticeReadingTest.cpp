// Nebulo's eyes on the practice machine in a real browser: every situation of play is read
// and compared with the page's own ground truth (its title). The table of situations is
// printed at the end of each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "tests/e2e/harness/NebuloEyes.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using TruthTest = std::function<bool(const PracticeTruth&)>;

// The origin at the same page point on every page, well out of the window's left third.
std::string Page(const std::string& id, const std::string& rest) {
    return "id=" + id + "&ox=560&oy=150&seed=5&" + rest;
}

class PracticeReadingTest : public ::testing::TestWithParam<Browser> {
protected:
    struct Row {
        std::string situation;
        std::string expected;
        std::string read;
        bool ok = false;
    };

    void Start(const std::string& query) {
        std::string error;
        session_ = PracticeSession::start({.browser = GetParam(), .query = query}, &error);
        ASSERT_TRUE(session_) << error;
        eyes_ = std::make_unique<NebuloEyes>(session_->desktop());
    }

    void TearDown() override {
        std::printf("\n| %s | situation | expected (from the page's title) | read by Nebulo | |\n|---|---|---|---|---|\n",
                    BrowserName(GetParam()));
        for (const Row& row : rows_) {
            std::printf("| | %s | %s | %s | %s |\n", row.situation.c_str(), row.expected.c_str(), row.read.c_str(),
                        row.ok ? "ok" : "WRONG");
        }
        if (HasFailure() && session_) {
            const std::string path = std::string(NEBULO_BINARY_DIR) + "/e2e-reading-" + BrowserName(GetParam()) + ".png";
            if (session_->saveScreenshot(path)) std::printf("screen saved to %s\n", path.c_str());
        }
    }

    // Looks until Nebulo's reading is what the page's truth calls for (the screen may trail the
    // title by a frame) and the truth passes `holds`. The truth must not change during a look.
    void ExpectReading(const std::string& situation, const TruthTest& holds = {}) {
        BrowserSession& browser = session_->browser();
        Reading read;
        Reading expected;
        std::string title;
        const bool matched = waitFor(
            [&] {
                const auto before = browser.truth();
                read = eyes_->Look();
                const auto after = browser.truth();
                title = browser.title();
                if (!before || !after || *before != *after) return false;
                expected = ExpectedReading(*after, eyes_->game().Origin());
                return (!holds || holds(*after)) && read == expected;
            },
            30s, 50ms);
        rows_.push_back({situation, expected.Describe(), read.Describe(), matched});
        EXPECT_TRUE(matched) << situation << ": expected " << expected.Describe() << ", read "
                             << read.Describe() << "; page: " << title;
        // The origin keeps its place against the page's own origin (same window, same layout).
        if (matched) {
            const auto truth = browser.truth();
            ASSERT_TRUE(truth);
            const platform::Point origin = eyes_->game().Origin();
            const platform::Point offset{origin.x - truth->originPage.x, origin.y - truth->originPage.y};
            if (!contentOffset_) contentOffset_ = offset;
            EXPECT_EQ(offset, *contentOffset_) << situation << ": the origin moved against the page";
        }
    }

    // Runs the diagnostic tool on the session's display and checks its JSON line against the
    // ground truth and against what Nebulo's game screen found.
    void ExpectLookReport(const std::string& marker) {
        const std::string logPath = std::string(NEBULO_BINARY_DIR) + "/e2e-nebulo-look.log";
        std::remove(logPath.c_str());
        auto look = ChildProcess::start({.arguments = {NEBULO_LOOK_PATH, "--display", session_->displayName()},
                                         .logPath = logPath});
        ASSERT_TRUE(look);
        ASSERT_TRUE(waitFor([&] { return look->hasExited(); }, 60s, 20ms));
        std::ifstream in(logPath);
        std::string line;
        std::string last;
        while (std::getline(in, line)) {
            if (!line.empty()) last = line;
        }
        SCOPED_TRACE("nebulo-look said: " + last);
        EXPECT_EQ(look->exitCode(), 0);
        const auto report = nlohmann::json::parse(last, nullptr, false);
        ASSERT_FALSE(report.is_discarded());
        const auto truth = session_->browser().truth();
        ASSERT_TRUE(truth);
        const platform::Point origin = eyes_->game().Origin();
        const Reading expected = ExpectedReading(*truth, origin);
        EXPECT_EQ(report.value("located", false), true);
        EXPECT_EQ(report["window"].value("title", "").rfind("zembra-practice ", 0), 0u);
        EXPECT_EQ(report.value("marker", ""), marker);
        EXPECT_EQ(report["origin"], (nlohmann::json{{"x", origin.x}, {"y", origin.y}}));
        EXPECT_EQ(report.value("state", ""), expected.state);
        EXPECT_EQ(report.value("bet", -1), expected.bet);
        EXPECT_EQ(report.value("tokens", -1), expected.tokens);
        if (expected.state[4] == 'X') {
            EXPECT_EQ(report["popup"], (nlohmann::json{{"x", expected.popupPoint.x}, {"y", expected.popupPoint.y}}));
        } else {
            EXPECT_TRUE(report["popup"].is_null());
        }
        rows_.push_back({"nebulo-look", expected.state, report.value("state", "?") + " " + report.value("marker", "?"),
                         !HasFailure()});
    }

    // Clicks a move's click point and waits until the page shows its effect.
    void Press(int move, const TruthTest& effect) {
        ASSERT_TRUE(eyes_->Click(move));
        ASSERT_TRUE(session_->browser().waitForTruth(effect)) << "after move " << move << ": " << session_->browser().title();
    }

    std::unique_ptr<PracticeSession> session_;
    std::unique_ptr<NebuloEyes> eyes_;
    std::vector<Row> rows_;
    std::optional<platform::Point> contentOffset_;
};

TEST_P(PracticeReadingTest, ReadsEverySituationOfPlay) {
    ASSERT_NO_FATAL_FAILURE(Start(Page("play", "tokens=1234567&bet=1&spin=6000&popupEvery=2")));
    ExpectReading("idle, tokens 1234567");

    for (const int bet : {2, 3, 4, 5, 1}) {
        ASSERT_NO_FATAL_FAILURE(Press(MoveBetOne, [&](const PracticeTruth& t) { return t.bet == bet; }));
        ExpectReading("Bet One to bet " + std::to_string(bet) + (bet == 1 ? " (wraps)" : ""));
    }
    ASSERT_NO_FATAL_FAILURE(Press(MoveBetMax, [](const PracticeTruth& t) { return t.bet == 5; }));
    ExpectReading("Bet Max");

    ASSERT_NO_FATAL_FAILURE(Press(MoveSpin, [](const PracticeTruth& t) { return t.state == "spinning"; }));
    ExpectReading("spin running", [](const PracticeTruth& t) { return t.state == "spinning"; });
    ASSERT_TRUE(session_->browser().waitForTruth([](const PracticeTruth& t) { return t.spins == 1; }));
    ExpectReading("spin ended, win paid", [](const PracticeTruth& t) { return t.state == "ready"; });

    ASSERT_NO_FATAL_FAILURE(Press(MoveSpin, [](const PracticeTruth& t) { return t.state == "spinning"; }));
    ASSERT_TRUE(session_->browser().waitForTruth([](const PracticeTruth& t) { return t.state == "popup"; }));
    ExpectReading("spin ended in a pop-up", [](const PracticeTruth& t) { return t.state == "popup"; });
    ASSERT_NO_FATAL_FAILURE(Press(MovePopup, [](const PracticeTruth& t) { return t.popupsDismissed == 1; }));
    ExpectReading("pop-up button pressed", [](const PracticeTruth& t) { return t.state == "ready"; });

    const auto truth = session_->browser().truth();
    ASSERT_TRUE(truth);
    EXPECT_EQ(truth->clicksElsewhere, 0);
    EXPECT_EQ(truth->ignored, 0);
}

TEST_P(PracticeReadingTest, ReadsTheFallbackMarkerAndEveryDigit) {
    ASSERT_NO_FATAL_FAILURE(Start(Page("fallback", "marker=fallback&tokens=8901234&bet=4")));
    ExpectReading("fallback marker, tokens 8901234");
    ExpectLookReport("fallback");
    if (GetParam() != Browser::Chromium) return;  // further pages open as tabs in chromium only

    const std::pair<const char*, const char*> pages[] = {
        {"widest", "tokens=4444444&bet=2"},
        {"narrowest", "tokens=1&bet=3"},
        {"mixed", "tokens=9070605&bet=5"},
    };
    for (const auto& [id, query] : pages) {
        std::string error;
        ASSERT_TRUE(session_->browser().openPage(PracticePageUrl(Page(id, query)), id, &error)) << error;
        ExpectReading(std::string(id) + ": " + query);
    }
    ExpectLookReport("anchor");
}

INSTANTIATE_TEST_SUITE_P(Browsers, PracticeReadingTest, ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const ::testing::TestParamInfo<Browser>& browser) {
                             return std::string(browser.param == Browser::Chromium ? "Chromium" : "FirefoxEsr");
                         });

}  // namespace
}  // namespace nebulo::testing
