/*
 * These tests check image operations on a picture plus a 1-bit mask, where mask index 1 marks a
 * screen (transparent) pixel. They cover flips and rotations at every depth, lifting, placing and
 * clearing selections, pasting from the private clipboard or an image with options, and copying
 * with the mask written in colour B. The helpers build surfaces with grey palettes and a per-pixel
 * pattern, and Get and Set read and write raw pixel values so expectations can be traced from
 * coordinates alone.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <string>

#include "engine/mSelection.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

using mSelection::Frame;

namespace {

// Palette entry i holds grey i (enough distinct entries at every paletted depth).
cDIB Surface(int w, int h, int bpp) {
    cDIB dib;
    dib.Create(w, h, bpp);
    if (bpp <= 8) {
        // The palette has 4 bytes per entry and 1 << bpp entries (1024 bytes at 8 bits). The first
        // three bytes of entry i are i, and the fourth stays 0.
        std::vector<uint8_t> pal(size_t(4) << bpp, 0);
        for (int i = 0; i < (1 << bpp); ++i) pal[size_t(i) * 4] = pal[size_t(i) * 4 + 1] = pal[size_t(i) * 4 + 2] = uint8_t(i);
        dib.SetPalette(pal);
    }
    return dib;
}

cDIB Mask(int w, int h) {
    cDIB dib;
    dib.Create(w, h, 1);
    // Two entries: index 0 is black and index 1 is white (255, 255, 255).
    const uint8_t bw[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    dib.SetPalette(bw, 8);
    return dib;
}

// A distinct value per pixel within the depth's range.
uint32_t Value(int x, int y, int bpp) {
    // For example, (2, 2) gives v = 14 + 26 + 1 = 41, which is 41 at 8 bits and 41 & 15 = 9 at 4
    // bits. The 24- and 32-bit cases multiply to spread v across every byte.
    const uint32_t v = uint32_t(x * 7 + y * 13 + 1);
    switch (bpp) {
        case 1: return (x + 2 * y) & 1;
        case 4: return v & 0x0F;
        case 8: return v & 0xFF;
        case 24: return (v * 0x010307u) & 0xFFFFFFu;
        default: return v * 0x01020305u;
    }
}

uint32_t Get(const cDIB& dib, int x, int y) {
    // Paletted depths return the index. Otherwise, bytes are packed low first, so byte 0 is the
    // lowest and at 32 bits byte 3 (alpha in the paste tests) is the top byte.
    if (dib.BPP() <= 8) return uint32_t(dib.PixelIndex(x, y));
    const uint8_t* p = dib.ScanLine(y) + x * (dib.BPP() / 8);
    uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    if (dib.BPP() == 32) v |= uint32_t(p[3]) << 24;
    return v;
}

void Set(cDIB& dib, int x, int y, uint32_t v) {
    if (dib.BPP() <= 8) {
        dib.SetPixelIndex(x, y, int(v));
        return;
    }
    uint8_t* p = dib.ScanLine(y) + x * (dib.BPP() / 8);
    // Writes BPP/8 bytes, lowest first, which mirrors Get so that Get returns what Set stored.
    for (int c = 0; c < dib.BPP() / 8; ++c) p[c] = uint8_t(v >> (8 * c));
}

cDIB Pattern(int w, int h, int bpp) {
    cDIB dib = Surface(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(dib, x, y, Value(x, y, bpp));
    return dib;
}

class TransformTest : public ::testing::TestWithParam<int> {};

TEST_P(TransformTest, FlipsAndRotationsMoveEveryPixel) {
    const int bpp = GetParam();
    const int w = 5, h = 3;  // odd sides: the middle row and column must stay
    struct Case {
        const char* name;
        void (*op)(cDIB&);
        int outW, outH;
        // old pixel that lands at (x, y)
        void (*from)(int x, int y, int w, int h, int& sx, int& sy);
    };
    // With w = 5 and h = 3, a left turn gives a 3x5 image whose (0, 0) comes from old (4, 0). A
    // right turn's (0, 0) comes from old (0, 2).
    const Case cases[] = {
        {"flip h", mSelection::FlipImageHorizontally, w, h,
         [](int x, int y, int w, int, int& sx, int& sy) { sx = w - 1 - x; sy = y; }},
        {"flip v", mSelection::FlipImageVertically, w, h,
         [](int x, int y, int, int h, int& sx, int& sy) { sx = x; sy = h - 1 - y; }},
        {"rotate left", mSelection::RotateImageLeft, h, w,
         [](int x, int y, int w, int, int& sx, int& sy) { sx = w - 1 - y; sy = x; }},
        {"rotate right", mSelection::RotateImageRight, h, w,
         [](int x, int y, int, int h, int& sx, int& sy) { sx = y; sy = h - 1 - x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDIB dib = Pattern(w, h, bpp);
        std::vector<uint8_t> palBefore, palAfter;
        dib.GetPalette(palBefore);
        c.op(dib);
        ASSERT_EQ(dib.Width(), c.outW);
        ASSERT_EQ(dib.Height(), c.outH);
        ASSERT_EQ(dib.BPP(), bpp);
        dib.GetPalette(palAfter);
        // A transform may move pixels but must keep the palette exactly as it was.
        EXPECT_EQ(palAfter, palBefore);
        for (int y = 0; y < c.outH; ++y)
            for (int x = 0; x < c.outW; ++x) {
                int sx = 0, sy = 0;
                c.from(x, y, w, h, sx, sy);
                ASSERT_EQ(Get(dib, x, y), Value(sx, sy, bpp)) << x << "," << y;
            }
    }
}

std::string DepthName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bit"; }

INSTANTIATE_TEST_SUITE_P(AllDepths, TransformTest, ::testing::Values(1, 4, 8, 24, 32), DepthName);

TEST(Rotation, OldTopRightBecomesTopLeftOnLeftTurn) {
    cDIB dib = Surface(16, 32, 8);
    dib.SetPixelIndex(15, 0, 200);
    // Old (15, 0) maps to sx = w - 1 - y = 15 and sy = x = 0 in the left-turn formula, so it lands
    // at (0, 0) of the 32x16 result.
    mSelection::RotateImageLeft(dib);
    EXPECT_EQ(dib.Width(), 32);
    EXPECT_EQ(dib.Height(), 16);
    EXPECT_EQ(dib.PixelIndex(0, 0), 200);
}

class PairTest : public ::testing::TestWithParam<int> {};

TEST_P(PairTest, LiftedSelectionKeepsTransparencyWhenPlaced) {
    const int bpp = GetParam();
    cDIB xorDib = Pattern(8, 8, bpp), andDib = Mask(8, 8);
    andDib.SetPixelIndex(3, 3, 1);  // one screen pixel inside the frame
    cDIB selXOR, selAND;
    xorDib.CloneTo(selXOR);
    andDib.CloneTo(selAND);
    // Frames hold x1, y1, x2, y2 with the far edges excluded, so {2, 2, 5, 6} is 3 wide and 4
    // high. Mask pixel (3, 3) becomes selection pixel (1, 1).
    const Frame frame{2, 2, 5, 6};
    ASSERT_TRUE(mSelection::ExtractSelection(frame, selXOR, selAND));
    ASSERT_EQ(selXOR.Width(), 3);
    ASSERT_EQ(selXOR.Height(), 4);
    EXPECT_EQ(Get(selXOR, 0, 0), Value(2, 2, bpp));
    if (bpp < 32) {  // 32-bit pairs carry transparency in alpha; their masks are not used
        EXPECT_EQ(selAND.PixelIndex(1, 1), 1);
        EXPECT_EQ(selAND.PixelIndex(0, 0), 0);
    }

    // Placed at (4, 4), partly outside: clipped, the screen pixel leaves the target as it was.
    cDIB target = Surface(8, 8, bpp), targetMask = Mask(8, 8);
    // The target is 8x8, so the destination {5, 5, 8, 9} keeps only rows 5 to 7. Selection (0, 0)
    // lands at (5, 5), (2, 2) lands at (7, 7), and the screen pixel (1, 1) lands on (6, 6), which
    // stays 0.
    mSelection::PlaceSelection(Frame{5, 5, 8, 9}, Frame{0, 0, 3, 4}, target, targetMask, selXOR, selAND, 255);
    EXPECT_EQ(Get(target, 5, 5), Value(2, 2, bpp));
    EXPECT_EQ(Get(target, 7, 7), Value(4, 4, bpp));
    if (bpp < 32) {
        EXPECT_EQ(Get(target, 6, 6), 0u);
    }
    // The transparent pixel of the selection holds black, whatever the palette's entry 0 is.
    if (bpp < 32) {
        EXPECT_EQ(selXOR.PixelBGRA(1, 1) & 0xFFFFFFu, 0u);
    }
}

TEST_P(PairTest, ClearAreaMakesTheRectangleTransparentWithinTheImage) {
    const int bpp = GetParam();
    cDIB xorDib = Pattern(6, 6, bpp), andDib = Mask(6, 6);
    // The frame is clipped to x 0..2 and y 4..5 of the 6x6 image. Only those pixels get mask 1 and
    // black colour, at every depth.
    mSelection::ClearArea(Frame{-2, 4, 3, 9}, xorDib, andDib);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x < 3 && y >= 4;
            EXPECT_EQ(andDib.PixelIndex(x, y), inside ? 1 : 0);
            if (inside) EXPECT_EQ(xorDib.PixelBGRA(x, y) & 0xFFFFFFu, 0u);
            else EXPECT_EQ(Get(xorDib, x, y), Value(x, y, bpp));
        }
}

INSTANTIATE_TEST_SUITE_P(AllDepths, PairTest, ::testing::Values(1, 4, 8, 24, 32), DepthName);

TEST(Paste, FrameFollowsBestFitOrKeepsItsSize) {
    struct Case { int pw, ph; Frame frame; Frame expected; };
    // An empty frame asks for a fit in the 32x32 image. 64x64 is scaled down to fill it, and 10x20
    // keeps its size, centred at ((32-10)/2, (32-20)/2) = (11, 6). A given frame keeps its size
    // whatever the picture's size.
    const Case cases[] = {
        {64, 64, {}, {0, 0, 32, 32}},
        {10, 20, {}, {11, 6, 21, 26}},
        {40, 10, {3, 3, 11, 11}, {3, 3, 11, 11}},
    };
    for (const Case& c : cases) {
        cDIB picture = Pattern(c.pw, c.ph, 32), mask = Mask(c.pw, c.ph);
        cDIB selXOR, selAND;
        Frame frame = c.frame;
        std::vector<uint8_t> palette;
        ASSERT_TRUE(mSelection::PastePrivate(selXOR, selAND, picture, mask, frame, 32, 32, 32, palette, {}));
        EXPECT_EQ(frame.x1, c.expected.x1);
        EXPECT_EQ(frame.y1, c.expected.y1);
        EXPECT_EQ(frame.x2, c.expected.x2);
        EXPECT_EQ(frame.y2, c.expected.y2);
        EXPECT_EQ(selXOR.Width(), c.expected.Width());
        EXPECT_EQ(selAND.Height(), c.expected.Height());
    }
}

TEST(Paste, PrivateAlphaBelowHalfBecomesScreenInPalettedFormat) {
    cDIB clip = Surface(2, 1, 32), clipMask = Mask(2, 1);
    Set(clip, 0, 0, 0x7FFFFFFFu);  // alpha 127
    Set(clip, 1, 0, 0x80FFFFFFu);  // alpha 128
    cDIB selXOR, selAND;
    Frame frame;
    const cDIB palSource = Surface(1, 1, 4);
    std::vector<uint8_t> palette;
    palSource.GetPalette(palette);
    // Pasted into a 16x16 image at 4 bits with the 16 grey entries: alpha 127 is below half and
    // becomes screen, while alpha 128 stays opaque and its white maps to the brightest grey.
    ASSERT_TRUE(mSelection::PastePrivate(selXOR, selAND, clip, clipMask, frame, 16, 16, 4, palette, {}));
    EXPECT_EQ(selAND.PixelIndex(0, 0), 1);
    EXPECT_EQ(selXOR.PixelIndex(0, 0), 0);  // the entry nearest black
    EXPECT_EQ(selAND.PixelIndex(1, 0), 0);
    EXPECT_EQ(selXOR.PixelIndex(1, 0), 15);  // brightest grey entry
}

TEST(Paste, MaskImportTurnsExactlyColourBTransparent) {
    cDIB picture = Surface(3, 1, 32);
    Set(picture, 0, 0, 0xFFFF0000u);  // pure red
    Set(picture, 1, 0, 0xFFFE0000u);
    Set(picture, 2, 0, 0xFFFF0000u);
    mSelection::PasteOptions options;
    options.MaskImport = true;
    // Pixels are stored blue first, so 0xFFFF0000 is opaque pure red. Only that exact colour
    // matches, and 0xFE0000 stays. At 32 bits a match gets alpha 0; at 24 bits it gets mask 1 and
    // black colour.
    options.ColorLngB = 0x0000FF;  // red in the low byte
    for (int bpp : {24, 32}) {
        cDIB selXOR, selAND;
        Frame frame;
        ASSERT_TRUE(mSelection::PasteImage(selXOR, selAND, picture, frame, 8, 8, bpp, {}, options));
        for (int x = 0; x < 3; ++x) {
            const bool red = x != 1;
            if (bpp == 32) {
                EXPECT_EQ(selXOR.PixelBGRA(x, 0) >> 24, red ? 0u : 255u) << x;
            } else {
                EXPECT_EQ(selAND.PixelIndex(x, 0), red ? 1 : 0) << x;
                EXPECT_EQ(selXOR.PixelBGRA(x, 0) & 0xFFFFFFu, red ? 0u : 0xFE0000u) << x;
            }
        }
    }
}

TEST(Paste, AntialiasedPrivatePasteScalesWithAlphaFromMask) {
    cDIB clip = Surface(4, 4, 8), clipMask = Mask(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            clip.SetPixelIndex(x, y, 200);
            if (x < 2) clipMask.SetPixelIndex(x, y, 1);
        }
    mSelection::PasteOptions options;
    options.Antialias = true;
    cDIB selXOR, selAND;
    Frame frame{0, 0, 8, 8};
    // The 4x4 clip is scaled into the 8x8 frame, and its left half is screen in the mask. The left
    // edge therefore gets alpha 0 and the right edge alpha 255, with grey 200 from palette entry
    // 200.
    ASSERT_TRUE(mSelection::PastePrivate(selXOR, selAND, clip, clipMask, frame, 16, 16, 32, {}, options));
    EXPECT_EQ(selXOR.PixelBGRA(0, 4) >> 24, 0u);
    EXPECT_EQ(selXOR.PixelBGRA(7, 4) >> 24, 255u);
    EXPECT_EQ(selXOR.PixelBGRA(7, 4) & 0xFFu, 200u);
}

TEST(Copy, MaskExportWritesScreenPixelsInColourB) {
    struct Case { int bpp; uint32_t expected; };
    const Case cases[] = {{1, 1u}, {4, 9u}, {8, 9u}, {24, 0x332211u}};
    mSelection::PasteOptions options;
    options.MaskExport = true;
    options.ColorIdxB = 9;
    // At 24 bits the bytes are stored blue first, so Get reads 0x332211. Paletted depths write
    // ColorIdxB (9), while 1 bit expects index 1. The non-screen pixel stays 0.
    options.ColorLngB = 0x112233;  // red 0x33, green 0x22, blue 0x11
    for (const Case& c : cases) {
        cDIB xorDib = Surface(2, 1, c.bpp), andDib = Mask(2, 1), out;
        andDib.SetPixelIndex(1, 0, 1);
        mSelection::CopySelectionToClipboard(xorDib, andDib, options, &out);
        EXPECT_EQ(Get(out, 1, 0), c.expected) << c.bpp;
        EXPECT_EQ(Get(out, 0, 0), 0u) << c.bpp;
    }
}

}  // namespace
