// The picture-to-icon builder without the dialog.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace {

using Paint = std::function<uint32_t(int x, int y)>;  // ARGB per pixel

// Writes the ARGB value from paint for each pixel as B, G, R, A bytes. PixelBGRA then reads back
// the same packed ARGB value, which the later comparisons against qRgba rely on.
cDIB Picture(int w, int h, const Paint& paint) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = paint(x, y);
            uint8_t* p = dib.ScanLine(y) + x * 4;
            p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
        }
    return dib;
}

cDIB Solid(int w, int h, uint32_t argb) {
    // Every pixel has the same ARGB value.
    return Picture(w, h, [argb](int, int) { return argb; });
}

// Random pixels from a seeded generator, so each seed always gives the same picture. When opaque
// is set, OR-ing 0xFF000000 forces alpha to 255. Otherwise alpha is random too and may be 0.
cDIB Noise(int w, int h, unsigned seed, bool opaque = true) {
    std::mt19937 rng(seed);
    return Picture(w, h, [&](int, int) { return uint32_t(rng()) | (opaque ? 0xFF000000u : 0u); });
}

uint8_t Alpha(const cDIB& dib, int x, int y) { return ColorValue::AlphaOf(dib.PixelBGRA(x, y)); }

// Compares size and depth, then only width * 4 bytes of each row, so any row padding is ignored.
// This assumes 32-bit pixels.
bool SameBytes(const cDIB& a, const cDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BPP() != b.BPP()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
}

// The rectangle of pixels that are not fully transparent (empty when there are none).
QRect Covered(const cDIB& dib) {
    // A default QRect is null, and its union with a 1 x 1 rectangle is that rectangle. A picture
    // with no visible pixel therefore yields a null rectangle.
    QRect r;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            if (Alpha(dib, x, y) != 0) r |= QRect(x, y, 1, 1);
    return r;
}

// A blank 32-bit destination for Make32bit.
cDIB Format32(int w, int h) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    return dib;
}

// A paletted pair of the given depth, as AddFormat would hand it over (mask all transparent).
struct Pair {
    cDIB xorDib, andDib;
    // The mask starts with every bit set. An opaque result therefore shows the Make functions
    // clearing bits, not just leaving them.
    Pair(int w, int h, int bpp) {
        EXPECT_TRUE(xorDib.Create(w, h, bpp));
        EXPECT_TRUE(andDib.Create(w, h, 1));
        std::fill_n(andDib.lpBits(), andDib.Size(), uint8_t(0xFF));
    }
};

using MakeFn = bool (*)(const cDIB&, cDIB&, cDIB&, bool);
// One paletted depth paired with the function that builds it, so the threshold test can run the
// same checks for 1, 4 and 8 bits.
struct Depth {
    int bpp;
    MakeFn make;
};
const Depth kDepths[] = {{1, mImport::Make1bit}, {4, mImport::Make4bit}, {8, mImport::Make8bit}};

}  // namespace

