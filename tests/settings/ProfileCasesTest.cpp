// The recorded cases that CConfig cannot make (deletions, small buffers), run against the
// profile-file layer; nebulo-ini-cases runs all the others through CConfig.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "IniCase.h"
#include "IniCaseDrivers.h"

namespace nebulo::testing {
namespace {

std::optional<IniCase> ReadCase(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseIniCase(text.str(), error);
}

bool BeyondCConfig(const IniCase& ini_case) {
    CConfigCaseDriver cconfig;
    return std::any_of(ini_case.ops.begin(), ini_case.ops.end(),
                       [&](const IniCaseOp& op) { return !cconfig.WhyUnsupported(op).empty(); });
}

std::vector<std::string> CaseFilesBeyondCConfig() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(NEBULO_INI_CASES_DIR, error)) {
        if (entry.path().extension() != ".case") continue;
        std::string parse_error;
        auto ini_case = ReadCase(entry.path().string(), parse_error);
        if (!ini_case || BeyondCConfig(*ini_case)) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ProfileFileCaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ProfileFileCaseTest, MatchesRecording) {
    std::string error;
    auto ini_case = ReadCase(GetParam(), error);
    ASSERT_TRUE(ini_case) << error;
    ProfileFileCaseDriver driver;
    IniCaseOutcome outcome = RunIniCase(*ini_case, driver);
    EXPECT_EQ(outcome.verdict, IniCaseOutcome::Verdict::Pass) << outcome.detail;
}

TEST(ProfileFileCaseFolderTest, DeletionCasesAreThere) {
    EXPECT_FALSE(CaseFilesBeyondCConfig().empty()) << "no case files beside the source tree";
}

INSTANTIATE_TEST_SUITE_P(Recorded, ProfileFileCaseTest,
                         ::testing::ValuesIn(CaseFilesBeyondCConfig()),
                         [](const ::testing::TestParamInfo<std::string>& file) {
                             std::string name = std::filesystem::path(file.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                 '_');
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProfileFileCaseTest);

}  // namespace
}  // namespace nebulo::testing
