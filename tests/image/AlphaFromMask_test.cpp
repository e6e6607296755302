// 32-bit bitmap images whose alpha bytes are all zero are drawn by Windows through their mask
// as if they had no alpha: the loader and the listing must agree with it, and leave every
// other image alone.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"
#include "support/ParamName.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int Width = 3;  // the mask's rows are padded: their last bits must not be read
constexpr int Height = 2;

struct AlphaCase {
    const char* name;
    int visiblePixel;  // the one pixel given alpha 1, or -1 for none
    PngPolicy store;
    bool maskLeftOut;  // the record counts header and colour pixels only
    bool fromMask;     // what is expected
};

void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

bool MaskBit(int x, int y) { return (x + y) % 2 == 1; }

// A 3 x 2 32-bit image: distinct colours, alpha 0 but for the visible pixel, a checkered mask.
Bytes MakeFile(const AlphaCase& c) {
    cIcon icon;
    icon.AddFormat(Width, Height, 32);
    cDIB& x = icon.oXORDIB(0);
    cDIB& mask = icon.oANDDIB(0);
    for (int row = 0; row < Height; ++row)
        for (int col = 0; col < Width; ++col) {
            uint8_t* px = x.ScanLine(row) + col * 4;
            px[0] = uint8_t(10 + col);
            px[1] = uint8_t(20 + row);
            px[2] = uint8_t(30 + col * row);
            px[3] = row * Width + col == c.visiblePixel ? 1 : 0;
            mask.SetPixelIndex(col, row, MaskBit(col, row) ? 1 : 0);
        }
    Bytes b = icon.SaveToBytes(c.store);
    if (c.maskLeftOut) {
        const uint32_t withoutMask = 40 + Width * Height * 4;
        for (int i = 0; i < 4; ++i) b[6 + 8 + i] = uint8_t(withoutMask >> (8 * i));
        b.resize(22 + withoutMask);
    }
    return b;
}

class AlphaFromMask : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaFromMask, LoadsAsWindowsDrawsIt) {
    const AlphaCase& c = GetParam();
    const Bytes b = MakeFile(c);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(b.data(), b.size())) << icon.LastError();
    const cDIB& x = icon.oXORDIB(0);
    for (int row = 0; row < Height; ++row)
        for (int col = 0; col < Width; ++col) {
            const uint8_t* px = x.ScanLine(row) + col * 4;
            const int stored = row * Width + col == c.visiblePixel ? 1 : 0;
            const int expected = c.fromMask ? (MaskBit(col, row) ? 0 : 255) : stored;
            EXPECT_EQ(px[3], expected) << "alpha at " << col << "," << row;
            if (c.store == PngPolicy::None) {  // the colours are kept whatever alpha becomes
                EXPECT_EQ(px[0], 10 + col);
                EXPECT_EQ(px[1], 20 + row);
                EXPECT_EQ(px[2], 30 + col * row);
            }
        }
    if (!c.maskLeftOut && c.store == PngPolicy::None) {
        for (int row = 0; row < Height; ++row)
            for (int col = 0; col < Width; ++col) {
                EXPECT_EQ(icon.oANDDIB(0).PixelIndex(col, row), MaskBit(col, row) ? 1 : 0) << "mask kept";
            }
    }

    // The listing says the same without loading the document.
    mIconInfo::ResourceInfo info;
    std::string error;
    ASSERT_TRUE(mIconInfo::Inspect(b.data(), b.size(), info, error)) << error;
    ASSERT_EQ(info.images.size(), 1u);
    EXPECT_EQ(info.images[0].layout.alphaFromMask, c.fromMask);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaFromMask,
    ::testing::Values(AlphaCase{"all zero alpha takes the mask", -1, PngPolicy::None, false, true},
                      AlphaCase{"one non-zero alpha byte first", 0, PngPolicy::None, false, false},
                      AlphaCase{"one non-zero alpha byte last", Width * Height - 1, PngPolicy::None, false, false},
                      AlphaCase{"PNG with all zero alpha", -1, PngPolicy::All, false, false},
                      AlphaCase{"no mask stored, all zero alpha", -1, PngPolicy::None, true, false}),
    ParamName::Printed());

// A file cut inside the colour pixels is refused by the checks; the pixel read itself must
// stay within what it is given.
TEST(AlphaFromMaskRead, StaysWithinTheBytesGiven) {
    const Bytes b = MakeFile({"all zero", -1, PngPolicy::None, false, true});
    mIconInfo::ResourceInfo info;
    std::string error;
    ASSERT_TRUE(mIconInfo::Inspect(b.data(), b.size(), info, error)) << error;
    mIconInfo::ImageLayout layout = info.images[0].layout;
    const uint64_t pixelsEnd = layout.offset + 40 + layout.xorBytes;
    mIconInfo::ReadAlphaFromMask(b.data(), pixelsEnd, layout);
    EXPECT_TRUE(layout.alphaFromMask);
    mIconInfo::ReadAlphaFromMask(b.data(), pixelsEnd - 1, layout);
    EXPECT_FALSE(layout.alphaFromMask);
}

}  // namespace
