// Flood fill: exact matching below 32 bits, tolerances and the layer at 32 bits.
#include <set>

#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace enginetest;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet AsSet(const std::vector<std::pair<int, int>>& v) { return PixelSet(v.begin(), v.end()); }

constexpr uint32_t kWhite = ColorValue::RGB(255, 255, 255);
constexpr uint32_t kRed = ColorValue::RGB(255, 0, 0);

// Pixels of a picture given as rows of characters; '#' marks the pixels set to colour `ink`.
void Paint24(Format& f, const std::vector<const char*>& rows, uint32_t ink) {
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#') f.SetRGB(x, y, ink);
}

PixelSet Marked(const std::vector<const char*>& rows, char c) {
    PixelSet out;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == c) out.insert({x, y});
    return out;
}

}  // namespace

TEST(EngineFill, ExactAreasBelowThirtyTwoBits) {
    // 'i' marks the pixels the fill from (3, 3) must reach; everything else must stay.
    struct Case {
        const char* name;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"closed outline",
         {"........",
          ".######.",
          ".#iiii#.",
          ".#iiii#.",
          ".#iiii#.",
          ".######.",
          "........"}},
        {"diagonal gap does not leak",
         {"........",
          ".####...",
          ".#ii#...",
          ".#iii#..",
          ".####.#.",
          ".....#..",
          "........"}},
    };
    for (const Case& c : cases) {
        const int w = 8, h = int(c.rows.size());
        Format f(w, h, 24, kWhite);
        Paint24(f, c.rows, 0);
        cIconCanvasEx e;
        e.Set().ColorLngA = kRed;
        e.FloodFillAt(f.x, f.m, 3, 3);
        const PixelSet inside = Marked(c.rows, 'i');
        const PixelSet red = AsSet(Where(w, h, [&](int x, int y) { return f.Color(x, y) == kRed; }));
        EXPECT_EQ(red, inside) << c.name;
        for (auto [x, y] : Marked(c.rows, '#')) EXPECT_EQ(f.Color(x, y), 0u) << c.name;
        for (auto [x, y] : Marked(c.rows, '.')) EXPECT_EQ(f.Color(x, y), kWhite) << c.name;
    }
}

TEST(EngineFill, PixelMaskTwoGivesACheckerboard) {
    for (int mask : {1, 2}) {
        Format f(7, 5, 8, kWhite);
        f.SetMaskAll(1);
        f.x.Cls(0);  // screen pixels: mask 1, black
        cIconCanvasEx e;
        e.Set().PixelMask = mask;
        e.Set().ColorLngA = kWhite;
        e.FloodFillAt(f.x, f.m, 3, 2);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool painted = ((x + y) & 1) == (mask == 1 ? 1 : 0);
                EXPECT_EQ(f.Color(x, y), painted ? kWhite : 0u) << x << "," << y;
                EXPECT_EQ(f.Mask(x, y), painted ? 0 : 1) << x << "," << y;
            }
    }
}

TEST(EngineFill, ScreenFillOnPalettedFormat) {
    Format f(6, 6, 4, ColorValue::RGB(0, 0, 255));
    const int black = 0;  // EGA entry 0
    ASSERT_EQ(f.Color(0, 0), ColorValue::RGB(f.x.lpPalette()[f.x.PixelIndex(0, 0) * 4 + 2],
                                             f.x.lpPalette()[f.x.PixelIndex(0, 0) * 4 + 1],
                                             f.x.lpPalette()[f.x.PixelIndex(0, 0) * 4]));
    for (int y = 0; y < 6; ++y) f.x.SetPixelIndex(3, y, 15);  // a wall
    cIconCanvasEx e;
    e.Set().IsAScreen = true;
    e.FloodFillAt(f.x, f.m, 0, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool left = x < 3;
            EXPECT_EQ(f.Mask(x, y), left ? 1 : 0);
            if (left) {
                EXPECT_EQ(f.x.PixelIndex(x, y), black);
            }
        }
}

