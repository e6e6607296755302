// A format exported as a PNG file: PNG data stored in the icon goes out byte for byte whatever
// its kind, unless a new encoding is asked for or the pixels changed; then it is 8-bit RGBA of
// exactly the pixels the document holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// A test parameter: a PNG recipe, a name for the test output, and whether a text chunk is added.
struct Kind {
    const char* name;
    Recipe recipe;
    bool withText = false;  // an ancillary chunk a re-encoding would drop
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

Bytes StoredPng(const Kind& k) {
    Bytes png = PngFixtures::Write(k.recipe);
    // The text chunk goes in before the first IDAT. An empty write skips it, so the check in SetUp
    // reports the failure.
    if (k.withText && !png.empty()) {
        // A tEXt chunk holds a keyword, a zero byte and then the text.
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

// Compares every pixel as one 32-bit BGRA value and stops at the first difference, reporting its
// position.
void ExpectSamePixels(const cDIB& a, const cDIB& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.PixelBGRA(x, y), b.PixelBGRA(x, y)) << x << "," << y;
}

// Requires 8 bits a sample, RGBA and no interlace, the only form an encoding is expected to give.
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
    // Wraps the stored PNG in a one-format icon file and loads it. IsPng(0) confirms that the
    // format kept its PNG data, which every test below depends on.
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
        // Exports format 0; how chooses between keeping stored PNG data and encoding it afresh.
        EXPECT_TRUE(mExportPng::PngBytes(icon, 0, out, error, how)) << error;
        return out;
    }

    Bytes stored;
    cIcon icon;
};

TEST_P(ExportStoredPng, WritesTheStoredBytesAsTheyAre) {
    // Keep must return the exact bytes, with any text chunk, interlacing and 16-bit samples still
    // in place.
    EXPECT_EQ(Export(mExportPng::Stored::Keep), stored);
}

TEST_P(ExportStoredPng, EncodesTheSamePixelsAsRgba8WhenAsked) {
    const Bytes encoded = Export(mExportPng::Stored::Encode);
    ExpectRgba8(encoded);
    // Both sides pass through the decoder, so a 16-bit or paletted original is compared as the
    // decoder reads it.
    ExpectSamePixels(Decoded(encoded), Decoded(stored));
}

TEST_P(ExportStoredPng, EncodesThePixelsHeldNowOnceChanged) {
    // Pixel 2 of row 1, at 4 bytes a pixel.
    uint8_t* pixel = icon.oXORDIB(0).ScanLine(1) + 2 * 4;
    // Changing blue and alpha marks the pixels as changed, so even Keep must encode them.
    pixel[0] ^= 0x55, pixel[3] = 0x80;
    const Bytes encoded = Export(mExportPng::Stored::Keep);
    ExpectRgba8(encoded);
    ExpectSamePixels(Decoded(encoded), icon.oXORDIB(0));
}

// Covers each PNG colour type, 16-bit samples, a transparency key, a palette with transparency,
// interlacing and an extra ancillary chunk.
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
    // Every byte varies, alpha included, so any channel that is lost or swapped shows up.
    for (int k = 0; k < icon.oXORDIB(i).Size(); ++k) icon.oXORDIB(i).lpBits()[k] = uint8_t(k * 13 + 1);
    for (const auto how : {mExportPng::Stored::Keep, mExportPng::Stored::Encode}) {
        Bytes out;
        std::string error;
        ASSERT_TRUE(mExportPng::PngBytes(icon, i, out, error, how)) << error;
        ExpectRgba8(out);
        ExpectSamePixels(Decoded(out), icon.oXORDIB(i));
    }
}

