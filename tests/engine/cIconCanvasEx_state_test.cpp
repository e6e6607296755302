// Engine state, colour resolution, HSV conversion, black-entry check and pixel read-out.
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace enginetest;

// ColorLngB 16777215 is 0xFFFFFF, which is white. ShapeLineWidth starts at 0, while the other
// widths start at 1.
TEST(EngineState, NewEngineHasTheDocumentedDefaults) {
    cIconCanvasEx e;
    EXPECT_EQ(e.Get().ColorScreen, 0u);
    EXPECT_FALSE(e.Get().IsAScreen);
    EXPECT_FALSE(e.Get().IsBScreen);
    EXPECT_EQ(e.Get().ColorLngA, 0u);
    EXPECT_EQ(e.Get().ColorLngB, 16777215u);
    EXPECT_EQ(e.Get().ColorIdxA, 0);
    EXPECT_EQ(e.Get().ColorIdxB, 1);
    EXPECT_FALSE(e.Get().SwapColors);
    EXPECT_EQ(e.Get().PixelMask, 0);
    EXPECT_EQ(e.Get().StraightLineWidth, 1);
    EXPECT_EQ(e.Get().BrushLineWidth, 1);
    EXPECT_EQ(e.Get().EraserBrushLineWidth, 1);
    EXPECT_EQ(e.Get().ShapeLineWidth, 0);
    EXPECT_EQ(e.Get().Shape, 0);
    EXPECT_EQ(e.Get().Alpha, 255);
    EXPECT_EQ(e.Get().EraserTolerance, 0);
    EXPECT_EQ(e.Get().FillToleranceA, 0);
    EXPECT_EQ(e.Get().FillToleranceH, 0);
    EXPECT_EQ(e.Get().FillToleranceS, 0);
    EXPECT_EQ(e.Get().FillToleranceL, 0);
    EXPECT_FALSE(e.Get().Antialias);
    EXPECT_TRUE(e.Get().Text.isEmpty());
    EXPECT_FALSE(e.Get().MaskImport);
    EXPECT_FALSE(e.Get().MaskExport);
    EXPECT_FALSE(e.Get().Import32bppOpaque);
}

// ResolveColor(engine, kind, use, alpha) returns packed ARGB. Use 0 picks slot A and use 1 picks
// slot B; SwapColors exchanges them. Kind 0 gives the colour opaque, or opaque black for a screen
// slot. Kind 1 gives the colour, or ColorScreen for a screen slot, with the alpha passed in. Kind
// 2 gives opaque black, or opaque white for a screen slot. Kinds outside 0 to 2 give 0.
TEST(EngineColors, ResolveColorPicksSlotAndModelPerKind) {
    const uint32_t a = ColorValue::RGB(10, 20, 30), b = ColorValue::RGB(200, 100, 50);
    const uint32_t screen = ColorValue::RGB(150, 200, 250);
    struct Case {
        bool swap, aScreen, bScreen;
        int kind, use;
        uint32_t expected;
    };
    const Case cases[] = {
        // paint with A (not swapped) / B (swapped); erase with the other one
        {false, false, false, 0, 0, ColorValue::ToARGB(a, 255)},
        {true, false, false, 0, 0, ColorValue::ToARGB(b, 255)},
        {false, false, false, 0, 1, ColorValue::ToARGB(b, 255)},
        {true, false, false, 0, 1, ColorValue::ToARGB(a, 255)},
        {false, false, false, 1, 0, ColorValue::ToARGB(a, 77)},
        {true, false, false, 1, 1, ColorValue::ToARGB(a, 77)},
        {false, false, false, 2, 0, 0xFF000000u},
        // screen slots
        {false, true, false, 0, 0, 0xFF000000u},
        {false, true, false, 1, 0, ColorValue::ToARGB(screen, 77)},
        {false, true, false, 2, 0, 0xFFFFFFFFu},
        {false, true, false, 2, 1, 0xFF000000u},  // eraser paints B, which is not screen
        {false, false, true, 2, 1, 0xFFFFFFFFu},
        {true, false, true, 1, 0, ColorValue::ToARGB(screen, 77)},
        // bad kinds
        {false, false, false, 3, 0, 0u},
        {false, true, false, -1, 0, 0u},
    };
    for (const Case& c : cases) {
        cIconCanvasEx e;
        e.Set().ColorLngA = a;
        e.Set().ColorLngB = b;
        e.Set().ColorScreen = screen;
        e.Set().SwapColors = c.swap;
        e.Set().IsAScreen = c.aScreen;
        e.Set().IsBScreen = c.bScreen;
        EXPECT_EQ(cIconCanvasExProbe::ResolveColor(e, c.kind, c.use, 77), c.expected)
            << "swap " << c.swap << " A screen " << c.aScreen << " B screen " << c.bScreen
            << " kind " << c.kind << " use " << c.use;
    }
}

