// The header-only listing against the full reader: both must accept and refuse the same
// bytes, with the same words, and list the same formats in the same order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "image/FileIO.h"
#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v little-endian at offset at, low byte first: Put16(b, 4, 0x0102) leaves b[4] = 0x02 and
// b[5] = 0x01. It does no bounds check, so at + 1 must already lie inside b.
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// Same as Put16 but for four bytes: byte i takes bits 8i to 8i+7, so b[at] holds the lowest byte.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Builds the resource through cIcon and its own saver, so each fixture is what the full writer
// produces. For a cursor (type 2), image i gets hot spot (3 + i, 250 - i), which gives every
// record its own values.
Bytes IconOf(int type, std::initializer_list<std::array<int, 3>> formats) {
    cIcon icon;
    icon.SetResourceType(int16_t(type));
    for (const auto& f : formats) icon.AddFormat(f[0], f[1], f[2]);
    if (type == 2)
        for (int i = 0; i < icon.Count(); ++i) {
            icon.SetHotSpotX(i, 3 + i);
            icon.SetHotSpotY(i, 250 - i);
        }
    return icon.SaveToBytes();
}

// Images stored in the reverse of key order, with record sizes told apart, so that the
// listing's order and its placed offsets show.
Bytes Reversed(const Bytes& sorted) {
    // The image count is the little-endian word at bytes 4 and 5. The 6-byte header is followed by
    // one 16-byte record per image.
    const size_t count = size_t(sorted[4] | sorted[5] << 8);
    Bytes out(sorted.size());
    std::memcpy(out.data(), sorted.data(), 6);
    // Image data starts after the header and all records: with four images, at = 6 + 64 = 70.
    size_t at = 6 + 16 * count;
    for (size_t k = 0; k < count; ++k) {
        // Output record k takes input record count - 1 - k, and its image goes next in the data
        // area. Records and data therefore both run in reverse, and every stored offset changes.
        const size_t from = count - 1 - k;
        const uint8_t* e = &sorted[6 + 16 * from];
        // Each record keeps the image size in its bytes 8 to 11 and the offset in bytes 12 to 15,
        // both little-endian.
        const uint32_t size = uint32_t(e[8] | e[9] << 8 | e[10] << 16 | uint32_t(e[11]) << 24);
        const uint32_t offset = uint32_t(e[12] | e[13] << 8 | e[14] << 16 | uint32_t(e[15]) << 24);
        std::memcpy(&out[6 + 16 * k], e, 16);
        // Only the offset is rewritten; the copied size already matches the moved image.
        Put32(out, 6 + 16 * k + 12, uint32_t(at));
        std::memcpy(&out[at], &sorted[offset], size);
        at += size;
    }
    return out;
}

// Three copies of one 16 x 16 image whose records differ in their colour counts: equal keys,
// which the document orders in its exchange sort's own way, behind a smaller format.
Bytes WithDuplicates() {
    // Each single-image icon has 22 bytes in front of its image (6 header + 16 record), so its
    // image size is its total size minus 22.
    const Bytes one = IconOf(1, {{16, 16, 4}});
    const Bytes small = IconOf(1, {{8, 8, 4}});
    const size_t a = one.size() - 22, s = small.size() - 22;
    // The layout is the header, four records, three copies of the 16 x 16 image and then the 8 x 8
    // one. Bytes 0 and 1 stay zero from the vector's fill.
    Bytes out(6 + 16 * 4 + 3 * a + s);
    Put16(out, 2, 1);
    Put16(out, 4, 4);
    size_t at = 6 + 16 * 4;
    for (int k = 0; k < 4; ++k) {
        const Bytes& from = k == 3 ? small : one;
        const size_t size = k == 3 ? s : a;
        std::memcpy(&out[6 + 16 * size_t(k)], &from[6], 16);
        // Byte 2 of each record (checked later as colorCount) becomes 10 + k. The three 16 x 16
        // records read 10, 11 and 12 and the 8 x 8 record reads 13. This is the only difference
        // between the equal-key records.
        out[6 + 16 * size_t(k) + 2] = uint8_t(10 + k);
        Put32(out, 6 + 16 * size_t(k) + 12, uint32_t(at));
        std::memcpy(&out[at], &from[22], size);
        at += size;
    }
    return out;
}