// Straight from the file: the same bytes as a whole load gives, and a whole load whenever the
// file is anything but plainly good.
class ExportStoredFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Two formats stored as PNG (16 x 16 and 32 x 32) and a 4-bit bitmap between them.
        cIcon icon;
        // Formats sort by key as 16, 24, 32, so the 4-bit bitmap added last sits at index 1,
        // between the PNG images.
        for (int side : {16, 32}) {
            const int i = icon.AddFormat(side, side, 32);
            for (int k = 0; k < icon.oXORDIB(i).Size(); ++k) icon.oXORDIB(i).lpBits()[k] = uint8_t(k * 7 + side);
        }
        icon.AddFormat(24, 24, 4);
        file = icon.SaveToBytes(PngPolicy::All);
        ASSERT_FALSE(file.empty());
    }
    // The PNG data of directory record k.
    size_t OffsetOf(int k) const {
        // Directory entries follow the 6-byte header at 16 bytes each, and bytes 12 to 15 of an
        // entry hold the image offset, little-endian.
        const uint8_t* e = file.data() + 6 + 16 * k;
        // The top byte is widened to uint32_t before the 24-bit shift, because shifting an int
        // holding 128 or more that far would overflow.
        return size_t(e[12] | e[13] << 8 | e[14] << 16 | uint32_t(e[15]) << 24);
    }
    // Loads the file again to learn the index a format has after loading.
    int IndexOf(int width, int bpp) const {
        cIcon icon;
        EXPECT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
        return icon.GetFormatIndex(width, width, bpp);
    }
    std::string Write(const char* name) const {
        const std::string path = testing::TempDir() + name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        return path;
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file; if the file cannot be opened the result is empty.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    Bytes file;
};

TEST_F(ExportStoredFile, WritesWhatAWholeLoadWould) {
    const std::string in = Write("export_direct.ico"), out = testing::TempDir() + "export_direct.png";
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    for (int side : {16, 32}) {
        const int index = IndexOf(side, 32);
        std::string error;
        ASSERT_EQ(mExportPng::ExportStoredFile(in, index, out, error), mExportPng::Direct::Written) << error;
        Bytes loaded;
        ASSERT_TRUE(mExportPng::PngBytes(icon, index, loaded, error)) << error;
        // The file written must match what PngBytes gives for the same format after a whole load.
        EXPECT_EQ(Read(out), loaded) << side;
    }
}

TEST_F(ExportStoredFile, LeavesAllElseToAWholeLoad) {
    const std::string out = testing::TempDir() + "export_direct_not.png";
    std::string error;
    const std::string good = Write("export_direct_good.ico");
    // A bitmap format, a negative index and an index past the three formats are all left to a
    // whole load.
    for (int index : {IndexOf(24, 4), -1, 3})
        EXPECT_EQ(mExportPng::ExportStoredFile(good, index, out, error), mExportPng::Direct::Load) << index;
    // A missing input file is not reported as Failed; it too is left to a whole load.
    EXPECT_EQ(mExportPng::ExportStoredFile(testing::TempDir() + "no_such.ico", 0, out, error), mExportPng::Direct::Load);

    // The other PNG image's data spoiled: a whole load refuses the file, so this export must too.
    const int index = IndexOf(16, 32);
    for (int k = 0; k < 3; ++k) {
        const size_t at = OffsetOf(k);
        // Skips entries whose data does not start with the PNG signature, which here is the
        // bitmap.
        if (at + 8 > file.size() || !mPngImage::HasSignature(file.data() + at, 8)) continue;
        // Byte 19 of a PNG is the low byte of the IHDR width (after 8 signature bytes, 4 length
        // bytes and 4 type bytes), so a value of 16 marks the chosen image.
        if (file[at + 16 + 3] == 16) continue;  // the chosen one
        const size_t iend = at + PngFixtures::FindChunk(Bytes(file.begin() + ptrdiff_t(at), file.end()), "IEND");
        // Flipping one bit makes that CRC check fail.
        file[iend - 1] ^= 1;  // the CRC of the chunk before IEND
    }
    const std::string spoiled = Write("export_direct_spoiled.ico");
    cIcon icon;
    // The spoiled file no longer loads whole, and the direct export must give the same answer.
    ASSERT_FALSE(icon.LoadFromBytes(file.data(), file.size()));
    EXPECT_EQ(mExportPng::ExportStoredFile(spoiled, index, out, error), mExportPng::Direct::Load);
}

TEST_F(ExportStoredFile, SaysWhenThePngFileCannotBeWritten) {
    const std::string in = Write("export_direct_unwritable.ico");
    std::string error;
    // Writing into a folder that does not exist fails, and this is reported as Failed with a
    // message, not as Load.
    EXPECT_EQ(mExportPng::ExportStoredFile(in, IndexOf(32, 32), testing::TempDir() + "no/such/folder.png", error),
              mExportPng::Direct::Failed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
