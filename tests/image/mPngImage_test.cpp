// PNG images as icons hold them: every colour type and depth decodes to the same 8-bit
// BGRA pixels, spoiled data is refused with a reason, and the writer is exact and stable.
#include <gtest/gtest.h>

#include <ostream>

#include "PngFixtures.h"
#include "image/cDIB.h"
#include "image/mPngImage.h"
#include "support/ParamName.h"

namespace {

using PngFixtures::Bytes;
using PngFixtures::Interlaced;
using PngFixtures::Make;
using PngFixtures::Palette;
using PngFixtures::Recipe;
using PngFixtures::WithKey;

// 16-bit samples are rounded to nearest: 32768 gives (8355840 + 32767) / 65535 = 128. Depths under
// 8 scale exactly: at 2 bits, 1 becomes 255 / 3 = 85. 8-bit samples pass through.
uint32_t To8(uint32_t v, int depth) {
    if (depth == 16) return (v * 255 + 32767) / 65535;
    if (depth < 8) return v * 255 / ((1u << depth) - 1);
    return v;
}

// The pixel a fixture must decode to, as 0xAARRGGBB.
uint32_t Expected(const Recipe& s, int x, int y) {
    const auto sample = [&](int c) { return PngFixtures::Sample(s, x, y, c); };
    // A pixel is keyed transparent when the recipe has a key and all its channels equal those of
    // pixel (0, 0). The key is taken to be the colour of the first pixel.
    const auto keyed = [&](int channels) {
        for (int c = 0; c < channels; ++c)
            if (sample(c) != PngFixtures::Sample(s, 0, 0, c)) return false;
        return s.trnsKey;
    };
    uint32_t r = 0, g = 0, b = 0, a = 255;
    switch (s.colorType) {
        case PNG_COLOR_TYPE_GRAY:
            r = g = b = To8(sample(0), s.depth);
            if (keyed(1)) a = 0;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            r = g = b = To8(sample(0), s.depth);
            a = To8(sample(1), s.depth);
            break;
        case PNG_COLOR_TYPE_RGB:
            r = To8(sample(0), s.depth), g = To8(sample(1), s.depth), b = To8(sample(2), s.depth);
            if (keyed(3)) a = 0;
            break;
        case PNG_COLOR_TYPE_PALETTE: {
            const int index = int(sample(0));
            r = PngFixtures::PaletteEntry(index, 0), g = PngFixtures::PaletteEntry(index, 1);
            b = PngFixtures::PaletteEntry(index, 2);
            // Palette indices past the alpha table stay opaque at 255.
            if (size_t(index) < s.trnsAlpha.size()) a = s.trnsAlpha[size_t(index)];
            break;
        }
        // Any other colour type is taken as RGBA: four samples, the last one alpha.
        default:
            r = To8(sample(0), s.depth), g = To8(sample(1), s.depth), b = To8(sample(2), s.depth);
            a = To8(sample(3), s.depth);
    }
    // Packed as 0xAARRGGBB, the value PixelBGRA returns for a pixel stored in B, G, R, A byte
    // order.
    return a << 24 | r << 16 | g << 8 | b;
}

struct Kind {
    const char* name;
    Recipe recipe;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class PngDecode : public ::testing::TestWithParam<Kind> {};

// The header, the chunk check and the decoded pixels are all checked against the recipe. With the
// same 256 passed to Decode, the 256 x 256 case here decodes, while 300 x 300 below is refused as
// too large.
TEST_P(PngDecode, GivesTheSamePixelsAsTheSamplesSay) {
    const Recipe& s = GetParam().recipe;
    const Bytes png = PngFixtures::Write(s);
    ASSERT_FALSE(png.empty());
    mPngImage::Header header;
    std::string error;
    ASSERT_TRUE(mPngImage::ReadHeader(png.data(), png.size(), header, error)) << error;
    EXPECT_TRUE(mPngImage::CheckChunks(png.data(), png.size(), error)) << error;
    EXPECT_EQ(header.width, s.width);
    EXPECT_EQ(header.height, s.height);
    EXPECT_EQ(header.colorType, s.colorType);
    EXPECT_EQ(header.bitDepth, s.depth);
    EXPECT_EQ(header.interlaced, s.interlaced);
    cDIB picture;
    ASSERT_TRUE(mPngImage::Decode(png.data(), png.size(), 256, picture, error)) << error;
    ASSERT_EQ(picture.BPP(), 32);
    ASSERT_EQ(picture.Width(), s.width);
    ASSERT_EQ(picture.Height(), s.height);
    int transparent = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            ASSERT_EQ(picture.PixelBGRA(x, y), Expected(s, x, y)) << x << "," << y;
            transparent += picture.PixelBGRA(x, y) >> 24 == 0;
        }
    // Keyed and alpha-table fixtures must show at least one clear pixel, or they would not test
    // transparency at all.
    if (s.trnsKey || !s.trnsAlpha.empty()) {
        EXPECT_GT(transparent, 0) << "the fixture shows its tRNS";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryColourTypeAndDepth, PngDecode,
    ::testing::Values(
        Kind{"grey 1", Make(PNG_COLOR_TYPE_GRAY, 1)}, Kind{"grey 2", Make(PNG_COLOR_TYPE_GRAY, 2)},
        Kind{"grey 4", Make(PNG_COLOR_TYPE_GRAY, 4)}, Kind{"grey 8", Make(PNG_COLOR_TYPE_GRAY, 8)},
        Kind{"grey 16", Make(PNG_COLOR_TYPE_GRAY, 16)},
        Kind{"grey 2 tRNS", WithKey(Make(PNG_COLOR_TYPE_GRAY, 2))},
        Kind{"grey 16 tRNS", WithKey(Make(PNG_COLOR_TYPE_GRAY, 16))},
        Kind{"grey alpha 8", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 8)},
        Kind{"grey alpha 16", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 16)}, Kind{"rgb 8", Make(PNG_COLOR_TYPE_RGB, 8)},
        Kind{"rgb 16", Make(PNG_COLOR_TYPE_RGB, 16)},
        Kind{"rgb 8 tRNS", WithKey(Make(PNG_COLOR_TYPE_RGB, 8))},
        Kind{"rgba 8", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8)}, Kind{"rgba 16", Make(PNG_COLOR_TYPE_RGB_ALPHA, 16)},
        Kind{"palette 1", Palette(1, 2)}, Kind{"palette 2", Palette(2, 3)}, Kind{"palette 4", Palette(4, 16)},
        Kind{"palette 8", Palette(8, 200)}, Kind{"palette 8 tRNS", Palette(8, 200, {0, 128, 255, 7, 0})},
        Kind{"palette 4 tRNS all", Palette(4, 5, {0, 10, 20, 30, 40})},
        Kind{"interlaced rgba 8", Interlaced(Make(PNG_COLOR_TYPE_RGB_ALPHA, 8))},
        Kind{"interlaced grey 16", Interlaced(Make(PNG_COLOR_TYPE_GRAY, 16))},
        Kind{"interlaced palette 2", Interlaced(Palette(2, 4, {0}))}, Kind{"one pixel", Make(6, 8, 1, 1)},
        Kind{"256 x 256", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 256, 256)}),
    ParamName::Printed());

