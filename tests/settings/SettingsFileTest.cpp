// LoadSettings and SaveSettings: defaults, fix-ups, the play-time rule, the save order.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "settings/SettingsFile.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"

namespace nebulo::testing {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// What SaveSettings writes into a missing file for the default values.
const std::string kTenWrites =
    "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\n"
    "AlwaysOnTop:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\n"
    "BetMax:=1\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Kelvane.wav\r\n";

ProgramSettings Load(const std::string& path) {
    ProgramSettings settings;
    settings.PlaySpeed = -99;  // so that a field left unread would show
    settings.SoundFile = "unread";
    LoadSettings(settings, CConfig(path));
    return settings;
}

TEST(SettingsFileTest, NoFileGivesDefaultsAndFirstSaveWritesTenKeysInOrder) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");

    EXPECT_EQ(Load(path), ProgramSettings{});
    EXPECT_FALSE(std::filesystem::exists(path)) << "loading must never create the file";

    SaveSettings(SettingsFileValues::From(ProgramSettings{}), CConfig(path));
    EXPECT_EQ(ReadBytes(path), kTenWrites);
    EXPECT_EQ(Load(path), ProgramSettings{});
}

struct LoadRow {
    const char* name;
    const char* file_text;
    std::function<void(ProgramSettings&)> expected_change;  // applied to the defaults
    // Test listings show the row by its name.
    friend void PrintTo(const LoadRow& r, std::ostream* os) { *os << r.name; }
};