// Sets the first record's size to 40 + 16: a 40-byte header plus 2 x 2 x 4 colour bytes, with no
// mask. Trimmed, the file ends exactly at that size. Untrimmed, the saved mask bytes stay behind
// the declared end.
Bytes MaskLeftOut(bool trimmed) {
    Bytes b = IconOf(1, {{2, 2, 32}});
    Put32(b, 6 + 8, 40 + 16);
    if (trimmed) b.resize(22 + 40 + 16);
    return b;
}

// Runs both readers on the same bytes. They must first agree on accepting or refusing. On a
// refusal their error words must be equal and the listing empty. On success every directory field
// and layout value must match, image by image, in order. An ASSERT here leaves only this helper,
// so the caller's loop goes on.
void ExpectSameAnswer(const Bytes& b, const std::string& what) {
    cIcon icon;
    const bool loaded = icon.LoadFromBytes(b.data(), b.size());
    mIconInfo::ResourceInfo info;
    std::string error;
    const bool inspected = mIconInfo::Inspect(b.data(), b.size(), info, error);
    // Prints the error of whichever side refused: the listing's error when the full reader loaded
    // the bytes, the reader's otherwise.
    ASSERT_EQ(inspected, loaded) << what << ": " << (loaded ? error : icon.LastError());
    if (!loaded) {
        EXPECT_EQ(error, icon.LastError()) << what;
        EXPECT_TRUE(info.images.empty()) << what;
        return;
    }
    EXPECT_EQ(info.type, icon.ResourceType()) << what;
    EXPECT_EQ(info.reserved, icon.Reserved()) << what;
    ASSERT_EQ(int(info.images.size()), icon.Count()) << what;
    for (int i = 0; i < icon.Count(); ++i) {
        const mIconInfo::ImageInfo& f = info.images[size_t(i)];
        const IconDirEntry& d = icon.DirEntry(i);
        EXPECT_EQ(f.layout.width, icon.Width(i)) << what << " #" << i;
        EXPECT_EQ(f.layout.height, icon.Height(i)) << what << " #" << i;
        EXPECT_EQ(f.layout.bpp, icon.BPP(i)) << what << " #" << i;
        EXPECT_EQ(f.key, icon.Key(i)) << what << " #" << i;
        EXPECT_EQ(f.dir.width, d.width) << what << " #" << i;
        EXPECT_EQ(f.dir.height, d.height) << what << " #" << i;
        EXPECT_EQ(f.dir.colorCount, d.colorCount) << what << " #" << i;
        EXPECT_EQ(f.dir.reserved, d.reserved) << what << " #" << i;
        EXPECT_EQ(f.dir.planes, d.planes) << what << " #" << i;
        EXPECT_EQ(f.dir.bitCount, d.bitCount) << what << " #" << i;
        EXPECT_EQ(f.dir.bytesInRes, d.bytesInRes) << what << " #" << i;
        EXPECT_EQ(f.dir.imageOffset, d.imageOffset) << what << " #" << i;
    }
}

struct Fixture {
    const char* name;
    Bytes bytes;
};

// Built fresh on each call, so tests can cut and change their copies freely.
std::vector<Fixture> Fixtures() {
    return {
        {"every depth", IconOf(1, {{32, 32, 1}, {32, 32, 4}, {32, 32, 8}, {32, 32, 24}, {32, 32, 32}})},
        {"seven sizes", IconOf(1, {{16, 16, 32}, {24, 24, 32}, {32, 32, 32}, {48, 48, 32}, {64, 64, 32},
                                   {128, 128, 32}, {256, 256, 32}})},
        {"odd sizes", IconOf(1, {{1, 1, 1}, {3, 7, 4}, {255, 1, 24}, {17, 256, 8}})},
        {"cursor", IconOf(2, {{32, 32, 1}, {48, 48, 32}})},
        {"stored in reverse", Reversed(IconOf(1, {{16, 16, 4}, {32, 32, 8}, {48, 48, 32}, {64, 32, 24}}))},
        {"equal keys", WithDuplicates()},
        {"32-bit without mask", MaskLeftOut(false)},
        {"32-bit without mask, cut", MaskLeftOut(true)},
    };
}

