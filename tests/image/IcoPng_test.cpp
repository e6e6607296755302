// Icons and cursors whose images are PNG data: loaded as 32-bit formats with the mask from
// alpha, checked against their directory, written by the save policy, listed by the header
// check with the full reader's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>

#include "PngFixtures.h"
#include "image/cIcon.h"
#include "image/mIconInfo.h"
#include "image/mPngImage.h"
#include "support/ParamName.h"

namespace {

using PngFixtures::Bytes;

// A picture with clear, half-clear and opaque pixels, as another program would write it.
Bytes Rgba(int width, int height) {
    // A palette image of 5 entries whose tRNS gives the first two entries alpha 0 and 100; the
    // remaining entries stay opaque, as PNG defines.
    PngFixtures::Recipe s;
    s.width = width;
    s.height = height;
    s.colorType = PNG_COLOR_TYPE_PALETTE;
    s.paletteSize = 5;
    s.trnsAlpha = {0, 100};
    return PngFixtures::Write(s);
}

// The same picture as this program writes it.
Bytes Ours(int width, int height) {
    const Bytes theirs = Rgba(width, height);
    cDIB picture;
    std::string error;
    Bytes png;
    // Decode accepts sizes up to 256 and Encode writes this program's own stream; a failed decode
    // returns empty bytes.
    if (mPngImage::Decode(theirs.data(), theirs.size(), 256, picture, error)) mPngImage::Encode(picture, png);
    return png;
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(IcoPng, LoadsAs32BitFormatWithMaskFromAlpha) {
    const Bytes png = Rgba(6, 5);
    const Bytes file = PngFixtures::IconAround(png, 6, 5);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size())) << icon.LastError();
    ASSERT_EQ(icon.Count(), 1);
    EXPECT_TRUE(icon.IsPng(0));
    EXPECT_EQ(icon.BPP(0), 32);
    // A key is the width and the height in three digits each, then the bit count in two: 006, 005,
    // 32.
    EXPECT_EQ(icon.Key(0), "00600532");
    cDIB decoded;
    std::string error;
    ASSERT_TRUE(mPngImage::Decode(png.data(), png.size(), 256, decoded, error));
    int transparent = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint32_t pixel = icon.oXORDIB(0).PixelBGRA(x, y);
            EXPECT_EQ(pixel, decoded.PixelBGRA(x, y));
            // Each mask bit is 1 exactly where the decoded pixel's alpha, the top byte of the BGRA
            // value, is 0.
            EXPECT_EQ(icon.oANDDIB(0).PixelIndex(x, y), pixel >> 24 == 0 ? 1 : 0) << x << "," << y;
            transparent += pixel >> 24 == 0;
        }
    EXPECT_GT(transparent, 0) << "the fixture has transparent pixels";
    // The derived mask is a 1-bit image with a two-entry palette.
    EXPECT_EQ(icon.oANDDIB(0).PaletteEntries(), 2);
}

TEST(IcoPng, DirectorySizeZeroMeans256AndACursorKeepsItsHotSpot) {
    // Directory width and height 0 with type 2 make a cursor record; bytes 10 and 12 are the low
    // bytes of its hot-spot fields.
    Bytes file = PngFixtures::IconAround(Rgba(256, 256), 0, 0, 2);
    file[10] = 17;  // hot spot x
    file[12] = 201;  // hot spot y
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size())) << icon.LastError();
    EXPECT_EQ(icon.ResourceType(), 2);
    EXPECT_EQ(icon.Width(0), 256);
    EXPECT_EQ(icon.HotSpotX(0), 17);
    EXPECT_EQ(icon.HotSpotY(0), 201);
    const Bytes saved = icon.SaveToBytes();
    // The first 8 record bytes, hot spot included, are written as read, and the image stays PNG
    // data.
    EXPECT_EQ(std::memcmp(&saved[6], &file[6], 8), 0) << "record fields as read";
    EXPECT_TRUE(mPngImage::HasSignature(&saved[22], saved.size() - 22));
}