// Covers all eight combinations of SwapColors, IsAScreen and IsBScreen with both uses. Kind 2
// ignores the colour values and the alpha 9.
TEST(EngineColors, MaskKindGivesOnlyOpaqueBlackOrWhite) {
    for (int bits = 0; bits < 8; ++bits)
        for (int use = 0; use < 2; ++use) {
            cIconCanvasEx e;
            e.Set().SwapColors = bits & 1;
            e.Set().IsAScreen = bits & 2;
            e.Set().IsBScreen = bits & 4;
            e.Set().ColorLngA = 0x123456;
            e.Set().ColorLngB = 0xABCDEF;
            const uint32_t c = cIconCanvasExProbe::ResolveColor(e, 2, use, 9);
            EXPECT_TRUE(c == 0xFF000000u || c == 0xFFFFFFFFu) << std::hex << c;
        }
}

// ToARGB puts the alpha in the top byte above red, green and blue. ToColor drops it again, so
// alpha 0 leaves white unchanged.
TEST(EngineColors, PackingAndUnpacking) {
    EXPECT_EQ(cIconCanvasExProbe::ToARGB(ColorValue::RGB(1, 2, 3), 4), 0x04010203u);
    EXPECT_EQ(cIconCanvasExProbe::ToColor(0x04010203u), ColorValue::RGB(1, 2, 3));
    EXPECT_EQ(cIconCanvasExProbe::ToColor(cIconCanvasExProbe::ToARGB(0xFFFFFF, 0)), 0xFFFFFFu);
}

// H is in rounded degrees, and S and V are rounded percentages. The hue is not wrapped, so (255,
// 0, 1) reports 360 rather than 0.
TEST(EngineColors, RGBToHSVFollowsTheTables) {
    struct Case {
        uint8_t r, g, b;
        int h, s, v;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {128, 128, 128, 0, 0, 50},     // 128 * 100 / 255 = 50.2
        {255, 0, 0, 0, 100, 100},
        {0, 255, 0, 120, 100, 100},
        {0, 0, 255, 240, 100, 100},
        {255, 0, 1, 360, 100, 100},    // 360 - 60/255 rounds up to 360
        {255, 0, 21, 355, 100, 100},   // 360 - 21 * 60/255 = 355.06
        {255, 21, 0, 5, 100, 100},
        {100, 150, 50, 90, 67, 59},    // S 66.7, V 58.8
        {2, 1, 1, 0, 50, 1},           // S = 1 * 100 / 2 = 50 exactly; V 0.78
        {51, 0, 0, 0, 100, 20},
    };
    cIconCanvasEx e;
    for (const Case& c : cases) {
        // The -1 start values make any output that the call does not write fail the checks.
        int h = -1, s = -1, v = -1;
        cIconCanvasExProbe::RGBToHSV(e, c.r, c.g, c.b, h, s, v);
        EXPECT_EQ(h, c.h) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(s, c.s) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(v, c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// The 4-bit and 1-bit formats report no available black entry, while the 24-bit and 32-bit ones
// report one for index 0.
TEST(EngineQueries, PaletteBlackEntryAvailability) {
    cIconCanvasEx e;
    {
        Format f(4, 4, 4);
        EXPECT_FALSE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 3));
        Format g(4, 4, 1);
        EXPECT_FALSE(e.IsPaletteBlackEntryAvailable(g.x, g.m, 0));
        Format h24(4, 4, 24), h32(4, 4, 32);
        EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(h24.x, h24.m, 0));
        EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(h32.x, h32.m, 0));
    }
    // 8 bits, grey scale: entry 0 is the only black one.
    Format f(4, 4, 8);
    // On the 8-bit grey scale, entry 0 is refused while it is the only black entry, and entry 7 is
    // accepted.
    EXPECT_FALSE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 0));
    EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 7));
    // A second black entry at 200 frees entry 0 while no screen pixel uses it.
    f.x.lpPalette()[200 * 4] = f.x.lpPalette()[200 * 4 + 1] = f.x.lpPalette()[200 * 4 + 2] = 0;
    EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 0));
    // A screen pixel holding index 0 blocks it; an opaque pixel holding 0 does not.
    f.x.SetPixelIndex(1, 1, 0);
    EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 0));
    // Index 0 in an opaque pixel (mask 0) keeps entry 0 available. Once the mask makes that pixel
    // a screen pixel, the check for 0 fails, while entry 200 stays available.
    f.m.SetPixelIndex(1, 1, 1);
    EXPECT_FALSE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 0));
    EXPECT_TRUE(e.IsPaletteBlackEntryAvailable(f.x, f.m, 200));
}