class LoadFixUpTest : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadFixUpTest, LoadsWithFixUps) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, GetParam().file_text);
    ProgramSettings expected;
    GetParam().expected_change(expected);
    EXPECT_EQ(Load(path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LoadFixUpTest,
    ::testing::Values(
        LoadRow{"PlaySpeed0", "[SPEED]\r\nPlaySpeed:=0\r\n", [](ProgramSettings&) {}},
        LoadRow{"PlaySpeed11", "[SPEED]\r\nPlaySpeed:=11\r\n", [](ProgramSettings&) {}},
        LoadRow{"PlaySpeed10", "[SPEED]\r\nPlaySpeed:=10\r\n",
                [](ProgramSettings& s) { s.PlaySpeed = 10; }},
        LoadRow{"PlaySpeed1", "[SPEED]\r\nPlaySpeed:=1\r\n",
                [](ProgramSettings& s) { s.PlaySpeed = 1; }},
        LoadRow{"PlaySpeedNotANumber", "[SPEED]\r\nPlaySpeed:=fast\r\n",
                [](ProgramSettings&) {}},
        LoadRow{"EditValue7", "[AUTO-PLAY]\r\nEditValue:=7\r\n", [](ProgramSettings&) {}},
        LoadRow{"EditValueMinus1", "[AUTO-PLAY]\r\nEditValue:=-1\r\n", [](ProgramSettings&) {}},
        LoadRow{"EditValue6", "[AUTO-PLAY]\r\nEditValue:=6\r\n",
                [](ProgramSettings& s) { s.EditValue = 6; }},
        LoadRow{"PlayTime2ForcesPlayAgain", "[AUTO-PLAY]\r\nPlayTime:=2\r\nAlwaysPlayAgain:=0\r\n",
                [](ProgramSettings& s) { s.PlayTime = 2; }},
        LoadRow{"PlayTime6KeepsPlayAgainOff",
                "[AUTO-PLAY]\r\nPlayTime:=6\r\nAlwaysPlayAgain:=0\r\n",
                [](ProgramSettings& s) { s.AlwaysPlayAgain = false; }},
        LoadRow{"PlayTimeMinus1KeptAndForcesPlayAgain",
                "[AUTO-PLAY]\r\nPlayTime:=-1\r\nAlwaysPlayAgain:=0\r\n",
                [](ProgramSettings& s) { s.PlayTime = -1; }},
        LoadRow{"PlayTime9KeptWithoutForcing",
                "[AUTO-PLAY]\r\nPlayTime:=9\r\nAlwaysPlayAgain:=0\r\n",
                [](ProgramSettings& s) {
                    s.PlayTime = 9;
                    s.AlwaysPlayAgain = false;
                }},
        LoadRow{"PlayTimeNotANumberIsOneHour",
                "[AUTO-PLAY]\r\nPlayTime:=never\r\nAlwaysPlayAgain:=0\r\n",
                [](ProgramSettings& s) { s.PlayTime = 0; }},
        LoadRow{"AlwaysOnTop5", "[GENERAL]\r\nAlwaysOnTop:=5\r\n", [](ProgramSettings&) {}},
        LoadRow{"AlwaysOnTopMissing", "[GENERAL]\r\nAlwaysHint:=1\r\n", [](ProgramSettings&) {}},
        LoadRow{"AlwaysOnTop0", "[GENERAL]\r\nAlwaysOnTop:=0\r\n",
                [](ProgramSettings& s) { s.AlwaysOnTop = false; }},
        LoadRow{"SoundFilePresentButEmpty", "[SOUND]\r\nSoundFile:=\r\n",
                [](ProgramSettings& s) { s.SoundFile = ""; }},
        LoadRow{"SoundFileMissing", "[SOUND]\r\nPlaySoundOnStart2:=1\r\n",
                [](ProgramSettings& s) { s.PlaySoundOnStart2 = true; }},
        LoadRow{"FlagsOff",
                "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=0\r\n[AUTO-PLAY]\r\nBetMax:=0\r\n",
                [](ProgramSettings& s) {
                    s.AlwaysHint = false;
                    s.BetMax = false;
                }}),
    [](const ::testing::TestParamInfo<LoadRow>& row) { return std::string(row.param.name); });

TEST(SettingsFileTest, SaveWritesValuesUncheckedAndLoadReadsThemBack) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    SettingsFileValues values;
    values.PlaySpeed = 0;  // out of range: written as is, fixed only when read
    values.AlwaysHint = 0;
    values.MinimizeToTray = 1;
    values.AlwaysOnTop = 0;
    values.AlwaysPlayAgain = 0;
    values.PlayTime = 3;
    values.EditValue = 5;
    values.BetMax = 0;
    values.PlaySoundOnStart2 = 1;
    values.SoundFile = "D:\\Media\\my chime.wav";
    SaveSettings(values, CConfig(path));

    EXPECT_EQ(CConfig(path).GetInt("SPEED", "PlaySpeed:", 99), 0);
    ProgramSettings expected;
    expected.AlwaysHint = false;
    expected.MinimizeToTray = true;
    expected.AlwaysOnTop = false;
    expected.AlwaysPlayAgain = true;  // PlayTime 3 is a limit, which needs it on
    expected.PlayTime = 3;
    expected.EditValue = 5;
    expected.BetMax = false;
    expected.PlaySoundOnStart2 = true;
    expected.SoundFile = "D:\\Media\\my chime.wav";
    EXPECT_EQ(Load(path), expected);
}

TEST(SettingsFileTest, FailedSaveIsSilentAndReloadReadsWhatTheFileHolds) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, "[SPEED]\r\nPlaySpeed:=3\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);

    SettingsFileValues values;
    values.PlaySpeed = 9;
    SaveSettings(values, CConfig(path));

    EXPECT_EQ(ReadBytes(path), "[SPEED]\r\nPlaySpeed:=3\r\n");
    EXPECT_EQ(Load(path).PlaySpeed, 3);
}

TEST(SettingsFileTest, SaveIntoMissingFolderCreatesNothing) {
    TempFolder folder;
    const std::string path = folder.File("missing/Kelvane.ini");
    SaveSettings(SettingsFileValues{}, CConfig(path));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
    EXPECT_EQ(Load(path), ProgramSettings{});
}

}  // namespace
}  // namespace nebulo::testing
