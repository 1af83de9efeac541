#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace nebulo::testing {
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

// The one listing of the record's fields visits them in the table's order, each with the kind
// its type stores.
TEST(SettingsTable, FieldsAreVisitedInTheTablesOrderWithTheirKinds) {
    ProgramSettings settings;
    std::vector<Setting> visited;
    ForEachSetting(
        [&](const SettingSpec& spec, auto& field) {
            using Field = std::remove_reference_t<decltype(field)>;
            const SettingKind stored = std::is_same_v<Field, bool>  ? SettingKind::Flag
                                       : std::is_same_v<Field, int> ? SettingKind::Number
                                                                    : SettingKind::Text;
            EXPECT_EQ(spec.kind, stored) << spec.name;
            visited.push_back(spec.setting);
        },
        settings);
    ASSERT_EQ(visited.size(), kSettingCount);
    for (std::size_t i = 0; i < kSettingCount; ++i) EXPECT_EQ(static_cast<std::size_t>(visited[i]), i);
}

}  // namespace
}  // namespace nebulo::testing