TEST(EngineFill, ScreenAreaExcludesInversePixels) {
    // Screen pixels are mask 1 and black; an inverse pixel (mask 1, red) is not part of the area.
    Format f(5, 1, 24, 0);
    f.SetMaskAll(1);
    f.SetRGB(3, 0, kRed);
    cIconCanvasEx e;
    e.Set().ColorLngA = ColorValue::RGB(0, 200, 0);
    e.FloodFillAt(f.x, f.m, 0, 0);
    for (int x = 0; x < 5; ++x) {
        const bool filled = x < 3;
        EXPECT_EQ(f.Mask(x, 0), filled ? 0 : 1) << x;
        EXPECT_EQ(f.Color(x, 0), filled ? ColorValue::RGB(0, 200, 0) : (x == 3 ? kRed : 0u)) << x;
    }
}

TEST(EngineFill, SameColourAndPaletteTwinsAndBadInput) {
    // Two entries of the same colour count as equal.
    Format f(6, 4, 8, kWhite);
    uint8_t* pal = f.x.lpPalette();
    pal[3 * 4] = pal[3 * 4 + 1] = pal[3 * 4 + 2] = 255;  // entry 3 is another white
    for (int x = 0; x < 6; ++x) f.x.SetPixelIndex(x, 1, 3);
    cIconCanvasEx e;
    e.Set().ColorLngA = 0;
    e.FloodFillAt(f.x, f.m, 0, 0);
    EXPECT_EQ(Where(6, 4, [&](int x, int y) { return f.x.PixelIndex(x, y) != 0; }).size(), 0u);
    // Filling with the colour the area has changes nothing and ends.
    cDIB before;
    f.x.CloneTo(before);
    e.FloodFillAt(f.x, f.m, 2, 2);
    EXPECT_TRUE(Changed(before, f.x).empty());
    // Outside the format, or a mask of another size: nothing happens.
    f.x.CloneTo(before);
    e.Set().ColorLngA = 0;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {6, 0}, {0, 4}, {0, -7}})
        e.FloodFillAt(f.x, f.m, x, y);
    cDIB smallMask;
    smallMask.Create(5, 4, 1);
    e.FloodFillAt(f.x, smallMask, 0, 0);
    EXPECT_TRUE(Changed(before, f.x).empty());
}

TEST(EngineFill32, ToleranceZeroMatchesRoundedHSV) {
    // (200, 100, 50) and (200, 101, 50) share H 20, S 75, V 78; (200, 100, 60) does not (H 17).
    Format f(3, 1, 32, ColorValue::RGB(200, 100, 50), 255);
    f.Set32(1, 0, ColorValue::RGB(200, 101, 50), 255);
    f.Set32(2, 0, ColorValue::RGB(200, 100, 60), 255);
    cIconCanvasEx e;
    e.Set().ColorLngA = ColorValue::RGB(0, 0, 255);
    e.Set().Alpha = 255;
    e.FloodFillAt(f.x, f.x, 0, 0);
    EXPECT_EQ(f.Color(0, 0), ColorValue::RGB(0, 0, 255));
    EXPECT_EQ(f.Color(1, 0), ColorValue::RGB(0, 0, 255));
    EXPECT_EQ(f.Color(2, 0), ColorValue::RGB(200, 100, 60));
}

