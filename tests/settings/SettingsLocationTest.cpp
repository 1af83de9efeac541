// Where the settings file lives (beside the executable or in the user's configuration
// directory), how a read-only file beside the executable is carried over, and where an
// installed program finds the files it ships with.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/CConfig.h"
#include "settings/ProgramPath.h"
#include "settings/SettingsLocation.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"

namespace nebulo::testing {
namespace {

namespace fs = std::filesystem;

struct PlaceRow {
    const char* what;
    SettingsFilePlace place;
    SettingsLocation expected;
};

class ChooseSettingsLocationTest : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(ChooseSettingsLocationTest, FollowsTheRules) {
    const SettingsLocation location = ChooseSettingsLocation(GetParam().place);
    EXPECT_EQ(location.path, GetParam().expected.path) << GetParam().what;
    EXPECT_EQ(location.seed_path, GetParam().expected.seed_path) << GetParam().what;
    EXPECT_EQ(location.in_config_home, GetParam().expected.in_config_home) << GetParam().what;
}

SettingsFilePlace Place(const char* directory, bool installed, bool directory_writable, bool file_exists,
                        bool file_writable, const char* config_home = "/home/ann/.config") {
    return {directory, installed, directory_writable, file_exists, file_writable, config_home};
}

const char* const kBeside = "/opt/tool/Kelvane.ini";
const char* const kUserFile = "/home/ann/.config/nebulo/Kelvane.ini";

INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseSettingsLocationTest,
    ::testing::Values(
        PlaceRow{"portable program in a writable folder", Place("/opt/tool", false, true, false, false),
                 {kBeside, "", false}},
        PlaceRow{"portable program with its file", Place("/opt/tool", false, true, true, true), {kBeside, "", false}},
        PlaceRow{"program in a read-only folder", Place("/opt/tool", false, false, false, false),
                 {kUserFile, "", true}},
        PlaceRow{"read-only file beside the program", Place("/opt/tool", false, true, true, false),
                 {kUserFile, kBeside, true}},
        PlaceRow{"installed, even where the folder may be written (root)", Place("/usr/bin", true, true, false, false),
                 {kUserFile, "", true}},
        PlaceRow{"installed with a file beside it", Place("/usr/bin", true, true, true, true),
                 {kUserFile, "/usr/bin/Kelvane.ini", true}},
        PlaceRow{"unknown program directory", Place("", false, false, false, false), {kUserFile, "", true}},
        PlaceRow{"no home and a read-only folder", Place("/opt/tool", false, false, true, false, ""),
                 {"", kBeside, false}}),
    [](const ::testing::TestParamInfo<PlaceRow>& row) { return "Row" + std::to_string(row.index); });

// A folder tree laid out like an installation under a prefix.
struct InstalledTree {
    TempFolder root;
    fs::path prefix = fs::path(root.Path()) / "usr";
    fs::path bin = prefix / "bin";
    fs::path data = prefix / "share" / "nebulo";
    InstalledTree() {
        fs::create_directories(bin);
        fs::create_directories(data);
    }
};

TEST(SettingsLocationTest, AProgramInBinBesideItsDataFolderIsInstalled) {
    InstalledTree tree;
    EXPECT_TRUE(ExamineSettingsFilePlace(tree.bin.string()).installed);
    // A build folder or a copied program is not, even when it is called bin.
    fs::remove_all(tree.data);
    EXPECT_FALSE(ExamineSettingsFilePlace(tree.bin.string()).installed);
    const SettingsFilePlace portable = ExamineSettingsFilePlace(tree.root.Path());
    EXPECT_FALSE(portable.installed);
    EXPECT_TRUE(portable.program_directory_writable);
    EXPECT_FALSE(portable.beside_file_exists);
}

TEST(SettingsLocationTest, AFileBesideAReadOnlyProgramIsCarriedOverOnTheFirstWrite) {
    TempFolder folder;
    const std::string seed = folder.File("Kelvane.ini");
    WriteBytes(seed, "[SPEED]\r\nPlaySpeed:=3\r\n[TICKER]\r\nAddress:=https://staging.example/t.txt\r\n");
    const std::string user_file = folder.File("config/nebulo/Kelvane.ini");
    const SettingsLocation location{user_file, seed, true};

    // Until something is written the values come from the file beside the program.
    EXPECT_EQ(CConfig(location).GetInt("SPEED", "PlaySpeed:", 7), 3);
    EXPECT_EQ(CConfig(location).ReadPath(), seed);
    EXPECT_FALSE(fs::exists(user_file));

    ASSERT_TRUE(CConfig(location).SetInt("SPEED", "PlaySpeed:", 9));
    EXPECT_EQ(ReadBytes(user_file),
              "[SPEED]\r\nPlaySpeed:=9\r\n[TICKER]\r\nAddress:=https://staging.example/t.txt\r\n");
    EXPECT_EQ(fs::status(folder.File("config/nebulo")).permissions() & fs::perms::all, fs::perms::owner_all);
    // From now on the user's file is read, and the one beside the program stays as it was.
    EXPECT_EQ(CConfig(location).ReadPath(), user_file);
    EXPECT_EQ(CConfig(location).GetInt("SPEED", "PlaySpeed:", 7), 9);
    EXPECT_NE(ReadBytes(seed).find("PlaySpeed:=3"), std::string::npos);
}

TEST(SettingsLocationTest, TheFirstWriteMakesTheConfigurationFolders) {
    TempFolder folder;
    const std::string user_file = folder.File("home/.config/nebulo/Kelvane.ini");
    ASSERT_TRUE(CConfig(SettingsLocation{user_file, "", true}).SetString("SOUND", "SoundFile:", "chime.wav"));
    EXPECT_EQ(ReadBytes(user_file), "[SOUND]\r\nSoundFile:=chime.wav\r\n");
    // A path of one's own choosing gets no folders made for it.
    EXPECT_FALSE(CConfig(folder.File("elsewhere/Kelvane.ini")).SetString("SOUND", "SoundFile:", "x"));
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsLocationTest, TheConfigurationDirectoryFollowsTheXdgRules) {
    ScopedVariable home("HOME", "/home/ann");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/srv/ann-config");
        EXPECT_EQ(UserConfigHome(), "/srv/ann-config");
    }
    for (const char* ignored : {"", "relative/config"}) {
        ScopedVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(UserConfigHome(), "/home/ann/.config") << ignored;
    }
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(UserConfigHome(), "/home/ann/.config");
}

TEST(ProgramFilesTest, AnInstalledProgramFindsItsFilesInItsDataFolder) {
    InstalledTree tree;
    const std::string bin = tree.bin.string();
    EXPECT_EQ(FindProgramFile(bin, "Kelvane.wav"), bin + "/Kelvane.wav") << "nothing anywhere: beside the program";
    WriteBytes((tree.data / "Kelvane.wav").string(), "RIFF");
    EXPECT_EQ(FindProgramFile(bin, "Kelvane.wav"), (tree.data / "Kelvane.wav").string());
    WriteBytes(bin + "/Kelvane.wav", "RIFF");
    EXPECT_EQ(FindProgramFile(bin, "Kelvane.wav"), bin + "/Kelvane.wav") << "beside the program comes first";
    EXPECT_EQ(FindProgramFile(bin, "/media/chime.wav"), "/media/chime.wav");
    EXPECT_TRUE(ProgramDataDirectories("").empty());
}

}  // namespace
}  // namespace nebulo::testing
