// Pencil, brush, eraser and the screen-colour stroke.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace enginetest;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet AsSet(const std::vector<std::pair<int, int>>& v) { return PixelSet(v.begin(), v.end()); }

// Draws on the colour image (kind 1 at 32 bits, else 0) and below 32 bits on the mask, as the
// canvas does on every move.
void DrawBoth(Format& f, const std::function<void(cDIB&, int)>& draw) {
    const bool is32 = f.x.BPP() == 32;
    draw(f.x, is32 ? 1 : 0);
    if (!is32) draw(f.m, 2);
}

}  // namespace

// Each case paints at one point with anti-aliasing on, yet exactly one pixel may change. The
// expected pixel is the truncated position, so (5.9, 5.1) gives (5, 5) and (11.99, 7.5) gives (11,
// 7), the last column of the 12-wide format.
TEST(EnginePencil, ClickPaintsExactlyThePixelUnderThePointer) {
    // Every depth, with anti-aliasing asked for, at whole and fractional positions.
    const int depths[] = {1, 4, 8, 24, 32};
    const PointF spots[] = {{5.0f, 5.0f}, {5.9f, 5.1f}, {0.0f, 0.0f}, {11.99f, 7.5f}};
    for (int bpp : depths)
        for (PointF at : spots) {
            Format f(12, 9, bpp);
            f.SetMaskAll(1);
            // A second format built the same way is never drawn on, so Changed lists every pixel
            // the stroke touched.
            Format before(12, 9, bpp);
            before.SetMaskAll(1);
            cIconCanvasEx e;
            e.Set().Antialias = true;
            e.Set().ColorLngA = ColorValue::RGB(255, 0, 0);
            DrawBoth(f, [&](cDIB& d, int kind) { e.DrawPencil(d, Click(at.x, at.y), kind); });
            const PixelSet expected{{int(at.x), int(at.y)}};
            EXPECT_EQ(AsSet(Changed(before.x, f.x)), expected) << bpp << " bpp at " << at.x;
            // Below 32 bits the mask must change at the same single pixel and read 0 there. At 32
            // bits the pixel value itself is compared with colour A at full opacity.
            if (bpp != 32) {
                EXPECT_EQ(AsSet(Changed(before.m, f.m)), expected) << bpp << " bpp mask";
                EXPECT_EQ(f.Mask(int(at.x), int(at.y)), 0);
            } else {
                EXPECT_EQ(f.x.PixelBGRA(int(at.x), int(at.y)), 0xFFFF0000u);
            }
        }
}

TEST(EnginePencil, ClickOnPaletteColourStoresThatEntry) {
    Format f(8, 8, 4);
    f.SetMaskAll(1);
    cIconCanvasEx e;
    // Palette entries are four bytes with blue first, so bytes +2, +1 and +0 give red, green and
    // blue. Colour A therefore equals entry 9 exactly, and the click must store index 9 rather
    // than a colour match found elsewhere.
    const uint8_t* pal = f.x.lpPalette();
    const int entry = 9;
    e.Set().ColorLngA = ColorValue::RGB(pal[entry * 4 + 2], pal[entry * 4 + 1], pal[entry * 4]);
    DrawBoth(f, [&](cDIB& d, int kind) { e.DrawPencil(d, Click(3.5f, 2.5f), kind); });
    EXPECT_EQ(f.x.PixelIndex(3, 2), entry);
    EXPECT_EQ(f.Mask(3, 2), 0);
}

// PixelMask 1 lets the pencil paint only where x + y is odd, PixelMask 2 only where it is even,
// and 0 everywhere. For example, (2, 3) with mask 1 has sum 5 and is painted, while (2, 2) with
// sum 4 is not.
TEST(EnginePencil, PixelMaskParityOfAClick) {
    struct Case {
        int mask, x, y;
        bool painted;
    };
    const Case cases[] = {{1, 2, 2, false}, {1, 2, 3, true}, {1, 0, 0, false},
                          {2, 2, 2, true},  {2, 2, 3, false}, {2, 0, 0, true}, {0, 2, 3, true}};
    for (const Case& c : cases) {
        Format f(6, 6, 24), before(6, 6, 24);
        cIconCanvasEx e;
        e.Set().PixelMask = c.mask;
        DrawBoth(f, [&](cDIB& d, int kind) { e.DrawPencil(d, Click(c.x, c.y), kind); });
        EXPECT_EQ(Changed(before.x, f.x).size(), c.painted ? 1u : 0u)
            << "mask " << c.mask << " at " << c.x << "," << c.y;
    }
}

