#include "monitor/Engine.h"

#include <gtest/gtest.h>

#include <set>

namespace nebulo::testing {
namespace {

struct Case {
    const char* name;
    GameState state;
    bool betMax;
    int editValue;
    MoveList moves;
};

TEST(Engine, GetMovesTable) {
    const std::string noGame = NoGameState();
    const Case cases[] = {
        // Worked results.
        {"raise 3 to 5", "XXX3.", false, 5, {1, 1, 0}},
        {"wrap 3 to 2", "XXX3.", false, 2, {1, 1, 1, 1, 0}},
        {"already 3", "XXX3.", false, 3, {0}},
        {"current bet", "XXX3.", false, 0, {0}},
        {"unreadable bet to 4", "XXX0.", false, 4, {1, 1, 1, 1, 0}},
        {"bet max, pop-up waits", "XXX3X", true, 0, {2}},
        {"at max spins, then pop-up", "XXX5X", true, 0, {0, 4}},
        {"pop-up only", ".XX1X", false, 5, {4}},
        {"pop-up only, bet max", ".XX1X", true, 0, {4}},
        {"spin running", "X.X5.", false, 5, {}},
        {"spin running, bet max", "X.X5.", true, 0, {}},
        {"no game", noGame, false, 5, {}},
        {"no game, bet max", noGame, true, 0, {}},
        // Positions 0 to 2 not all found never bet or spin, whatever the digit.
        {"no ready mark", ".XX0.", false, 4, {}},
        {"bet max inactive", "XX.3.", true, 0, {}},
        // Wrap from 5 back to 1, and to 5 from an unreadable digit.
        {"wrap 5 to 1", "XXX5.", false, 1, {1, 0}},
        {"unreadable to 5", "XXX0.", false, 5, {1, 1, 1, 1, 1, 0}},
        {"current bet with pop-up", "XXX2X", false, 0, {0, 4}},
        // Short strings: missing positions count as not found.
        {"empty", "", false, 5, {}},
        {"two found", "XX", true, 0, {}},
        {"no bet digit", "XXX", false, 2, {1, 1, 0}},
        {"no pop-up position", "XXX5", true, 0, {0}},
    };
    RandomSource random(7);
    for (const Case& c : cases) {
        ProgramSettings settings;
        settings.BetMax = c.betMax;
        settings.EditValue = c.editValue;
        Engine engine(settings, random);
        EXPECT_EQ(engine.GetMoves(c.state), c.moves) << c.name;
    }
}

TEST(Engine, SettingsAreReadAtEachCall) {
    ProgramSettings settings;
    RandomSource random(1);
    Engine engine(settings, random);
    EXPECT_EQ(engine.GetMoves("XXX3."), (MoveList{MoveBetMax}));
    settings.BetMax = false;
    settings.EditValue = 4;
    EXPECT_EQ(engine.GetMoves("XXX3."), (MoveList{MoveBetOne, MoveSpin}));
}

TEST(Engine, RandomBetReachesEveryTargetAndNoOther) {
    ProgramSettings settings;
    settings.BetMax = false;
    settings.EditValue = 6;
    RandomSource random(12345);
    Engine engine(settings, random);
    std::set<int> targets;
    for (int i = 0; i < 500; ++i) {
        // From an unreadable bet (0) the number of presses is the drawn target.
        const MoveList moves = engine.GetMoves("XXX0X");
        ASSERT_GE(moves.size(), 3u);
        ASSERT_EQ(moves[moves.size() - 2], MoveSpin);
        ASSERT_EQ(moves.back(), MovePopup);
        const int presses = static_cast<int>(moves.size()) - 2;
        for (int p = 0; p < presses; ++p) ASSERT_EQ(moves[p], MoveBetOne);
        targets.insert(presses);
    }
    EXPECT_EQ(targets, (std::set<int>{1, 2, 3, 4, 5}));

    // A drawn target equal to the current bet gives no presses at all.
    bool sawPlainSpin = false;
    for (int i = 0; i < 200 && !sawPlainSpin; ++i) sawPlainSpin = engine.GetMoves("XXX3.") == MoveList{MoveSpin};
    EXPECT_TRUE(sawPlainSpin);
}

}  // namespace
}  // namespace nebulo::testing
