#include "vision/CxImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace nebulo::testing {

using namespace nebulo::vision;

namespace {

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

TEST(CxImageCreate, RoundsRequestedDepthUpToASupportedOne) {
    struct Case {
        std::uint32_t requested;
        std::uint32_t stored;
        std::uint32_t paletteCount;
    };
    const Case cases[] = {{0, 1, 2},  {1, 1, 2},  {2, 4, 16},  {4, 4, 16},  {5, 8, 256},
                          {8, 8, 256}, {16, 24, 0}, {24, 24, 0}, {32, 24, 0}};
    for (const Case& c : cases) {
        CxImage image;
        ASSERT_NE(image.Create(3, 2, c.requested, 0), nullptr) << c.requested;
        EXPECT_EQ(image.BitsPerPixel(), c.stored) << c.requested;
        EXPECT_EQ(image.PaletteCount(), c.paletteCount) << c.requested;
        EXPECT_EQ(image.HasPalette(), c.paletteCount != 0) << c.requested;
    }
}

TEST(CxImageCreate, PadsRowsToFourBytesAndSizesTheBlock) {
    struct Case {
        std::uint32_t width, height, depth;
        std::uint32_t stride;
        std::size_t blockSize;
    };
    const Case cases[] = {
        {10, 3, 24, 32, 40 + 32 * 3},
        {4, 5, 24, 12, 40 + 12 * 5},
        {1, 2, 1, 4, 40 + 2 * 4 + 4 * 2},
        {9, 2, 4, 8, 40 + 16 * 4 + 8 * 2},
        {5, 7, 8, 8, 40 + 1024 + 8 * 7},
    };
    for (const Case& c : cases) {
        CxImage image;
        const std::uint8_t* block = image.Create(c.width, c.height, c.depth, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(image.Stride(), c.stride) << c.width << "x" << c.height << "@" << c.depth;
        EXPECT_EQ(image.BlockSize(), c.blockSize) << c.width << "x" << c.height << "@" << c.depth;
        EXPECT_EQ(image.Header().biSizeImage, c.stride * c.height);
        EXPECT_EQ(image.PixelRow(0), block + 40 + 4 * image.PaletteCount());
        EXPECT_EQ(image.PixelRow(1), image.PixelRow(0) + c.stride);
        EXPECT_EQ(image.PixelRow(static_cast<int>(c.height)), nullptr);
        EXPECT_EQ(image.PixelRow(-1), nullptr);
    }
}

TEST(CxImageCreate, WritesALittleEndianHeaderAndAZeroedColourTable) {
    CxImage image(7);
    const std::uint8_t* block = image.Create(10, 3, 8, 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LittleEndian32(block + 0), 40u);   // biSize
    EXPECT_EQ(LittleEndian32(block + 4), 10u);   // biWidth
    EXPECT_EQ(LittleEndian32(block + 8), 3u);    // biHeight, positive: bottom-up rows
    EXPECT_EQ(block[12] | (block[13] << 8), 1);  // biPlanes
    EXPECT_EQ(block[14] | (block[15] << 8), 8);  // biBitCount
    EXPECT_EQ(LittleEndian32(block + 16), 0u);   // biCompression
    EXPECT_EQ(LittleEndian32(block + 20), 12u * 3u);
    EXPECT_EQ(LittleEndian32(block + 24), 3780u);
    EXPECT_EQ(LittleEndian32(block + 28), 3780u);
    EXPECT_EQ(LittleEndian32(block + 32), 256u);  // biClrUsed
    EXPECT_EQ(LittleEndian32(block + 36), 0u);    // biClrImportant
    const std::vector<std::uint8_t> zeros(1024, 0);
    EXPECT_EQ(std::memcmp(block + 40, zeros.data(), zeros.size()), 0);
    EXPECT_EQ(image.ImageType(), 5u);
}

TEST(CxImageCreate, ReportsFailuresWithTheirTexts) {
    CxImage image;
    EXPECT_EQ(image.LastError(), "");
    EXPECT_EQ(image.Create(0, 5, 24, 0), nullptr);
    EXPECT_EQ(image.LastError(), "CxImage::Create : width and height must be greater than zero");
    EXPECT_EQ(image.Create(5, 0, 24, 0), nullptr);
    EXPECT_EQ(image.Block(), nullptr);

    ASSERT_NE(image.Create(4, 4, 8, 0), nullptr);
    EXPECT_EQ(image.Create(0x80000000u, 0x80000000u, 24, 0), nullptr);
    EXPECT_EQ(image.LastError(), "CxImage::Create can't allocate memory");
    EXPECT_EQ(image.Block(), nullptr);
    EXPECT_EQ(image.PixelRow(0), nullptr);
    EXPECT_EQ(image.Width(), 0u);  // a failed Create leaves the image empty
    EXPECT_FALSE(image.HasPalette());
}

TEST(CxImageResolution, ConvertsDotsPerInchToPixelsPerMetre) {
    EXPECT_EQ(PelsPerMeterFromDpi(96), 3780);
    EXPECT_EQ(PelsPerMeterFromDpi(0), 3780);
    EXPECT_EQ(PelsPerMeterFromDpi(-3), 3780);
    EXPECT_EQ(PelsPerMeterFromDpi(72), 2835);
    CxImage image;
    EXPECT_EQ(image.Header().biXPelsPerMeter, 3780);
    EXPECT_EQ(image.Width(), 0u);
}

TEST(CxImageBitmap, LoadsTheTopRowIntoTheLastStoredRowAndConvertsBack) {
    platform::Image picture(3, 2);
    picture.at(0, 0) = 0x112233;  // top-left on screen
    picture.at(2, 1) = 0xAABBCC;  // bottom-right on screen
    picture.at(1, 1) = 0xFF445566;  // a stray top byte is not part of the colour
    CxImage image;
    ASSERT_TRUE(image.LoadFromBitmap(picture));
    EXPECT_EQ(image.BitsPerPixel(), 24u);
    EXPECT_EQ(image.Width(), 3u);
    EXPECT_EQ(image.Height(), 2u);
    const std::uint8_t* top_row = image.PixelRow(1);
    EXPECT_EQ(top_row[0], 0x33);
    EXPECT_EQ(top_row[1], 0x22);
    EXPECT_EQ(top_row[2], 0x11);
    EXPECT_EQ(image.ReadColor(2, 0), (RGBQUAD{0xCC, 0xBB, 0xAA, 0}));

    const platform::Image back = image.ToBitmap();
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.at(0, 0), 0x112233u);
    EXPECT_EQ(back.at(2, 1), 0xAABBCCu);
    EXPECT_EQ(back.at(1, 1), 0x445566u);
}

TEST(CxImageBitmap, AnEmptyOrInconsistentPictureDoesNotLoad) {
    CxImage image;
    ASSERT_TRUE(image.LoadFromBitmap(platform::Image(2, 2, 0x010203)));
    EXPECT_FALSE(image.LoadFromBitmap(platform::Image{}));
    EXPECT_EQ(image.Block(), nullptr);
    EXPECT_TRUE(image.ToBitmap().isEmpty());

    platform::Image broken(4, 4);
    broken.pixels.resize(3);
    EXPECT_FALSE(image.LoadFromBitmap(broken));
}

TEST(CxImagePixels, ReadsOutsideThePictureGiveTheBottomLeftPixel) {
    platform::Image picture(4, 3, 0x000000);
    picture.at(0, 2) = 0x0A0B0C;  // bottom-left on screen: pixel (0, 0) bottom-up
    CxImage image;
    ASSERT_TRUE(image.LoadFromBitmap(picture));
    const RGBQUAD bottom_left{0x0C, 0x0B, 0x0A, 0};
    EXPECT_EQ(image.ReadColor(-1, 0), bottom_left);
    EXPECT_EQ(image.ReadColor(4, 0), bottom_left);
    EXPECT_EQ(image.ReadColor(0, 3), bottom_left);
    EXPECT_EQ(CxImage{}.ReadColor(0, 0), RGBQUAD{});
}

TEST(CxImagePixels, WritesOutsideThePictureChangeNothing) {
    CxImage image;
    ASSERT_TRUE(image.LoadFromBitmap(platform::Image(3, 3, 0x808080)));
    const std::vector<std::uint8_t> before(image.Block(), image.Block() + image.BlockSize());
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 3}}) {
        image.WriteColor(x, y, RGBQUAD{1, 2, 3, 0});
    }
    EXPECT_EQ(std::vector<std::uint8_t>(image.Block(), image.Block() + image.BlockSize()), before);
}