struct HostileFile {
    const char* name;
    Bytes (*make)();
    const char* reason;
};
// GoogleTest prints the parameter through PrintTo, so failures show the case name rather than raw
// bytes.
void PrintTo(const HostileFile& h, std::ostream* os) { *os << h.name; }

Bytes Corrupt(Bytes png) {
    const size_t at = PngFixtures::FindChunk(png, "IDAT");
    // A chunk is 4 length bytes, 4 type bytes, then data; this flips the middle data byte and
    // recomputes the CRC, so only decompression can notice the change.
    png[at + 8 + PngFixtures::BE32(png, at) / 2] ^= 0x55;
    PngFixtures::FixCrc(png, at);
    return png;
}

// A good BMP 16 x 16 format first and the spoiled PNG image second: nothing of the first
// may remain.
Bytes BehindAGoodFormat(const Bytes& spoiledIcon) {
    cIcon good;
    good.AddFormat(16, 16, 8);
    Bytes first = good.SaveToBytes();
    // 22 bytes of header and record come before each single-format image.
    const size_t image = first.size() - 22, png = spoiledIcon.size() - 22;
    Bytes out(6 + 32, 0);
    out[2] = 1;
    out[4] = 2;
    std::memcpy(&out[6], &first[6], 16);
    // The second record is the spoiled icon's own, with only its offset rewritten to follow the
    // bitmap image.
    std::memcpy(&out[22], &spoiledIcon[6], 16);
    Put32(out, 6 + 12, 38);
    Put32(out, 22 + 12, uint32_t(38 + image));
    out.insert(out.end(), first.begin() + 22, first.end());
    out.insert(out.end(), spoiledIcon.begin() + 22, spoiledIcon.begin() + 22 + ptrdiff_t(png));
    return out;
}

class IcoPngRefused : public ::testing::TestWithParam<HostileFile> {};