// QueryPixel writes through reference outputs. Each output starts at its own sentinel value, so
// outputs the call leaves untouched can be seen.
TEST(EngineQueries, QueryPixelPerDepth) {
    cIconCanvasEx e;
    struct Out {
        int bpp = -1;
        uint8_t r = 1, g = 2, b = 3, a = 4, index = 5;
        bool screen = true;
    };
    auto query = [&](Format& f, int x, int y) {
        Out o;
        e.QueryPixel(x, y, f.x, f.m, o.bpp, o.r, o.g, o.b, o.a, o.index, o.screen);
        return o;
    };
    {
        Format f(3, 2, 4, ColorValue::RGB(255, 0, 0));
        f.m.SetPixelIndex(2, 1, 1);
        const int red = f.x.PixelIndex(0, 0);
        Out o = query(f, 0, 0);
        EXPECT_EQ(o.bpp, 4);
        EXPECT_EQ(o.index, red);
        // Palette entries are stored as blue, green, red and a fourth byte, so red is at offset 2.
        EXPECT_EQ(o.r, f.x.lpPalette()[red * 4 + 2]);
        EXPECT_EQ(o.a, 4);  // alpha not written below 24 bits
        EXPECT_FALSE(o.screen);
        // The pixel whose mask bit is 1 reports itself as a screen pixel.
        EXPECT_TRUE(query(f, 2, 1).screen);
        // Outside: nothing written.
        for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
            Out out = query(f, x, y);
            EXPECT_EQ(out.bpp, -1);
            EXPECT_EQ(out.r, 1);
            EXPECT_TRUE(out.screen);
        }
    }
    {
        Format f(2, 2, 24);
        f.SetRGB(1, 0, ColorValue::RGB(10, 20, 30));
        Out o = query(f, 1, 0);
        EXPECT_EQ(o.bpp, 24);
        EXPECT_EQ(o.r, 10);
        EXPECT_EQ(o.g, 20);
        EXPECT_EQ(o.b, 30);
        // At 24 bits neither the index nor the alpha is written; they keep their sentinels 5 and
        // 4.
        EXPECT_EQ(o.index, 5);
        EXPECT_EQ(o.a, 4);
    }
    {
        Format f(2, 2, 32);
        f.Set32(0, 1, ColorValue::RGB(7, 8, 9), 0);
        f.m.SetPixelIndex(0, 1, 1);
        Out o = query(f, 0, 1);
        EXPECT_EQ(o.bpp, 32);
        EXPECT_EQ(o.a, 0);
        EXPECT_EQ(o.r, 7);
        EXPECT_FALSE(o.screen);  // 32 bits: the caller reads alpha 0 as screen
        // At 32 bits the index also keeps its sentinel.
        EXPECT_EQ(o.index, 5);
    }
}
