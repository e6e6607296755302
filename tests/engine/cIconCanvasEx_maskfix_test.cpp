// The mask fix: the mask of a 32-bit format made again from its alpha.
#include <gtest/gtest.h>

#include "engine/cIconCanvasEx.h"
#include "image/cDIB.h"

namespace {

// One pixel value that is written to every pixel of the image, the colour that pixel must have
// afterwards, and the mask bit that every mask pixel must then hold.
struct MaskCase {
    const char* name;
    uint8_t a, r, g, b;  // the pixel before
    uint8_t r2, g2, b2;  // its colour after
    int maskBit;         // 1 transparent
};

class MaskFix : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskFix, SetsTheMaskFromAlpha) {
    const MaskCase& c = GetParam();
    cDIB image, mask;
    // Nine columns make each row of the 1-bit mask cross into a second byte, so the bits past the
    // first byte are checked too.
    ASSERT_TRUE(image.Create(9, 2, 32));
    ASSERT_TRUE(mask.Create(9, 2, 1));
    // The opposite mask everywhere first, so every bit must be written.
    mask.Cls(c.maskBit ? 0 : 0xFFFFFF);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) {
            // A 32-bit scanline stores each pixel as blue, green, red, alpha.
            uint8_t* px = image.ScanLine(y) + x * 4;
            px[0] = c.b, px[1] = c.g, px[2] = c.r, px[3] = c.a;
        }
    ASSERT_TRUE(cIconCanvasEx::FixMaskFromAlpha(image, mask));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) {
            const uint8_t* px = image.ScanLine(y) + x * 4;
            EXPECT_EQ(px[2], c.r2);
            EXPECT_EQ(px[1], c.g2);
            EXPECT_EQ(px[0], c.b2);
            EXPECT_EQ(px[3], c.a) << "alpha never changes";
            EXPECT_EQ(mask.PixelIndex(x, y), c.maskBit) << x << "," << y;
        }
}

// The cases show that alpha 0 turns the colour black and the mask transparent. At alpha 100 a
// black pixel is transparent but a coloured one is opaque, and at alpha 128 black is opaque. The
// last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Pixels, MaskFix,
    ::testing::Values(MaskCase{"ClearWithColourTurnsBlack", 0, 200, 0, 0, 0, 0, 0, 1},
                      MaskCase{"HalfClearBlackIsTransparent", 100, 0, 0, 0, 0, 0, 0, 1},
                      MaskCase{"HalfClearColouredIsOpaque", 100, 10, 0, 0, 10, 0, 0, 0},
                      MaskCase{"Alpha128BlackIsOpaque", 128, 0, 0, 0, 0, 0, 0, 0},
                      MaskCase{"OpaqueWhiteIsOpaque", 255, 255, 255, 255, 255, 255, 255, 0}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// FixMaskFromAlpha returns false for an 8-bit image and leaves its mask as it was. It also returns
// false for a 32-bit image whose mask is narrower than the image.
TEST(MaskFixRefusal, OtherDepthsAndMismatchedMasksAreLeftAlone) {
    cDIB image, mask;
    ASSERT_TRUE(image.Create(4, 4, 8));
    ASSERT_TRUE(mask.Create(4, 4, 1));
    mask.Cls(0);
    EXPECT_FALSE(cIconCanvasEx::FixMaskFromAlpha(image, mask));
    EXPECT_EQ(mask.PixelIndex(0, 0), 0);
    ASSERT_TRUE(image.Create(4, 4, 32));
    cDIB small;
    ASSERT_TRUE(small.Create(2, 4, 1));
    EXPECT_FALSE(cIconCanvasEx::FixMaskFromAlpha(image, small));
}

}  // namespace