TEST(EnginePencil, DragPaintsAConnectedLineThroughThePoints) {
    Format f(20, 20, 8);
    cIconCanvasEx e;
    // The last point repeats, so the stroke ends with a zero-length segment.
    const PointList points{{1.2f, 1.7f}, {10.5f, 4.2f}, {3.9f, 15.0f}, {3.9f, 15.0f}};
    DrawBoth(f, [&](cDIB& d, int kind) { e.DrawPencil(d, points, kind); });
    // In this 8-bit format the pencil's pixels are the ones holding index 0.
    const PixelSet painted = AsSet(Where(20, 20, [&](int x, int y) { return f.x.PixelIndex(x, y) == 0; }));
    for (const PointF& p : points) EXPECT_TRUE(painted.count({int(p.x), int(p.y)})) << p.x << "," << p.y;
    // 8-connected: a walk from one painted pixel reaches all of them.
    PixelSet reached{*painted.begin()};
    std::vector<std::pair<int, int>> todo{*painted.begin()};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (painted.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
                    todo.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(reached, painted);
    // One pixel thick: the leg from (1,1) to (10,4) has one pixel per column.
    for (int x = 2; x < 9; ++x) {
        int n = 0;
        for (int y = 0; y <= 5; ++y) n += painted.count({x, y});
        EXPECT_EQ(n, 1) << "column " << x;
    }
}

TEST(EngineBrush, ClickBlockForWidths) {
    // Builds the square from lo to hi on both axes, with or without its four corner pixels.
    auto block = [](int lo, int hi, bool corners) {
        return AsSet(Where(12, 12, [=](int x, int y) {
            const bool in = x >= lo && x <= hi && y >= lo && y <= hi;
            const bool corner = (x == lo || x == hi) && (y == lo || y == hi);
            return in && (corners || !corner);
        }));
    };
    struct Case {
        int width;
        PixelSet expected;
    };
    // The click at (5.3, 5.6) truncates to (5, 5). Width 1 paints that pixel alone, width 3 the
    // full 3 x 3 block from 4 to 6, and width 5 the 5 x 5 block from 3 to 7 less its corners,
    // which is 21 pixels.
    const Case cases[] = {{1, {{5, 5}}}, {3, block(4, 6, true)}, {5, block(3, 7, false)}};
    for (const Case& c : cases)
        for (int bpp : {4, 24, 32}) {
            Format f(12, 12, bpp), before(12, 12, bpp);
            f.SetMaskAll(1);
            before.SetMaskAll(1);
            cIconCanvasEx e;
            e.Set().BrushLineWidth = c.width;
            e.Set().ColorLngA = ColorValue::RGB(0, 0, 255);
            DrawBoth(f, [&](cDIB& d, int kind) { e.DrawBrush(d, Click(5.3f, 5.6f), kind); });
            EXPECT_EQ(AsSet(Changed(before.x, f.x)), c.expected) << "width " << c.width << " bpp " << bpp;
            if (bpp != 32) {
                EXPECT_EQ(AsSet(Changed(before.m, f.m)), c.expected) << "width " << c.width;
            }
        }
}

TEST(EngineBrush, PixelMaskKeepsColourAndMaskInStep) {
    for (int mask : {1, 2}) {
        Format f(9, 7, 8), before(9, 7, 8);
        f.SetMaskAll(1);
        before.SetMaskAll(1);
        cIconCanvasEx e;
        e.Set().PixelMask = mask;
        e.Set().BrushLineWidth = 25;  // covers the whole format
        DrawBoth(f, [&](cDIB& d, int kind) { e.DrawBrush(d, Click(4, 3), kind); });
        // The same parity rule as the pencil holds for the brush, on the colour image and the mask
        // alike. Mask 1 keeps odd sums, so (0, 0) is painted only with mask 2.
        const PixelSet expected = AsSet(Where(9, 7, [&](int x, int y) {
            return ((x + y) & 1) == (mask == 1 ? 1 : 0);
        }));
        EXPECT_EQ(AsSet(Changed(before.x, f.x)), expected) << "mask " << mask;
        EXPECT_EQ(AsSet(Changed(before.m, f.m)), expected) << "mask " << mask;
        EXPECT_EQ(expected.count({0, 0}) == 1, mask == 2);
    }
}

TEST(EngineBrush, AntialiasOnlyOnThirtyTwoBitTargets) {
    const PointList stroke{{2.3f, 3.1f}, {14.7f, 9.8f}};
    {
        // 24 bits: every changed pixel takes exactly colour A.
        Format f(16, 12, 24);
        cIconCanvasEx e;
        e.Set().Antialias = true;
        e.Set().BrushLineWidth = 3;
        e.Set().ColorLngA = ColorValue::RGB(200, 0, 0);
        DrawBoth(f, [&](cDIB& d, int kind) { e.DrawBrush(d, stroke, kind); });
        int changed = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                if (f.Color(x, y) != ColorValue::RGB(255, 255, 255)) {
                    ++changed;
                    EXPECT_EQ(f.Color(x, y), ColorValue::RGB(200, 0, 0));
                }
        EXPECT_GT(changed, 20);
    }
    {
        // 32 bits over a transparent layer: partial alphas along the edges, full inside.
        Format f(16, 12, 32, 0, 0);
        cIconCanvasEx e;
        e.Set().Antialias = true;
        e.Set().BrushLineWidth = 3;
        e.DrawBrush(f.x, stroke, 1);
        int partial = 0, full = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const int a = f.Alpha(x, y);
                // Edge pixels must take alphas strictly between 0 and 255, and pixels inside the
                // line must be fully opaque; both counts must exceed 10.
                partial += a > 0 && a < 255;
                full += a == 255;
            }
        EXPECT_GT(partial, 10);
        EXPECT_GT(full, 10);
    }
}