// From the expectations below, the five boxes stand for 16, 24, 32 and 48 squares and then the
// custom size. A custom size equal to a ticked box is refused. A non-square custom size like 32 x
// 16 is accepted, as is a custom 48 x 48 while the 48 box is unticked.
TEST(ImportChoices, RefusalsAndSizes) {
    using mImport::Refusal;
    struct Case {
        std::array<bool, 5> size;
        int customW, customH;
        Refusal expected;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, 64, 64, Refusal::NoSize},
        {{false, false, true, false, true}, 32, 32, Refusal::CustomDuplicate},
        {{true, false, true, false, true}, 16, 16, Refusal::CustomDuplicate},
        {{false, false, true, false, false}, 32, 32, Refusal::None},  // custom box not ticked
        {{false, false, true, false, true}, 32, 16, Refusal::None},
        {{false, false, false, false, true}, 48, 48, Refusal::None},
        {{true, true, true, true, true}, 64, 64, Refusal::None},
    };
    for (const Case& c : cases) {
        mImport::Choices choices;
        choices.size = c.size;
        choices.customWidth = c.customW;
        choices.customHeight = c.customH;
        choices.import8bit = choices.import1bit = true;  // depth boxes alone never count as a size
        EXPECT_EQ(mImport::CheckChoices(choices), c.expected) << c.customW << "x" << c.customH;
    }
    EXPECT_EQ(mImport::RefusalMessage(Refusal::NoSize), QStringLiteral("Choose import format/s please."));
    EXPECT_EQ(mImport::RefusalMessage(Refusal::CustomDuplicate),
              QStringLiteral("Custom format already has been selected."));
    EXPECT_TRUE(mImport::RefusalMessage(Refusal::None).isEmpty());

    mImport::Choices choices;
    choices.size = {true, false, true, true, true};
    choices.customWidth = 40;
    choices.customHeight = 7;
    // The ticked boxes come first in box order, with the custom size last.
    EXPECT_EQ(mImport::ChosenSizes(choices), (std::vector<QSize>{{16, 16}, {32, 32}, {48, 48}, {40, 7}}));
    // Sides beyond the boxes come after them, each size once.
    choices.extraSides = {256, 64, 32, 256, 128};
    EXPECT_EQ(mImport::ChosenSizes(choices),
              (std::vector<QSize>{{16, 16}, {32, 32}, {48, 48}, {40, 7}, {256, 256}, {64, 64}, {128, 128}}));
    // Extra sides alone count as a size choice, so there is no NoSize refusal.
    mImport::Choices only;
    only.extraSides = {64};
    EXPECT_EQ(mImport::CheckChoices(only), Refusal::None);
    EXPECT_EQ(mImport::ChosenSizes(only), (std::vector<QSize>{{64, 64}}));
}

// The picture is scaled to fit the box with its aspect kept. For example, 512 x 256 is halved to
// 256 x 128. For 300 x 900, the factor 320 / 900 gives a width of 106.7, rounded to 107. For 4000
// x 1, the height 0.064 is kept at 1 row.
TEST(ImportPicture, FitIntoPreview) {
    struct Case {
        int w, h, boxW, boxH, outW, outH;
    };
    const Case cases[] = {
        {100, 50, 256, 320, 100, 50},   // fits: kept at its size
        {256, 320, 256, 320, 256, 320},
        {512, 256, 256, 320, 256, 128},
        {300, 900, 256, 320, 107, 320},
        {4000, 1, 256, 320, 256, 1},    // would round to no rows at all
        {1, 5000, 256, 320, 1, 320},
    };
    for (const Case& c : cases) {
        const cDIB picture = Noise(c.w, c.h, unsigned(c.w * 7 + c.h));
        cDIB loaded;
        ASSERT_TRUE(mImport::FitPicture(picture, c.boxW, c.boxH, loaded)) << c.w << "x" << c.h;
        EXPECT_EQ(loaded.Width(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(loaded.Height(), c.outH) << c.w << "x" << c.h;
        EXPECT_EQ(loaded.BPP(), 32);
        // An unscaled picture must be byte-identical. A scaled one must be covered edge to edge,
        // since the noise is opaque.
        if (c.outW == c.w && c.outH == c.h) EXPECT_TRUE(SameBytes(loaded, picture));
        else EXPECT_EQ(Covered(loaded), QRect(0, 0, c.outW, c.outH)) << "an opaque picture stays opaque";
    }
    cDIB loaded;
    // An empty picture is refused.
    EXPECT_FALSE(mImport::FitPicture(cDIB(), 256, 320, loaded));
}

TEST(ImportPicture, FromImageAndFile) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 0));
    image.setPixel(1, 1, qRgba(200, 100, 50, 77));
    cDIB picture;
    // With the flag false, colour and alpha are copied. With it true, every pixel is made fully
    // opaque while keeping its colour, including the pixels that had alpha 0.
    ASSERT_TRUE(mImport::PictureFromImage(image, false, picture));
    EXPECT_EQ(picture.PixelBGRA(1, 1), qRgba(200, 100, 50, 77));
    ASSERT_TRUE(mImport::PictureFromImage(image, true, picture));
    EXPECT_EQ(picture.PixelBGRA(1, 1), qRgba(200, 100, 50, 255));
    EXPECT_EQ(picture.PixelBGRA(0, 0), qRgba(10, 20, 30, 255));
    EXPECT_FALSE(mImport::PictureFromImage(QImage(), false, picture));
    EXPECT_FALSE(mImport::PictureFromFile(QString(), picture));
    EXPECT_FALSE(mImport::PictureFromFile(QStringLiteral("/nonexistent/picture.png"), picture));
    // The last two calls failed, and the picture that was filled earlier has no handle afterwards.
    EXPECT_FALSE(picture.hDIB());
}

