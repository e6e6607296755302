// A format exported as a PNG file: PNG data stored in the icon goes out byte for byte whatever
// its kind, unless a new encoding is asked for or the pixels changed; then it is 8-bit RGBA of
// exactly the pixels the document holds.
#include <gtest/gtest.h>

#include <ostream>

#include "PngFixtures.h"
#include "image/cIcon.h"
#include "image/mExportPng.h"
#include "image/mPngImage.h"
#include "support/ParamName.h"

namespace {

using PngFixtures::Bytes;
using PngFixtures::Interlaced;
using PngFixtures::Make;
using PngFixtures::Recipe;
using PngFixtures::WithKey;

struct Kind {
    const char* name;
    Recipe recipe;
    bool withText = false;  // an ancillary chunk a re-encoding would drop
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

Bytes StoredPng(const Kind& k) {
    Bytes png = PngFixtures::Write(k.recipe);
    if (k.withText && !png.empty()) {
        const Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
        PngFixtures::InsertChunk(png, PngFixtures::FindChunk(png, "IDAT"), "tEXt", text);
    }
    return png;
}

// The picture a PNG file holds, as our decoder reads it.
cDIB Decoded(const Bytes& png) {
    cDIB picture;
    std::string error;
    EXPECT_TRUE(mPngImage::Decode(png.data(), png.size(), 256, picture, error)) << error;
    return picture;
}

void ExpectSamePixels(const cDIB& a, const cDIB& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.PixelBGRA(x, y), b.PixelBGRA(x, y)) << x << "," << y;
}

void ExpectRgba8(const Bytes& png) {
    mPngImage::Header header;
    std::string error;
    ASSERT_TRUE(mPngImage::ReadHeader(png.data(), png.size(), header, error)) << error;
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_FALSE(header.interlaced);
}

class ExportStoredPng : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        stored = StoredPng(GetParam());
        ASSERT_FALSE(stored.empty());
        const Recipe& r = GetParam().recipe;
        const Bytes file = PngFixtures::IconAround(stored, r.width, r.height);
        ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size())) << icon.LastError();
        ASSERT_TRUE(icon.IsPng(0));
    }
    Bytes Export(mExportPng::Stored how) {
        Bytes out;
        std::string error;
        EXPECT_TRUE(mExportPng::PngBytes(icon, 0, out, error, how)) << error;
        return out;
    }

    Bytes stored;
    cIcon icon;
};

TEST_P(ExportStoredPng, WritesTheStoredBytesAsTheyAre) {
    EXPECT_EQ(Export(mExportPng::Stored::Keep), stored);
}

TEST_P(ExportStoredPng, EncodesTheSamePixelsAsRgba8WhenAsked) {
    const Bytes encoded = Export(mExportPng::Stored::Encode);
    ExpectRgba8(encoded);
    ExpectSamePixels(Decoded(encoded), Decoded(stored));
}

TEST_P(ExportStoredPng, EncodesThePixelsHeldNowOnceChanged) {
    uint8_t* pixel = icon.oXORDIB(0).ScanLine(1) + 2 * 4;
    pixel[0] ^= 0x55, pixel[3] = 0x80;
    const Bytes encoded = Export(mExportPng::Stored::Keep);
    ExpectRgba8(encoded);
    ExpectSamePixels(Decoded(encoded), icon.oXORDIB(0));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ExportStoredPng,
    ::testing::Values(Kind{"rgba 8", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
                      Kind{"rgba 16", Make(PNG_COLOR_TYPE_RGB_ALPHA, 16)}, Kind{"rgb 8", Make(PNG_COLOR_TYPE_RGB, 8)},
                      Kind{"rgb 16 tRNS", WithKey(Make(PNG_COLOR_TYPE_RGB, 16))},
                      Kind{"grey 1", Make(PNG_COLOR_TYPE_GRAY, 1)},
                      Kind{"grey alpha 16", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 16)},
                      Kind{"palette 4 tRNS", PngFixtures::Palette(4, 11, {0, 90, 255, 30})},
                      Kind{"rgba 8 interlaced", Interlaced(Make(PNG_COLOR_TYPE_RGB_ALPHA, 8))},
                      Kind{"rgba 8 with text", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8), true}),
    ParamName::Printed());

// Formats that are no PNG data are encoded whichever way is asked.
TEST(ExportPng, BitmapFormatsAreEncodedAsRgba8) {
    cIcon icon;
    const int i = icon.AddFormat(5, 4, 32);
    for (int k = 0; k < icon.oXORDIB(i).Size(); ++k) icon.oXORDIB(i).lpBits()[k] = uint8_t(k * 13 + 1);
    for (const auto how : {mExportPng::Stored::Keep, mExportPng::Stored::Encode}) {
        Bytes out;
        std::string error;
        ASSERT_TRUE(mExportPng::PngBytes(icon, i, out, error, how)) << error;
        ExpectRgba8(out);
        ExpectSamePixels(Decoded(out), icon.oXORDIB(i));
    }
}

}  // namespace