// What spoils a good 5 x 4 RGBA image, and the words of the refusal.
struct Spoiled {
    // name is printed in test names; reason must appear somewhere in the decoder's error.
    const char* name;
    void (*spoil)(Bytes&);
    const char* reason;
    // Refused by the chunk check as well: all but faults inside the compressed pixels and
    // sizes, which only the decoder (or the caller) judges.
    bool byChunks = true;
};
void PrintTo(const Spoiled& s, std::ostream* os) { *os << s.name; }

class PngRefused : public ::testing::TestWithParam<Spoiled> {};

// The picture is filled beforehand, so the check after a refusal shows that Decode clears what was
// there.
TEST_P(PngRefused, WithItsReasonAndNoPicture) {
    Bytes png = PngFixtures::Write(Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 5, 4));
    GetParam().spoil(png);
    cDIB picture;
    picture.Create(2, 2, 32);
    std::string error;
    EXPECT_FALSE(mPngImage::Decode(png.data(), png.size(), 256, picture, error));
    EXPECT_FALSE(picture.hDIB());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Errors stay on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    std::string chunkError;
    // The chunk check must refuse exactly the cases marked byChunks and pass the rest.
    EXPECT_EQ(mPngImage::CheckChunks(png.data(), png.size(), chunkError), !GetParam().byChunks) << chunkError;
    if (GetParam().byChunks) {
        EXPECT_FALSE(chunkError.empty());
    }
}

