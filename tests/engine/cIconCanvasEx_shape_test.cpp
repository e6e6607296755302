// Straight line, shapes and text.
#include <cmath>
#include <set>

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

#include "EngineTestUtil.h"

using namespace enginetest;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet AsSet(const std::vector<std::pair<int, int>>& v) { return PixelSet(v.begin(), v.end()); }

// Collects pixels whose colour differs from the background, or whose alpha differs from the
// untouched value: 255 on 32-bit formats and 0 on the rest.
PixelSet Painted(const Format& f, uint32_t background) {
    return AsSet(Where(f.x.Width(), f.x.Height(),
                       [&](int x, int y) { return f.Color(x, y) != background || f.Alpha(x, y) != (f.x.BPP() == 32 ? 255 : 0); }));
}

// Returns the border of the inclusive box (x1, y1)-(x2, y2) on a 64 by 64 grid. When x1 equals x2
// or y1 equals y2 the border is a one-pixel line, and when both are equal it is a single pixel.
PixelSet Outline(int x1, int y1, int x2, int y2) {
    return AsSet(Where(64, 64, [=](int x, int y) {
        const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        return in && (x == x1 || x == x2 || y == y1 || y == y2);
    }));
}

}  // namespace

TEST(EngineLine, AliasedDigitalLineRunsCentreToCentre) {
    Format f(10, 6, 24);
    cIconCanvasEx e;
    // The end points fall in pixels (0, 0) and (7, 3). In this file the last argument is 0 for
    // drawing in colour, 1 for a 32-bit layer and 2 for a mask.
    e.DrawStraightLine(f.x, 0.7f, 0.2f, 7.4f, 3.9f, 0);
    const PixelSet painted = Painted(f, 0xFFFFFF);
    PixelSet expected;
    // Expects one pixel per column, with the row rounded from the line between the two pixel
    // centres. Column 2 gives 6/7 = 0.86, so row 1; column 5 gives 15/7 = 2.14, so row 2.
    for (int x = 0; x <= 7; ++x) expected.insert({x, int(std::nearbyint(3.0 * x / 7.0))});
    EXPECT_EQ(painted, expected);
}

TEST(EngineLine, ClickAndWidths) {
    struct Case {
        int width;
        float x1, y1, x2, y2;
        size_t count;
    };
    // Both click points truncate to pixel (4, 4). The horizontal line covers columns 1 to 8, which
    // is 8 pixels. At width 3 it covers rows 3 to 5 and columns 0 to 9, which is 3 times 10 = 30
    // pixels.
    const Case cases[] = {
        {1, 4.6f, 4.2f, 4.1f, 4.9f, 1},   // a click: the pixel under the pointer
        {3, 4.6f, 4.2f, 4.1f, 4.9f, 9},   // wide click: the 3 x 3 block around it
        {1, 1, 4, 8, 4, 8},               // horizontal, both ends
        {3, 1, 4, 8, 4, 3 * 10},          // width 3: the round caps reach one pixel past each end
    };
    for (const Case& c : cases) {
        Format f(12, 10, 8);
        cIconCanvasEx e;
        e.Set().StraightLineWidth = c.width;
        e.DrawStraightLine(f.x, c.x1, c.y1, c.x2, c.y2, 0);
        // Drawing the mask with kind 2 must leave every mask bit at 0; the last check compares the
        // zero bits against the set of all pixels.
        e.DrawStraightLine(f.m, c.x1, c.y1, c.x2, c.y2, 2);
        const PixelSet painted = AsSet(Where(12, 10, [&](int x, int y) { return f.x.PixelIndex(x, y) == 0; }));
        EXPECT_EQ(painted.size(), c.count) << "width " << c.width;
        // The pixel that holds the truncated start point is painted in every case.
        EXPECT_TRUE(painted.count({int(c.x1), int(c.y1)}));
        EXPECT_EQ(AsSet(Where(12, 10, [&](int x, int y) { return f.Mask(x, y) == 0; })),
                  AsSet(Where(12, 10, [](int, int) { return true; })));
    }
}