TEST(IconInfo, ListsWhatTheFullReaderLoads) {
    for (const Fixture& f : Fixtures()) ExpectSameAnswer(f.bytes, f.name);
}

TEST(IconInfo, EqualKeysKeepTheDocumentsOrder) {
    // Record order in the file is three 16 x 16 copies (colour counts 10, 11, 12), then the 8 x 8
    // one.
    const Bytes b = WithDuplicates();
    mIconInfo::ResourceInfo info;
    std::string error;
    ASSERT_TRUE(mIconInfo::Inspect(b.data(), b.size(), info, error)) << error;
    ASSERT_EQ(info.images.size(), 4u);
    // The smaller format sorts first whatever its place in the file.
    EXPECT_EQ(info.images[0].layout.width, 8);
    // Not file order: the exchange sort moved the first 16 x 16 record behind the others.
    EXPECT_EQ(info.images[1].dir.colorCount, 11);
    EXPECT_EQ(info.images[2].dir.colorCount, 12);
    EXPECT_EQ(info.images[3].dir.colorCount, 10);
}

TEST(IconInfo, RefusesWhatTheFullReaderRefuses) {
    // Each case changes a fresh two-image icon. The test only needs both readers to give the same
    // answer and words, not any particular refusal.
    const struct {
        const char* name;
        void (*mutate)(Bytes&);
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"count 0", [](Bytes& b) { Put16(b, 4, 0); }},
        {"count 1000", [](Bytes& b) { Put16(b, 4, 1000); }},
        {"count past directory", [](Bytes& b) { Put16(b, 4, 300); }},
        {"type 3", [](Bytes& b) { Put16(b, 2, 3); }},
        {"offset past end", [](Bytes& b) { Put32(b, 18, 0x7FFFFFF0); }},
        {"offset wraps", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFF); }},
        {"offset at end", [](Bytes& b) { Put32(b, 18, uint32_t(b.size())); }},
        {"offset near end", [](Bytes& b) { Put32(b, 18, uint32_t(b.size() - 10)); }},
        {"png signature near end", [](Bytes& b) {
             // Puts the signature in the last 8 bytes and points the first record's offset (bytes
             // 18 to 21) at it, so an image would begin only 8 bytes before the end.
             std::memcpy(&b[b.size() - 8], "\x89PNG\r\n\x1a\n", 8);
             Put32(b, 18, uint32_t(b.size() - 8));
         }},
        {"png image", [](Bytes& b) { std::memcpy(&b[22], "\x89PNG\r\n\x1a\n", 8); }},
        {"bit count 16", [](Bytes& b) { Put16(b, 22 + 14, 16); }},
        {"width 257", [](Bytes& b) { Put32(b, 22 + 4, 257); }},
        {"width negative", [](Bytes& b) { Put32(b, 22 + 4, 0xFFFFFFF0); }},
        {"height 1 (half is 0)", [](Bytes& b) { Put32(b, 22 + 8, 1); }},
        {"height huge", [](Bytes& b) { Put32(b, 22 + 8, 0x7FFFFFFE); }},
        {"second image bad", [](Bytes& b) { Put16(b, 22 + 16 + 14, 16); }},
    };
    for (const auto& c : cases) {
        // Rebuilt for every case so that mutations do not pile up.
        Bytes b = IconOf(1, {{32, 32, 8}, {16, 16, 32}});
        c.mutate(b);
        ExpectSameAnswer(b, c.name);
    }
}

