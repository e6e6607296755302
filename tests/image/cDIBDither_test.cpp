/*
 * Tests cDIBDither, which reduces a 32-bit surface either to grey levels or to indices of a
 * palette, with or without error diffusion. The helpers build tiny surfaces whose rows are listed
 * in storage order, bottom row first, so a test can trace the error a pixel spreads. Per the
 * traces, that error goes 7/16 to the next pixel of the same stored row, and 5/16 and 3/16 to the
 * pixels at x and x - 1 of the next stored row. Output surfaces are pre-filled with a known byte,
 * so any byte left unwritten, such as padding, alpha, neighbouring bits or a refused call's
 * output, still shows that value.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace {

using RGB = std::array<int, 3>;

// 32-bit picture from rows listed in storage order (the first is the bottom row).
cDIB Stored32(const std::vector<std::vector<RGB>>& rows, uint8_t alpha = 255) {
    // Width comes from the first row, so every row must be that long and the list must not be
    // empty.
    cDIB dib;
    dib.Create(int(rows[0].size()), int(rows.size()), 32);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x) {
            // Rows are addressed by stride in storage order, so rows[0] is the bottom row of the
            // picture.
            uint8_t* p = dib.lpBits() + r * size_t(dib.BytesPerScanline()) + x * 4;
            // Entries are given as red, green, blue, but stored as blue, green, red, alpha.
            p[0] = uint8_t(rows[r][x][2]);
            p[1] = uint8_t(rows[r][x][1]);
            p[2] = uint8_t(rows[r][x][0]);
            p[3] = alpha;
        }
    return dib;
}

cDIB Flat32(int width, int height, int grey) {
    // Every pixel gets the same grey on all three channels.
    return Stored32(std::vector<std::vector<RGB>>(size_t(height), std::vector<RGB>(size_t(width), RGB{grey, grey, grey})));
}

cPalette Palette(const std::vector<RGB>& entries) {
    // Entries are set one by one after Initialize sizes the palette to the list's length.
    cPalette p;
    p.Initialize(int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) p.SetEntry(int(i), uint8_t(entries[i][0]), uint8_t(entries[i][1]), uint8_t(entries[i][2]));
    p.BuildLogicalPalette();
    return p;
}

cDIB Output(int width, int height, int bpp, uint8_t fill = 0) {
    cDIB out;
    out.Create(width, height, bpp);
    // Filling every byte, padding included, lets tests see which bytes a dither leaves alone.
    std::fill(out.lpBits(), out.lpBits() + out.Size(), fill);
    return out;
}

// Reads raw memory by storage row and byte offset, not by picture coordinates.
uint8_t StoredByte(const cDIB& dib, int row, int offset) { return dib.lpBits()[size_t(row) * size_t(dib.BytesPerScanline()) + size_t(offset)]; }

TEST(DitherToGreyScale, MidGreyThresholdAtOneBit) {
    const struct {
        int grey;
        bool white;
    } cases[] = {{128, true}, {127, false}, {0, false}, {255, true}};
    for (bool diffuse : {false, true})
        for (const auto& c : cases) {
            cDIB src = Flat32(1, 1, c.grey);
            // The output starts as the opposite pattern, so the top bit must really be written.
            cDIB out = Output(1, 1, 1, c.white ? 0x00 : 0xFF);
            ASSERT_TRUE(cDIBDither().DitherToGreyScale(src, out, diffuse));
            EXPECT_EQ(out.lpBits()[0] & 0x80, c.white ? 0x80 : 0) << c.grey;
            // The lower seven bits lie past the one-pixel row and must keep the fill.
            EXPECT_EQ(out.lpBits()[0] & 0x7F, c.white ? 0x00 : 0x7F) << "other bits untouched";
        }
}

TEST(DitherToGreyScale, LevelsAtEachDepth) {
    // (30, 60, 90): (8970 + 35220 + 10260) div 1000 = 54.
    cDIB src8 = Stored32({{{30, 60, 90}}});
    // Eight bits hold the grey level itself as one byte.
    cDIB out8 = Output(1, 1, 8);
    ASSERT_TRUE(cDIBDither().DitherToGreyScale(src8, out8, true));
    EXPECT_EQ(out8.lpBits()[0], 54);
    for (int bpp : {24, 32}) {
        cDIB src = Stored32({{{30, 60, 90}}});
        cDIB out = Output(1, 1, bpp, 77);
        ASSERT_TRUE(cDIBDither().DitherToGreyScale(src, out, false));
        // At 24 and 32 bits the grey is written to each of blue, green and red.
        EXPECT_EQ(out.lpBits()[0], 54);
        EXPECT_EQ(out.lpBits()[1], 54);
        EXPECT_EQ(out.lpBits()[2], 54);
        if (bpp == 32) {
            EXPECT_EQ(out.lpBits()[3], 77) << "alpha is never written";
        }
    }
}

TEST(DitherToGreyScale, DiffusionCarriesErrorAlongTheStoredRow) {
    // 100 goes black; 7/16 of 100 lifts the neighbour to 143.75 -> 144, which goes white.
    cDIB src = Flat32(2, 1, 100);
    cDIB out = Output(2, 1, 1);
    ASSERT_TRUE(cDIBDither().DitherToGreyScale(src, out, true));
    // 0xC0 picks the two pixels of the row, and 0x40 means left black, right white.
    EXPECT_EQ(out.lpBits()[0] & 0xC0, 0x40);
    cDIB plain = Flat32(2, 1, 100);
    ASSERT_TRUE(cDIBDither().DitherToGreyScale(plain, out, false));
    // Without diffusion both pixels of 100 fall below the threshold and go black.
    EXPECT_EQ(out.lpBits()[0] & 0xC0, 0x00);
}

TEST(DitherToGreyScale, ErrorFlowsFromBottomRowUpwards) {
    // Storage row 0 (bottom of the picture) is scanned first and feeds row 1.
    cDIB src = Stored32({{{100, 100, 100}}, {{100, 100, 100}}});
    cDIB out = Output(1, 2, 1);
    ASSERT_TRUE(cDIBDither().DitherToGreyScale(src, out, true));
    // Stored row 0 is 100, below the threshold, so it goes black.
    EXPECT_EQ(StoredByte(out, 0, 0) & 0x80, 0);
    EXPECT_EQ(StoredByte(out, 1, 0) & 0x80, 0x80);  // 100 + 5/16 * 100 = 131.25 -> white
    EXPECT_EQ(out.PixelIndex(0, 0), 1) << "the picture's top row is the second stored row";
}

TEST(DitherToGreyScale, LastPixelOfARowPassesNothingToTheNextRowStart) {
    // Bottom-right 120 goes black; its error reaches the row above at x (5/16) and x - 1
    // (3/16: 100 + 22.5 = 122.5 -> 122, black) but not "x + 1", which in memory is the start
    // of the next row (7/16 would have made it white).
    cDIB src = Stored32({{{0, 0, 0}, {120, 120, 120}}, {{100, 100, 100}, {0, 0, 0}}});
    cDIB out = Output(2, 2, 1);
    ASSERT_TRUE(cDIBDither().DitherToGreyScale(src, out, true));
    // Stored row 0 is black then black. In row 1 the first pixel is black at 122, and the second
    // gets 5/16 of 120 = 37.5, so it is black too.
    EXPECT_EQ(StoredByte(out, 0, 0), 0x00);
    // A zero byte means both pixels of stored row 1 are black.
    EXPECT_EQ(StoredByte(out, 1, 0), 0x00);
}

TEST(DitherToColorPalette, HalfStepsRoundTheWholeSumToEven) {
    // Pixel A (bottom-left) maps to X with error -8 on blue. Its neighbours B (7/16: -3.5) and
    // C (5/16: -2.5) land exactly on X (12 - 3.5 = 8.5 -> 8, 10 - 2.5 = 7.5 -> 8) and pass
    // nothing on. D gets -0.5: 4 stays 4 (3.5 -> 4), 5 becomes 4 (4.5 -> 4).
    const cPalette p = Palette({{200, 0, 8}, {0, 0, 4}, {0, 0, 5}});
    const struct {
        int d;
        int index;
    } cases[] = {{4, 1}, {5, 1}, {6, 2}};
    for (const auto& c : cases) {
        cDIB src = Stored32({{{200, 0, 0}, {200, 0, 12}}, {{200, 0, 10}, {0, 0, c.d}}});
        cDIB out = Output(2, 2, 8);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, true));
        // A, B and C all take entry 0, whatever D turns out to be.
        EXPECT_EQ(StoredByte(out, 0, 0), 0);
        EXPECT_EQ(StoredByte(out, 0, 1), 0);
        EXPECT_EQ(StoredByte(out, 1, 0), 0);
        EXPECT_EQ(StoredByte(out, 1, 1), c.index) << "D = " << c.d;
    }
}

TEST(DitherToColorPalette, SmallErrorsAreDropped) {
    // Left pixel misses its entry by (1,1,1) (total 3: dropped) or (2,1,1) (total 4: spread,
    // 7/16 of 2 = 0.875 lifts the right pixel's red from 9 to 10).
    const cPalette p = Palette({{10, 10, 10}, {9, 10, 10}});
    const struct {
        RGB left;
        int rightIndex;
    } cases[] = {{{11, 11, 11}, 1}, {{12, 11, 11}, 0}};
    for (const auto& c : cases) {
        cDIB src = Stored32({{c.left, {9, 10, 10}}});
        // 0xEE in every byte, so both indices must be written.
        cDIB out = Output(2, 1, 8, 0xEE);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, true));
        // The left pixel is nearest entry 0 in both cases.
        EXPECT_EQ(out.lpBits()[0], 0);
        EXPECT_EQ(out.lpBits()[1], c.rightIndex);
    }
}

TEST(DitherToColorPalette, ClampsAndKeepsAlpha) {
    // Error +127 spread into white neighbours stays at 255; the working alpha is untouched.
    const cPalette p = Palette({{0, 0, 0}, {255, 255, 255}});
    // Source alpha 9 and output alpha 42 are both checked afterwards.
    cDIB src = Stored32({{{127, 127, 127}, {255, 255, 255}}, {{255, 255, 255}, {255, 255, 255}}}, 9);
    cDIB out = Output(2, 2, 32, 42);
    ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, true));
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 2; ++x) {
            // The output's alpha bytes keep their fill, and the source's alpha stays 9.
            EXPECT_EQ(StoredByte(out, row, x * 4 + 3), 42);
            EXPECT_EQ(StoredByte(src, row, x * 4 + 3), 9);
        }
    // 127 lies 127 from black and 128 from white, so it maps to black with error +127.
    EXPECT_EQ(StoredByte(out, 0, 0), 0);
    // The next pixel, already white, stays white: the raised value is clamped at 255.
    EXPECT_EQ(StoredByte(out, 0, 4), 255);
}

TEST(DitherToColorPalette, PacksIndicesWithoutTouchingNeighbours) {
    // Four entries, each matched exactly by some pixel, so no diffusion is involved.
    const cPalette p = Palette({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
    // Left to right: indices 0, 3, 0, 2, 1 ... in a 9-pixel row.
    const std::vector<RGB> row = {{0, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 255, 0}, {255, 0, 0},
                                  {0, 0, 0}, {0, 0, 0},   {0, 0, 0}, {255, 0, 0}};
    {
        cDIB src = Stored32({row});
        // Nine pixels at 4 bits take 5 bytes, and the row is padded to 8.
        cDIB out = Output(9, 1, 4, 0xFF);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, false));
        // The left pixel sits in the high nibble: 0 then 3 gives 0x03, 1 then 0 gives 0x10.
        const uint8_t expected[5] = {0x03, 0x02, 0x10, 0x00, 0x1F};  // last low nibble: padding kept
        for (int i = 0; i < 5; ++i) EXPECT_EQ(out.lpBits()[i], expected[i]) << "byte " << i;
        // Byte 5 is row padding beyond the last pixel.
        EXPECT_EQ(out.lpBits()[5], 0xFF);
    }
    {
        cDIB src = Stored32({row});
        cDIB out = Output(9, 1, 1, 0x00);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, false));
        // At one bit each coloured pixel comes out set and each black one clear, reading from the
        // highest bit down.
        EXPECT_EQ(out.lpBits()[0], 0x58);  // 0 1 0 1 1 0 0 0
        // The ninth pixel, red, is set in the top bit. The lower bits keep the zero fill.
        EXPECT_EQ(out.lpBits()[1], 0x80);
    }
    {
        cDIB src = Stored32({row});
        // Nine pixels at 3 bytes make 27 bytes, padded to 28.
        cDIB out = Output(9, 1, 24, 0x11);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, false));
        EXPECT_EQ(out.lpBits()[3], 255);  // pixel 1 is blue: bytes blue, green, red
        EXPECT_EQ(out.lpBits()[4], 0);
        // Byte 27 is that single byte of padding.
        EXPECT_EQ(out.lpBits()[27], 0x11) << "row padding untouched";
    }
}

// A 4-bit pixel holds indices 0..15: a larger palette is refused rather than cut to its low
// four bits (index 17 would be written as 1).
TEST(DitherToColorPalette, FourBitsTakeAtMostSixteenEntries) {
    std::vector<RGB> entries(17, RGB{0, 0, 0});
    // Index 16 is the only white entry, so a white picture needs index 16.
    entries[16] = {255, 255, 255};
    const cPalette seventeen = Palette(entries);
    entries.pop_back();
    entries[15] = {255, 255, 255};
    // Sixteen entries with white at 15, so the largest 4-bit index is needed.
    const cPalette sixteen = Palette(entries);
    {
        cDIB src = Flat32(2, 1, 255);
        cDIB out = Output(2, 1, 4, 0x77);
        EXPECT_FALSE(cDIBDither().DitherToColorPalette(seventeen, src, out, false));
        // The refusal happens before any byte is written.
        EXPECT_EQ(out.lpBits()[0], 0x77) << "nothing written";
    }
    {
        cDIB src = Flat32(2, 1, 255);
        cDIB out = Output(2, 1, 4, 0x77);
        ASSERT_TRUE(cDIBDither().DitherToColorPalette(sixteen, src, out, false));
        // Both pixels get index 15, giving nibbles F and F.
        EXPECT_EQ(out.lpBits()[0], 0xFF);
    }
    cDIB src = Flat32(2, 1, 255);
    cDIB out = Output(2, 1, 8);
    // The same 17-entry palette works at 8 bits, and byte 0 holds index 16.
    ASSERT_TRUE(cDIBDither().DitherToColorPalette(seventeen, src, out, false)) << "8 bits hold them";
    EXPECT_EQ(out.lpBits()[0], 16);
}

TEST(DitherToColorPalette, OneByOneHasNowhereToSpread) {
    const cPalette p = Palette({{0, 0, 0}, {255, 255, 255}});
    cDIB src = Stored32({{{100, 100, 100}}});
    cDIB out = Output(1, 1, 8);
    ASSERT_TRUE(cDIBDither().DitherToColorPalette(p, src, out, true));
    // 100 maps to black, and diffusing with no neighbour must still finish.
    EXPECT_EQ(out.lpBits()[0], 0);
}

TEST(Dither, RefusesUnsuitableSurfaces) {
    const cPalette p = Palette({{0, 0, 0}, {255, 255, 255}});
    cDIB src24;
    src24.Create(2, 2, 24);
    cDIB empty;
    struct Case {
        const char* what;
        cDIB source;
        cDIB output;
    };
    // A 24-bit source, an output of another size, and an output never created are each refused by
    // both dithers.
    Case cases[] = {{"24-bit source", std::move(src24), Output(2, 2, 8, 7)},
                 {"output of another size", Flat32(2, 2, 0), Output(3, 2, 8, 7)},
                 {"no output", Flat32(2, 2, 0), std::move(empty)}};
    for (Case& c : cases) {
        EXPECT_FALSE(cDIBDither().DitherToColorPalette(p, c.source, c.output, true)) << c.what;
        EXPECT_FALSE(cDIBDither().DitherToGreyScale(c.source, c.output, true)) << c.what;
        // Every output byte keeps its fill, so nothing was written before refusing.
        for (int i = 0; i < c.output.Size(); ++i) ASSERT_EQ(c.output.lpBits()[i], 7) << c.what;
    }
    cDIB src = Flat32(2, 2, 0);
    cDIB out4 = Output(2, 2, 4, 7);
    // Grey reduction has no 4-bit form, unlike the palette path.
    EXPECT_FALSE(cDIBDither().DitherToGreyScale(src, out4, false)) << "no grey reduction to 4 bits";
}

}  // namespace