TEST(EngineShape, RectanglesAreOutlinesThroughBothCorners) {
    struct Case {
        int shape;
        float x1, y1, x2, y2;
        PixelSet expected;
    };
    PixelSet filled;
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 5; ++x) filled.insert({x, y});
    // Shape 0 draws an outline and shape 1 a filled box. Corners may come in either order and
    // fractions truncate, so (5.7, 5.2)-(2.1, 2.9) covers (5, 5)-(2, 2). A box one row high
    // becomes a line, and equal corners give one pixel, for shapes 2 and 3 as well.
    const Case cases[] = {
        {0, 2, 2, 5, 5, Outline(2, 2, 5, 5)},
        {0, 5.7f, 5.2f, 2.1f, 2.9f, Outline(2, 2, 5, 5)},
        {1, 5, 5, 2, 2, filled},
        {0, 2, 3, 9, 3, Outline(2, 3, 9, 3)},    // same row: a line
        {2, 2, 3, 9, 3, Outline(2, 3, 9, 3)},
        {0, 4, 4, 4, 4, {{4, 4}}},               // a click
        {3, 4, 4, 4, 4, {{4, 4}}},
        {2, 5.5f, 7.2f, 5.5f, 7.2f, {{5, 7}}},
        {1, 3.9f, 8.9f, 3.9f, 8.9f, {{3, 8}}},
    };
    for (const Case& c : cases)
        for (int bpp : {4, 32}) {
            Format f(12, 10, bpp, 0, 255);
            // The mask starts at all 1, so the pixels that the mask drawing clears to 0 must be
            // exactly the expected set.
            f.SetMaskAll(1);
            cIconCanvasEx e;
            e.Set().ShapeLineWidth = 1;
            e.Set().Shape = c.shape;
            e.Set().ColorLngA = 0xFFFFFF;
            e.Set().Antialias = true;  // rectangles ignore it
            const int kind = bpp == 32 ? 1 : 0;
            e.DrawShape(f.x, c.x1, c.y1, c.x2, c.y2, kind);
            if (bpp != 32) e.DrawShape(f.m, c.x1, c.y1, c.x2, c.y2, 2);
            // Shapes 2 and 3 on a 32-bit format with Antialias set may leave partly covered
            // pixels, so the exact set is not compared there.
            if (c.shape >= 2 && bpp == 32) continue;  // anti-aliased there
            EXPECT_EQ(Painted(f, 0), c.expected) << "shape " << c.shape << " bpp " << bpp;
            if (bpp != 32) {
                EXPECT_EQ(AsSet(Where(12, 10, [&](int x, int y) { return f.Mask(x, y) == 0; })), c.expected);
            }
        }
}

TEST(EngineShape, WideRectangleHasSquareCorners) {
    Format f(16, 16, 24, 0);
    cIconCanvasEx e;
    e.Set().ShapeLineWidth = 3;
    e.Set().ColorLngA = 0xFFFFFF;
    e.DrawShape(f.x, 4, 4, 10, 10, 0);
    // Width 3 around the box (4, 4)-(10, 10) reaches one pixel past each side of the outline. That
    // is the 9 by 9 block from 3 to 11 minus the 3 by 3 hole from 6 to 8: 72 pixels, with the
    // corner pixels included.
    PixelSet expected = AsSet(Where(16, 16, [](int x, int y) {
        const bool outer = x >= 3 && x <= 11 && y >= 3 && y <= 11;
        const bool inner = x >= 6 && x <= 8 && y >= 6 && y <= 8;
        return outer && !inner;
    }));
    EXPECT_EQ(Painted(f, 0), expected);
}