TEST(EngineBrush, AlphaBlendsOnceOverTheWholeStroke) {
    // A stroke crossing itself is one shape: no pixel gets the colour twice.
    Format f(20, 20, 32, ColorValue::RGB(255, 255, 255), 255);
    cIconCanvasEx e;
    e.Set().Alpha = 128;
    e.Set().BrushLineWidth = 3;
    // Right, then up-left to (10, 2), then straight down to (10, 18). The vertical leg crosses the
    // horizontal one near (10, 10), so those pixels lie under two segments.
    e.DrawBrush(f.x, {{2, 10}, {18, 10}, {10, 2}, {10, 18}}, 1);
    std::set<uint32_t> colors;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) colors.insert(f.x.PixelBGRA(x, y));
    // White and white half covered by black.
    EXPECT_EQ(colors, (std::set<uint32_t>{0xFFFFFFFFu, 0xFF7F7F7Fu}));
}

TEST(EngineEraser, ToleranceLimits) {
    // Reference colour black; a pixel at distance T matches, at T + 1 it does not.
    struct Case {
        uint8_t tolerance;
        int limit;
    };
    // Each tolerance allows a largest channel-sum distance from black. Tolerance 0 admits only
    // black, and tolerance 100 admits 765, the largest sum, so every colour matches.
    const Case cases[] = {{0, 0}, {10, 76}, {30, 230}, {100, 765}};
    for (const Case& c : cases) {
        Format f(2, 1, 24);
        // Fills red, then green, then blue up to 255 each. For example, d = 300 gives (255, 45,
        // 0).
        auto spread = [](int d) {  // a colour whose channel sum is d
            const int r = std::min(d, 255), g = std::min(std::max(d - 255, 0), 255);
            const int b = std::max(d - 510, 0);
            return ColorValue::RGB(uint8_t(r), uint8_t(g), uint8_t(b));
        };
        f.SetRGB(0, 0, spread(c.limit));
        // The second pixel lies one step past the limit, except at 765, where it stays at 765 and
        // must still match.
        f.SetRGB(1, 0, spread(std::min(c.limit + 1, 765)));
        cIconCanvasEx e;
        e.Set().EraserTolerance = c.tolerance;
        cEraserRegion region;
        e.BuildEraserMask(f.x, f.m, region);
        EXPECT_TRUE(region.Contains(0, 0)) << int(c.tolerance);
        EXPECT_EQ(region.Contains(1, 0), c.limit == 765) << int(c.tolerance);
    }
}