TEST(ImportPicture, ColorTransparentAndRestore) {
    const uint32_t picked = 0xFF102030u;
    // Same colour with another alpha, and another colour with the same alpha, stay.
    const uint32_t kinds[] = {picked, 0x80102030u, 0xFF102031u, 0x00000000u, 0xFFFFFFFFu};
    const cDIB loaded = Picture(5, 3, [&](int x, int y) { return kinds[(x + y) % 5]; });
    cDIB working;
    // Only pixels matching the picked value in all four bytes become 0. Another alpha or a colour
    // one step off stays, and so does an already-zero pixel.
    ASSERT_TRUE(mImport::MakeColorTransparent(loaded, picked, working));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint32_t before = loaded.PixelBGRA(x, y);
            EXPECT_EQ(working.PixelBGRA(x, y), before == picked ? 0u : before) << x << "," << y;
        }
    // Picking a second colour starts from the loaded picture again.
    ASSERT_TRUE(mImport::MakeColorTransparent(loaded, 0xFFFFFFFFu, working));
    EXPECT_EQ(working.PixelBGRA(0, 0), picked);
    EXPECT_EQ(working.PixelBGRA(4, 0), 0u);
}

TEST(ImportPicture, PreviewShowsScreenColourUnderTransparency) {
    const uint32_t screen = ColorValue::RGB(150, 200, 250);
    const cDIB picture = Picture(4, 1, [](int x, int) {
        const uint32_t px[] = {0x00FF0000u, 0xFF00FF00u, 0x80000000u, 0x7F0000FFu};
        return px[x];
    });
    cDIB display;
    // Each pixel is blended over the screen colour and made opaque. Alpha 0 shows the screen
    // colour, alpha 255 keeps the pixel, and half-transparent black gives about half of each
    // screen channel. The fourth pixel is not checked.
    ASSERT_TRUE(mImport::ComposeOverColor(picture, screen, display));
    EXPECT_EQ(display.PixelBGRA(0, 0), ColorValue::ToARGB(screen, 255));
    EXPECT_EQ(display.PixelBGRA(1, 0), 0xFF00FF00u);
    const uint32_t half = display.PixelBGRA(2, 0);
    EXPECT_EQ(ColorValue::AlphaOf(half), 255);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 150 / 2, 2);
    EXPECT_NEAR(int(half & 0xFF), 250 / 2, 2);
}

