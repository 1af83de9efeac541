#include <gtest/gtest.h>

#include <random>

#include "vision/ImageSearch.h"
#include "vision/ImageSearchReference.h"
#include "vision/Matching.h"

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

// Copies the needle into the haystack with its top-left at (x, y).
void Plant(Bitmap& haystack, const Bitmap& needle, int x, int y) {
    for (int row = 0; row < needle.height; ++row) {
        for (int col = 0; col < needle.width; ++col) haystack.at(x + col, y + row) = needle.at(col, row);
    }
}

Bitmap Pattern(int width, int height) {
    Bitmap picture(width, height);
    for (int i = 0; i < width * height; ++i) picture.pixels[i] = 0x100000u * (i + 1) + 0x37u * i;
    return picture;
}

TEST(FindImage, ANeedleEqualToTheHaystackIsFoundAtItsCentre) {
    const Bitmap picture = Pattern(7, 25);
    Point centre;
    ASSERT_TRUE(FindImage(picture, picture, 0, centre));
    EXPECT_EQ(centre, (Point{3, 12}));
}

TEST(FindImage, ANeedleLargerThanTheHaystackOrAnEmptyPictureIsNotFound) {
    const Bitmap haystack(10, 10, 0x123456);
    Point centre{-7, -7};
    EXPECT_FALSE(FindImage(haystack, Bitmap(11, 10, 0x123456), 0, centre));
    EXPECT_FALSE(FindImage(haystack, Bitmap(10, 11, 0x123456), 0, centre));
    EXPECT_FALSE(FindImage(haystack, Bitmap{}, 0, centre));
    EXPECT_FALSE(FindImage(Bitmap{}, Bitmap(1, 1), 0, centre));
    EXPECT_EQ(centre, (Point{-7, -7}));  // untouched on failure
}

TEST(FindImage, TheFirstMatchInReadingOrderWins) {
    const Bitmap needle = Pattern(3, 2);
    Bitmap haystack(40, 30, 0);
    Plant(haystack, needle, 30, 5);   // higher row, further right
    Plant(haystack, needle, 2, 9);
    Plant(haystack, needle, 20, 5);   // same row, left of the first
    Point centre;
    ASSERT_TRUE(FindImage(haystack, needle, 0, centre));
    EXPECT_EQ(centre, (Point{21, 6}));

    Bitmap corner(40, 30, 0);  // the very last candidate is still examined
    Plant(corner, needle, 37, 28);
    ASSERT_TRUE(FindImage(corner, needle, 0, centre));
    EXPECT_EQ(centre, (Point{38, 29}));
}

TEST(FindImage, EachChannelMayDifferByTheToleranceAndNoMore) {
    struct Case {
        std::uint32_t hay;
        std::uint32_t needle;
        int tolerance;
        bool found;
    };
    const Case cases[] = {
        {0xFF9600, 0xEE910C, 35, true},  {0xFF9600, 0xEE910C, 0, false},
        {0xFEE202, 0xFADD02, 35, true},  {0xFEE202, 0xFADD02, 0, false},
        {0x102030, 0x102030, 0, true},   {0x102030, 0x152030, 5, true},
        {0x102030, 0x162030, 5, false},  {0x102030, 0x101A30, 5, false},
        {0x102030, 0x10202B, 5, true},   {0x102030, 0x102036, 5, false},
        {0x00FF00, 0xFF00FF, 255, true}, {0x00FF00, 0xFF00FF, 254, false},
        {0x102030, 0x102030, -1, false},
    };
    for (const Case& c : cases) {
        const Bitmap haystack(12, 3, c.hay);
        Point centre;
        const bool found = FindImage(haystack, Bitmap(1, 1, c.needle), c.tolerance, centre);
        EXPECT_EQ(found, c.found) << std::hex << c.hay << " vs " << c.needle << " t=" << std::dec
                                  << c.tolerance;
    }
}