// Each hostile file is loaded both alone and behind a good bitmap format, into a cursor document
// that already holds an 8 x 8 format. Failure must leave no formats, keep type 2 and report a
// single line that names the reason.
TEST_P(IcoPngRefused, InOneLineAndLeavesNoDocument) {
    const Bytes alone = GetParam().make();
    for (const Bytes& file : {alone, BehindAGoodFormat(alone)}) {
        cIcon icon;
        icon.SetResourceType(2);
        icon.AddFormat(8, 8, 4);
        EXPECT_FALSE(icon.LoadFromBytes(file.data(), file.size()));
        EXPECT_EQ(icon.Count(), 0);
        EXPECT_EQ(icon.ResourceType(), 2);
        EXPECT_NE(icon.LastError().find(GetParam().reason), std::string::npos) << icon.LastError();
        EXPECT_EQ(icon.LastError().find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, IcoPngRefused,
    ::testing::Values(
        HostileFile{"width differs from the directory", [] { return PngFixtures::IconAround(Rgba(16, 16), 32, 16); },
                    "PNG size 16 x 16 differs from the directory's 32 x 16"},
        HostileFile{"256 against directory 255", [] { return PngFixtures::IconAround(Rgba(256, 256), 255, 0); },
                    "differs from the directory's 255 x 256"},
        HostileFile{"300 x 300", [] { return PngFixtures::IconAround(Rgba(300, 300), 44, 44); },
                    "unsupported size 300 x 300"},
        HostileFile{"record runs past the end",
                    [] {
                        Bytes b = PngFixtures::IconAround(Rgba(8, 8), 8, 8);
                        // Record offset 14 is the image size; the whole file's length cannot fit
                        // after an image that starts at 22.
                        Put32(b, 14, uint32_t(b.size()));
                        return b;
                    },
                    "PNG data runs past the end of the file"},
        HostileFile{"file cut",
                    [] {
                        Bytes b = PngFixtures::IconAround(Rgba(8, 8), 8, 8);
                        b.resize(b.size() - 5);
                        return b;
                    },
                    "PNG data runs past the end of the file"},
        HostileFile{"record shorter than the PNG",
                    [] {
                        Bytes b = PngFixtures::IconAround(Rgba(8, 8), 8, 8);
                        // Being 12 bytes short drops the final IEND chunk, which is 12 bytes with
                        // no data, so the stream itself is incomplete.
                        Put32(b, 14, uint32_t(b.size() - 22 - 12));
                        return b;
                    },
                    "bad PNG data"},
        HostileFile{"record cuts the header", [] {
                        Bytes b = PngFixtures::IconAround(Rgba(8, 8), 8, 8);
                        // 20 bytes hold the 8-byte signature and only part of the IHDR chunk.
                        Put32(b, 14, 20);
                        return b;
                    },
                    "PNG header cut short"},
        HostileFile{"garbage after IEND inside the record",
                    [] {
                        Bytes png = Rgba(8, 8);
                        // The 4 bytes are part of the data the record counts, so they lie inside
                        // the record after IEND.
                        png.insert(png.end(), {'j', 'u', 'n', 'k'});
                        return PngFixtures::IconAround(png, 8, 8);
                    },
                    "4 bytes after its end"},
        HostileFile{"corrupt IDAT", [] { return PngFixtures::IconAround(Corrupt(Rgba(16, 16)), 16, 16); },
                    "bad PNG data ("},
        HostileFile{"bad CRC",
                    [] {
                        Bytes png = Rgba(16, 16);
                        // size - 13 is the last byte before the 12-byte IEND chunk: the CRC of the
                        // chunk before it.
                        png[png.size() - 13] ^= 0x80;
                        return PngFixtures::IconAround(png, 16, 16);
                    },
                    "bad PNG data"}),
    ParamName::Printed());

// A document of a format loaded as PNG (16 x 16), a 32-bit bitmap (32 x 32), a paletted one
// and a new 256 x 256 at 32 bits, each with pixels of its own.
void MakeMixed(cIcon& icon) {
    // Four formats: a 16 x 16 flagged as PNG, a 32 x 32 32-bit bitmap, a paletted 48 x 48 and a
    // new 256 x 256 at 32 bits.
    icon.AddFormat(16, 16, 32);
    icon.AddFormat(32, 32, 32);
    icon.AddFormat(48, 48, 8);
    icon.AddFormat(256, 256, 32);
    // Only this format is marked as PNG; the 256 x 256 one stays unmarked.
    icon.SetPng(icon.GetFormatIndex(16, 16, 32), true);
    for (int i = 0; i < icon.Count(); ++i)
        for (int k = 0; k < icon.oXORDIB(i).Size(); ++k) icon.oXORDIB(i).lpBits()[k] = uint8_t(k * 13 + i);
}

struct PolicyCase {
    const char* name;
    PngPolicy policy;
    // Keys of the formats the policy must write as PNG.
    std::set<std::string> pngKeys;
};
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class SavePolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(SavePolicy, WritesTheChosenFormatsAsPngAndReadsThemBackAlike) {
    cIcon icon;
    MakeMixed(icon);
    // Keep writes the flagged format and the 256 x 256 one, All writes every 32-bit format, and
    // None writes none, as the instantiation lists.
    const Bytes first = icon.SaveToBytes(GetParam().policy);
    mIconInfo::ResourceInfo info;
    std::string error;
    ASSERT_TRUE(mIconInfo::Inspect(first.data(), first.size(), info, error)) << error;
    std::set<std::string> png;
    for (const auto& image : info.images)
        if (image.layout.png) png.insert(image.key);
    EXPECT_EQ(png, GetParam().pngKeys);
    // After the save, each format's IsPng flag matches what was written.
    for (int i = 0; i < icon.Count(); ++i) EXPECT_EQ(icon.IsPng(i), png.count(icon.Key(i)) == 1) << icon.Key(i);
    // Every PNG image's data lies before every bitmap's (gdk-pixbuf misreads a bitmap that lies
    // before PNG data); the directory keeps the document's order and the images leave no gap.
    mIconInfo::ResourceInfo raw;
    ASSERT_TRUE(mIconInfo::Inspect(first.data(), first.size(), raw, error, false)) << error;
    // bitmapStart begins at UINT64_MAX, so a save with no bitmaps passes the ordering check.
    uint64_t pngEnd = 0, bitmapStart = UINT64_MAX, total = 0;
    for (size_t i = 0; i < raw.images.size(); ++i) {
        const IconDirEntry& d = raw.images[i].dir;
        EXPECT_EQ(raw.images[i].key, icon.Key(int(i)));
        total += d.bytesInRes;
        if (raw.images[i].layout.png)
            pngEnd = std::max<uint64_t>(pngEnd, d.imageOffset + d.bytesInRes);
        else
            bitmapStart = std::min<uint64_t>(bitmapStart, d.imageOffset);
    }
    EXPECT_LE(pngEnd, bitmapStart);
    if (png.empty()) {
        // Without PNG data, the first bitmap directly follows the directory of 6 + 16 bytes per
        // record.
        EXPECT_EQ(bitmapStart, 6u + 16u * raw.images.size());
    }
    // The record sizes plus header and directory must add up to the file length, so images neither
    // overlap nor leave gaps.
    EXPECT_EQ(6 + 16 * raw.images.size() + total, first.size());

    cIcon back;
    ASSERT_TRUE(back.LoadFromBytes(first.data(), first.size())) << back.LastError();
    ASSERT_EQ(back.Count(), icon.Count());
    for (int i = 0; i < icon.Count(); ++i) {
        ASSERT_EQ(back.Key(i), icon.Key(i));
        EXPECT_EQ(back.IsPng(i), icon.IsPng(i));
        EXPECT_EQ(std::memcmp(back.oXORDIB(i).lpBits(), icon.oXORDIB(i).lpBits(), size_t(icon.oXORDIB(i).Size())), 0)
            << icon.Key(i);
    }
    // Saving the reloaded document under the same policy gives the same bytes.
    EXPECT_EQ(back.SaveToBytes(GetParam().policy), first) << "save-load-save";
}

INSTANTIATE_TEST_SUITE_P(
    Policies, SavePolicy,
    ::testing::Values(PolicyCase{"keep", PngPolicy::Keep, {"01601632", "25625632"}},
                      PolicyCase{"all", PngPolicy::All, {"01601632", "03203232", "25625632"}},
                      PolicyCase{"none", PngPolicy::None, {}}),
    ParamName::Printed());

TEST(IcoPng, SavingWritesThePixelsHeldNow) {
    const Bytes file = PngFixtures::IconAround(Ours(16, 16), 16, 16);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    // PNG data this program's encoder wrote comes back byte for byte.
    EXPECT_EQ(icon.SaveToBytes(), file) << "an image written here comes back unchanged";
    uint8_t* pixel = icon.oXORDIB(0).ScanLine(3) + 5 * 4;
    // Pixel (5, 3) gets blue 1, green 2, red 3 and alpha 0, read back as 0x00030201; alpha 0 sets
    // its mask bit.
    pixel[0] = 1, pixel[1] = 2, pixel[2] = 3, pixel[3] = 0;
    const Bytes edited = icon.SaveToBytes();
    cIcon back;
    ASSERT_TRUE(back.LoadFromBytes(edited.data(), edited.size()));
    EXPECT_EQ(back.oXORDIB(0).PixelBGRA(5, 3), 0x00030201u);
    EXPECT_EQ(back.oANDDIB(0).PixelIndex(5, 3), 1);
}

// Another program's PNG data (a palette image here) is written back byte for byte while its
// pixels are unchanged, under every policy that stores it as PNG; once edited, it is encoded anew.
TEST(IcoPng, UnchangedPngDataGoesBackAsItCame) {
    const Bytes theirs = Rgba(16, 16);
    const Bytes file = PngFixtures::IconAround(theirs, 16, 16);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    ASSERT_NE(theirs, Ours(16, 16)) << "the fixture must not be what our encoder writes";
    EXPECT_EQ(icon.SaveToBytes(PngPolicy::Keep), file);
    EXPECT_EQ(icon.SaveToBytes(PngPolicy::All), file);
    // KeptPng holds the original stream while the pixels are unchanged.
    ASSERT_NE(icon.KeptPng(0), nullptr);

    icon.oXORDIB(0).ScanLine(2)[7] ^= 0x40;
    // After a change to the pixels KeptPng returns null, and the save writes what Encode makes of
    // the current pixels.
    EXPECT_EQ(icon.KeptPng(0), nullptr);
    const Bytes edited = icon.SaveToBytes();
    Bytes encoded;
    ASSERT_TRUE(mPngImage::Encode(icon.oXORDIB(0), encoded));
    // The image data after the 22 bytes of header and record equals a fresh encoding.
    EXPECT_EQ(Bytes(edited.begin() + 22, edited.end()), encoded);
}

// A PNG image and a 32-bit bitmap of the same size have one key: both load, in file order,
// as two formats of equal keys always have; the first is the one found.
TEST(IcoPng, PngAndBitmapOfOneSizeBothLoad) {
    cIcon bitmap;
    bitmap.AddFormat(16, 16, 32);
    bitmap.oXORDIB(0).lpBits()[0] = 77;
    // Policy None keeps this 32-bit format a bitmap.
    const Bytes bmp = bitmap.SaveToBytes(PngPolicy::None);
    const Bytes png = PngFixtures::IconAround(Rgba(16, 16), 16, 16);
    for (const bool pngFirst : {true, false}) {
        const Bytes& a = pngFirst ? png : bmp;
        const Bytes& b = pngFirst ? bmp : png;
        const size_t sa = a.size() - 22, sb = b.size() - 22;
        Bytes file(38, 0);
        file[2] = 1;
        file[4] = 2;
        std::memcpy(&file[6], &a[6], 16);
        std::memcpy(&file[22], &b[6], 16);
        // The image offsets sit at 18 and 34 (offset 12 in each record); the second image follows
        // the first one's sa bytes.
        Put32(file, 18, 38);
        Put32(file, 34, uint32_t(38 + sa));
        file.insert(file.end(), a.begin() + 22, a.end());
        file.insert(file.end(), b.begin() + 22, b.begin() + 22 + ptrdiff_t(sb));
        cIcon icon;
        ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size())) << icon.LastError();
        ASSERT_EQ(icon.Count(), 2);
        EXPECT_EQ(icon.Key(0), icon.Key(1));
        EXPECT_EQ(icon.IsPng(0), pngFirst);
        EXPECT_EQ(icon.IsPng(1), !pngFirst);
        // Lookup returns index 0 whichever kind comes first.
        EXPECT_EQ(icon.GetFormatIndex(16, 16, 32), 0);
        const Bytes saved = icon.SaveToBytes();
        cIcon again;
        ASSERT_TRUE(again.LoadFromBytes(saved.data(), saved.size()));
        EXPECT_EQ(again.IsPng(0), pngFirst);
        EXPECT_EQ(again.SaveToBytes(), saved);
    }
}

