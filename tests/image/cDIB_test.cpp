/*
 * Tests cDIB, a bottom-up device-independent bitmap held as a header, a colour table and rows
 * padded to four bytes. The tests cover the layout Create computes, how indices pack into bits and
 * nibbles, palette setting and nearest-colour fills, drawing and stretching onto QImage or another
 * 32-bit surface with raster operations or constant alpha, and BMP file saving. Packed DIB blocks
 * must round-trip, while truncated or malformed blocks are refused. Failed creation, and any
 * operation on an empty surface, must leave the object empty without writing anywhere.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "image/cDIB.h"

namespace {

// Expected stride, total pixel bytes and colour-table entries for one width, height and depth.
struct LayoutCase {
    int width, height, bpp, stride, size, paletteEntries;
};

TEST(cDIB, CreateComputesLayout) {
    // 3 pixels at 1 bit need 1 byte, padded to a stride of 4, so size 8. 33 pixels at 1 bit need 5
    // bytes, padded to 8. Colour tables hold 2 to the depth entries up to 8 bits, and none above.
    const LayoutCase cases[] = {
        {3, 2, 1, 4, 8, 2},     {32, 32, 24, 96, 3072, 0}, {1, 1, 32, 4, 4, 0},
        {16, 16, 4, 8, 128, 16}, {5, 3, 8, 8, 24, 256},     {33, 1, 1, 8, 8, 2},
    };
    for (const LayoutCase& c : cases) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(c.width, c.height, c.bpp));
        EXPECT_EQ(dib.BytesPerScanline(), c.stride) << c.width << "x" << c.height << "@" << c.bpp;
        EXPECT_EQ(dib.Size(), c.size);
        EXPECT_EQ(dib.PaletteEntries(), c.paletteEntries);
        // Header as kept: size 40, width, positive height, 1 plane, depth, size image.
        const auto& h = dib.Header();
        // Fields are little-endian at offsets 0, 4, 8, 12, 14 and 20 of the 40-byte header. The
        // sizes tested fit in the bytes read.
        EXPECT_EQ(h[0], 40);
        EXPECT_EQ(h[4] | (h[5] << 8), c.width);
        EXPECT_EQ(h[8] | (h[9] << 8), c.height);
        EXPECT_EQ(h[12], 1);
        EXPECT_EQ(h[14], c.bpp);
        EXPECT_EQ(h[20] | (h[21] << 8) | (h[22] << 16), c.size);
        // A new surface starts all zero.
        for (int i = 0; i < dib.Size(); ++i) ASSERT_EQ(dib.lpBits()[i], 0);
    }
}

TEST(cDIB, CreateRefusesImpossibleSurfaces) {
    // Zero or negative sides, depths other than 1, 4, 8, 24 and 32, and surfaces too large are all
    // refused.
    const int bad[][3] = {{0, 5, 8}, {5, 0, 8}, {-1, 5, 8}, {5, 5, 2}, {5, 5, 3}, {5, 5, 16},
                          {100000, 1, 8}, {32768, 32768, 32}};
    for (const auto& b : bad) {
        cDIB dib;
        // A valid surface first, so the test shows a failed Create also drops what was there.
        dib.Create(4, 4, 8);
        EXPECT_FALSE(dib.Create(b[0], b[1], b[2])) << b[0] << "x" << b[1] << "@" << b[2];
        EXPECT_FALSE(dib.hDIB());
        EXPECT_EQ(dib.Width(), 0);
        EXPECT_EQ(dib.Size(), 0);
    }
}

TEST(cDIB, FirstByteOfOneBitSurfaceIsBottomRowLeft) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(16, 4, 1));
    dib.lpBits()[0] = 0xFF;
    // Byte 0 belongs to stored row 0, which is picture row 3 of 4, with the highest bit at x = 0.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dib.PixelIndex(x, 3), x < 8 ? 1 : 0) << x;
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dib.PixelIndex(x, 0), 0);
}

TEST(cDIB, FourBitWritesStayInTheirNibble) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(4, 1, 4));
    dib.SetPixelIndex(0, 0, 0xA);
    dib.SetPixelIndex(1, 0, 0x5);
    dib.SetPixelIndex(2, 0, 0xF);
    // The left pixel takes the high nibble.
    EXPECT_EQ(dib.lpBits()[0], 0xA5);
    EXPECT_EQ(dib.lpBits()[1], 0xF0);
    dib.SetPixelIndex(0, 0, 0x1);
    // Rewriting pixel 0 changes only the high nibble and keeps pixel 1's 5.
    EXPECT_EQ(dib.lpBits()[0], 0x15);
}

TEST(cDIB, CloneCopiesPixelsAndPalette) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(7, 3, 8));
    std::vector<uint8_t> pal(1024);
    // 1024 bytes are the 256 four-byte entries of an 8-bit table.
    for (int i = 0; i < 1024; ++i) pal[i] = uint8_t(i * 7);
    dib.SetPalette(pal);
    for (int i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = uint8_t(i);
    cDIB clone;
    dib.CloneTo(clone);
    ASSERT_EQ(clone.Size(), dib.Size());
    EXPECT_EQ(0, std::memcmp(clone.lpBits(), dib.lpBits(), size_t(dib.Size())));
    std::vector<uint8_t> got;
    clone.GetPalette(got);
    EXPECT_EQ(got, pal);
    // Painting both and comparing checks that the clone also draws the same.
    QImage a(7, 3, QImage::Format_RGB32), b(7, 3, QImage::Format_RGB32);
    dib.Paint(a, 0, 0, RasterOp::SrcCopy);
    clone.Paint(b, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(a, b);
}

TEST(cDIB, ClsAndReset) {
    cDIB rgba;
    ASSERT_TRUE(rgba.Create(2, 2, 32));
    // The colour word is read red in the low byte, then green, then blue.
    rgba.Cls(0x00FF8040);  // blue FF, green 80, red 40
    // PixelBGRA packs alpha, red, green, blue from the high byte down.
    EXPECT_EQ(rgba.PixelBGRA(1, 1), 0x004080FFu);  // a plain fill leaves alpha 0
    rgba.Reset();
    for (int i = 0; i < rgba.Size(); ++i) EXPECT_EQ(rgba.lpBits()[i], 0);

    cDIB indexed;
    ASSERT_TRUE(indexed.Create(3, 1, 4));
    std::vector<uint8_t> pal(64, 0);
    // Entries are stored blue, green, red, reserved, so byte 2 is red. The other entries stay
    // black.
    pal[5 * 4 + 2] = 250;  // entry 5 nearly red
    indexed.SetPalette(pal);
    // Filling an indexed surface picks the nearest entry: pure red lands on entry 5.
    indexed.Cls(0x0000FF);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(indexed.PixelIndex(x, 0), 5);
}

TEST(cDIB, SetPaletteIgnoresExtraEntriesAndPartialEntries) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(1, 1, 1));
    const std::vector<uint8_t> many = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    dib.SetPalette(many);
    std::vector<uint8_t> got;
    dib.GetPalette(got);
    // A 1-bit surface has two entries, 8 bytes, so the third entry given is dropped.
    EXPECT_EQ(got, std::vector<uint8_t>(many.begin(), many.begin() + 8));
    dib.SetPalette(std::vector<uint8_t>{9, 9, 9});  // less than one entry: nothing
    dib.GetPalette(got);
    // The first entry is still 1, so the short input changed nothing.
    EXPECT_EQ(got[0], 1);
}

TEST(cDIB, BestFit) {
    struct Case {
        int sw, sh, tw, th;
        bool stretch;
        int x, y, w, h;
    } cases[] = {
        {64, 32, 32, 32, false, 0, 8, 32, 16},
        {16, 16, 32, 32, false, 8, 8, 16, 16},
        {16, 16, 32, 32, true, 0, 0, 32, 32},
        {100, 50, 32, 32, false, 0, 8, 32, 16},
        {32, 64, 32, 32, false, 8, 0, 16, 32},
        {5, 2, 2, 2, false, 0, 0, 2, 1},  // 2/5 * 2 = 0.8 -> 1
    };
    for (const Case& c : cases) {
        int x = -1, y = -1, w = -1, h = -1;
        cDIB::GetBestFitInfo(c.sw, c.sh, c.tw, c.th, x, y, w, h, c.stretch);
        EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{c.x, c.y, c.w, c.h}))
            << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
    }
}

TEST(cDIB, StretchRasterOpsOnImage) {
    // Mask 1 keeps the background, colour ORs in: the classic icon draw.
    cDIB mask, colour;
    ASSERT_TRUE(mask.Create(2, 1, 1));
    ASSERT_TRUE(colour.Create(2, 1, 1));
    const std::vector<uint8_t> bw = {0, 0, 0, 0, 255, 255, 255, 0};
    mask.SetPalette(bw);
    colour.SetPalette(bw);
    mask.SetPixelIndex(0, 0, 0);  // opaque
    mask.SetPixelIndex(1, 0, 1);  // transparent
    colour.SetPixelIndex(0, 0, 1);
    colour.SetPixelIndex(1, 0, 0);
    QImage target(2, 1, QImage::Format_RGB32);
    target.fill(QColor(10, 20, 30));
    // The AND with mask 0 blacks pixel 0, and mask 1 leaves pixel 1's background.
    mask.Paint(target, 0, 0, RasterOp::SrcAnd);
    // The OR puts white into the blacked pixel 0, while colour 0 leaves pixel 1 as it was.
    colour.Paint(target, 0, 0, RasterOp::SrcPaint);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 0), qRgb(10, 20, 30));
}

TEST(cDIB, StretchZoomsWithDroppedRowsAndColumns) {
    cDIB src;
    ASSERT_TRUE(src.Create(2, 2, 24));
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    const uint32_t colours[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // ScanLine(y) addresses picture row y counted from the top, unlike raw storage order.
            uint8_t* p = src.ScanLine(y) + x * 3;
            p[0] = uint8_t(colours[y][x]);
            p[1] = uint8_t(colours[y][x] >> 8);
            p[2] = uint8_t(colours[y][x] >> 16);
        }
    QImage big(6, 6, QImage::Format_RGB32);
    big.fill(0);
    // Scaling by 3 makes each source pixel a 3 x 3 block.
    ASSERT_TRUE(src.Stretch(big, 0, 0, 6, 6, 0, 0, 0, 0, RasterOp::SrcCopy));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.pixel(x, y) & 0xFFFFFF, colours[y / 3][x / 3]) << x << "," << y;
    // Drawing partly outside the target is clipped, never written out of bounds.
    QImage small(3, 3, QImage::Format_RGB32);
    small.fill(0);
    // Target x = -2 with width 4 gives each source column 2 pixels, so columns 0 and 1 of the
    // target show the right-hand green. Rows 1 and 2 show the top row.
    EXPECT_TRUE(src.Stretch(small, -2, 1, 4, 4, 0, 0, 0, 0, RasterOp::SrcCopy));
    EXPECT_EQ(small.pixel(0, 1) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(small.pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST(cDIB, Stretch32BlendsWithConstantAlpha) {
    cDIB red;
    ASSERT_TRUE(red.Create(4, 4, 32));
    for (int i = 0; i < red.Size(); i += 4) {
        red.lpBits()[i + 2] = 255;
        red.lpBits()[i + 3] = 255;
    }
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Opaque red drawn at constant alpha 128 over white leaves red at 255 and green and blue near
    // 255 * 127 / 255.
    ASSERT_TRUE(red.Stretch32(white, 0, 0, 4, 4, 0, 0, 0, 0, 128, true, false));
    const QRgb p = white.pixel(2, 2);
    EXPECT_EQ(qRed(p), 255);
    EXPECT_NEAR(qGreen(p), 127, 1);
    EXPECT_NEAR(qBlue(p), 127, 1);

    cDIB eight;
    ASSERT_TRUE(eight.Create(4, 4, 8));
    QImage untouched(4, 4, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    // Only 32-bit sources are accepted, and the target stays white.
    EXPECT_FALSE(eight.Stretch32(untouched, 0, 0, 4, 4, 0, 0, 0, 0, 255, true, false));
    EXPECT_EQ(untouched.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(cDIB, Stretch32OntoTransparentSurfaceKeepsColourOfLowAlpha) {
    // A premultiplied round trip would lose the colour of alpha 1 pixels.
    cDIB src, dst;
    ASSERT_TRUE(src.Create(1, 1, 32));
    ASSERT_TRUE(dst.Create(1, 1, 32));
    const uint8_t px[4] = {30, 60, 200, 1};
    std::memcpy(src.lpBits(), px, 4);
    ASSERT_TRUE(src.Stretch32(dst, 0, 0, 1, 1, 0, 0, 0, 0, 255, true, false));
    // 0x01C83C1E is alpha 1, red 200, green 60, blue 30: the source bytes come through unchanged.
    EXPECT_EQ(dst.PixelBGRA(0, 0), 0x01C83C1Eu);
}

TEST(cDIB, SaveWritesBitmapFile) {
    QTemporaryDir dir;
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 2, 8));
    dib.lpBits()[0] = 7;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    ASSERT_TRUE(dib.Save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 14-byte file header, 40-byte info header, 1024-byte table, and 2 rows of 4 bytes each.
    ASSERT_EQ(bytes.size(), 1086);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    const auto le32 = [&](int at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(le32(2), 1086u);
    // The offset at byte 10 points past both headers and the colour table to the pixels.
    EXPECT_EQ(le32(10), 14u + 40u + 1024u);
    EXPECT_EQ(uint8_t(bytes[14 + 40 + 1024]), 7);
    // Qt's own reader agrees on the picture.
    EXPECT_EQ(QImage(path).size(), QSize(2, 2));

    cDIB empty;
    // An empty surface, or a folder that does not exist, makes Save fail.
    EXPECT_FALSE(empty.Save(dir.filePath(QStringLiteral("b.bmp"))));
    EXPECT_FALSE(dib.Save(dir.filePath(QStringLiteral("missing/c.bmp"))));
}

TEST(cDIB, PackedDIBRoundTripAndHostileBlocks) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 2, 4));
    dib.lpPalette()[4] = 99;
    dib.lpBits()[1] = 0x42;
    const std::vector<uint8_t> block = dib.PackedDIB();
    // Header 40, sixteen 4-byte entries, then 2 rows padded to 4 bytes.
    ASSERT_EQ(block.size(), 40u + 64u + 8u);
    cDIB back;
    ASSERT_TRUE(back.CreateFromPackedDIB(block.data(), block.size()));
    EXPECT_EQ(back.PackedDIB(), block);
    // Truncated by one byte, huge sizes, odd depths: refused without touching memory beyond.
    EXPECT_FALSE(back.CreateFromPackedDIB(block.data(), block.size() - 1));
    std::vector<uint8_t> huge = block;
    // Sets the width field to 0x7FFFFFFF, far beyond what the block holds.
    huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;
    EXPECT_FALSE(back.CreateFromPackedDIB(huge.data(), huge.size()));
    std::vector<uint8_t> twoBit = block;
    // Byte 14 is the depth field. A depth of 2 is refused as in Create.
    twoBit[14] = 2;
    EXPECT_FALSE(back.CreateFromPackedDIB(twoBit.data(), twoBit.size()));
    // The failed loads leave back empty rather than holding the earlier block.
    EXPECT_FALSE(back.hDIB());
}

TEST(cDIB, PackedTrueColourBlockHasNoColourTable) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 2, 24));
    dib.lpBits()[0] = 9;
    const std::vector<uint8_t> block = dib.PackedDIB();
    // No table at 24 bits. 2 pixels at 3 bytes pad to 8, and 2 rows make 16.
    ASSERT_EQ(block.size(), 40u + 16u);
    cDIB back;
    ASSERT_TRUE(back.CreateFromPackedDIB(block.data(), block.size()));
    // Byte 0 is the left pixel of the bottom stored row, which is picture row 1 of 2.
    EXPECT_EQ(back.PixelBGRA(0, 1) & 0xFF, 9u);
}

// A 32-bit block with bit fields (as the clipboard and Windows give them): three masks sit
// between the 40-byte header and the pixels; only the masks of plain BGRA are taken.
TEST(cDIB, PackedBitFieldsBlock) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 1, 32));
    const uint8_t pixels[8] = {1, 2, 3, 200, 4, 5, 6, 100};
    std::memcpy(dib.lpBits(), pixels, 8);
    const std::vector<uint8_t> plain = dib.PackedDIB();
    const auto withMasks = [&plain](uint32_t r, uint32_t g, uint32_t b) {
        std::vector<uint8_t> block(plain.begin(), plain.begin() + 40);
        // Byte 16 is the compression field, and 3 is the BMP bit-fields value.
        block[16] = 3;
        for (uint32_t m : {r, g, b})
            for (int i = 0; i < 4; ++i) block.push_back(uint8_t(m >> (8 * i)));
        block.insert(block.end(), plain.begin() + 40, plain.end());
        return block;
    };
    const std::vector<uint8_t> standard = withMasks(0x00FF0000, 0x0000FF00, 0x000000FF);
    cDIB back;
    ASSERT_TRUE(back.CreateFromPackedDIB(standard.data(), standard.size()));
    // With the standard masks the bytes are taken as they stand, alpha included.
    EXPECT_EQ(back.PixelBGRA(0, 0), 0xC8030201u);
    EXPECT_EQ(back.PixelBGRA(1, 0), 0x64060504u);
    EXPECT_FALSE(back.CreateFromPackedDIB(standard.data(), standard.size() - 1));
    const std::vector<uint8_t> swapped = withMasks(0x000000FF, 0x0000FF00, 0x00FF0000);
    // Any other mask order is refused rather than reordered.
    EXPECT_FALSE(back.CreateFromPackedDIB(swapped.data(), swapped.size()));
    std::vector<uint8_t> rle = plain;
    // Compression 1 is run-length coding, which is refused.
    rle[16] = 1;
    EXPECT_FALSE(back.CreateFromPackedDIB(rle.data(), rle.size()));
}

TEST(cDIB, EmptySurfaceOperationsDoNothing) {
    cDIB empty, other;
    QImage image(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(empty.Stretch(image, 0, 0, 2, 2, 0, 0, 0, 0, RasterOp::SrcCopy));
    EXPECT_FALSE(empty.Stretch32(image, 0, 0, 2, 2, 0, 0, 0, 0, 255, true, false));
    EXPECT_FALSE(empty.LoadBlt(other, 0, 0));
    empty.Cls(0xFFFFFF);
    empty.Reset();
    // Cloning an empty surface gives an empty clone.
    empty.CloneTo(other);
    EXPECT_FALSE(other.hDIB());
    EXPECT_TRUE(empty.PackedDIB().empty());
}

}  // namespace