// Without stretch, the picture is scaled up or down to fit and then centred. For example, 100 x 50
// into 32 gives 32 x 16 at top (32 - 16) / 2 = 8. A 3 x 1 picture into 16 gives 5 rows at top 5. A
// 64 x 64 picture into 40 x 7 gives 7 x 7 at left 16. With stretch, the whole format is covered.
TEST(ImportFormats, FitCentredOrStretched) {
    struct Case {
        int w, h, formatW, formatH;
        bool stretch;
        QRect covered;
    };
    const Case cases[] = {
        {100, 50, 32, 32, false, QRect(0, 8, 32, 16)},
        {50, 100, 32, 32, false, QRect(8, 0, 16, 32)},
        {10, 10, 32, 32, false, QRect(0, 0, 32, 32)},  // scaled up too
        {3, 1, 16, 16, false, QRect(0, 5, 16, 5)},
        {100, 50, 32, 32, true, QRect(0, 0, 32, 32)},
        {256, 1, 16, 16, false, QRect(0, 7, 16, 1)},   // rounds to no rows without a floor of 1
        {64, 64, 40, 7, false, QRect(16, 0, 7, 7)},
    };
    for (const Case& c : cases)
        for (bool resample : {false, true}) {
            const cDIB working = Noise(c.w, c.h, 5);
            cDIB format = Format32(c.formatW, c.formatH);
            ASSERT_TRUE(mImport::Make32bit(working, format, resample, c.stretch));
            EXPECT_EQ(Covered(format), c.covered) << c.w << "x" << c.h << " resample " << resample;
            // Inside the destination every pixel of an opaque picture is opaque.
            for (int y = c.covered.top(); y <= c.covered.bottom(); ++y)
                for (int x = c.covered.left(); x <= c.covered.right(); ++x) ASSERT_EQ(Alpha(format, x, y), 255);
        }
}

TEST(ImportFormats, SameSizeNearestIsACopyAndResampleSmooths) {
    const cDIB working = Noise(16, 16, 9, false);
    cDIB nearest = Format32(16, 16);
    ASSERT_TRUE(mImport::Make32bit(working, nearest, false, false));
    // Fully transparent pixels come out as transparent black; everything else is copied.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t v = working.PixelBGRA(x, y);
            // Alpha 0 pixels are written as 0 whatever their colour bytes were.
            ASSERT_EQ(nearest.PixelBGRA(x, y), ColorValue::AlphaOf(v) ? v : 0u);
        }
    // Doubling: nearest repeats each pixel as a 2 x 2 block, bicubic makes new values.
    const cDIB small = Noise(8, 8, 3);
    cDIB doubled = Format32(16, 16), smooth = Format32(16, 16);
    ASSERT_TRUE(mImport::Make32bit(small, doubled, false, false));
    ASSERT_TRUE(mImport::Make32bit(small, smooth, true, false));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(doubled.PixelBGRA(x, y), small.PixelBGRA(x / 2, y / 2));
    EXPECT_FALSE(SameBytes(doubled, smooth));
}

// In every paletted depth and both diffusion modes, the palette has 1 << bpp entries. Pixels with
// alpha below 128 get mask bit 1 and black colour, and the rest get mask bit 0.
TEST(ImportFormats, PalettedTransparencyThreshold) {
    // Column x has alpha 120 + x: 120..135, in a colourful picture without any black.
    const cDIB source = Picture(16, 4, [](int x, int y) {
        return (uint32_t(120 + x) << 24) | ColorValue::ToARGB(ColorValue::RGB(uint8_t(90 + 10 * x), uint8_t(200 - 30 * y), 230), 0);
    });
    for (const Depth& d : kDepths)
        for (bool diffuse : {false, true}) {
            Pair out(16, 4, d.bpp);
            ASSERT_TRUE(d.make(source, out.xorDib, out.andDib, diffuse)) << d.bpp;
            EXPECT_EQ(out.xorDib.PaletteEntries(), 1 << d.bpp);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool transparent = 120 + x < 128;
                    ASSERT_EQ(out.andDib.PixelIndex(x, y), transparent ? 1 : 0) << d.bpp << " " << x;
                    if (transparent) {
                        ASSERT_EQ(out.xorDib.PixelBGRA(x, y) & 0xFFFFFFu, 0u) << "transparent pixels are black";
                    }
                }
        }
}

