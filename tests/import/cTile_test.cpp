/*
 * Checks cTile, which fills a rectangle of a QImage by repeating a pattern made from a picture, a
 * solid colour value or a hatch style. The origin tests compare every pixel with the tile indexed
 * by position modulo the tile's sides, counted from 0,0 or from the rectangle's corner, and
 * require pixels outside the rectangle to keep the blank fill. The other tests cover colour values
 * and system colours, hatch rows, a failed creation keeping the earlier pattern, drawing with no
 * pattern, and the tile's alpha being ignored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "import/cTile.h"
#include "support/ParamName.h"

namespace {

// A 4 x 3 tile whose every pixel differs, so an origin shift shows.
QImage Numbered() {
    // Red is x times 60 and green is y times 100, so no two pixels match and any shift of the
    // origin changes the result.
    QImage tile(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tile.setPixel(x, y, qRgb(x * 60, y * 100, 7));
    return tile;
}

// The fill colour appears nowhere in the tile, so any pixel drawn outside the rectangle shows.
QImage Blank(QRgb fill = qRgb(1, 2, 3)) {
    QImage target(20, 16, QImage::Format_RGB32);
    target.fill(fill);
    return target;
}

struct OriginCase {
    bool resetOrigin;
    int x, y;
};

void PrintTo(const OriginCase& c, std::ostream* os) {
    *os << (c.resetOrigin ? "pattern from the area at " : "pattern from 0,0, area at ") << c.x << ',' << c.y;
}

class TileOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(TileOrigin, PatternStartsAtTheChosenOriginAndStaysInsideTheRectangle) {
    const OriginCase c = GetParam();
    const QImage tile = Numbered();
    cTile brush;
    ASSERT_TRUE(brush.CreatePatternFromStdPicture(tile));
    QImage target = Blank();
    const QRect area(c.x, c.y, 9, 7);
    brush.Tile(target, area.x(), area.y(), area.width(), area.height(), c.resetOrigin);
    const QPoint origin = c.resetOrigin ? area.topLeft() : QPoint(0, 0);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // With the area at 3,5 and the origin reset, pixel 7,6 reads tile pixel 0,1, since (7
            // - 3) % 4 = 0 and (6 - 5) % 3 = 1. Adding the side before the last modulo keeps the
            // index in range.
            const QRgb expected =
                area.contains(x, y)
                    ? tile.pixel(((x - origin.x()) % 4 + 4) % 4, ((y - origin.y()) % 3 + 3) % 3)
                    : qRgb(1, 2, 3);
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// The last case reaches x 19, the blank's final column, since 11 + 9 - 1 = 19.
INSTANTIATE_TEST_SUITE_P(Origins, TileOrigin,
                         ::testing::Values(OriginCase{true, 3, 5}, OriginCase{false, 3, 5},
                                           OriginCase{true, 0, 0}, OriginCase{false, 11, 2}),
                         ParamName::Printed());

TEST(Tile, SolidColourTakesColourValuesAndSystemColours) {
    cTile brush;
    // The low byte is red, then green, then blue. Pixel 6,6 lies outside the 4 x 4 area at 2,2.
    ASSERT_TRUE(brush.CreatePatternFromSolidColor(0x00336699u));  // red 0x99, blue 0x33
    QImage target = Blank();
    brush.Tile(target, 2, 2, 4, 4, false);
    EXPECT_EQ(target.pixel(3, 3), qRgb(0x99, 0x66, 0x33));
    EXPECT_EQ(target.pixel(6, 6), qRgb(1, 2, 3));

    // With the high bit set the value names a system colour; this one is expected to come out as
    // the application palette's Base colour.
    ASSERT_TRUE(brush.CreatePatternFromSolidColor(0x80000005u));  // window background
    brush.Tile(target, 0, 0, 20, 16, true);
    EXPECT_EQ(target.pixel(10, 10), QApplication::palette().color(QPalette::Base).rgb());
}

TEST(Tile, HatchDrawsLinesInTheColourOverWhite) {
    cTile brush;
    // Styles 6 and -1 are refused and leave no pattern.
    EXPECT_FALSE(brush.CreatePatternFromHatchBrush(6, 0));
    EXPECT_FALSE(brush.CreatePatternFromHatchBrush(-1, 0));
    EXPECT_FALSE(brush.HasPattern());
    // 0x000000FF puts 255 in the red byte, so the lines are red.
    ASSERT_TRUE(brush.CreatePatternFromHatchBrush(cTile::HatchHorizontal, 0x000000FFu));
    QImage target = Blank();
    brush.Tile(target, 0, 0, 20, 16, false);
    int red = 0, white = 0;
    for (int y = 0; y < 16; ++y) {
        const QRgb first = target.pixel(0, y);
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target.pixel(x, y), first) << "rows are uniform";
        red += first == qRgb(255, 0, 0);
        white += first == qRgb(255, 255, 255);
    }
    // Every row must be wholly red or wholly white, with at least one red row and more white rows
    // than red.
    EXPECT_EQ(red + white, 16);
    EXPECT_GT(red, 0);
    EXPECT_GT(white, red);
}

TEST(Tile, WithoutABrushNothingIsDrawn) {
    cTile brush;
    QImage target = Blank();
    brush.Tile(target, 0, 0, 20, 16, false);
    EXPECT_EQ(target, Blank());

    ASSERT_TRUE(brush.CreatePatternFromSolidColor(0));
    // Creating from a null image fails and keeps the solid pattern; only DestroyPattern removes
    // it.
    EXPECT_FALSE(brush.CreatePatternFromStdPicture(QImage()));  // the old brush stays
    EXPECT_TRUE(brush.HasPattern());
    brush.DestroyPattern();
    brush.Tile(target, 0, 0, 20, 16, false);
    EXPECT_EQ(target, Blank());
}

TEST(Tile, PictureAlphaIsIgnored) {
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(qRgba(10, 20, 30, 0));
    cTile brush;
    ASSERT_TRUE(brush.CreatePatternFromStdPicture(tile));
    QImage target = Blank(qRgb(200, 200, 200));
    brush.Tile(target, 0, 0, 5, 5, false);
    // A fully transparent tile still paints its colour as opaque.
    EXPECT_EQ(target.pixel(4, 4), qRgb(10, 20, 30));
}

}  // namespace
