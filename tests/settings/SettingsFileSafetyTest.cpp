// The settings file never loses data: atomic replacement, permissions and links kept,
// interrupted saves, and whatever odd thing sits at the path.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "settings/CConfig.h"
#include "settings/SettingsFile.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"

namespace nebulo::testing {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string kOldFile = "; mine\r\n[SPEED]\r\nPlaySpeed:=3\r\n[SOUND]\r\nSoundFile:=old.wav\r\n";

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(SettingsFileSafetyTest, SaveInterruptedAfterTempFileLeavesOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, kOldFile);

    int interruptions = 0;
    ProfileFileOptions crash_before_rename;
    crash_before_rename.write.after_temp_file_written = [&](const std::string& temp_path) {
        ++interruptions;
        // The new contents are complete on disk, the old file still untouched.
        std::string temp_bytes = ReadBytes(temp_path);
        EXPECT_EQ(temp_bytes.rfind("; mine\r\n[SPEED]\r\n", 0), 0u);
        EXPECT_EQ(temp_bytes.substr(temp_bytes.size() - 2), "\r\n");
        EXPECT_EQ(ReadBytes(path), kOldFile);
        return false;  // the process "dies" here
    };
    SettingsFileValues values;
    values.PlaySpeed = 9;
    SaveSettings(values, CConfig(path, crash_before_rename));

    EXPECT_GT(interruptions, 0);
    EXPECT_EQ(ReadBytes(path), kOldFile);
    ProgramSettings loaded;
    LoadSettings(loaded, CConfig(path));
    EXPECT_EQ(loaded.PlaySpeed, 3);
    EXPECT_EQ(loaded.SoundFile, "old.wav");

    // Leftover temporary files from the crash do not disturb the next save.
    SaveSettings(values, CConfig(path));
    LoadSettings(loaded, CConfig(path));
    EXPECT_EQ(loaded.PlaySpeed, 9);
    EXPECT_EQ(ReadBytes(path).rfind("; mine\r\n", 0), 0u) << "other lines are kept";
}

TEST(SettingsFileSafetyTest, WriteLeavesNoTemporaryFileAndKeepsPermissions) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, kOldFile);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    EXPECT_TRUE(CConfig(path).SetInt("SPEED", "PlaySpeed:", 5));
    EXPECT_EQ(CConfig(path).GetInt("SPEED", "PlaySpeed:", 0), 5);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvane.ini"});
}

TEST(SettingsFileSafetyTest, NewFileGetsTheUsualModeUnderTheUmask) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    mode_t old_mask = ::umask(027);
    bool written = CConfig(path).SetInt("SPEED", "PlaySpeed:", 5);
    ::umask(old_mask);
    EXPECT_TRUE(written);
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(SettingsFileSafetyTest, ReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, kOldFile);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    EXPECT_FALSE(CConfig(path).SetInt("SPEED", "PlaySpeed:", 5));
    EXPECT_TRUE(CConfig(path).SetInt("SPEED", "PlaySpeed:", 3)) << "no change needs no write";
    EXPECT_EQ(ReadBytes(path), kOldFile);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvane.ini"});
}

TEST(SettingsFileSafetyTest, SymlinkedFileIsWrittenThroughAndTheLinkKept) {
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    fs::create_directory(folder.File("program"));
    const std::string target = folder.File("real/settings.ini");
    const std::string link = folder.File("program/Kelvane.ini");
    WriteBytes(target, kOldFile);
    fs::create_symlink("../real/settings.ini", link);

    EXPECT_TRUE(CConfig(link).SetInt("SPEED", "PlaySpeed:", 8));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(CConfig(target).GetInt("SPEED", "PlaySpeed:", 0), 8);
    EXPECT_EQ(FolderEntries(folder.File("real")), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(FolderEntries(folder.File("program")), std::vector<std::string>{"Kelvane.ini"});
}

TEST(SettingsFileSafetyTest, DanglingSymlinkCreatesItsTarget) {
    TempFolder folder;
    const std::string link = folder.File("Kelvane.ini");
    fs::create_symlink("target.ini", link);

    EXPECT_EQ(CConfig(link).GetInt("SPEED", "PlaySpeed:", 7), 7);
    EXPECT_TRUE(CConfig(link).SetInt("SPEED", "PlaySpeed:", 2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(folder.File("target.ini")), "[SPEED]\r\nPlaySpeed:=2\r\n");
}

TEST(SettingsFileSafetyTest, SymlinkLoopGivesDefaultsAndIsLeftAlone) {
    TempFolder folder;
    const std::string link = folder.File("Kelvane.ini");
    fs::create_symlink("Kelvane.ini", link);

    EXPECT_EQ(CConfig(link).GetInt("SPEED", "PlaySpeed:", 7), 7);
    EXPECT_FALSE(CConfig(link).SetInt("SPEED", "PlaySpeed:", 2));
    EXPECT_TRUE(fs::is_symlink(link));
}

// Something that is not a usable settings file sits at the path: reads give the defaults at
// once (no hang, no huge allocation), and a save leaves the thing exactly as it was rather
// than replace contents it could not read.
struct Obstacle {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& path)> check_untouched;
    // Test listings show the case by its name.
    friend void PrintTo(const Obstacle& o, std::ostream* os) { *os << o.name; }
};

class ObstacleAtPathTest : public ::testing::TestWithParam<Obstacle> {};

TEST_P(ObstacleAtPathTest, DefaultsAndNoDestructiveSave) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    GetParam().make(path);

    ProgramSettings loaded;
    loaded.PlaySpeed = 1;
    LoadSettings(loaded, CConfig(path));
    EXPECT_EQ(loaded, ProgramSettings{});

    SettingsFileValues values;
    values.PlaySpeed = 2;
    SaveSettings(values, CConfig(path));
    GetParam().check_untouched(path);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvane.ini"});
}