TEST(EngineShape, OnePixelEllipseTouchesItsBoxAndIsClosed) {
    struct Box {
        int x1, y1, x2, y2;
    };
    // The boxes include one only two rows high, a 2 by 2 box and one that touches the format edge
    // at 0.
    const Box boxes[] = {{1, 1, 10, 6}, {2, 2, 3, 9}, {0, 0, 13, 13}, {3, 4, 12, 5}, {1, 1, 2, 2}};
    for (const Box& b : boxes)
        for (int shape : {2, 3}) {
            Format f(16, 16, 8);
            cIconCanvasEx e;
            e.Set().ShapeLineWidth = 1;
            e.Set().Shape = shape;
            e.DrawShape(f.x, b.x1, b.y1, b.x2, b.y2, 0);
            const PixelSet p = AsSet(Where(16, 16, [&](int x, int y) { return f.x.PixelIndex(x, y) == 0; }));
            ASSERT_FALSE(p.empty());
            // The start values lie outside the 16 by 16 grid, so the first pixel sets both ends of
            // each range.
            int minX = 99, maxX = -1, minY = 99, maxY = -1;
            for (auto [x, y] : p) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                // Symmetric in both axes of the box.
                EXPECT_TRUE(p.count({b.x1 + b.x2 - x, y}) && p.count({x, b.y1 + b.y2 - y}))
                    << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
                // Shape 2 is the outline. Every pixel needs at least two of its eight neighbours
                // painted, so the curve has no break.
                if (shape == 2) {
                    int neighbours = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
                    EXPECT_GE(neighbours, 2) << "gap at " << x << "," << y;
                }
            }
            EXPECT_EQ(minX, b.x1);
            EXPECT_EQ(maxX, b.x2);
            EXPECT_EQ(minY, b.y1);
            EXPECT_EQ(maxY, b.y2);
            if (shape == 3)  // solid: every row is one run
                for (int y = minY; y <= maxY; ++y) {
                    int first = 99, last = -1, n = 0;
                    for (int x = 0; x < 16; ++x)
                        if (p.count({x, y})) first = std::min(first, x), last = x, ++n;
                    // A count equal to the span from the first to the last pixel means the row has
                    // no hole.
                    EXPECT_EQ(n, last - first + 1) << "row " << y;
                }
        }
}

// With Antialias set on a 24-bit format, the ellipse still leaves only two colours, the white
// background and the ink, with no blends.
TEST(EngineShape, EllipseStaysAliasedBelowThirtyTwoBits) {
    Format f(20, 20, 24, ColorValue::RGB(255, 255, 255));
    cIconCanvasEx e;
    e.Set().Antialias = true;
    e.Set().Shape = 2;
    e.Set().ShapeLineWidth = 3;
    e.Set().ColorLngA = ColorValue::RGB(0, 0, 200);
    e.DrawShape(f.x, 2, 3, 17, 15, 0);
    std::set<uint32_t> colors;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) colors.insert(f.Color(x, y));
    EXPECT_EQ(colors, (std::set<uint32_t>{ColorValue::RGB(255, 255, 255), ColorValue::RGB(0, 0, 200)}));
}

// Black ink (the default ColorLngA) at alpha 128 over white gives 255 * 127 / 255 = 127 where a
// pixel is blended once. A second blend would drop it to about 63, so red below 127 means the
// outline and the fill overlapped.
TEST(EngineShape, SolidEllipseAtHalfAlphaHasNoDarkerRing) {
    for (bool aa : {false, true})
        for (int width : {1, 3}) {
            Format f(24, 24, 32, ColorValue::RGB(255, 255, 255), 255);
            cIconCanvasEx e;
            e.Set().Antialias = aa;
            e.Set().Shape = 3;
            e.Set().ShapeLineWidth = width;
            e.Set().Alpha = 128;
            e.DrawShape(f.x, 3, 3, 20, 18, 1);
            int blended = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const uint32_t c = f.Color(x, y);
                    const int r = ColorValue::Red(c);
                    EXPECT_GE(r, 127) << "darker than one blend at " << x << "," << y;
                    // Green equal to red checks that the result stays grey.
                    EXPECT_EQ(ColorValue::Green(c), r);
                    blended += r == 127;
                }
            // More than 150 pixels at 127 show that the interior was filled, not just the outline.
            EXPECT_GT(blended, 150) << "aa " << aa << " width " << width;
            if (!aa) {
                // Pixel (11, 3) lies on the top edge of the box near its middle, so the aliased
                // outline covers it.
                EXPECT_EQ(f.Color(11, 3), ColorValue::RGB(127, 127, 127)) << "outline";
            }
        }
}

