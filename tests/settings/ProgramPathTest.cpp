// The program's directory and the paths made from settings file names.

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/CConfig.h"
#include "settings/ProgramPath.h"

namespace nebulo::testing {
namespace {

struct PathRow {
    const char* base;
    const char* name;
    const char* expected;
};

class MakeProgramPathTest : public ::testing::TestWithParam<PathRow> {};

TEST_P(MakeProgramPathTest, BuildsPath) {
    EXPECT_EQ(MakeProgramPath(GetParam().base, GetParam().name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MakeProgramPathTest,
    ::testing::Values(PathRow{"/games/tool", "chime.wav", "/games/tool/chime.wav"},
                      PathRow{"/games/tool", "D:\\Media\\chime.wav", "D:\\Media\\chime.wav"},
                      PathRow{"/games/tool", "d:chime.wav", "d:chime.wav"},
                      PathRow{"/games/tool", "sub\\chime.wav", "/games/tool/sub/chime.wav"},
                      PathRow{"/games/tool", "sub/chime.wav", "/games/tool/sub/chime.wav"},
                      PathRow{"/games/tool", "/media/chime.wav", "/media/chime.wav"},
                      PathRow{"/games//tool///", "chime.wav", "/games/tool/chime.wav"},
                      PathRow{"/", "Kelvane.wav", "/Kelvane.wav"},
                      PathRow{"/games/tool", "", "/games/tool/"}));

TEST(ProgramPathTest, ProgramDirectoryIsTheTestExecutablesFolder) {
    std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(GetProgramDirectory(), executable.parent_path().string());
    EXPECT_EQ(CConfig().Path(), (executable.parent_path() / "Kelvane.ini").string());
}

}  // namespace
}  // namespace nebulo::testing