constexpr off_t kHugeFile_bytes = off_t{300} << 20;

INSTANTIATE_TEST_SUITE_P(
    Kinds, ObstacleAtPathTest,
    ::testing::Values(
        Obstacle{"Directory",
                 [](const std::string& path) {
                     fs::create_directory(path);
                     WriteBytes(path + "/inside", "x");
                 },
                 [](const std::string& path) {
                     EXPECT_TRUE(fs::is_directory(path));
                     EXPECT_EQ(ReadBytes(path + "/inside"), "x");
                 }},
        Obstacle{"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
                 [](const std::string& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
        Obstacle{"HugeFile",
                 [](const std::string& path) {
                     // Sparse: hundreds of megabytes without using the disk.
                     WriteBytes(path, "[SPEED]\r\nPlaySpeed:=3\r\n");
                     ASSERT_EQ(::truncate(path.c_str(), kHugeFile_bytes), 0);
                 },
                 [](const std::string& path) {
                     EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(kHugeFile_bytes));
                     EXPECT_EQ(testing::ReadPrefix(path, 9), "[SPEED]\r\n");
                 }}),
    [](const ::testing::TestParamInfo<Obstacle>& row) { return std::string(row.param.name); });

TEST(SettingsFileSafetyTest, FileWithTooManyLinesIsReadButNotRewritten) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    const std::string bytes = "[SPEED]\nPlaySpeed:=3\n\n\n\n\n\n\n\n\n";
    WriteBytes(path, bytes);
    ProfileFileOptions options;
    options.max_line_ends = 9;

    EXPECT_EQ(CConfig(path, options).GetInt("SPEED", "PlaySpeed:", 7), 3);
    EXPECT_FALSE(CConfig(path, options).SetInt("SPEED", "PlaySpeed:", 5));
    EXPECT_EQ(ReadBytes(path), bytes);
    options.max_line_ends = 10;
    EXPECT_TRUE(CConfig(path, options).SetInt("SPEED", "PlaySpeed:", 5));
}

TEST(SettingsFileSafetyTest, BinaryJunkReadsAsDefaultsAndSurvivesAWrite) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE("mark of " + std::to_string(mark.size()) + " bytes");
        TempFolder folder;
        const std::string path = folder.File("Kelvane.ini");
        std::string junk = mark;
        for (int i = 0; i < 20001; ++i) junk += static_cast<char>(byte(random));
        WriteBytes(path, junk);

        ProgramSettings loaded;
        LoadSettings(loaded, CConfig(path));  // whatever it finds, it must finish
        EXPECT_GE(loaded.PlaySpeed, 1);
        EXPECT_LE(loaded.PlaySpeed, 10);

        EXPECT_TRUE(CConfig(path).SetString("Nebulo-Test", "Key:", "value"));
        EXPECT_EQ(CConfig(path).GetString("Nebulo-Test", "Key:", "d"), "value");
    }
}

TEST(SettingsFileSafetyTest, MegabyteLinesAreReadAndKeptWhole) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    const std::string long_value(2 << 20, 'v');
    const std::string long_last_line(1 << 20, 'x');
    WriteBytes(path, "[S]\r\nlong=" + long_value + "\r\nk=1\r\n" + long_last_line);

    EXPECT_EQ(CConfig(path).GetString("S", "long", "d").size(), 32766u);
    EXPECT_EQ(CConfig(path).GetInt("S", "k", 0), 1);
    EXPECT_TRUE(CConfig(path).SetInt("S", "k", 2));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nlong=" + long_value + "\r\nk=2\r\n" +
                                   long_last_line + "\r\n");
}

// A rewrite keeps every character the file holds, also those the callers' code page cannot
// express.
struct KeptText {
    const char* name;
    std::string before;
    std::string after;
    friend void PrintTo(const KeptText& k, std::ostream* os) { *os << k.name; }
};

class RewriteKeepsTextTest : public ::testing::TestWithParam<KeptText> {};

TEST_P(RewriteKeepsTextTest, OtherLinesKeepTheirBytes) {
    TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    WriteBytes(path, GetParam().before);
    EXPECT_TRUE(CConfig(path).SetString("S", "k", "2"));
    EXPECT_EQ(ReadBytes(path), GetParam().after);
}

std::string AllHighBytes() {
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, RewriteKeepsTextTest,
    ::testing::Values(
        KeptText{"CodePage1252EveryHighByte", "[S]\r\nx=" + AllHighBytes() + "\r\nk=1\r\n",
                 "[S]\r\nx=" + AllHighBytes() + "\r\nk=2\r\n"},
        // "x=日😀" and the key in UTF-8 with its mark.
        KeptText{"Utf8Cjk", "\xEF\xBB\xBF[S]\r\nx=\xE6\x97\xA5\xF0\x9F\x98\x80\r\nk=1\r\n",
                 "\xEF\xBB\xBF[S]\r\nx=\xE6\x97\xA5\xF0\x9F\x98\x80\r\nk=2\r\n"},
        KeptText{"Utf16LeCjk",
                 std::string("\xFF\xFE[\0S\0]\0\r\0\n\0x\0=\0\xE5\x65\r\0\n\0k\0=\0" "1\0\r\0\n\0",
                             32),
                 std::string("\xFF\xFE[\0S\0]\0\r\0\n\0x\0=\0\xE5\x65\r\0\n\0k\0=\0" "2\0\r\0\n\0",
                             32)}),
    [](const ::testing::TestParamInfo<KeptText>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace nebulo::testing