// Flips a byte in the middle of the first IDAT's data (at + 8 skips length and type), then repairs
// the CRC. Only inflating the data can find the damage.
void SpoilIdat(Bytes& png) {
    const size_t at = PngFixtures::FindChunk(png, "IDAT");
    png[at + 8 + PngFixtures::BE32(png, at) / 2] ^= 0x55;
    PngFixtures::FixCrc(png, at);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, PngRefused,
    ::testing::Values(
        Spoiled{"no signature", [](Bytes& b) { b[1] = 'p'; }, "no PNG signature"},
        Spoiled{"cut in the header", [](Bytes& b) { b.resize(20); }, "PNG header cut short"},
        Spoiled{"first chunk not IHDR", [](Bytes& b) { b[12] = 'J'; }, "does not start with its header chunk"},
        Spoiled{"header CRC", [](Bytes& b) { b[30] ^= 1; }, "PNG header has a bad CRC"},
        Spoiled{"width 0",
                [](Bytes& b) {
                    // Bytes 16 to 19 are the IHDR width and 20 to 23 its height. FixCrc recomputes
                    // the CRC of the chunk at 8, so only the value itself is wrong.
                    PngFixtures::PutBE32(b, 16, 0);
                    PngFixtures::FixCrc(b, 8);
                },
                "bad size"},
        Spoiled{"300 x 300",
                [](Bytes& b) {
                    PngFixtures::PutBE32(b, 16, 300);
                    PngFixtures::PutBE32(b, 20, 300);
                    PngFixtures::FixCrc(b, 8);
                },
                "300 x 300 is too large", false},
        Spoiled{"colour type 5",
                [](Bytes& b) {
                    // Byte 25 is the IHDR colour type.
                    b[25] = 5;
                    PngFixtures::FixCrc(b, 8);
                },
                "bad colour type"},
        Spoiled{"rgb at 4 bits",
                [](Bytes& b) {
                    // Byte 24 is the bit depth: colour type 2 (RGB) with depth 4 is a pairing PNG
                    // does not allow.
                    b[24] = 4;
                    b[25] = 2;
                    PngFixtures::FixCrc(b, 8);
                },
                "bad colour type"},
        Spoiled{"interlace 2",
                [](Bytes& b) {
                    // Byte 28 is the interlace method; only 0 and 1 exist.
                    b[28] = 2;
                    PngFixtures::FixCrc(b, 8);
                },
                "method"},
        Spoiled{"corrupt IDAT", SpoilIdat, "bad PNG data", false},
        Spoiled{"IDAT CRC", [](Bytes& b) { b[PngFixtures::FindChunk(b, "IEND") - 1] ^= 1; }, "bad PNG data"},
        Spoiled{"ancillary chunk CRC",
                [](Bytes& b) {
                    // The tEXt chunk goes in front of the IDAT.
                    const size_t at = PngFixtures::FindChunk(b, "IDAT");
                    PngFixtures::InsertChunk(b, at, "tEXt", Bytes{'a', 0, 'b'});
                    // Inserted at at, the chunk's 4 length, 4 type and 3 data bytes put its CRC at
                    // at + 11 to at + 14. This flips its last CRC byte.
                    b[at + 12 + 2] ^= 1;
                },
                "bad PNG data"},
        Spoiled{"cut in IDAT", [](Bytes& b) { b.resize(PngFixtures::FindChunk(b, "IEND") - 6); }, "bad PNG data"},
        Spoiled{"cut before IEND", [](Bytes& b) { b.resize(PngFixtures::FindChunk(b, "IEND")); }, "bad PNG data"},
        Spoiled{"bytes after IEND", [](Bytes& b) { b.insert(b.end(), {0, 0, 0, 0}); }, "4 bytes after its end"},
        Spoiled{"second IEND after IEND",
                [](Bytes& b) {
                    // The last 12 bytes are the IEND chunk: zero length, type and CRC.
                    const Bytes iend(b.end() - 12, b.end());
                    b.insert(b.end(), iend.begin(), iend.end());
                },
                "12 bytes after its end"},
        Spoiled{"unknown critical chunk",
                [](Bytes& b) { PngFixtures::InsertChunk(b, PngFixtures::FindChunk(b, "IDAT"), "ABCD", Bytes{1}); },
                "bad PNG data"},
        Spoiled{"palette image without PLTE",
                [](Bytes& b) {
                    // A valid palette image replaces the RGBA one, then its whole PLTE chunk (12
                    // bytes + data) is removed.
                    b = PngFixtures::Write(Palette(8, 4));
                    const size_t at = PngFixtures::FindChunk(b, "PLTE");
                    b.erase(b.begin() + ptrdiff_t(at), b.begin() + ptrdiff_t(at + 12 + PngFixtures::BE32(b, at)));
                },
                "bad PNG data"},
        Spoiled{"far more image data than the picture needs",
                [](Bytes& b) {
                    // A 5 x 4 picture whose stream inflates to a megabyte: a small bomb.
                    Bytes raw(1 << 20, 0);
                    // One MiB of zeros compresses to a small stream that is far larger than 5 x 4
                    // pixels need once inflated.
                    Bytes packed(compressBound(uLong(raw.size())));
                    uLongf n = uLongf(packed.size());
                    compress2(packed.data(), &n, raw.data(), uLong(raw.size()), 9);
                    packed.resize(n);
                    const size_t at = PngFixtures::FindChunk(b, "IDAT");
                    // Removes everything from the first IDAT up to the IEND chunk, then puts the
                    // compressed zeros in its place.
                    b.erase(b.begin() + ptrdiff_t(at), b.end() - 12);
                    PngFixtures::InsertChunk(b, at, "IDAT", packed);
                },
                "bad PNG data", false},
        Spoiled{"image data chunks apart",
                [](Bytes& b) {
                    // The IDAT data is split in two, and inserting at the same position in reverse
                    // order gives IDAT (first half), tEXt, IDAT (second half).
                    const size_t at = PngFixtures::FindChunk(b, "IDAT");
                    const Bytes data(b.begin() + ptrdiff_t(at + 8), b.begin() + ptrdiff_t(at + 8 + PngFixtures::BE32(b, at)));
                    const size_t half = data.size() / 2;
                    b.erase(b.begin() + ptrdiff_t(at), b.begin() + ptrdiff_t(at + 12 + data.size()));
                    PngFixtures::InsertChunk(b, at, "IDAT", Bytes(data.begin() + ptrdiff_t(half), data.end()));
                    PngFixtures::InsertChunk(b, at, "tEXt", Bytes{'a', 0, 'b'});
                    PngFixtures::InsertChunk(b, at, "IDAT", Bytes(data.begin(), data.begin() + ptrdiff_t(half)));
                },
                "bad PNG data"}),
    ParamName::Printed());

