/*
 * Tests the Qt bridge for bitmaps: turning a 32-bit cDIB into an ARGB32 QImage and back without
 * loss, nearest and bicubic resampling between cDIBs, and loading a picture file with an error
 * message when loading fails.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cstring>

#include "image/cDIB.h"
#include "image/mGDIp.h"

namespace {

// Copies each 32-bit value into the four bytes of its pixel, the layout that PixelBGRA reads back.
void Fill(cDIB& dib, uint32_t (*f)(int x, int y)) {
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const uint32_t v = f(x, y);
            std::memcpy(dib.ScanLine(y) + x * 4, &v, 4);
        }
}

TEST(mGDIp, QImageRoundTripIsLossless) {
    cDIB dib;
    // The fill gives alpha 0, 50, up to 200 along x, red 0, 70 and 140 down y, green of x times
    // 13, and blue 200 throughout.
    ASSERT_TRUE(dib.Create(5, 3, 32));
    // Includes low-alpha colours that a premultiplied trip would destroy.
    Fill(dib, [](int x, int y) { return uint32_t(((x * 50) << 24) | (y * 70 << 16) | (x * 13 << 8) | 200); });
    const QImage image = mGDIp::CreateBitmapFromDIB(dib);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(1, 2), dib.PixelBGRA(1, 2));  // same top-down orientation
    cDIB back;
    ASSERT_TRUE(back.Create(5, 3, 32));
    ASSERT_TRUE(mGDIp::CopyBitmapToDIB(back, image));
    EXPECT_EQ(std::memcmp(back.lpBits(), dib.lpBits(), size_t(dib.Size())), 0);
    cDIB wrongSize;
    wrongSize.Create(4, 3, 32);
    EXPECT_FALSE(mGDIp::CopyBitmapToDIB(wrongSize, image));
    cDIB eight;
    eight.Create(5, 3, 8);
    // Only 32-bit bitmaps convert; an 8-bit one gives a null image.
    EXPECT_TRUE(mGDIp::CreateBitmapFromDIB(eight).isNull());
}

TEST(mGDIp, NearestResampleDoublesPixels) {
    cDIB src, dst;
    ASSERT_TRUE(src.Create(16, 16, 32));
    ASSERT_TRUE(dst.Create(32, 32, 32));
    Fill(src, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16); });
    ASSERT_TRUE(mGDIp::ResampleDIB(src, dst, false));
    // Doubling maps each destination pixel (x, y) to source pixel (x / 2, y / 2).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(dst.PixelBGRA(x, y), src.PixelBGRA(x / 2, y / 2)) << x << "," << y;
}

TEST(mGDIp, BicubicResampleSmoothsEdgesAndKeepsFlatAreas) {
    cDIB src, dst;
    ASSERT_TRUE(src.Create(16, 16, 32));
    ASSERT_TRUE(dst.Create(32, 32, 32));
    // Left half black, right half white, opaque.
    Fill(src, [](int x, int) { return x < 8 ? 0xFF000000u : 0xFFFFFFFFu; });
    ASSERT_TRUE(mGDIp::ResampleDIB(src, dst, true));
    EXPECT_EQ(dst.PixelBGRA(0, 5), 0xFF000000u);
    EXPECT_EQ(dst.PixelBGRA(31, 5), 0xFFFFFFFFu);
    // Take the blue of pixels 15 and 16 on either side of the edge: each must lie between black
    // and white, and the value must rise across the edge.
    const int nearEdge = dst.PixelBGRA(15, 5) & 0xFF, pastEdge = dst.PixelBGRA(16, 5) & 0xFF;
    EXPECT_GT(nearEdge, 0);
    EXPECT_LT(pastEdge, 255);
    EXPECT_LT(nearEdge, pastEdge);
    // Downscaling a flat picture stays flat.
    cDIB small;
    ASSERT_TRUE(small.Create(5, 5, 32));
    cDIB flat;
    ASSERT_TRUE(flat.Create(64, 64, 32));
    // Any weights that did not sum to one, or any effect at the borders, would change this colour
    // somewhere.
    Fill(flat, [](int, int) { return 0xFF336699u; });
    ASSERT_TRUE(mGDIp::ResampleDIB(flat, small, true));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(small.PixelBGRA(x, y), 0xFF336699u);
}

TEST(mGDIp, TransparentNeighboursDoNotBleedColour) {
    cDIB src, dst;
    ASSERT_TRUE(src.Create(4, 1, 32));
    ASSERT_TRUE(dst.Create(8, 1, 32));
    // Opaque red beside fully transparent green: no green may appear.
    Fill(src, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0x0000FF00u; });
    ASSERT_TRUE(mGDIp::ResampleDIB(src, dst, true));
    // Bits 8 to 15 hold green, which must stay 0 at every pixel because the green source pixels
    // have alpha 0.
    for (int x = 0; x < 8; ++x) EXPECT_EQ((dst.PixelBGRA(x, 0) >> 8) & 0xFF, 0u) << x;
}

TEST(mGDIp, LoadPicture) {
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 4));
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(path));
    const QImage back = mGDIp::LoadPicture(path);
    ASSERT_FALSE(back.isNull());
    // Converting to ARGB32 compares the stored colour whatever format the loader chose.
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32).pixel(2, 1), qRgba(1, 2, 3, 4));
    QString error;
    // A missing file gives a null image and fills in the error string.
    EXPECT_TRUE(mGDIp::LoadPicture(dir.filePath(QStringLiteral("none.png")), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