// The fast search against the plain step-by-step one on random haystacks drawn from a few
// colours, so that prefilter hits, near misses and planted copies all occur.
TEST(FindImage, AgreesWithThePlainScanOnRandomPictures) {
    std::mt19937 random(20240611);
    const std::uint32_t colours[] = {0xFF9600, 0xEE910C, 0xFEE202, 0xFADD02, 0x202020, 0xE3FFFF};
    auto pick = [&](std::uint32_t top_byte) {
        return colours[random() % std::size(colours)] | top_byte;
    };
    int found_count = 0;
    for (int round = 0; round < 600; ++round) {
        const int hay_width = 1 + static_cast<int>(random() % 60);
        const int hay_height = 1 + static_cast<int>(random() % 30);
        const int needle_width = 1 + static_cast<int>(random() % 8);
        const int needle_height = 1 + static_cast<int>(random() % 5);
        Bitmap needle(needle_width, needle_height);
        for (auto& pixel : needle.pixels) pixel = pick(0);
        Bitmap haystack(hay_width, hay_height);
        const std::uint32_t top_byte = round % 5 == 0 ? 0xFF000000u : 0;  // ignored by both
        for (auto& pixel : haystack.pixels) pixel = pick(top_byte);
        if (needle_width <= hay_width && needle_height <= hay_height && round % 2 == 0) {
            const int x = static_cast<int>(random() % (hay_width - needle_width + 1));
            const int y = static_cast<int>(random() % (hay_height - needle_height + 1));
            Plant(haystack, needle, x, y);
            if (round % 4 == 0) {  // spoil one pixel of the planted copy
                haystack.at(x + static_cast<int>(random() % needle_width),
                            y + static_cast<int>(random() % needle_height)) ^= 0x404040;
            }
        }
        for (const int tolerance : {0, 35}) {
            Point plain{-1, -1};
            const bool plain_found = FindImageReference(haystack, needle, tolerance, plain);
            found_count += plain_found ? 1 : 0;
            for (const SearchPath path : {SearchPath::Widest, SearchPath::Sse2, SearchPath::Scalar}) {
                Point fast{-1, -1};
                const bool fast_found = FindInView(ViewOf(haystack), ViewOf(needle), tolerance, fast, path);
                ASSERT_EQ(fast_found, plain_found)
                    << "round " << round << " t=" << tolerance << " path " << static_cast<int>(path);
                ASSERT_EQ(fast, plain) << "round " << round << " t=" << tolerance << " path "
                                       << static_cast<int>(path);
            }
        }
    }
    EXPECT_GT(found_count, 200);  // the comparison covered plenty of matches
}

TEST(FindImage, WideRowsKeepTheReadingOrder) {
    const Bitmap needle = Pattern(7, 3);
    Bitmap haystack(300, 20, 0);
    Plant(haystack, needle, 250, 4);
    Plant(haystack, needle, 3, 11);
    for (const int tolerance : {0, 35}) {
        Point fast;
        Point plain;
        ASSERT_TRUE(FindImage(haystack, needle, tolerance, fast));
        ASSERT_TRUE(FindImageReference(haystack, needle, tolerance, plain));
        EXPECT_EQ(fast, (Point{253, 5}));
        EXPECT_EQ(plain, fast);
    }
}

TEST(FindReferenceInImage, FindsABuiltInBitmapExactlyOnly) {
    const Bitmap digit = LoadReferenceBitmap(171);  // small 3
    Bitmap cell(8, 10, 0x000000);
    Plant(cell, digit, 1, 0);
    EXPECT_TRUE(FindReferenceInImage(cell, 171));
    EXPECT_FALSE(FindReferenceInImage(cell, 170));   // small 2
    EXPECT_FALSE(FindReferenceInImage(cell, 4711));  // no such bitmap
    cell.at(2, 0) = 0xE3FFFE;                        // one channel off by one
    EXPECT_FALSE(FindReferenceInImage(cell, 171));
}

}  // namespace
}  // namespace nebulo::testing
