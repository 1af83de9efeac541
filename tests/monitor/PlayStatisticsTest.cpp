#include "monitor/PlayStatistics.h"

#include <gtest/gtest.h>

#include "tests/helpers/FakeGameView.h"

namespace nebulo::testing {
namespace {

// One look at the game as the statistics see it.
struct Look {
    GameState state;
    int tokens = 0;          // read only on an idle look
    bool foreground = true;
    bool leftThird = false;
};

Look idle(int tokens, bool leftThird = false) { return {"XXX3.", tokens, true, leftThird}; }
Look run(bool foreground = true) { return {"X.X3.", 0, foreground, false}; }
Look noGame(bool foreground = true) { return {NoGameState(), 0, foreground, false}; }

struct Scenario {
    const char* name;
    std::vector<Look> looks;
    std::int32_t spins, total, best, lastTokens;
};

TEST(PlayStatistics, Scenarios) {
    const Scenario scenarios[] = {
        {"two spins", {idle(1000), run(), idle(995), run(), idle(1020)}, 2, 20, 25, 1020},
        {"19,000 refused but becomes the baseline", {idle(1000), run(), idle(20000)}, 1, 0, 0, 20000},
        {"drop of 101 refused", {idle(1000), run(), idle(899)}, 1, 0, 0, 899},
        {"drop of 100 accepted", {idle(1000), run(), idle(900)}, 1, -100, 0, 900},
        {"gain of 14,999 accepted", {idle(1000), run(), idle(15999)}, 1, 14999, 14999, 15999},
        {"spin started behind another window",
         {idle(1000), run(false), idle(990), run(), idle(1010)}, 1, 10, 10, 1010},
        {"idle looks in a row", {idle(1000), run(), idle(1010), idle(1500), idle(2000)}, 1, 10, 10, 1010},
        {"a zero reading takes a new baseline",
         {idle(500), run(), idle(520), run(), idle(0), run(), idle(700)}, 0, 20, 20, 700},
        {"no-game string neither arms", {idle(1000), noGame(), idle(1100)}, 0, 0, 0, 1000},
        {"nor completes", {idle(1000), run(), noGame(), noGame(), idle(1030)}, 1, 30, 30, 1030},
        {"left-third pop-up: difference counted, spin not",
         {idle(1000), run(), idle(1040, true)}, 0, 40, 40, 1040},
        {"hostile readings do not overflow",
         {idle(1), run(), idle(2147483647), run(), idle(-2147483647 - 1)}, 2, 0, 0, -2147483647 - 1},
    };
    for (const Scenario& sc : scenarios) {
        PlayStatistics stats;
        testing::FakeGameView game;
        for (const Look& look : sc.looks) {
            game.tokens = {look.tokens};
            game.foreground = look.foreground;
            game.popupLeftThird = look.leftThird;
            stats.Update(look.state, game);
        }
        EXPECT_EQ(stats.Spins(), sc.spins) << sc.name;
        EXPECT_EQ(stats.Total(), sc.total) << sc.name;
        EXPECT_EQ(stats.Best(), sc.best) << sc.name;
        EXPECT_EQ(stats.LastTokens(), sc.lastTokens) << sc.name;
    }
}

TEST(PlayStatistics, TextsAreDueOnlyWhenASpinEndIsTaken) {
    PlayStatistics stats;
    testing::FakeGameView game;
    game.tokens = {1000};
    EXPECT_FALSE(stats.Update("X.X3.", game).TextsChanged());  // running, already armed at start
    EXPECT_TRUE(stats.Update("XXX3.", game).TextsChanged());   // first idle look: baseline
    EXPECT_FALSE(stats.Update("XXX3.", game).TextsChanged());
    EXPECT_FALSE(stats.Update(NoGameState(), game).TextsChanged());
    EXPECT_EQ(stats.SpinsText(), "Spins: 0");
    EXPECT_EQ(stats.BestText(), "Best: 0");
    EXPECT_EQ(stats.TokensText(), "Tokens: 0");
    game.tokens = {950};
    EXPECT_FALSE(stats.Update(".X.3.", game).TextsChanged());
    EXPECT_TRUE(stats.Update(".XX3X", game).TextsChanged());
    EXPECT_EQ(stats.SpinsText(), "Spins: 1");
    EXPECT_EQ(stats.TokensText(), "Tokens: -50");
}

// Each look says what it took, as a record of every spin would keep it.
TEST(PlayStatistics, EachLookSaysWhatItTook) {
    using Taken = StatisticsUpdate::Taken;
    struct Step {
        Look look;
        Taken taken;
        bool spinCounted;
        std::int32_t difference, tokens;
    };
    const Step steps[] = {
        {run(), Taken::Nothing, false, 0, 0},
        {idle(1000), Taken::Baseline, false, 0, 1000},
        {idle(1000), Taken::Nothing, false, 0, 0},
        {run(), Taken::Nothing, false, 0, 0},
        {idle(1030), Taken::SpinEnd, true, 30, 1030},
        {run(), Taken::Nothing, false, 0, 0},
        {idle(1025, true), Taken::SpinEnd, false, -5, 1025},  // left-third pop-up: no spin counted
        {run(), Taken::Nothing, false, 0, 0},
        {idle(30000), Taken::SpinEnd, true, 0, 30000},  // refused as a misreading
    };
    PlayStatistics stats;
    testing::FakeGameView game;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        game.tokens = {step.look.tokens};
        game.popupLeftThird = step.look.leftThird;
        const StatisticsUpdate update = stats.Update(step.look.state, game);
        EXPECT_EQ(update.taken, step.taken);
        EXPECT_EQ(update.spinCounted, step.spinCounted);
        EXPECT_EQ(update.difference, step.difference);
        EXPECT_EQ(update.tokens, step.tokens);
    }
}

}  // namespace
}  // namespace nebulo::testing