// Palette bytes are B, G, R, reserved. The 1-bit palette is black then white, and the 4-bit
// palette starts with black and ends (entry 15, bytes 60 to 63) with white. The 8-bit palette is
// ordered by falling grey level, includes black, and uses more than 200 distinct indexes on this
// picture.
TEST(ImportFormats, PalettesOfEachDepth) {
    // More than 255 colours and no black anywhere.
    const cDIB source = Picture(32, 32, [](int x, int y) {
        return ColorValue::ToARGB(ColorValue::RGB(uint8_t(60 + 6 * x), uint8_t(60 + 6 * y), uint8_t(120 + 3 * (x ^ y))), 255);
    });
    Pair one(32, 32, 1), four(32, 32, 4), eight(32, 32, 8);
    ASSERT_TRUE(mImport::Make1bit(source, one.xorDib, one.andDib, false));
    ASSERT_TRUE(mImport::Make4bit(source, four.xorDib, four.andDib, false));
    ASSERT_TRUE(mImport::Make8bit(source, eight.xorDib, eight.andDib, false));
    const uint8_t* bw = one.xorDib.lpPalette();
    EXPECT_EQ(std::vector<uint8_t>(bw, bw + 8), (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
    const uint8_t* ega = four.xorDib.lpPalette();
    EXPECT_EQ(std::vector<uint8_t>(ega, ega + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(ega + 60, ega + 64), (std::vector<uint8_t>{255, 255, 255, 0}));
    // Sorted brightest first, and black among the entries though the picture has none.
    int previous = 256;
    bool hasBlack = false;
    std::set<uint32_t> used;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = eight.xorDib.lpPalette() + i * 4;
        const int grey = ColorValue::GreyLevel(e[2], e[1], e[0]);
        EXPECT_LE(grey, previous) << i;
        previous = grey;
        hasBlack = hasBlack || (e[0] == 0 && e[1] == 0 && e[2] == 0);
    }
    EXPECT_TRUE(hasBlack);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) used.insert(uint32_t(eight.xorDib.PixelIndex(x, y)));
    EXPECT_GT(used.size(), 200u) << "the optimal palette follows the picture";
    // Everything opaque: the masks are clear.
    for (const Pair* p : {&one, &four, &eight})
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(p->andDib.PixelIndex(x, y), 0);
}

// The alpha is blended with white before the two-level choice. By its colour alone, the
// half-transparent red would map to the same dark index as pixel 0.
TEST(ImportFormats, ComposedOverWhiteBeforeReduction) {
    // Opaque red is dark (grey 76), half-transparent red over white is light (grey 165).
    const cDIB source = Picture(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0x80FF0000u; });
    Pair out(2, 1, 1);
    ASSERT_TRUE(mImport::Make1bit(source, out.xorDib, out.andDib, false));
    EXPECT_EQ(out.xorDib.PixelIndex(0, 0), 0);
    EXPECT_EQ(out.xorDib.PixelIndex(1, 0), 1);
}

TEST(ImportFormats, ErrorDiffusionMixesLevels) {
    // Mid grey is just above the threshold: plain reduction makes it all white, diffusion a mix.
    const cDIB source = Solid(16, 16, 0xFF808080u);
    // Without diffusion every pixel maps to index 1 and none is black. With it, about half of the
    // 256 pixels (128 ± 16) are black.
    for (bool diffuse : {false, true}) {
        Pair out(16, 16, 1);
        ASSERT_TRUE(mImport::Make1bit(source, out.xorDib, out.andDib, diffuse));
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) black += out.xorDib.PixelIndex(x, y) == 0;
        if (diffuse) EXPECT_NEAR(black, 128, 16);
        else EXPECT_EQ(black, 0);
    }
}

// Each call is refused: a format of the wrong height, a format of the wrong depth, an 8-bit
// source, and a Make32bit target that is not 32-bit.
TEST(ImportFormats, RefusesMismatchedSurfaces) {
    const cDIB source = Solid(8, 8, 0xFF336699u);
    Pair wrongSize(8, 7, 4), wrongDepth(8, 8, 8);
    EXPECT_FALSE(mImport::Make4bit(source, wrongSize.xorDib, wrongSize.andDib, false));
    EXPECT_FALSE(mImport::Make4bit(source, wrongDepth.xorDib, wrongDepth.andDib, false));
    Pair fine(8, 8, 4);
    EXPECT_FALSE(mImport::Make4bit(Pair(8, 8, 8).xorDib, fine.xorDib, fine.andDib, false));
    cDIB eight;
    ASSERT_TRUE(eight.Create(8, 8, 8));
    EXPECT_FALSE(mImport::Make32bit(source, eight, false, false));
}