TEST(EngineShape, FarAndHugeCoordinatesStayInside) {
    // The coordinates include the largest floats, values far outside the 5 by 5 format, NaN,
    // infinity and a click. The widths go up to a million.
    const float big = 3e38f;
    const float coords[][4] = {{-big, -big, big, big},   {-1e7f, 3, 1e7f, 4},  {-100, -100, -50, -50},
                               {2, 2, 1e9f, 3},         {-5, -5, 20, 20},     {NAN, 1, 2, 3},
                               {INFINITY, 1, 2, 3},     {3, 3, 3, 3}};
    for (int shape = 0; shape < 4; ++shape)
        for (bool aa : {false, true})
            for (int width : {1, 5, 1000000})
                for (const auto& c : coords) {
                    Format f(5, 5, 4, 0);
                    cIconCanvasEx e;
                    e.Set().Shape = shape;
                    e.Set().Antialias = aa;
                    e.Set().ShapeLineWidth = width;
                    e.Set().StraightLineWidth = width;
                    e.Set().ColorLngA = 0xFFFFFF;
                    e.DrawShape(f.x, c[0], c[1], c[2], c[3], 0);
                    e.DrawShape(f.m, c[0], c[1], c[2], c[3], 2);
                    e.DrawStraightLine(f.x, c[0], c[1], c[2], c[3], 0);
                    Format g(5, 5, 32, 0, 0);
                    e.DrawShape(g.x, c[0], c[1], c[2], c[3], 1);
                    e.DrawStraightLine(g.x, c[0], c[1], c[2], c[3], 1);
                    // 5 pixels at 4 bits: the last half byte and three bytes of padding.
                    for (int y = 0; y < 5; ++y) {
                        // At 4 bits per pixel the five pixels take two and a half bytes, so the
                        // low half of byte 2 and all of byte 3 in each row must stay 0. The 1-bit
                        // mask uses the top five bits of byte 0, which leaves the low three. The
                        // 32-bit layer is drawn but not checked.
                        EXPECT_EQ(f.x.ScanLine(y)[2] & 0x0F, 0);
                        EXPECT_EQ(f.x.ScanLine(y)[3], 0);
                        EXPECT_EQ(f.m.ScanLine(y)[0] & 0x07, 0);
                    }
                }
}

// Size and boldness must show in the result. Size 16 must measure more than 1.6 times as wide and
// 1.5 times as tall as the default font, and bold must be wider still.
TEST(EngineText, MeasureFollowsFontAndStyle) {
    cIconCanvasEx e;
    e.Set().Text = QStringLiteral("Hamburg 42");
    Format f(64, 32, 24), g(64, 32, 32);
    struct Style {
        int size;
        bool bold, italic;
    };
    float w8, h8;
    e.MeasureText(f.x, w8, h8);
    EXPECT_GT(w8, 10.0f);
    EXPECT_GT(h8, 5.0f);
    QFont font = e.Get().Font;
    font.setPointSize(16);
    e.Set().Font = font;
    float w16, h16;
    e.MeasureText(f.x, w16, h16);
    EXPECT_GT(w16, 1.6f * w8);
    EXPECT_GT(h16, 1.5f * h8);
    font.setBold(true);
    e.Set().Font = font;
    float wb, hb;
    e.MeasureText(f.x, wb, hb);
    EXPECT_GT(wb, w16);
    // The measured width is the text's advance plus one.
    e.Set().Text = QString();
    float w0, h0;
    e.MeasureText(g.x, w0, h0);
    // Empty text has no advance, so the width is exactly 1.
    EXPECT_EQ(w0, 1.0f);
}

// A family that is not installed must still measure and render some pixels, and QFontInfo must
// then report a family that is installed.
TEST(EngineText, MissingFamilyFallsBackToAnInstalledOne) {
    cIconCanvasEx e;
    QFont font;
    font.setFamily(QStringLiteral("No Such Family Tarnek"));
    font.setPointSize(10);
    e.Set().Font = font;
    e.Set().Text = QStringLiteral("Abc");
    Format f(40, 20, 24);
    float w, h;
    e.MeasureText(f.x, w, h);
    EXPECT_GT(w, 5.0f);
    e.RenderText(f.x, 1, 1, w, h, 0);
    EXPECT_GT(Painted(f, 0xFFFFFF).size(), 10u);
    EXPECT_TRUE(QFontDatabase::hasFamily(QFontInfo(font).family()));
}

