/*
 * Tests the icon model: format keys and their order, the image sizes and directory offsets that
 * AddFormat works out, what a new format holds, cursor hot spots, removing and clearing formats,
 * and drawing into a QImage. Each test builds its own cIcon. The expected numbers follow the icon
 * file layout: a 6-byte header, then 16 bytes per directory entry, then each image as a 40-byte
 * header, a palette, the XOR bits and a 1-bit AND mask whose rows are padded to 4 bytes.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "image/cIcon.h"

namespace {

TEST(cIcon, FormatKeys) {
    // The key is width and height as three digits each, then the depth as two, so string
    // comparison orders formats by width, then height, then depth.
    EXPECT_EQ(cIcon::FormatKey(16, 16, 4), "01601604");
    EXPECT_EQ(cIcon::FormatKey(32, 32, 32), "03203232");
    EXPECT_EQ(cIcon::FormatKey(48, 48, 8), "04804808");
    // Width 1000 takes four digits, so the key would be 100001604; cutting it to 8 characters
    // loses the last depth digit.
    EXPECT_EQ(cIcon::FormatKey(1000, 16, 4), "10000160");  // cut to 8 characters
    EXPECT_LT(cIcon::FormatKey(24, 24, 1), cIcon::FormatKey(24, 24, 4));
    EXPECT_LT(cIcon::FormatKey(24, 24, 4), cIcon::FormatKey(32, 32, 1));
    EXPECT_LT(cIcon::FormatKey(48, 48, 32), cIcon::FormatKey(256, 256, 1));
}

TEST(cIcon, AddFormatSortsAndComputesOffsets) {
    cIcon icon;
    EXPECT_EQ(icon.Count(), 0);
    // AddFormat returns the index the format takes in key order, so 32x32 lands at 1, between the
    // other two formats.
    EXPECT_EQ(icon.AddFormat(16, 16, 4), 0);
    EXPECT_EQ(icon.AddFormat(48, 48, 32), 1);
    EXPECT_EQ(icon.AddFormat(32, 32, 8), 1);
    ASSERT_EQ(icon.Count(), 3);
    // A 16x16 format at 4 bits takes 40 header bytes, 64 palette bytes (16 entries of 4), 128 XOR
    // bytes and 64 mask bytes (2 bytes a row, padded to 4), which makes 296.
    EXPECT_EQ(icon.ImageSize(0), 296u);
    // At 8 bits, 32x32 gives 40 + 1024 + 1024 + 128 = 2216. At 32 bits there is no palette, so
    // 48x48 gives 40 + 9216 + 384 = 9640, with mask rows of 6 bytes padded to 8.
    EXPECT_EQ(icon.ImageSize(1), 2216u);
    EXPECT_EQ(icon.ImageSize(2), 9640u);
    // Image data starts after the 6-byte header and three 16-byte entries (6 + 48 = 54), and the
    // images follow one another: 54 + 296 = 350, then 350 + 2216 = 2566.
    EXPECT_EQ(icon.DirEntry(0).imageOffset, 54u);
    EXPECT_EQ(icon.DirEntry(1).imageOffset, 350u);
    EXPECT_EQ(icon.DirEntry(2).imageOffset, 2566u);
    EXPECT_EQ(icon.ImagesSize(), 296u + 2216u + 9640u);
    EXPECT_EQ(icon.Width(2), 48);
    EXPECT_EQ(icon.BPP(1), 8);

    // A format that is already present is refused with -1, and the count stays the same.
    EXPECT_EQ(icon.AddFormat(32, 32, 8), -1);
    EXPECT_EQ(icon.Count(), 3);
    EXPECT_EQ(icon.GetFormatIndex(48, 48, 32), 2);
    EXPECT_EQ(icon.GetFormatIndex(48, 48, 8), -1);
}

TEST(cIcon, DefaultContents) {
    cIcon icon;
    for (int bpp : {1, 4, 8, 24, 32}) ASSERT_GE(icon.AddFormat(8, 8, bpp), 0);
    for (int i = 0; i < icon.Count(); ++i) {
        const cDIB& x = icon.oXORDIB(i);
        const cDIB& a = icon.oANDDIB(i);
        ASSERT_EQ(a.BPP(), 1);
        // A new mask is all ones, so every pixel starts out transparent.
        for (int k = 0; k < a.Size(); ++k) ASSERT_EQ(a.lpBits()[k], 0xFF) << "mask of " << x.BPP();
        // Byte 4 is the blue byte of mask palette entry 1, which is white.
        EXPECT_EQ(a.lpPalette()[4], 255);
        for (int y = 0; y < 8; ++y)
            for (int xx = 0; xx < 8; ++xx) ASSERT_EQ(x.PixelBGRA(xx, y), 0u) << "black, alpha 0";
        // For icons the two hot-spot fields read back 1 and the bit depth, the plane count and bit
        // count that an icon directory keeps in those places.
        EXPECT_EQ(icon.HotSpotX(i), 1);
        EXPECT_EQ(icon.HotSpotY(i), x.BPP());
    }
    // The 8-bit spectrum palette holds black at entry 15; the fill takes it.
    const int eight = icon.GetFormatIndex(8, 8, 8);
    EXPECT_EQ(icon.oXORDIB(eight).PixelIndex(0, 0), 15);
    EXPECT_EQ(icon.oXORDIB(icon.GetFormatIndex(8, 8, 1)).lpPalette()[4], 255);  // black, white
}

TEST(cIcon, CursorFormatsHaveHotSpotZero) {
    cIcon icon;
    icon.SetResourceType(2);
    const int i = icon.AddFormat(32, 32, 1);
    EXPECT_EQ(icon.HotSpotX(i), 0);
    EXPECT_EQ(icon.HotSpotY(i), 0);
    // 40 header bytes + 8 palette bytes + 128 XOR bytes + 128 mask bytes = 304.
    EXPECT_EQ(icon.ImageSize(i), 304u);
    icon.SetHotSpotX(i, 5);
    icon.SetHotSpotY(i, 9);
    EXPECT_EQ(icon.HotSpotX(i), 5);
    EXPECT_EQ(icon.HotSpotY(i), 9);
}

TEST(cIcon, RemoveFormat) {
    cIcon icon;
    icon.AddFormat(16, 16, 4);
    EXPECT_FALSE(icon.RemoveFormat(0));  // the only format stays
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(48, 48, 32);
    // Marks the 32x32 XOR bits so the test can see that they move with their format when the entry
    // before them is removed.
    icon.oXORDIB(1).lpBits()[0] = 42;
    ASSERT_TRUE(icon.RemoveFormat(0));
    ASSERT_EQ(icon.Count(), 2);
    EXPECT_EQ(icon.Width(0), 32);
    EXPECT_EQ(icon.oXORDIB(0).lpBits()[0], 42);
    EXPECT_EQ(icon.Width(1), 48);
    // With two directory entries, the first image starts at 6 + 32 = 38.
    EXPECT_EQ(icon.DirEntry(0).imageOffset, 38u);
    EXPECT_EQ(icon.DirEntry(1).imageOffset, 38u + 2216u);
    EXPECT_EQ(icon.Key(1), "04804832");
}

TEST(cIcon, DestroyKeepsResourceType) {
    cIcon icon;
    icon.SetResourceType(2);
    icon.AddFormat(16, 16, 1);
    icon.Destroy();
    EXPECT_EQ(icon.Count(), 0);
    EXPECT_EQ(icon.ResourceType(), 2);
    EXPECT_EQ(icon.ImagesSize(), 0u);
    EXPECT_EQ(icon.HotSpotX(0), 0);
}

TEST(cIcon, DrawIconFitScalesAndCentres) {
    cIcon icon;
    icon.AddFormat(64, 32, 32);
    icon.AddFormat(16, 16, 32);
    // Make both formats opaque red so the drawn area shows.
    for (int i = 0; i < 2; ++i) {
        cDIB& x = icon.oXORDIB(i);
        // Pixels are stored as blue, green, red, alpha, so bytes 2 and 3 set red and full alpha.
        for (int k = 0; k < x.Size(); k += 4) x.lpBits()[k + 2] = x.lpBits()[k + 3] = 255;
    }
    const auto drawnRect = [&](int index) {
        QImage box(32, 32, QImage::Format_RGB32);
        box.fill(Qt::white);
        EXPECT_TRUE(icon.DrawIconFit(index, box, 0, 0, true, 32, 32));
        QRect r;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (box.pixel(x, y) == qRgb(255, 0, 0)) r |= QRect(x, y, 1, 1);
        return r;
    };
    // The 64x32 format shrinks by half to 32x16 and is centred vertically: (32 - 16) / 2 = 8.
    EXPECT_EQ(drawnRect(icon.GetFormatIndex(64, 32, 32)), QRect(0, 8, 32, 16));
    // The 16x16 format already fits, so it is not enlarged, only centred at (8, 8).
    EXPECT_EQ(drawnRect(icon.GetFormatIndex(16, 16, 32)), QRect(8, 8, 16, 16));
    QImage box(8, 8, QImage::Format_RGB32);
    // Index 2 lies past the two formats and -1 lies before them, so both are rejected.
    EXPECT_FALSE(icon.DrawIconFit(2, box, 0, 0, true, 8, 8));
    EXPECT_FALSE(icon.DrawIconFit(-1, box, 0, 0, true, 8, 8));
}

TEST(cIcon, DrawShowsMaskedPixelsOfPalettedFormats) {
    cIcon icon;
    icon.AddFormat(2, 1, 4);
    cDIB& x = icon.oXORDIB(0);
    cDIB& a = icon.oANDDIB(0);
    x.SetPixelIndex(0, 0, 9);  // EGA bright red
    a.SetPixelIndex(0, 0, 0);  // opaque; pixel 1 stays transparent
    QImage target(4, 2, QImage::Format_RGB32);
    target.fill(qRgb(0, 0, 200));
    // At scale 2 each source pixel covers a 2x2 block: pixel 0 fills x 0 to 1, and pixel 1 fills x
    // 2 to 3.
    ASSERT_TRUE(icon.DrawIconStretch(0, target, 0, 0, 2.0f));
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    // The masked pixel is black in the XOR image, so the target keeps its blue there.
    EXPECT_EQ(target.pixel(2, 0), qRgb(0, 0, 200));
}

}  // namespace