TEST(PngDecode, AncillaryChunksAreSkipped) {
    // Text, a compressed text and a gamma chunk change nothing in the pixels.
    const Recipe s = Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 6, 5);
    Bytes png = PngFixtures::Write(s);
    // Each insert at the same place goes in front of the last one, leaving tEXt, zTXt, gAMA, then
    // IDAT.
    const size_t at = PngFixtures::FindChunk(png, "IDAT");
    PngFixtures::InsertChunk(png, at, "gAMA", Bytes{0, 0, 0x27, 0x10});
    PngFixtures::InsertChunk(png, at, "zTXt", Bytes{'k', 0, 0, 0x78, 0x9c, 0xff});
    PngFixtures::InsertChunk(png, at, "tEXt", Bytes{'k', 0, 'v'});
    cDIB picture;
    std::string error;
    ASSERT_TRUE(mPngImage::Decode(png.data(), png.size(), 256, picture, error)) << error;
    EXPECT_TRUE(mPngImage::CheckChunks(png.data(), png.size(), error)) << error;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) ASSERT_EQ(picture.PixelBGRA(x, y), Expected(s, x, y));
}

// The fixed seed gives the same bytes on every call; alpha bytes are random too, so round trips
// must keep them unaltered.
cDIB Noise(int width, int height) {
    cDIB d;
    d.Create(width, height, 32);
    uint32_t v = 12345;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < width * 4; ++k) {
            // Each step takes bits 16 to 23 of the generator as the next byte.
            v = v * 1103515245u + 12345u;
            d.ScanLine(y)[k] = uint8_t(v >> 16);
        }
    return d;
}