TEST(IcoPng, HeaderCheckListsWhatTheReaderLoads) {
    cIcon icon;
    MakeMixed(icon);
    const Bytes file = icon.SaveToBytes();
    mIconInfo::ResourceInfo info;
    std::string error;
    ASSERT_TRUE(mIconInfo::Inspect(file.data(), file.size(), info, error)) << error;
    cIcon back;
    ASSERT_TRUE(back.LoadFromBytes(file.data(), file.size()));
    ASSERT_EQ(int(info.images.size()), back.Count());
    for (int i = 0; i < back.Count(); ++i) {
        EXPECT_EQ(info.images[size_t(i)].key, back.Key(i));
        EXPECT_EQ(info.images[size_t(i)].layout.png, back.IsPng(i));
        EXPECT_EQ(info.images[size_t(i)].dir.bytesInRes, back.DirEntry(i).bytesInRes);
    }
    // Only the full reader decodes: a spoiled stream passes the header check alone.
    const Bytes bad = PngFixtures::IconAround(Corrupt(Rgba(16, 16)), 16, 16);
    // Inspect reads only the headers, so a broken IDAT passes it and still reports the palette
    // colour type from IHDR.
    EXPECT_TRUE(mIconInfo::Inspect(bad.data(), bad.size(), info, error)) << error;
    EXPECT_EQ(info.images[0].layout.pngColorType, PNG_COLOR_TYPE_PALETTE);
    // The full reader decodes the data and refuses the same bytes.
    EXPECT_FALSE(back.LoadFromBytes(bad.data(), bad.size()));
}

}  // namespace
