// The settings file as a bug report includes it: any encoding in UTF-8, bounded in size, and
// never read from something that is not a plain file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/core/SettingsFileExcerpt.h"
#include "tests/helpers/TempFolder.h"

namespace nebulo::testing {
namespace {

using support::ReadSettingsFileExcerpt;

std::string Written(const TempFolder& folder, const std::string& bytes) {
    const std::string path = folder.File("Kelvane.ini");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(SettingsFileExcerptTest, TextInEveryEncodingTheSettingsReaderTakes) {
    const struct {
        const char* name;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"code page 1252", "[SOUND]\r\nSoundFile:=caf\xE9.wav\r\n", "[SOUND]\r\nSoundFile:=caf\xC3\xA9.wav\r\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF[A]\nk:=\xC3\xBC\n", "[A]\nk:=\xC3\xBC\n"},
        {"UTF-16LE with mark", std::string("\xFF\xFE[\0A\0]\0", 8), "[A]"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const auto excerpt = ReadSettingsFileExcerpt(Written(folder, c.bytes));
        ASSERT_TRUE(excerpt.text) << c.name;
        EXPECT_EQ(*excerpt.text, c.utf8) << c.name;
        EXPECT_FALSE(excerpt.truncated) << c.name;
        EXPECT_EQ(excerpt.error, "") << c.name;
    }
}

TEST(SettingsFileExcerptTest, AHugeFileIsCutShort) {
    TempFolder folder;
    const auto excerpt = ReadSettingsFileExcerpt(Written(folder, std::string(support::kMaxSettingsBytes + 10, 'x')));
    ASSERT_TRUE(excerpt.text);
    EXPECT_EQ(excerpt.text->size(), support::kMaxSettingsBytes);
    EXPECT_TRUE(excerpt.truncated);
}

TEST(SettingsFileExcerptTest, NoFileNoTextAndSomethingElseIsNotRead) {
    TempFolder folder;
    EXPECT_FALSE(ReadSettingsFileExcerpt(folder.File("Kelvane.ini")).text);
    EXPECT_EQ(ReadSettingsFileExcerpt(folder.File("Kelvane.ini")).error, "");
    EXPECT_FALSE(ReadSettingsFileExcerpt("").text);

    // A pipe in the file's place would block the read for ever.
    const std::string pipe = folder.File("pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto fromPipe = ReadSettingsFileExcerpt(pipe);
    EXPECT_FALSE(fromPipe.text);
    EXPECT_EQ(fromPipe.error, "not a regular file");

    std::filesystem::create_directory(folder.File("folder.ini"));
    EXPECT_EQ(ReadSettingsFileExcerpt(folder.File("folder.ini")).error, "not a regular file");
}

}  // namespace
}  // namespace nebulo::testing
