#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "vision/BitmapTableParser.h"
#include "vision/Matching.h"

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

struct Expected {
    int id;
    int width;
    int height;
};

// Sizes as the reference tables give them.
constexpr Expected kSizes[] = {
    {157, 10, 9}, {165, 8, 6},   {166, 8, 6},   {167, 8, 7},   {168, 6, 9},   {169, 4, 9},
    {170, 6, 9},  {171, 6, 9},   {172, 6, 9},   {173, 12, 17}, {174, 11, 17}, {175, 7, 17},
    {176, 11, 17}, {177, 11, 17}, {178, 11, 17}, {179, 11, 17}, {180, 11, 17}, {181, 11, 17},
    {182, 11, 17}, {996, 7, 25},  {997, 6, 25},  {998, 7, 23},
};

// Reads res/reference-bitmaps.txt on its own terms (words after the header; 'X' and '.' or
// hex colours), so that a slip of the program's parser shows up as a difference.
std::map<int, Bitmap> ReadTableFile() {
    std::ifstream file(std::string(NEBULO_SOURCE_DIR) + "/res/reference-bitmaps.txt");
    std::map<int, Bitmap> tables;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("bitmap ", 0) != 0) continue;
        std::istringstream header(line);
        std::string keyword, size, word;
        int id = 0;
        header >> keyword >> id >> size;
        const int width = std::stoi(size.substr(0, size.find('x')));
        const int height = std::stoi(size.substr(size.find('x') + 1));
        std::map<char, std::uint32_t> symbols;
        while (header >> word) {
            if (word.size() == 8 && word[1] == '=') symbols[word[0]] = static_cast<std::uint32_t>(std::stoul(word.substr(2), nullptr, 16));
        }
        Bitmap picture(width, height);
        for (int y = 0; y < height && std::getline(file, line); ++y) {
            std::istringstream row(line);
            for (int x = 0; x < width; ++x) {
                if (!symbols.empty()) {
                    picture.at(x, y) = symbols.at(line.at(static_cast<std::size_t>(x)));
                } else {
                    row >> word;
                    picture.at(x, y) = static_cast<std::uint32_t>(std::stoul(word, nullptr, 16));
                }
            }
        }
        tables[id] = picture;
    }
    return tables;
}

TEST(ReferenceBitmaps, EveryBuiltInBitmapHasItsTableSizeAndPixels) {
    const std::map<int, Bitmap> tables = ReadTableFile();
    ASSERT_EQ(tables.size(), std::size(kSizes));
    for (const Expected& expected : kSizes) {
        const Bitmap bitmap = LoadReferenceBitmap(expected.id);
        EXPECT_EQ(bitmap.width, expected.width) << expected.id;
        EXPECT_EQ(bitmap.height, expected.height) << expected.id;
        ASSERT_EQ(tables.count(expected.id), 1u) << expected.id;
        EXPECT_EQ(bitmap.pixels, tables.at(expected.id).pixels) << expected.id;
    }
    EXPECT_TRUE(LoadReferenceBitmap(100).isEmpty());
}

TEST(ReferenceBitmaps, SpotChecksAgainstTheDrawnMarkers) {
    const Bitmap marker_998 = LoadReferenceBitmap(998);
    EXPECT_EQ(marker_998.at(0, 0), 0xEE910Cu);
    EXPECT_EQ(marker_998.at(1, 22), 0xEE910Cu);
    EXPECT_EQ(marker_998.at(2, 0), 0xFADD02u);
    EXPECT_EQ(marker_998.at(6, 11), 0xF1D001u);
    EXPECT_EQ(marker_998.at(4, 22), 0xE7C300u);
    EXPECT_EQ(LoadReferenceBitmap(996).at(6, 24), 0xFEE202u);
    EXPECT_EQ(LoadReferenceBitmap(997).at(1, 12), 0xFF9600u);
    EXPECT_EQ(LoadReferenceBitmap(157).at(4, 1), 0xFFEBFFu);
    EXPECT_EQ(LoadReferenceBitmap(167).at(0, 6), 0x6E561Du);
    const Bitmap large_four = LoadReferenceBitmap(173);
    EXPECT_EQ(large_four.at(0, 11), 0xFFFFFFu);   // row 12 "XXXXXXXXXXXX"
    EXPECT_EQ(large_four.at(11, 11), 0xFFFFFFu);
    EXPECT_EQ(large_four.at(6, 0), 0x000000u);    // row 1 ".......XXX.."
    EXPECT_EQ(large_four.at(7, 0), 0xFFFFFFu);
    const Bitmap small_one = LoadReferenceBitmap(169);
    EXPECT_EQ(small_one.at(0, 3), 0xE3FFFFu);     // row 4 "X.XX"
    EXPECT_EQ(small_one.at(1, 3), 0x000000u);
}

// The capture treats everything off the screen as black without storing it, which holds only
// while no reference bitmap matches a black patch at the searches' tolerance (35 at most).
TEST(ReferenceBitmaps, NoneMatchesPlainBlack) {
    for (const Expected& e : kSizes) {
        Point centre;
        EXPECT_FALSE(FindImage(Bitmap(e.width + 4, e.height + 4, 0x000000), LoadReferenceBitmap(e.id), 35, centre))
            << e.id;
    }
}

TEST(BitmapTableParser, SkipsMalformedBlocksAndKeepsTheRest) {
    const char* text =
        "# comment\n"
        "bitmap 1 2x2 broken-row\n"
        "FF0000 00FF00\n"
        "123\n"
        "bitmap 2 2x1 fine # trailing comment\n"
        "FF0000   0000FF\n"
        "bitmap 3 3x1 unknown-symbol X=FFFFFF .=000000\n"
        "X.Y\n"
        "bitmap 4 2x2 cut-short X=FFFFFF .=000000\n"
        "X.\n"
        "bitmap 5 0x3 no-size\n"
        "bitmap 6 2x1 symbols X=E3FFFF .=000000\n"
        ".X\n";
    const std::map<int, platform::Image> parsed = ParseBitmapTables(text);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed.at(2).pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
    EXPECT_EQ(parsed.at(6).pixels, (std::vector<std::uint32_t>{0x000000, 0xE3FFFF}));
}

}  // namespace
}  // namespace nebulo::testing
