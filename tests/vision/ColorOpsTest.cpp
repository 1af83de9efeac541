#include <gtest/gtest.h>

#include "vision/Matching.h"

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

TEST(CountColor, ChecksEachChannelIndependently) {
    const std::uint32_t inside[] = {0x212121, 0x1C1C1C, 0x262626, 0x1C2626, 0x26211C};
    const std::uint32_t outside[] = {0x1B2121, 0x212721, 0x21211B, 0x000000};
    Bitmap picture(static_cast<int>(std::size(inside) + std::size(outside)), 1);
    int x = 0;
    for (const std::uint32_t colour : inside) picture.at(x++, 0) = colour;
    for (const std::uint32_t colour : outside) picture.at(x++, 0) = colour;
    EXPECT_EQ(CountColor(picture, 0x212121, 5), static_cast<int>(std::size(inside)));
    EXPECT_EQ(CountColor(picture, 0x212121, 0), 1);
    EXPECT_EQ(CountColor(Bitmap{}, 0x000000, 5), 0);
}

TEST(Binarize, WritesKeyOrBackgroundAndReportsWhetherAnyPixelMatched) {
    const Bitmap black(3, 2, 0x000000);
    Bitmap result;
    EXPECT_FALSE(Binarize(black, 0xE3FFFF, 0x000000, 70, result));
    EXPECT_EQ(result.width, 3);
    EXPECT_EQ(result.height, 2);
    EXPECT_EQ(result.pixels, black.pixels);

    Bitmap strip(3, 2, 0x404040);
    strip.at(1, 0) = 0xC0F0F0;  // differences 35, 15, 15
    strip.at(2, 1) = 0x9DFFFF;  // red 70 below the key: still close
    strip.at(0, 1) = 0x9CFFFF;  // red 71 below: not
    const Bitmap original = strip;
    EXPECT_TRUE(Binarize(strip, 0xE3FFFF, 0x000000, 70, result));
    const Bitmap expected = [] {
        Bitmap picture(3, 2, 0x000000);
        picture.at(1, 0) = 0xE3FFFF;
        picture.at(2, 1) = 0xE3FFFF;
        return picture;
    }();
    EXPECT_EQ(result.pixels, expected.pixels);
    EXPECT_EQ(strip.pixels, original.pixels);  // the input is left alone

    EXPECT_FALSE(Binarize(Bitmap{}, 0xE3FFFF, 0x000000, 70, result));
    EXPECT_TRUE(result.isEmpty());
}

TEST(CropSnapshot, CutsTheRegionInclusiveOfBothCornersAndReadsBlackOutside) {
    Bitmap source(4, 3);
    for (int i = 0; i < 12; ++i) source.pixels[i] = 0x010101u * (i + 1);

    const Bitmap inside = CropSnapshot(source, Region{1, 1, 2, 2});
    ASSERT_EQ(inside.width, 2);
    ASSERT_EQ(inside.height, 2);
    EXPECT_EQ(inside.pixels, (std::vector<std::uint32_t>{0x060606, 0x070707, 0x0A0A0A, 0x0B0B0B}));

    const Bitmap overhang = CropSnapshot(source, Region{-1, 2, 4, 3});
    ASSERT_EQ(overhang.width, 6);
    ASSERT_EQ(overhang.height, 2);
    EXPECT_EQ(overhang.pixels, (std::vector<std::uint32_t>{0, 0x090909, 0x0A0A0A, 0x0B0B0B, 0x0C0C0C, 0,
                                                           0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(CropSnapshot(source, Region{10, 10, 12, 11}).pixels, std::vector<std::uint32_t>(6, 0));
    EXPECT_TRUE(CropSnapshot(source, Region{2, 2, 1, 2}).isEmpty());       // inverted
    EXPECT_TRUE(CropSnapshot(source, Region{0, 0, 1 << 20, 2}).isEmpty());  // absurdly large
    EXPECT_TRUE(CropSnapshot(Bitmap{}, Region{0, 0, 1, 1}).isEmpty());
}

}  // namespace
}  // namespace nebulo::testing
