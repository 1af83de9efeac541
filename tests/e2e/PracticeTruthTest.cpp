// The practice page's ground truth read back from window titles as the browsers show them.
#include <gtest/gtest.h>

#include "tests/e2e/harness/PracticeTruth.h"

namespace nebulo::testing {
namespace {

constexpr const char* kFields =
    "zembra-practice st=popup s=3 t=1205 b=5 w=20 bg=15 pu=2 pd=1 k0=4 k1=6 k2=1 k4=1 kd=3 ke=0 "
    "ig=7 m=f o=536,-12 z=110";

TEST(PracticeTruthTest, ReadsEveryFieldWhateverTheBrowserAppends) {
    for (const std::string suffix : {"", " - Chromium", " \xE2\x80\x94 Mozilla Firefox", " id=page-2 - Chromium"}) {
        SCOPED_TRACE(suffix);
        const auto truth = PracticeTruth::FromTitle(kFields + suffix);
        ASSERT_TRUE(truth);
        EXPECT_EQ(truth->state, "popup");
        EXPECT_EQ(truth->spins, 3);
        EXPECT_EQ(truth->tokens, 1205);
        EXPECT_EQ(truth->bet, 5);
        EXPECT_EQ(truth->lastWin, 20);
        EXPECT_EQ(truth->bestGain, 15);
        EXPECT_EQ(truth->popupsShown, 2);
        EXPECT_EQ(truth->popupsDismissed, 1);
        EXPECT_EQ(truth->clicksSpin, 4);
        EXPECT_EQ(truth->clicksBetOne, 6);
        EXPECT_EQ(truth->clicksBetMax, 1);
        EXPECT_EQ(truth->clicksPopup, 1);
        EXPECT_EQ(truth->clicksDisplay, 3);
        EXPECT_EQ(truth->clicksElsewhere, 0);
        EXPECT_EQ(truth->ignored, 7);
        EXPECT_EQ(truth->totalClicks(), 15);
        EXPECT_EQ(truth->marker, 'f');
        EXPECT_EQ(truth->originPage, (platform::Point{536, -12}));
        EXPECT_EQ(truth->zoomPercent, 110);
        EXPECT_EQ(truth->id, suffix.find("id=") != std::string::npos ? "page-2" : "");
    }
}

TEST(PracticeTruthTest, RefusesTitlesThatAreNotTheGroundTruth) {
    const std::string broken[] = {
        "zembra-practice loading",
        "New Tab - Chromium",
        "",
        std::string(kFields).replace(std::string(kFields).find("st=popup"), 8, "st=idle"),
        std::string(kFields).replace(std::string(kFields).find("t=1205"), 6, "t=12x5"),
        std::string(kFields).replace(std::string(kFields).find(" k4=1"), 5, ""),
        std::string(kFields).replace(std::string(kFields).find("o=536,-12"), 9, "o=536"),
        std::string(kFields).replace(std::string(kFields).find("m=f"), 3, "m=q"),
        std::string(kFields).replace(std::string(kFields).find("z=110"), 5, "z=1.1"),
        std::string("x") + kFields,
    };
    for (const auto& title : broken) {
        EXPECT_FALSE(PracticeTruth::FromTitle(title)) << title;
    }
}

}  // namespace
}  // namespace nebulo::testing