// The formats come out ordered by width, then height, then bit depth. So a custom 32 x 16 precedes
// 32 x 32, and depths run 1, 4, 8, 32. A 32-bit format is always built, even when no paletted
// depth is chosen.
TEST(ImportIcon, BuildsTheChosenFormatsInKeyOrder) {
    struct Case {
        std::array<bool, 5> size;
        int customW, customH;
        bool b8, b4, b1;
        std::vector<std::tuple<int, int, int>> formats;  // width, height, bpp in key order
    };
    const Case cases[] = {
        {{true, false, true, false, false}, 64, 64, true, false, true,
         {{16, 16, 1}, {16, 16, 8}, {16, 16, 32}, {32, 32, 1}, {32, 32, 8}, {32, 32, 32}}},
        {{false, true, false, false, true}, 40, 7, false, true, false,
         {{24, 24, 4}, {24, 24, 32}, {40, 7, 4}, {40, 7, 32}}},
        {{false, false, false, true, false}, 64, 64, false, false, false, {{48, 48, 32}}},
        {{false, false, true, false, true}, 32, 16, true, true, true,
         {{32, 16, 1}, {32, 16, 4}, {32, 16, 8}, {32, 16, 32}, {32, 32, 1}, {32, 32, 4}, {32, 32, 8}, {32, 32, 32}}},
    };
    // A picture with a transparent border and a hole of alpha 127.
    const cDIB working = Picture(40, 20, [](int x, int y) {
        // The picture has a 2-pixel transparent border, and columns 18 to 21 have alpha 0x7F. That
        // is just below the mask threshold of 128.
        if (x < 2 || y < 2 || x >= 38 || y >= 18) return 0u;
        if (x >= 18 && x < 22) return 0x7F00FF00u;
        return 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 12);
    });
    for (const Case& c : cases) {
        cIcon icon;
        // The import replaces this format and resets the type: afterwards the type is 1 and only
        // the expected formats remain.
        icon.SetResourceType(2);  // a cursor with a format before the import
        icon.AddFormat(64, 64, 24);
        mImport::Choices choices;
        choices.size = c.size;
        choices.customWidth = c.customW;
        choices.customHeight = c.customH;
        choices.import8bit = c.b8;
        choices.import4bit = c.b4;
        choices.import1bit = c.b1;
        choices.diffuseError = true;
        ASSERT_TRUE(mImport::BuildIcon(working, choices, icon));
        EXPECT_EQ(icon.ResourceType(), 1);
        ASSERT_EQ(icon.Count(), int(c.formats.size()));
        for (int i = 0; i < icon.Count(); ++i) {
            const auto [w, h, bpp] = c.formats[size_t(i)];
            EXPECT_EQ(std::tuple(int(icon.Width(i)), int(icon.Height(i)), icon.BPP(i)), c.formats[size_t(i)]);
            if (bpp == 32) {
                // The fitted picture: its transparent border shows, its inside does not.
                const cDIB& argb = icon.oXORDIB(i);
                EXPECT_EQ(Alpha(argb, 0, 0), 0);
                // A point a little left of centre, away from the half-transparent band in each
                // fitted size, must be opaque.
                EXPECT_EQ(Alpha(argb, w / 2 - 3, h / 2), 255) << w << "x" << h;
                continue;
            }
            // Each paletted format follows the alpha of its 32-bit format.
            const cDIB& argb = icon.oXORDIB(icon.GetFormatIndex(w, h, 32));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(icon.oANDDIB(i).PixelIndex(x, y), Alpha(argb, x, y) < 128 ? 1 : 0)
                        << w << "x" << h << "@" << bpp << " " << x << "," << y;
        }
    }
}