TEST(EngineFill32, TransparentLeftoversAreCleanedAndFilled) {
    Format f(4, 3, 32, ColorValue::RGB(9, 9, 9), 255);
    f.Set32(0, 0, ColorValue::RGB(10, 200, 30), 0);
    f.Set32(1, 0, ColorValue::RGB(250, 0, 30), 0);
    f.Set32(2, 0, 0, 0);
    f.Set32(3, 2, ColorValue::RGB(1, 2, 3), 0);  // not connected
    cIconCanvasEx e;
    e.Set().ColorLngA = kRed;
    e.Set().Alpha = 255;
    e.FloodFillAt(f.x, f.x, 1, 0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(f.x.PixelBGRA(x, 0), 0xFFFF0000u) << x;
    EXPECT_EQ(f.x.PixelBGRA(3, 0), 0xFF090909u);
    EXPECT_EQ(f.x.PixelBGRA(3, 2), 0u);  // cleaned, not filled
}

TEST(EngineFill32, FullTolerancesAndTheOpacityFormula) {
    // Start pure red (H 0, S 100, V 100); (100, 150, 50) has H 90, S 67, V 59, so it differs in
    // all three: alpha = round((1 - 90 * 33 * 41 / 3600000) * Alpha). The screen colour makes the
    // layer's alpha visible as lost opacity.
    struct Case {
        uint8_t alpha;
        int expected;
    };
    const Case cases[] = {{255, 246}, {128, 124}};
    for (const Case& c : cases) {
        Format f(3, 2, 32, kRed, 255);
        f.Set32(1, 0, ColorValue::RGB(100, 150, 50), 255);
        f.Set32(2, 0, ColorValue::RGB(0, 0, 200), 255);  // same S, other H and V
        f.Set32(0, 1, ColorValue::RGB(0, 0, 200), 128);  // other alpha: outside tolerance A 0
        cIconCanvasEx e;
        e.Set().IsAScreen = true;
        e.Set().Alpha = c.alpha;
        e.Set().FillToleranceH = 360;
        e.Set().FillToleranceS = 100;
        e.Set().FillToleranceL = 100;
        e.FloodFillAt(f.x, f.x, 0, 0);
        EXPECT_EQ(f.Alpha(1, 0), 255 - c.expected);
        EXPECT_EQ(f.Color(1, 0), ColorValue::RGB(100, 150, 50));
        EXPECT_EQ(f.Alpha(2, 0), 255 - c.alpha);  // dS is 0: full opacity
        EXPECT_EQ(f.Alpha(0, 1), 128);
        if (c.alpha == 255) {
            EXPECT_EQ(f.x.PixelBGRA(0, 0), 0u);
        }
    }
}

TEST(EngineFill32, HueDistanceIsPlainDifference) {
    // Hue 355 to hue 5 is 350 apart, beyond tolerance 20; hue 355 to 359 is inside it.
    Format f(3, 1, 32, ColorValue::RGB(255, 0, 21), 255);  // H 355
    f.Set32(1, 0, ColorValue::RGB(255, 0, 4), 255);          // H 359
    f.Set32(2, 0, ColorValue::RGB(255, 21, 0), 255);         // H 5
    cIconCanvasEx e;
    e.Set().FillToleranceH = 20;
    e.Set().ColorLngA = 0;
    e.FloodFillAt(f.x, f.x, 0, 0);
    EXPECT_EQ(f.Color(0, 0), 0u);
    EXPECT_EQ(f.Color(1, 0), 0u);
    EXPECT_EQ(f.Color(2, 0), ColorValue::RGB(255, 21, 0));
    // And the other way round from hue 5, through a diagonal-free row.
    Format g(2, 1, 32, ColorValue::RGB(255, 21, 0), 255);
    g.Set32(1, 0, ColorValue::RGB(255, 0, 21), 255);
    e.FloodFillAt(g.x, g.x, 0, 0);
    EXPECT_EQ(g.Color(1, 0), ColorValue::RGB(255, 0, 21));
}

TEST(EngineFill32, ScreenFillWithPixelMaskLeavesTheMaskAlone) {
    Format f(4, 4, 32, ColorValue::RGB(30, 60, 90), 255);
    f.SetMaskAll(0);
    cDIB mask;
    f.m.CloneTo(mask);
    cIconCanvasEx e;
    e.Set().IsAScreen = true;
    e.Set().PixelMask = 2;
    e.FloodFillAt(f.x, f.m, 1, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(f.x.PixelBGRA(x, y), ((x + y) & 1) == 0 ? 0u : 0xFF1E3C5Au) << x << "," << y;
    EXPECT_TRUE(Changed(mask, f.m).empty());
}