TEST(CxImagePixels, ColorRefAndRgbQuadKeepTheirByteOrders) {
    CxImage image;
    ASSERT_NE(image.Create(2, 2, 24, 0), nullptr);
    const COLORREF color = MakeColorRef(0x11, 0x22, 0x33);
    EXPECT_EQ(color, 0x332211u);
    image.WriteColor(1, 1, color);
    const std::uint8_t* pixel = image.PixelRow(1) + 3;
    EXPECT_EQ(pixel[0], 0x33);
    EXPECT_EQ(pixel[1], 0x22);
    EXPECT_EQ(pixel[2], 0x11);
    const RGBQUAD read = image.ReadColor(1, 1);
    EXPECT_EQ(read.rgbBlue, 0x33);
    EXPECT_EQ(read.rgbGreen, 0x22);
    EXPECT_EQ(read.rgbRed, 0x11);
    EXPECT_EQ(read.rgbReserved, 0);
    EXPECT_EQ(ColorRefToRgbQuad(0xFF332211u), (RGBQUAD{0x33, 0x22, 0x11, 0}));
}

TEST(CxImagePalette, PacksIndicesIntoNibblesAndBits) {
    CxImage four;
    ASSERT_NE(four.Create(3, 1, 4, 0), nullptr);
    std::memset(four.PixelRow(0), 0, four.Stride());
    four.WriteIndex(0, 0, 0x1A);  // only the low nibble counts
    four.WriteIndex(1, 0, 0x05);
    EXPECT_EQ(four.PixelRow(0)[0], 0xA5);
    EXPECT_EQ(four.ReadIndex(0, 0), 0x0A);
    EXPECT_EQ(four.ReadIndex(1, 0), 0x05);
    four.WriteIndex(0, 0, 0x03);
    EXPECT_EQ(four.PixelRow(0)[0], 0x35);

    CxImage one;
    ASSERT_NE(one.Create(10, 1, 1, 0), nullptr);
    std::memset(one.PixelRow(0), 0, one.Stride());
    one.WriteIndex(0, 0, 1);
    one.WriteIndex(9, 0, 3);  // only the lowest bit counts
    EXPECT_EQ(one.PixelRow(0)[0], 0x80);
    EXPECT_EQ(one.PixelRow(0)[1], 0x40);
    EXPECT_EQ(one.ReadIndex(9, 0), 1);
    EXPECT_EQ(one.ReadIndex(8, 0), 0);
    one.WriteIndex(0, 0, 0);
    EXPECT_EQ(one.PixelRow(0)[0], 0x00);

    CxImage eight;
    ASSERT_NE(eight.Create(2, 2, 8, 0), nullptr);
    eight.PixelRow(0)[0] = 42;
    eight.WriteIndex(1, 1, 200);
    EXPECT_EQ(eight.PixelRow(1)[1], 200);
    EXPECT_EQ(eight.ReadIndex(5, 5), 42);  // outside: the first byte of the rows
}