TEST(EngineText, AliasedExceptOnThirtyTwoBitsWithAntialias) {
    struct Case {
        int bpp;
        bool antialias;
        bool expectPartial;
    };
    // Only 32 bits with Antialias set may leave partly covered pixels. Italic text at size 14 has
    // slanted edges, so antialiasing has something to show.
    const Case cases[] = {{24, true, false}, {8, true, false}, {32, false, false}, {32, true, true}};
    for (const Case& c : cases) {
        // Below 32 bits the background is white and the ink must be exactly black. At 32 bits the
        // format starts fully transparent, so ink is counted by alpha.
        Format f(80, 30, c.bpp, c.bpp == 32 ? 0 : 0xFFFFFF, 0);
        cIconCanvasEx e;
        e.Set().Antialias = c.antialias;
        QFont font = e.Get().Font;
        font.setPointSize(14);
        font.setItalic(true);
        e.Set().Font = font;
        e.Set().Text = QStringLiteral("Wavy");
        float w, h;
        e.MeasureText(f.x, w, h);
        const int kind = c.bpp == 32 ? 1 : 0;
        e.RenderText(f.x, 2, 2, w, h, kind);
        if (c.bpp != 32) e.RenderText(f.m, 2, 2, w, h, 2);
        int ink = 0, partial = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) {
                if (c.bpp == 32) {
                    const int a = f.Alpha(x, y);
                    ink += a > 0;
                    partial += a > 0 && a < 255;
                } else {
                    const bool inked = f.Color(x, y) != 0xFFFFFF;
                    ink += inked;
                    EXPECT_TRUE(!inked || f.Color(x, y) == 0);
                    EXPECT_EQ(f.Mask(x, y), 0);  // mask of a 0 filled format stays opaque
                }
            }
        EXPECT_GT(ink, 20) << c.bpp;
        EXPECT_EQ(partial > 0, c.expectPartial) << c.bpp << " aa " << c.antialias;
    }
}

// Text in the screen colour is drawn into f.x and into a separate layer, then ApplyScreenStroke
// runs with the backup. Each pixel's alpha must end at 255 minus the layer's coverage. Where any
// opacity is left, the colour must be the original green from the backup.
TEST(EngineText, ScreenColourTextOnThirtyTwoBitsBecomesTransparent) {
    Format f(60, 24, 32, ColorValue::RGB(0, 128, 0), 255), backup(60, 24, 32);
    f.x.CloneTo(backup.x);
    cIconCanvasEx e;
    e.Set().IsAScreen = true;
    e.Set().Antialias = true;
    e.Set().Text = QStringLiteral("Mix");
    QFont font = e.Get().Font;
    font.setPointSize(14);
    e.Set().Font = font;
    float w, h;
    e.MeasureText(f.x, w, h);
    e.RenderText(f.x, 1, 1, w, h, 1);
    cDIB layer;
    layer.Create(60, 24, 32);
    e.RenderText(layer, 1, 1, w, h, 1);
    e.ApplyScreenStroke(f.x, backup.x, layer);
    int clear = 0, partly = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x) {
            const int a = f.Alpha(x, y);
            // The coverage is the top byte of the layer's BGRA value.
            const int coverage = int(layer.PixelBGRA(x, y) >> 24);
            EXPECT_EQ(a, 255 - coverage);
            clear += a == 0;
            partly += a > 0 && a < 255;
            if (a > 0) {
                EXPECT_EQ(f.Color(x, y), ColorValue::RGB(0, 128, 0));
            }
        }
    // More than 10 fully clear and 10 partly clear pixels show both full coverage and antialiased
    // edges.
    EXPECT_GT(clear, 10);
    EXPECT_GT(partly, 10);
}
