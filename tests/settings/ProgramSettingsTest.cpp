#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

namespace nebulo {
namespace {

TEST(ProgramSettings, PlayTimeLimitNeedsAlwaysPlayAgain) {
    struct Case {
        int playTime;
        bool alwaysPlayAgain;
        bool expected;
    };
    const Case cases[] = {
        {0, false, true}, {2, false, true}, {5, false, true},  // a limit switches it back on
        {6, false, false},                                      // "never stop" leaves it off
        {2, true, true},  {6, true, true},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.PlayTime = c.playTime;
        s.AlwaysPlayAgain = c.alwaysPlayAgain;
        s.ApplyPlayTimeRule();
        EXPECT_EQ(s.AlwaysPlayAgain, c.expected) << c.playTime << " " << c.alwaysPlayAgain;
        EXPECT_EQ(s.PlayTime, c.playTime);
    }
}

}  // namespace
}  // namespace nebulo
