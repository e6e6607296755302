/*
 * Checks how cIcon reads and writes icon and cursor files held as byte arrays. The tests cover the
 * exact layout of new formats, byte-identical save-load-save, sorting and record fields on load,
 * refusal of damaged files with an empty document and a message, and saving through the file
 * system. A file is a 6-byte header (reserved, type, count), then 16-byte directory records, then
 * image data. The little-endian helpers read or patch these fields in place, so a test can build
 * files this writer would not produce or spoil good ones. Several tests build multi-format files
 * by splicing records and image data taken from single-format saves and rewriting the offsets to
 * match.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "image/cIcon.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads four little-endian bytes at an offset; like the other helpers it does no bounds check, so
// offsets must lie inside the buffer.
uint32_t LE32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t LE16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Saves a one-format document; type 1 writes an icon and type 2 a cursor, as the two layout tests
// check in the header's type field.
Bytes NewIconBytes(int type, int width, int height, int bpp) {
    cIcon icon;
    icon.SetResourceType(int16_t(type));
    icon.AddFormat(width, height, bpp);
    return icon.SaveToBytes();
}

TEST(IcoCodec, NewIconLayout) {
    const Bytes b = NewIconBytes(1, 32, 32, 8);
    // 2238 = 6 header + 16 record + 2216 image. The 2216 is 40 bitmap header + 1024 colour table
    // (256 entries of 4 bytes) + 1024 XOR pixels (32 x 32 at one byte) + 128 AND bits (32 rows of
    // 4 bytes).
    ASSERT_EQ(b.size(), 2238u);
    EXPECT_EQ(LE16(b, 0), 0);
    EXPECT_EQ(LE16(b, 2), 1);
    EXPECT_EQ(LE16(b, 4), 1);
    const Bytes record(b.begin() + 6, b.begin() + 10);
    // Width 32, height 32, colour count 0 for 256 colours, reserved 0.
    EXPECT_EQ(record, (Bytes{32, 32, 0, 0}));
    // Planes 1 and bit count 8 sit at record offsets 4 and 6, followed by the image size 2216 and
    // the image offset 22, just after the directory.
    EXPECT_EQ(LE16(b, 10), 1);
    EXPECT_EQ(LE16(b, 12), 8);
    EXPECT_EQ(LE32(b, 14), 2216u);
    EXPECT_EQ(LE32(b, 18), 22u);
    // Bitmap header: 40, width 32, doubled height 64, 1 plane, 8 bits, the rest 0.
    EXPECT_EQ(LE32(b, 22), 40u);
    EXPECT_EQ(LE32(b, 26), 32u);
    EXPECT_EQ(LE32(b, 30), 64u);
    EXPECT_EQ(LE16(b, 34), 1);
    EXPECT_EQ(LE16(b, 36), 8);
    for (size_t i = 38; i < 62; ++i) EXPECT_EQ(b[i], 0) << i;
    // Colour table: spectrum, entry 0 white.
    EXPECT_EQ((Bytes{b[62], b[63], b[64], b[65]}), (Bytes{255, 255, 255, 0}));
    // XOR pixels: all index 15 (black); AND pixels: all 1.
    for (size_t i = 62 + 1024; i < 62 + 2048; ++i) ASSERT_EQ(b[i], 15);
    for (size_t i = 62 + 2048; i < b.size(); ++i) ASSERT_EQ(b[i], 0xFF);
}

TEST(IcoCodec, NewCursorLayout) {
    const Bytes b = NewIconBytes(2, 32, 32, 1);
    EXPECT_EQ(LE16(b, 2), 2);
    // In a cursor record the planes and bit-count fields hold the hot spot, here 0, 0.
    EXPECT_EQ(LE16(b, 10), 0);
    EXPECT_EQ(LE16(b, 12), 0);
    // 304 = 40 header + 8 colour table (2 entries) + 128 XOR bits + 128 AND bits, each 32 rows of
    // 4 bytes.
    EXPECT_EQ(LE32(b, 14), 304u);
    EXPECT_EQ(b.size(), 22u + 304u);
}

TEST(IcoCodec, SaveLoadSaveIsIdenticalForEveryDepth) {
    cIcon icon;
    int n = 0;
    for (int size : {16, 24, 256})
        for (int bpp : {1, 4, 8, 24, 32}) icon.AddFormat(size, size, bpp), ++n;
    // Non-trivial pixels and hot spots survive.
    for (int i = 0; i < icon.Count(); ++i) {
        cDIB& x = icon.oXORDIB(i);
        // The pattern mixes in the format index, so no two formats hold the same pixels and a
        // swapped image would show.
        for (int k = 0; k < x.Size(); ++k) x.lpBits()[k] = uint8_t(k * 31 + i);
        // 0x5A sets alternate bits, so a mask byte read or written as all ones or all zeros would
        // differ.
        icon.oANDDIB(i).lpBits()[3] = 0x5A;
    }
    const Bytes first = icon.SaveToBytes();
    cIcon again;
    ASSERT_TRUE(again.LoadFromBytes(first.data(), first.size())) << again.LastError();
    ASSERT_EQ(again.Count(), n);
    // 3 sizes times 5 depths give 15 formats, and the second save must match the first byte for
    // byte.
    EXPECT_EQ(again.SaveToBytes(), first);
    // A 256 x 256 bitmap format: record bytes 0, bitmap header 256 x 512; at 32 bits the
    // format goes as PNG data, with the same record bytes.
    const int big = again.GetFormatIndex(256, 256, 8);
    ASSERT_GE(big, 0);
    // A one-byte record field cannot hold 256, so the record stores 0 for it.
    EXPECT_EQ(again.DirEntry(big).width, 0);
    EXPECT_EQ(again.DirEntry(big).height, 0);
    const size_t at = again.DirEntry(big).imageOffset;
    // The bitmap header's height is twice the image's, counting the XOR and AND halves.
    EXPECT_EQ(LE32(first, at + 4), 256u);
    EXPECT_EQ(LE32(first, at + 8), 512u);
    const int png = again.GetFormatIndex(256, 256, 32);
    ASSERT_GE(png, 0);
    EXPECT_TRUE(again.IsPng(png));
    EXPECT_EQ(again.DirEntry(png).width, 0);
    EXPECT_EQ(std::memcmp(&first[again.DirEntry(png).imageOffset], "\x89PNG\r\n\x1a\n", 8), 0);
}

// Two formats written in the order 48, 16, with their own record values.
Bytes UnsortedFile() {
    cIcon a, b;
    a.AddFormat(48, 48, 4);
    b.AddFormat(16, 16, 4);
    const Bytes fa = a.SaveToBytes(), fb = b.SaveToBytes();
    // Each single-format save has 22 bytes of header and record before its image, so sa and sb are
    // the image data sizes.
    const size_t sa = fa.size() - 22, sb = fb.size() - 22;
    // 6 header bytes + two 16-byte records = 38, where the first image starts.
    Bytes out(6 + 32 + sa + sb);
    Put16(out, 2, 1);
    Put16(out, 4, 2);
    std::memcpy(&out[6], &fa[6], 16);
    std::memcpy(&out[22], &fb[6], 16);
    out[6 + 2] = 7;  // colour count kept as read
    // Record offset +12 is the image offset: 38 for the 48 x 48 image, and 38 + sa for the 16 x 16
    // image after it.
    Put32(out, 6 + 12, 38);
    Put32(out, 22 + 12, uint32_t(38 + sa));
    std::memcpy(&out[38], &fa[22], sa);
    std::memcpy(&out[38 + sa], &fb[22], sb);
    return out;
}

// Load sorts by width, so the 16 x 16 format becomes index 0; the colour count 7 written into the
// 48 x 48 record follows its image to index 1.
TEST(IcoCodec, UnsortedFileLoadsSortedAndKeepsRecordFields) {
    const Bytes file = UnsortedFile();
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    ASSERT_EQ(icon.Count(), 2);
    EXPECT_EQ(icon.Width(0), 16);
    EXPECT_EQ(icon.Width(1), 48);
    EXPECT_EQ(icon.DirEntry(1).colorCount, 7);
    // The 16 x 16 image was read from 38 + sa, yet it reports 38, the place it takes when saved
    // first.
    EXPECT_EQ(icon.DirEntry(0).imageOffset, 38u);
    const Bytes saved = icon.SaveToBytes();
    EXPECT_EQ(saved[6], 16);
    EXPECT_EQ(saved[22], 48);
    // saved[22 + 2] is the second record's colour count, carried through the save as read.
    EXPECT_EQ(saved[22 + 2], 7);
}

TEST(IcoCodec, DuplicateFormatsLoadAndTheFirstIsFound) {
    cIcon one;
    one.AddFormat(16, 16, 8);
    const Bytes single = one.SaveToBytes();
    const size_t image = single.size() - 22;
    Bytes file(6 + 32 + 2 * image);
    Put16(file, 2, 1);
    Put16(file, 4, 2);
    for (int i = 0; i < 2; ++i) {
        std::memcpy(&file[6 + 16 * i], &single[6], 16);
        Put32(file, 6 + 16 * i + 12, uint32_t(38 + i * image));
        std::memcpy(&file[38 + i * image], &single[22], image);
    }
    // 38 + image + 40 + 1024 skips the directory, the first image, the second header and its
    // 256-entry colour table, landing on the second image's first pixel byte.
    file[38 + image + 40 + 1024] = 3;  // the second one's first pixel differs
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    ASSERT_EQ(icon.Count(), 2);
    // Both records match 16, 16, 8; lookup returns the lower index while both formats stay loaded.
    EXPECT_EQ(icon.GetFormatIndex(16, 16, 8), 0);
    EXPECT_EQ(icon.oXORDIB(1).lpBits()[0], 3);
}

TEST(IcoCodec, RecordSizesAreRecomputedOnSave) {
    // A file whose records understate their sizes must not be written with overlapping images.
    Bytes file = UnsortedFile();
    // Record offset +8 is the image size; a claim of 10 bytes each, if trusted, would let the
    // saved images overlap.
    Put32(file, 6 + 8, 10);
    Put32(file, 22 + 8, 10);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(file.data(), file.size()));
    const Bytes saved = icon.SaveToBytes();
    cIcon back;
    ASSERT_TRUE(back.LoadFromBytes(saved.data(), saved.size()));
    // On save, sizes and offsets come from each format's dimensions and depth through
    // ImageDataSize, not from the records.
    EXPECT_EQ(back.ImageSize(0), cIcon::ImageDataSize(16, 16, 4));
    EXPECT_EQ(back.DirEntry(1).imageOffset, 38u + cIcon::ImageDataSize(16, 16, 4));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::memcmp(back.oXORDIB(i).lpBits(), icon.oXORDIB(i).lpBits(), size_t(icon.oXORDIB(i).Size())), 0);
        EXPECT_EQ(std::memcmp(back.oANDDIB(i).lpBits(), icon.oANDDIB(i).lpBits(), size_t(icon.oANDDIB(i).Size())), 0);
    }
}

TEST(IcoCodec, ThirtyTwoBitImagesWithoutMaskTakeTheMaskFromAlpha) {
    // As some writers store them: the record counts header and colour pixels only.
    cIcon one;
    one.AddFormat(2, 2, 32);
    cDIB& x = one.oXORDIB(0);
    // Alpha lives in byte 3 of each 4-byte pixel.
    x.ScanLine(0)[3] = 255;  // top-left opaque, the rest alpha 0
    x.ScanLine(1)[4 + 3] = 1;  // bottom-right nearly transparent, still visible
    Bytes file = one.SaveToBytes();
    // 40 header + 16 pixel bytes (2 x 2 at 4 bytes); the AND mask would add 8 more (2 rows of 4
    // bytes).
    const uint32_t withoutMask = 40 + 16;
    // Untrimmed, the mask bytes remain in the file but the record no longer counts them; trimmed,
    // the bytes are gone as well.
    for (const bool trimmed : {false, true}) {
        Bytes b = file;
        Put32(b, 6 + 8, withoutMask);
        if (trimmed) b.resize(22 + withoutMask);  // and the mask bytes are really gone
        cIcon icon;
        ASSERT_TRUE(icon.LoadFromBytes(b.data(), b.size())) << icon.LastError();
        const cDIB& mask = icon.oANDDIB(0);
        // The mask is 1 where alpha is 0 and 0 elsewhere, so alpha 255 and alpha 1 both give 0.
        EXPECT_EQ(mask.PixelIndex(0, 0), 0);
        EXPECT_EQ(mask.PixelIndex(1, 0), 1);
        EXPECT_EQ(mask.PixelIndex(0, 1), 1);
        EXPECT_EQ(mask.PixelIndex(1, 1), 0);
        // Written back whole, with its mask.
        EXPECT_EQ(icon.SaveToBytes().size(), 22u + cIcon::ImageDataSize(2, 2, 32));
    }
    // Paletted images always need their mask.
    cIcon four;
    four.AddFormat(2, 2, 4);
    Bytes b = four.SaveToBytes();
    // Dropping the 8 mask bytes of a 2 x 2, 4-bit image must fail the load rather than derive a
    // mask.
    b.resize(b.size() - 8);
    EXPECT_FALSE(four.LoadFromBytes(b.data(), b.size()));
}

// Windows saves 32-bit images with bit fields: compression 3 and three colour masks between
// the header and the pixels. Made from one of our own images by inserting the masks.
Bytes WithBitFields(const Bytes& plain, int bpp, const uint32_t masks[3]) {
    // Keeps the 22 bytes of header and record plus the 40-byte bitmap header, then sets the bit
    // count (+14) and compression (+16) in that header.
    Bytes b(plain.begin(), plain.begin() + 22 + 40);
    Put16(b, 22 + 14, uint16_t(bpp));
    Put32(b, 22 + 16, 3);
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(masks[m] >> (8 * i)));
    b.insert(b.end(), plain.begin() + 22 + 40, plain.end());
    // The single record's size grows by the 12 inserted bytes; its offset stays 22.
    Put32(b, 6 + 8, LE32(plain, 6 + 8) + 12);
    return b;
}

struct BitFieldsCase {
    const char* name;
    int bpp;
    // Written after the header in this order, and listed in the same order in the refusal message.
    uint32_t masks[3];
    bool maskLeftOut;  // the record counts no AND mask, and the file ends after the pixels
    const char* error;  // empty when the image is read
};

TEST(IcoCodec, BitFieldImagesAreReadAfterTheirMasksOrRefused) {
    cIcon source;
    source.AddFormat(4, 2, 32);
    cDIB& x = source.oXORDIB(0);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 16; ++i) x.ScanLine(y)[i] = uint8_t(16 * y + i + 1);
    source.oANDDIB(0).ScanLine(0)[0] = 0x50;  // a mask that is not all one value
    const Bytes plain = source.SaveToBytes();
    const BitFieldsCase cases[] = {
        {"32 bits, standard masks", 32, {0x00FF0000, 0x0000FF00, 0x000000FF}, false, ""},
        {"32 bits, standard masks, no AND mask", 32, {0x00FF0000, 0x0000FF00, 0x000000FF}, true, ""},
        {"32 bits, red and blue swapped", 32, {0x000000FF, 0x0000FF00, 0x00FF0000}, false,
         "image 0: unsupported compression 3 (bit fields) at 32 bits with masks 000000FF 0000FF00 00FF0000"},
        {"16 bits, 5-6-5", 16, {0xF800, 0x07E0, 0x001F}, false,
         "image 0: unsupported compression 3 (bit fields) at 16 bits"},
        {"16 bits, 5-5-5", 16, {0x7C00, 0x03E0, 0x001F}, false,
         "image 0: unsupported compression 3 (bit fields) at 16 bits"},
        {"8 bits with bit fields", 8, {0x00FF0000, 0x0000FF00, 0x000000FF}, false,
         "image 0: unsupported compression 3 (bit fields) at 8 bits"},
    };
    for (const BitFieldsCase& c : cases) {
        Bytes b = WithBitFields(plain, c.bpp, c.masks);
        if (c.maskLeftOut) {
            // 8 bytes is the 4 x 2 AND mask (2 rows of 4 bytes), taken off both the file and the
            // record size.
            b.resize(b.size() - 8);
            Put32(b, 6 + 8, LE32(b, 6 + 8) - 8);
        }
        cIcon icon;
        const bool loaded = icon.LoadFromBytes(b.data(), b.size());
        // On success LastError must be empty, matching the case's empty error string.
        EXPECT_EQ(icon.LastError(), c.error) << c.name;
        if (!loaded) {
            EXPECT_NE(*c.error, 0) << c.name;
            EXPECT_EQ(icon.Count(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(icon.Count(), 1) << c.name;
        ASSERT_EQ(icon.BPP(0), 32) << c.name;
        // Every pixel where it was, and written back as plain BGRA: the same bytes as the source.
        EXPECT_EQ(std::memcmp(icon.oXORDIB(0).lpBits(), x.lpBits(), 32), 0) << c.name;
        if (!c.maskLeftOut) {
            // A save writes compression 0 and drops the masks; a mask derived from alpha would
            // differ from the source's 0x50 byte, so only the case with its mask matches plain.
            EXPECT_EQ(icon.SaveToBytes(), plain) << c.name;
        }
    }
    // The masks and the pixels are checked against the file before anything is read.
    const uint32_t standard[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    const Bytes full = WithBitFields(plain, 32, standard);
    // 22 + 44 ends after the first colour mask, 22 + 52 just after all three, and full.size() - 9
    // is one byte short of the 32 pixel bytes (105 of the 106 that hold them, in a 114-byte file).
    for (const size_t length : {size_t(22 + 44), size_t(22 + 52), full.size() - 9}) {
        const Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(length));
        cIcon icon;
        EXPECT_FALSE(icon.LoadFromBytes(cut.data(), cut.size())) << length;
        EXPECT_FALSE(icon.LastError().empty()) << length;
    }
    // Compressions nobody writes into icons are refused by name too.
    Bytes rle = plain;
    // Compression 2 is named RLE4 in the message, at the file's unchanged 32 bits.
    Put32(rle, 22 + 16, 2);
    cIcon icon;
    EXPECT_FALSE(icon.LoadFromBytes(rle.data(), rle.size()));
    EXPECT_EQ(icon.LastError(), "image 0: unsupported compression 2 (RLE4) at 32 bits");
}

struct Hostile {
    const char* name;
    void (*mutate)(Bytes&);
};

// Each case spoils one field of a good 32 x 32, 8-bit icon. The load must fail, leave no formats,
// keep the resource type set before it and leave a message.
TEST(IcoCodec, HostileFilesAreRefusedCleanly) {
    const Hostile cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"header only", [](Bytes& b) { b.resize(6); }},
        {"truncated directory", [](Bytes& b) { b.resize(20); }},
        {"truncated pixels", [](Bytes& b) { b.pop_back(); }},
        {"count 0", [](Bytes& b) { Put16(b, 4, 0); }},
        {"count negative", [](Bytes& b) { Put16(b, 4, 0xFFFF); }},
        {"count 1000", [](Bytes& b) { Put16(b, 4, 1000); }},
        {"count past directory", [](Bytes& b) { Put16(b, 4, 300); }},
        {"type 0", [](Bytes& b) { Put16(b, 2, 0); }},
        {"type 3", [](Bytes& b) { Put16(b, 2, 3); }},
        {"offset past end", [](Bytes& b) { Put32(b, 18, 0x7FFFFFF0); }},
        {"offset wraps", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFF); }},
        {"offset near end", [](Bytes& b) { Put32(b, 18, uint32_t(b.size() - 10)); }},
        {"bit count 2", [](Bytes& b) { Put16(b, 22 + 14, 2); }},
        {"bit count 3", [](Bytes& b) { Put16(b, 22 + 14, 3); }},
        {"bit count 16", [](Bytes& b) { Put16(b, 22 + 14, 16); }},
        {"bit count 0", [](Bytes& b) { Put16(b, 22 + 14, 0); }},
        {"width 0", [](Bytes& b) { Put32(b, 22 + 4, 0); }},
        {"width negative", [](Bytes& b) { Put32(b, 22 + 4, 0xFFFFFFF0); }},
        {"width huge", [](Bytes& b) { Put32(b, 22 + 4, 0x7FFFFFFF); }},
        {"width 257", [](Bytes& b) { Put32(b, 22 + 4, 257); }},
        {"height 1 (half is 0)", [](Bytes& b) { Put32(b, 22 + 8, 1); }},
        {"height negative", [](Bytes& b) { Put32(b, 22 + 8, 0xFFFFFFC0); }},
        {"height huge", [](Bytes& b) { Put32(b, 22 + 8, 0x7FFFFFFE); }},
        {"png image", [](Bytes& b) { std::memcpy(&b[22], "\x89PNG\r\n\x1a\n", 8); }},
    };
    // For example, count 300 needs 4800 bytes of records in a 2238-byte file, and height 1 halves
    // to 0 rows once the mask half is taken out.
    const Bytes good = NewIconBytes(1, 32, 32, 8);
    for (const Hostile& c : cases) {
        Bytes b = good;
        c.mutate(b);
        cIcon icon;
        icon.SetResourceType(2);
        EXPECT_FALSE(icon.LoadFromBytes(b.data(), b.size())) << c.name;
        EXPECT_EQ(icon.Count(), 0) << c.name;
        EXPECT_EQ(icon.ResourceType(), 2) << c.name;
        EXPECT_FALSE(icon.LastError().empty()) << c.name;
    }
}

TEST(IcoCodec, FailedLoadReplacesPreviousDocumentWithEmptyOne) {
    cIcon icon;
    icon.AddFormat(16, 16, 4);
    // The 9 bytes claim one image of type 1 but end before its 16-byte record.
    const Bytes junk = {0, 0, 1, 0, 1, 0, 1, 2, 3};
    EXPECT_FALSE(icon.LoadFromBytes(junk.data(), junk.size()));
    EXPECT_EQ(icon.Count(), 0);
    // The empty document left by the failure has resource type 1.
    EXPECT_EQ(icon.ResourceType(), 1);
}

TEST(IcoCodec, Files) {
    QTemporaryDir dir;
    cIcon icon;
    icon.AddFormat(16, 16, 32);
    const QString path = dir.filePath(QStringLiteral("a.ico"));
    ASSERT_TRUE(icon.SaveToFile(path));
    cIcon back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.SaveToBytes(), icon.SaveToBytes());
    EXPECT_FALSE(back.LoadFromFile(dir.filePath(QStringLiteral("missing.ico"))));
    EXPECT_EQ(back.Count(), 0);

    // Nothing to save: refused, the existing file is untouched.
    cIcon empty;
    // An empty document has nothing to write, and the earlier file must still load with its one
    // format.
    EXPECT_FALSE(empty.SaveToFile(path));
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Count(), 1);
    // A path that cannot be written (a directory) fails and reports it.
    EXPECT_FALSE(icon.SaveToFile(dir.path()));
    EXPECT_FALSE(icon.LastError().empty());
    // No temporary file is left behind by the failed save, and the good file is still whole.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/..")).entryList({QDir(dir.path()).dirName() + QStringLiteral(".*")}).size(), 0);
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.SaveToBytes(), icon.SaveToBytes());
}

}  // namespace
