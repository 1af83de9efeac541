// The ticker thread's rounds without a window: what is handed over, when it ends, and that a
// cancel ends it.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "ticker/TickerText.h"
#include "ticker/TickerWorker.h"

namespace nebulo {
namespace {

using namespace std::chrono_literals;

struct Round {
    std::string text;
    bool first;
    friend bool operator==(const Round&, const Round&) = default;
};

void PrintTo(const Round& round, std::ostream* out) { *out << (round.first ? "first:" : "") << '"' << round.text << '"'; }

class TickerWorkerTest : public ::testing::Test {
protected:
    TickerWorkerTest() {
        ticker_.Init(nullptr, 1010, "https://example.test/tickertext/ticker.txt", {"ALL"}, {255, 255, 255},
                     {255, 0, 0});
    }

    // Runs the worker on `file`; the clock gives `moments` one per build, the last one repeated.
    int Run(std::optional<std::string> file, std::vector<std::time_t> moments = {}) {
        TickerWorkerHooks hooks;
        hooks.fetch = [file] { return file; };
        hooks.hand_over = [this](const std::string& text, bool first) { rounds_.push_back({text, first}); };
        if (!moments.empty()) {
            hooks.clock = [moments, next = std::size_t{0}]() mutable {
                return moments[std::min(next++, moments.size() - 1)];
            };
        }
        hooks.round_interval = 1ms;
        return RunTickerWorker(ticker_, hooks, cancel_);
    }

    StatusBarTicker ticker_;
    CancelSignal cancel_;
    std::vector<Round> rounds_;
};

TEST_F(TickerWorkerTest, ThreeRoundsThenAnEmptyOneEnds) {
    EXPECT_EQ(Run("1/1/2000 0:00\n12/31/2099 23:59\n3\nALL\nNews"), 0);
    EXPECT_EQ(rounds_, (std::vector<Round>{
                           {"News", true}, {"News", false}, {"News", false}, {"News", false}, {"", false}}));
}

TEST_F(TickerWorkerTest, NothingDueAtTheStartEndsAtTheFirstRound) {
    EXPECT_EQ(Run("1/1/2098 0:00\n12/31/2099 23:59\n3\nALL\nLater"), 0);
    EXPECT_EQ(rounds_, (std::vector<Round>{{"", true}, {"", false}}));
}

TEST_F(TickerWorkerTest, AnEntryThatStartsDuringTheFirstSecondRunsOn) {
    std::tm start{};
    start.tm_year = 119;
    start.tm_mday = 1;
    const std::time_t moment = TickerMoment(start);
    EXPECT_EQ(Run("1/1/2019 0:00\n12/31/2099 23:59\n1\nALL\nNow", {moment - 1, moment}), 0);
    EXPECT_EQ(rounds_, (std::vector<Round>{{"", true}, {"Now", false}, {"", false}}));
}

TEST_F(TickerWorkerTest, NoFileOrNoEntryEndsEarlyWithoutHandingOver) {
    for (const std::optional<std::string>& file :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("1/1/2000\n12/31/2099 23:59\n3\nALL\nNews")}) {
        EXPECT_EQ(Run(file), 1);
    }
    EXPECT_TRUE(rounds_.empty());
}

TEST_F(TickerWorkerTest, CancelEndsTheWaitBetweenRounds) {
    TickerWorkerHooks hooks;
    hooks.fetch = [] { return std::optional<std::string>("1/1/2000 0:00\n12/31/2099 23:59\n99\nALL\nNews"); };
    hooks.hand_over = [this](const std::string&, bool) { cancel_.Cancel(); };
    hooks.round_interval = std::chrono::hours(1);
    EXPECT_EQ(RunTickerWorker(ticker_, hooks, cancel_), 1);
}

}  // namespace
}  // namespace nebulo