TEST(CxImagePalette, PaletteReadsOfUnpalettedOrOutOfRangeEntriesAreZero) {
    CxImage true_colour;
    ASSERT_NE(true_colour.Create(2, 2, 24, 0), nullptr);
    EXPECT_EQ(true_colour.ReadIndex(0, 0), 0);
    EXPECT_EQ(true_colour.PaletteEntry(0), RGBQUAD{});
    EXPECT_EQ(true_colour.NearestIndex(RGBQUAD{1, 2, 3, 0}), 0);

    CxImage one;
    ASSERT_NE(one.Create(2, 2, 1, 0), nullptr);
    one.SetPaletteEntry(1, RGBQUAD{9, 8, 7, 6});
    EXPECT_EQ(one.PaletteEntry(1), (RGBQUAD{9, 8, 7, 6}));
    EXPECT_EQ(one.PaletteEntry(2), RGBQUAD{});
}

TEST(CxImagePalette, NearestIndexPrefersExactEntriesThenTheLowerOfEqualDistances) {
    CxImage image;
    ASSERT_NE(image.Create(2, 2, 4, 0), nullptr);
    image.SetPaletteEntry(0, RGBQUAD{0, 0, 10, 0});
    image.SetPaletteEntry(1, RGBQUAD{0, 0, 30, 0});
    image.SetPaletteEntry(2, RGBQUAD{0, 0, 30, 0});
    image.SetPaletteEntry(3, RGBQUAD{0, 0, 19, 0});
    image.SetPaletteEntry(7, RGBQUAD{0, 0, 20, 0});
    for (std::uint32_t i = 8; i < 16; ++i) image.SetPaletteEntry(i, RGBQUAD{200, 200, 200, 0});

    EXPECT_EQ(image.NearestIndex(RGBQUAD{0, 0, 20, 0}), 7);  // exact, though 3 is closer than 0
    EXPECT_EQ(image.NearestIndex(RGBQUAD{0, 0, 30, 99}), 1);  // reserved byte ignored; 2 ties
    EXPECT_EQ(image.NearestIndex(RGBQUAD{0, 0, 25, 0}), 1);   // 1 (25) beats 3 (36)
    EXPECT_EQ(image.NearestIndex(RGBQUAD{0, 0, 5, 0}), 0);    // 0 and black 4 both at 25
}

}  // namespace
}  // namespace nebulo::testing
