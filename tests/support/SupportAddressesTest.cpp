// The addresses the support module opens, and where it looks for the user guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/core/RoomPages.h"
#include "support/core/SiteAddresses.h"
#include "support/core/UserGuideLocation.h"
#include "tests/helpers/TempFolder.h"

namespace nebulo::testing {
namespace {

TEST(RoomPagesTest, EveryRoomsCommandOpensItsRoomPage) {
    const struct {
        int command;
        const char* address;
    } cases[] = {
        {32778, "http://www.pogo.com/games/zembra?tab=topics"},
        {32779, "http://www.pogo.com/games/zembra?tab=teens"},
        {32782, "http://www.pogo.com/games/zembra?tab=20s"},
        {32783, "http://www.pogo.com/games/zembra?tab=30s"},
        {32784, "http://www.pogo.com/games/zembra?tab=40s"},
        {32785, "http://www.pogo.com/games/zembra?tab=50"},  // the item reads "50+"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(site::RoomPageAddressForCommand(c.command), c.address) << c.command;
    }
    EXPECT_EQ(site::kRoomPages.back().item, "50+");
}

TEST(RoomPagesTest, OtherCommandsHaveNoRoomPage) {
    for (int command : {0, 32777, 32780, 32781, 32786}) {
        EXPECT_FALSE(site::RoomPageAddressForCommand(command)) << command;
    }
}

TEST(SiteAddressesTest, MakerPagesGoOverHttps) {
    EXPECT_EQ(site::MakerPageAddress("/contact-support.php"), "https://www.kelvane.com/contact-support.php");
}

void WriteFile(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<html></html>";
}

TEST(UserGuideLocationTest, BesideTheProgramFirstThenTheInstalledDataFolders) {
    TempFolder root;
    ASSERT_FALSE(root.Path().empty());
    const std::filesystem::path prefix = root.Path();
    const std::string bin = (prefix / "bin").string();
    std::filesystem::create_directories(bin);

    EXPECT_EQ(support::FindUserGuide(bin), "") << "no guide anywhere";

    WriteFile(prefix / "share/doc/nebulo/nebulo-guide.html");
    EXPECT_EQ(support::FindUserGuide(bin), (prefix / "share/doc/nebulo/nebulo-guide.html").string());
    WriteFile(prefix / "share/nebulo/nebulo-guide.html");
    EXPECT_EQ(support::FindUserGuide(bin), (prefix / "share/nebulo/nebulo-guide.html").string());
    WriteFile(prefix / "bin/nebulo-guide.html");
    EXPECT_EQ(support::FindUserGuide(bin), (prefix / "bin/nebulo-guide.html").string());
}

TEST(UserGuideLocationTest, AFolderOfTheGuidesNameIsNoGuide) {
    TempFolder root;
    std::filesystem::create_directories(std::filesystem::path(root.Path()) / "nebulo-guide.html");
    EXPECT_EQ(support::FindUserGuide(root.Path()), "");
}

TEST(UserGuideLocationTest, AnUnknownProgramDirectoryHasNoCandidates) {
    EXPECT_TRUE(support::UserGuideCandidates("").empty());
    EXPECT_EQ(support::FindUserGuide(""), "");
}

}  // namespace
}  // namespace nebulo::testing
