// Every embedded picture against its contract: sizes, the skin's row bands and plate colour,
// the faces' plate-coloured corners and lowered pressed labels, the panel pictures' pure white
// backgrounds and the icons' transparent corners.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "tests/helpers/QtTestApplication.h"

namespace nebulo {
namespace {

using namespace pictures;

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

int Brightness(Rgb c) { return c.r + c.g + c.b; }

QImage Load(int id) {
    testing::TestApplication();
    return LoadPicture(id);
}

TEST(PicturesTest, SkinBands) {
    const QImage skin = Load(kSkin);
    ASSERT_EQ(skin.size(), QSize(kSkinWidth_px, kSkinHeight_px));
    const Rgb plate{102, 102, 153};
    const Rgb black{0, 0, 0};

    // The button plate is flat plate colour beside and between the button shapes.
    for (int y = 235; y <= 300; ++y) {
        for (int x : {4, 222}) EXPECT_EQ(At(skin, x, y), plate) << x << ", " << y;
        if (y >= 246 && y <= 290) {
            EXPECT_EQ(At(skin, 113, y), plate) << "113, " << y;
        }
    }
    // The status bar is black where the status texts go.
    for (int y = 307; y <= 323; ++y) {
        for (int x = 3; x <= 223; ++x) ASSERT_EQ(At(skin, x, y), black) << x << ", " << y;
    }
    // Sky: dark and blue; statistics panel: dark and red.
    for (int y = 16; y <= 173; y += 3) {
        const Rgb c = At(skin, 110, y);
        EXPECT_GE(c.b, c.r) << "sky row " << y << " " << Describe(c);
    }
    for (int y = 189; y <= 224; ++y) {
        const Rgb c = At(skin, 110, y);
        EXPECT_GT(c.r, 2 * c.g) << "statistics row " << y << " " << Describe(c);
        EXPECT_LT(Brightness(c), 200) << "statistics row " << y;
    }
    // Gold button shapes at the four button corners; the corner pixel itself is plate.
    for (const QPoint corner : {QPoint(19, 242), QPoint(124, 242), QPoint(19, 271), QPoint(124, 271)}) {
        EXPECT_EQ(At(skin, corner.x(), corner.y()), plate);
        const Rgb middle = At(skin, corner.x() + kFaceWidth_px / 2, corner.y() + 14);
        EXPECT_GT(middle.r, 200) << Describe(middle);
        EXPECT_LT(middle.b, 100) << Describe(middle);
    }
}

// The rows of a face that hold its dark label.
std::pair<int, int> LabelRows(const QImage& face) {
    int top = -1, bottom = -1;
    for (int y = 3; y < face.height() - 3; ++y) {
        for (int x = 30; x < 55; ++x) {
            if (Brightness(At(face, x, y)) < 300) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    }
    return {top, bottom};
}

TEST(PicturesTest, ButtonFaces) {
    const Rgb corner{100, 100, 150};
    for (const FaceSet& set : kAllFaceSets) {
        SCOPED_TRACE(set.label);
        for (int id : {set.normal, set.highlighted, set.pressed, set.disabled}) {
            const QImage face = Load(id);
            ASSERT_EQ(face.size(), QSize(kFaceWidth_px, kFaceHeight_px)) << id;
            for (const QPoint p : {QPoint(0, 0), QPoint(84, 0), QPoint(0, 21), QPoint(84, 21)}) {
                EXPECT_EQ(At(face, p.x(), p.y()), corner) << id << " at " << p.x() << ", " << p.y();
            }
        }
        const QImage normal = Load(set.normal);
        const QImage highlighted = Load(set.highlighted);
        const QImage disabled = Load(set.disabled);
        const Rgb body = At(normal, 6, 11);
        EXPECT_GT(body.r, body.b + 100) << "normal is gold " << Describe(body);
        EXPECT_GT(Brightness(At(highlighted, 6, 11)), Brightness(body)) << "highlighted is lighter";
        const Rgb grey = At(disabled, 6, 11);
        EXPECT_LT(std::abs(grey.r - grey.b), 20) << "disabled is grey " << Describe(grey);
        const auto [top, bottom] = LabelRows(normal);
        const auto [pressedTop, pressedBottom] = LabelRows(Load(set.pressed));
        ASSERT_GT(top, 0);
        EXPECT_GE(pressedTop - top, 1) << "pressed label lower";
        EXPECT_LE(pressedTop - top, 2);
        EXPECT_EQ(pressedBottom - bottom, pressedTop - top);
    }
}

TEST(PicturesTest, PanelPicturesOnPureWhite) {
    const struct {
        int id;
        QSize size;
        bool gold;
    } cases[] = {{kGoldFist, {56, 73}, true},     {kGreyFist, {56, 73}, false},
                 {kGoldBetOne, {67, 19}, true},   {kGreyBetOne, {67, 19}, false},
                 {kGoldBetMax, {67, 19}, true},   {kGreyBetMax, {67, 19}, false},
                 {kMarker, {23, 23}, true}};
    const Rgb white{255, 255, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QImage picture = Load(c.id);
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_EQ(At(picture, 0, 0), white);
        EXPECT_EQ(At(picture, c.size.width() - 1, c.size.height() - 1), white);
        const Rgb middle = At(picture, c.size.width() / 2, c.size.height() / 2 + 4);
        EXPECT_NE(middle, white);
        if (c.gold) {
            EXPECT_GT(middle.r, middle.b + 60) << Describe(middle);
        } else {
            EXPECT_LT(std::abs(middle.r - middle.b), 30) << Describe(middle);
        }
    }
}

TEST(PicturesTest, IconsHaveTransparentCorners) {
    testing::TestApplication();
    for (int size : kProgramIconSizes_px) {
        const QImage icon = ProgramIcon().pixmap(size, size).toImage();
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    for (int id : {kPlayIcon, kFolderIcon}) {
        const QImage icon = Load(id);
        ASSERT_EQ(icon.size(), QSize(16, 16)) << id;
        EXPECT_TRUE(icon.hasAlphaChannel()) << id;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << id;
        EXPECT_EQ(qAlpha(icon.pixel(7, 9)), 255) << id;
    }
    EXPECT_TRUE(Load(999).isNull());
}

}  // namespace
}  // namespace nebulo