TEST(IconInfo, EveryCutAndFlippedByteGetsTheSameAnswer) {
    for (const Fixture& f : Fixtures()) {
        // Large fixtures are skipped to bound the run time; the seven-size one with its 256 x 256
        // image is the large one here.
        if (f.bytes.size() > 20000) continue;
        // The step 1 + n / 64 cuts at every length up to 64, then every second byte, then every
        // third past 128 and so on. Short headers are probed densely and long pixel data sparsely.
        for (size_t n = 0; n < f.bytes.size(); n += 1 + n / 64)
            ExpectSameAnswer(Bytes(f.bytes.begin(), f.bytes.begin() + ptrdiff_t(n)), std::string(f.name) + " cut to " + std::to_string(n));
        // Changed bytes in the headers, where the checks look.
        std::mt19937 rng(7);
        // The fixed seed 7 makes every run change the same bytes. Positions lie in the first
        // min(size, 6 + 128 + 48) = 182 bytes, where header and directory checks read.
        for (int k = 0; k < 300; ++k) {
            Bytes b = f.bytes;
            const size_t at = rng() % std::min<size_t>(b.size(), 6 + 16 * 8 + 48);
            b[at] = uint8_t(rng());
            ExpectSameAnswer(b, std::string(f.name) + " byte " + std::to_string(at) + " changed");
        }
    }
}

// Holds a file written to a unique temporary path that is removed when the object dies. Failures
// use EXPECT, since a constructor cannot ASSERT.
class TempFile {
public:
    explicit TempFile(const Bytes& bytes) {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir ? dir : "/tmp") + "/tarnek-info-XXXXXX";
        // mkstemp fills in the XXXXXX in place, so it needs the string's writable buffer.
        const int fd = ::mkstemp(path_.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    ~TempFile() { ::unlink(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(IconInfo, FilesGetTheFullReadersAnswer) {
    Bytes bad = IconOf(1, {{16, 16, 8}});
    bad.pop_back();
    // Covers a valid cursor, an icon one byte short, an empty file, a missing directory and a
    // directory in place of a file.
    const TempFile good(IconOf(2, {{32, 32, 4}, {16, 16, 32}})), cut(bad), empty(Bytes{});
    for (const std::string& path : {good.Path(), cut.Path(), empty.Path(), std::string("/nonexistent/x.ico"),
                                    std::string("/tmp")}) {
        cIcon icon;
        const bool loaded = icon.LoadFromFile(path);
        mIconInfo::ResourceInfo info;
        std::string error;
        EXPECT_EQ(mIconInfo::InspectFile(path, info, error), loaded) << path;
        if (loaded) {
            ASSERT_EQ(int(info.images.size()), icon.Count());
            // On success only the keys are compared; the byte-level comparison is done by
            // ExpectSameAnswer.
            for (int i = 0; i < icon.Count(); ++i) EXPECT_EQ(info.images[size_t(i)].key, icon.Key(i));
        } else {
            EXPECT_EQ(error, icon.LastError()) << path;
        }
    }
}

TEST(MappedFile, FileCutWhileMappedReadsZerosAndSaysSo) {
    // Three full 4096-byte pages plus 100 bytes. Every byte is 1 to 250, never 0, so a zero read
    // later can only come from the guard.
    Bytes bytes(3 * 4096 + 100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(1 + i % 250);
    const TempFile file(bytes);
    cMappedFile map;
    std::string error;
    // The 1 MiB limit is far above the file size, so Open must succeed.
    ASSERT_TRUE(map.Open(file.Path(), 1 << 20, &error)) << error;
    ASSERT_EQ(map.Size(), bytes.size());
    EXPECT_EQ(map.Data()[5], bytes[5]);
    EXPECT_FALSE(map.Shrunk());
    // After this the file keeps only part of its first page; offset 2 * 4096 + 7 = 8199 lies in
    // the third page, beyond the new end.
    ASSERT_EQ(::truncate(file.Path().c_str(), 100), 0);
    // Past the new end: without the guard this access would end the process.
    EXPECT_EQ(map.Data()[2 * 4096 + 7], 0);
    EXPECT_TRUE(map.Shrunk());
}

TEST(MappedFile, RefusesLikeTheWholeReader) {
    // 5000 bytes is over the 4096 limit passed below, so all three paths must fail: missing, a
    // directory, and too large.
    const TempFile big(Bytes(5000, 1));
    for (const std::string& path : {std::string("/nonexistent/x"), std::string("/tmp"), big.Path()}) {
        cMappedFile map;
        ByteBuffer whole;
        std::string mapError, readError;
        EXPECT_FALSE(map.Open(path, 4096, &mapError)) << path;
        EXPECT_FALSE(ReadWholeFile(path, whole, 4096, &readError)) << path;
        EXPECT_EQ(mapError, readError) << path;
    }
}

}  // namespace