TEST(EngineEraser, RegionMergesRunsPerRow) {
    Format f(8, 2, 24);
    // Black pixels at x = 0, 1, 2, 5 and 7 in row 0 merge into three runs: 0 to 2, 5, and 7. Row 1
    // keeps the fill colour, which is not black within tolerance 0.
    for (int x : {0, 1, 2, 5, 7}) f.SetRGB(x, 0, 0);
    cIconCanvasEx e;
    cEraserRegion region;
    e.BuildEraserMask(f.x, f.m, region);
    EXPECT_EQ(region.RunCount(), 3);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(region.Contains(x, 0), x <= 2 || x == 5 || x == 7) << x;
    EXPECT_FALSE(region.Contains(0, 1));
}

TEST(EngineEraser, RepaintsOnlyPrimaryColouredPixels) {
    // A black, B white, tolerance 0: black turns white, dark grey stays.
    Format f(10, 1, 8, ColorValue::RGB(0, 0, 0));
    // Pixels 5 to 9 take index 40, the dark grey of the comment above.
    for (int x = 5; x < 10; ++x) f.x.SetPixelIndex(x, 0, 40);
    Format backup(10, 1, 8);
    f.x.CloneTo(backup.x);
    cIconCanvasEx e;
    e.Set().EraserBrushLineWidth = 3;
    cEraserRegion region;
    // The region comes from a clone taken before the stroke, so it reflects the image before any
    // pixel changed.
    e.BuildEraserMask(backup.x, backup.m, region);
    DrawBoth(f, [&](cDIB& d, int kind) { e.DrawEraser(d, {{0, 0}, {9, 0}}, kind, &region); });
    // Only the black half is repainted, to index 255; the grey half keeps index 40 even though the
    // stroke covers it.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(f.x.PixelIndex(x, 0), x < 5 ? 255 : 40) << x;
}

TEST(EngineEraser, SecondaryScreenMakesOpaquePixelsScreen) {
    // Tolerance 100, B screen, 24 bits: opaque pixels go to mask 1 and black; an inverse pixel
    // (already screen) is left alone.
    Format f(6, 3, 24, ColorValue::RGB(90, 180, 30));
    // Setting mask 1 with a non-black colour makes (2, 1) the inverse pixel of the comment above.
    f.m.SetPixelIndex(2, 1, 1);
    f.SetRGB(2, 1, ColorValue::RGB(255, 0, 0));
    Format backup(6, 3, 24);
    f.x.CloneTo(backup.x);
    f.m.CloneTo(backup.m);
    cIconCanvasEx e;
    e.Set().EraserTolerance = 100;
    e.Set().IsBScreen = true;
    // A width of 1 keeps the stroke on row 1, so row 0 must keep mask 0.
    e.Set().EraserBrushLineWidth = 1;
    cEraserRegion region;
    e.BuildEraserMask(backup.x, backup.m, region);
    DrawBoth(f, [&](cDIB& d, int kind) { e.DrawEraser(d, {{0, 1}, {5, 1}}, kind, &region); });
    for (int x = 0; x < 6; ++x) {
        if (x == 2) {
            EXPECT_EQ(f.Color(x, 1), ColorValue::RGB(255, 0, 0));
            EXPECT_EQ(f.Mask(x, 1), 1);
            continue;
        }
        EXPECT_EQ(f.Color(x, 1), 0u) << x;
        EXPECT_EQ(f.Mask(x, 1), 1) << x;
        EXPECT_EQ(f.Mask(x, 0), 0) << x;
    }
}