TEST(PngEncode, WritesEightBitRgbaThatDecodesToTheSameBytes) {
    for (const auto& size : {std::pair{1, 1}, std::pair{7, 3}, std::pair{256, 256}}) {
        const cDIB picture = Noise(size.first, size.second);
        Bytes png;
        ASSERT_TRUE(mPngImage::Encode(picture, png));
        mPngImage::Header header;
        std::string error;
        ASSERT_TRUE(mPngImage::ReadHeader(png.data(), png.size(), header, error)) << error;
        EXPECT_EQ(header.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_FALSE(header.interlaced);
        // Nothing that could differ between two saves: no time, no text.
        for (const std::string& type : PngFixtures::ChunkTypes(png))
            EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND") << type;
        cDIB back;
        ASSERT_TRUE(mPngImage::Decode(png.data(), png.size(), 256, back, error)) << error;
        ASSERT_EQ(back.Size(), picture.Size());
        // Every byte must come back, alpha and colour alike.
        EXPECT_EQ(std::memcmp(back.lpBits(), picture.lpBits(), size_t(picture.Size())), 0);
        Bytes again;
        ASSERT_TRUE(mPngImage::Encode(back, again));
        // Encoding the decoded picture again must give the same file, byte for byte.
        EXPECT_EQ(again, png);
    }
}

// Flat artwork: one colour with a band of an 8 x 8 tile repeated along the top, which run-lengths
// cannot follow but zlib's matches can.
cDIB Tiles(int width, int height) {
    // The top 8 rows repeat every 8 columns, and one in three of their pixels has alpha 0. The
    // rows below are one opaque colour.
    cDIB d;
    d.Create(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = uint32_t((x % 8) * 37 + y * 101) * 2654435761u;
            // Shifting the value right by 8 empties the alpha byte before the alpha is ORed in.
            const uint32_t bgra = y < 8 ? (v >> 8) | ((x + y) % 3 == 0 ? 0u : 0xFF000000u) : 0xFF336699u;
            std::memcpy(d.ScanLine(y) + 4 * x, &bgra, 4);
        }
    return d;
}

// The written file is the smaller of the encoder's two ways where both are tried (flat
// artwork), and either way the pixels come back exactly.
TEST(PngEncode, TakesTheSmallerWayAndKeepsEveryPixel) {
    const struct {
        const char* name;
        cDIB picture;
        bool artwork;  // small enough by run-lengths for level 6 to be tried
    } cases[] = {{"tiles", Tiles(96, 64), true}, {"noise", Noise(96, 64), false}, {"one pixel", Noise(1, 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes chosen, runLength, artwork;
        ASSERT_TRUE(mPngImage::Encode(c.picture, chosen));
        ASSERT_TRUE(mPngImage::Encode(c.picture, runLength, mPngImage::RunLength));
        ASSERT_TRUE(mPngImage::Encode(c.picture, artwork, mPngImage::Artwork));
        // Each row carries one filter byte plus 4 bytes per pixel: for 96 x 64, 64 * (1 + 384) =
        // 24640 bytes.
        const size_t raw = size_t(c.picture.Height()) * (1 + size_t(c.picture.Width()) * 4);
        // The artwork way is tried only when the run-length file is at most the raw size divided
        // by ArtworkShare.
        EXPECT_EQ(runLength.size() <= raw / mPngImage::ArtworkShare, c.artwork);
        // The default pick must equal the smaller of the two when artwork is tried, and the
        // run-length file otherwise.
        EXPECT_EQ(chosen, c.artwork && artwork.size() < runLength.size() ? artwork : runLength);
        if (c.artwork) {
            EXPECT_LT(artwork.size(), runLength.size()) << "the tiles are found by level 6 only";
        }
        cDIB back;
        std::string error;
        ASSERT_TRUE(mPngImage::Decode(chosen.data(), chosen.size(), 256, back, error)) << error;
        ASSERT_EQ(back.Size(), c.picture.Size());
        EXPECT_EQ(std::memcmp(back.lpBits(), c.picture.lpBits(), size_t(c.picture.Size())), 0);
    }
}

TEST(PngEncode, RefusesWhatIsNotA32BitSurface) {
    // The output starts non-empty, so the next checks show that a refusal clears it.
    Bytes png{1, 2, 3};
    cDIB empty, eight;
    eight.Create(4, 4, 8);
    EXPECT_FALSE(mPngImage::Encode(empty, png));
    EXPECT_TRUE(png.empty());
    // An 8-bit surface is refused as well; only 32-bit surfaces are written.
    EXPECT_FALSE(mPngImage::Encode(eight, png));
}

}  // namespace