TEST(EngineEraser, PrimaryScreenRepaintsOnlyTransparentPixels) {
    for (int bpp : {24, 32}) {
        // The fill is black and opaque. Pixels 1 and 4 are made transparent through the mask, and
        // at 32 bits also through alpha 0.
        Format f(6, 1, bpp, ColorValue::RGB(0, 0, 0), 255);
        for (int x : {1, 4}) {
            f.m.SetPixelIndex(x, 0, 1);
            if (bpp == 32) f.Set32(x, 0, 0, 0);
        }
        Format backup(6, 1, bpp);
        f.x.CloneTo(backup.x);
        f.m.CloneTo(backup.m);
        cIconCanvasEx e;
        e.Set().IsAScreen = true;
        e.Set().ColorLngB = ColorValue::RGB(0, 255, 0);
        cEraserRegion region;
        e.BuildEraserMask(backup.x, backup.m, region);
        DrawBoth(f, [&](cDIB& d, int kind) { e.DrawEraser(d, {{0, 0}, {5, 0}}, kind, &region); });
        for (int x = 0; x < 6; ++x) {
            const bool was = x == 1 || x == 4;
            // Only the formerly transparent pixels take colour B and become opaque. The black
            // pixels under the same stroke keep their colour.
            EXPECT_EQ(f.Color(x, 0), was ? ColorValue::RGB(0, 255, 0) : 0u) << bpp << " " << x;
            if (bpp != 32) {
                EXPECT_EQ(f.Mask(x, 0), 0) << x;
            }
            if (bpp == 32) {
                EXPECT_EQ(f.Alpha(x, 0), 255) << x;
            }
        }
    }
}

TEST(EngineScreenStroke, RightButtonWithScreenBOnTwentyFourBits) {
    Format f(8, 8, 24, ColorValue::RGB(10, 200, 10));
    cIconCanvasEx e;
    e.Set().IsBScreen = true;
    // SwapColors makes the stroke use colour B, as the right button does. With B the screen on 24
    // bits, the covered pixels become colour 0 with mask 1.
    e.Set().SwapColors = true;
    DrawBoth(f, [&](cDIB& d, int kind) { e.DrawPencil(d, {{1, 4}, {6, 4}}, kind); });
    for (int x = 0; x < 8; ++x) {
        const bool on = x >= 1 && x <= 6;
        EXPECT_EQ(f.Color(x, 4), on ? 0u : ColorValue::RGB(10, 200, 10)) << x;
        EXPECT_EQ(f.Mask(x, 4), on ? 1 : 0) << x;
    }
}

TEST(EngineScreenStroke, MouseUpOnThirtyTwoBitsRemovesOpacity) {
    struct Case {
        uint8_t alpha;
        int expectedAlpha;  // 0 means all four bytes 0
    };
    // Alpha 255 clears each covered pixel to all zero bytes. Alpha 128 lowers the opacity from 255
    // to 127 (255 − 128) and keeps the old colour.
    const Case cases[] = {{255, 0}, {128, 127}};
    for (const Case& c : cases) {
        const uint32_t old = ColorValue::RGB(40, 80, 120);
        Format f(10, 10, 32, old, 255);
        Format backup(10, 10, 32);
        f.x.CloneTo(backup.x);
        cIconCanvasEx e;
        e.Set().IsAScreen = true;
        e.Set().ColorScreen = ColorValue::RGB(150, 200, 250);
        e.Set().Alpha = c.alpha;
        e.Set().BrushLineWidth = 3;
        const PointList stroke{{2, 5}, {7, 5}};
        e.DrawBrush(f.x, stroke, 1);  // while dragging: shown in the screen colour
        EXPECT_NE(f.Color(4, 5), old);
        // The mouse-up step takes the stroke from a separate 32-bit layer and the pre-stroke
        // backup, not from the on-screen drawing. The drag drawing above only shows the stroke in
        // the screen colour.
        cDIB layer;
        layer.Create(10, 10, 32);
        e.DrawBrush(layer, stroke, 1);
        e.ApplyScreenStroke(f.x, backup.x, layer);
        for (int x = 2; x <= 7; ++x) {
            if (c.expectedAlpha == 0) {
                EXPECT_EQ(f.x.PixelBGRA(x, 5), 0u) << x;
            } else {
                EXPECT_EQ(f.Alpha(x, 5), c.expectedAlpha) << x;
                EXPECT_EQ(f.Color(x, 5), old) << x;
            }
        }
        // A pixel outside the stroke gets back its old colour with full alpha, even after the drag
        // drew over the image.
        EXPECT_EQ(f.x.PixelBGRA(5, 1), ColorValue::ToARGB(old, 255));  // outside the stroke
    }
}

TEST(EngineScreenStroke, ApplyChangesOnlyThirtyTwoBitImages) {
    Format f(4, 4, 24, ColorValue::RGB(1, 2, 3)), backup(4, 4, 24, ColorValue::RGB(9, 9, 9));
    cDIB layer;
    layer.Create(4, 4, 32);
    // Every byte of the layer is 0xFF, so any effect on the 24-bit target would show in Changed.
    std::fill(layer.lpBits(), layer.lpBits() + layer.Size(), 0xFF);
    cDIB copy;
    f.x.CloneTo(copy);
    cIconCanvasEx e;
    e.ApplyScreenStroke(f.x, backup.x, layer);
    EXPECT_TRUE(Changed(copy, f.x).empty());
    // A layer of another size is refused too.
    Format g(4, 4, 32, 0, 255), gb(4, 4, 32);
    cDIB small;
    small.Create(3, 4, 32);
    std::fill(small.lpBits(), small.lpBits() + small.Size(), 0xFF);
    // Reuses copy, overwriting it with the 32-bit image before the second check.
    g.x.CloneTo(copy);
    e.ApplyScreenStroke(g.x, gb.x, small);
    EXPECT_TRUE(Changed(copy, g.x).empty());
}

TEST(EngineStrokeBounds, NoStrokeWritesOutsideTheBitmap) {
    // Odd widths leave row padding in the byte layout; any stray write would land there.
    const float inf = INFINITY, nan = NAN;
    // The strokes span huge, infinite and NaN coordinates, negative or near-edge single points,
    // and a single-point stroke.
    const PointList strokes[] = {
        {{-1e9f, -1e9f}, {1e9f, 1e9f}},
        {{-50, 3}, {60, 3}, {3, -40}, {3, 90}},
        {{3e38f, -3e38f}, {-3e38f, 3e38f}},
        {{-0.5f, -0.5f}, {-0.5f, -0.5f}},
        {{7.99f, 4.99f}, {7.99f, 4.99f}},
        {{nan, 2}, {2, inf}, {4, 4}},
        {{2, 2}},
    };
    for (int bpp : {1, 4, 8, 24, 32})
        for (const PointList& stroke : strokes)
            for (int width : {1, 3, 9, 1000000})
                for (bool aa : {false, true}) {
                    // The format is 7 wide, so at every depth rows end in unused bits or padding
                    // bytes. It is filled with 0, so anything nonzero there is a stray write.
                    Format f(7, 5, bpp, 0, 255);
                    cDIB mask;
                    f.m.CloneTo(mask);
                    cIconCanvasEx e;
                    e.Set().Antialias = aa;
                    e.Set().BrushLineWidth = width;
                    e.Set().EraserBrushLineWidth = width;
                    // Both colours are white, so a stray pixel write would leave nonzero bytes.
                    e.Set().ColorLngA = 0xFFFFFF;
                    e.Set().ColorLngB = 0xFFFFFF;
                    cEraserRegion region;
                    e.BuildEraserMask(f.x, f.m, region);
                    DrawBoth(f, [&](cDIB& d, int kind) {
                        e.DrawPencil(d, stroke, kind);
                        e.DrawBrush(d, stroke, kind);
                        e.DrawEraser(d, stroke, kind, &region);
                        // Erases once with the region and once without it.
                        e.DrawEraser(d, stroke, kind);
                    });
                    for (const cDIB* d : {&f.x, &f.m}) {
                        // used is the count of bytes holding pixels; for example, 7 pixels at 24
                        // bits need 21 bytes. tailBits counts pixel bits in the last used byte; 7
                        // pixels at 4 bits give 28 bits, so 4 bits.
                        const int used = (d->Width() * d->BPP() + 7) / 8;
                        const int tailBits = (d->Width() * d->BPP()) % 8;
                        for (int y = 0; y < d->Height(); ++y) {
                            const uint8_t* row = d->ScanLine(y);
                            if (tailBits) {
                                // 0xFF >> tailBits selects the bits after the last pixel in that
                                // byte. At 1 bpp with 7 pixels the mask is 0x01, and at 4 bpp it
                                // is 0x0F.
                                EXPECT_EQ(row[used - 1] & (0xFF >> tailBits), 0) << bpp;
                            }
                            for (int i = used; i < d->BytesPerScanline(); ++i)
                                ASSERT_EQ(row[i], 0) << bpp << " bpp, width " << width;
                        }
                    }
                }
}
