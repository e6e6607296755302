// The salvaging load: a file whose directory reads but some of whose images do not gives the
// others, with one line per image left out; an unreadable directory is still refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PngFixtures.h"
#include "image/cIcon.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
size_t OffsetOf(const Bytes& file, int index) { return Get32(file, 6 + 16 * size_t(index) + 12); }

// Five formats in directory order: 16x16 at 4 bits, 32x32 at 8, 48x48 at 24, then 64x64 and
// 256x256 at 32 bits stored as PNG (whose data comes first in the file).
Bytes FiveFormats() {
    cIcon icon;
    icon.AddFormat(16, 16, 4);
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(48, 48, 24);
    const int png = icon.AddFormat(64, 64, 32);
    icon.SetPng(png, true);
    // Pixels that do not compress to nearly nothing, so that a spoiled byte lands in real data.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64 * 4; ++x) icon.oXORDIB(png).ScanLine(y)[x] = uint8_t(x * 7 + y * 13 + (x * y) % 11);
    icon.AddFormat(256, 256, 32);
    return icon.SaveToBytes();
}

Bytes BadPng() {
    Bytes file = FiveFormats();
    const size_t at = OffsetOf(file, 3);
    Bytes png(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + Get32(file, 6 + 16 * 3 + 8)));
    const size_t chunk = PngFixtures::FindChunk(png, "IDAT");
    png[chunk + 8 + PngFixtures::BE32(png, chunk) / 2] ^= 0x55;
    PngFixtures::FixCrc(png, chunk);
    std::memcpy(&file[at], png.data(), png.size());
    return file;
}
Bytes BadDepth() {
    Bytes file = FiveFormats();
    file[OffsetOf(file, 1) + 14] = 7;
    return file;
}
Bytes Truncated() {
    Bytes file = FiveFormats();
    // The last bitmap in the file is the 48 x 48 one.
    file.resize(file.size() - 10);
    return file;
}
Bytes OffsetPastTheEnd() {
    Bytes file = FiveFormats();
    Put32(file, 6 + 12, 0xFFFFFF00u);
    return file;
}
Bytes TwoDamaged() {
    Bytes file = BadDepth();
    Put32(file, 6 + 12, 0xFFFFFF00u);
    return file;
}

struct DamagedFile {
    const char* name;
    Bytes (*make)();
    std::vector<std::string> skipped;  // each line's start
    std::vector<std::string> keys;     // of the formats kept, in key order
};
void PrintTo(const DamagedFile& d, std::ostream* os) { *os << d.name; }

class IcoSalvage : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(IcoSalvage, KeepsTheReadableImagesAndNamesEachOtherOne) {
    const Bytes file = GetParam().make();
    cIcon plain;
    ASSERT_FALSE(plain.LoadFromBytes(file.data(), file.size()));

    cIcon icon;
    std::vector<std::string> skipped{"left from before"};
    ASSERT_TRUE(icon.LoadReadable(file.data(), file.size(), skipped)) << icon.LastError();
    ASSERT_EQ(skipped.size(), GetParam().skipped.size());
    for (size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(skipped[i].rfind(GetParam().skipped[i], 0), 0u) << skipped[i];
        EXPECT_EQ(skipped[i].find('\n'), std::string::npos);
    }
    std::vector<std::string> keys;
    for (int i = 0; i < icon.Count(); ++i) keys.push_back(icon.Key(i));
    EXPECT_EQ(keys, GetParam().keys);

    // What was kept is a whole document: it writes and reads back alike.
    const Bytes saved = icon.SaveToBytes();
    cIcon again;
    ASSERT_TRUE(again.LoadFromBytes(saved.data(), saved.size()));
    EXPECT_EQ(again.SaveToBytes(), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, IcoSalvage,
    ::testing::Values(
        DamagedFile{"BadPngData", BadPng, {"image 3 (64x64, PNG): bad PNG data ("},
                    {"01601604", "03203208", "04804824", "25625632"}},
        DamagedFile{"BadHeaderDepth", BadDepth, {"image 1 (32x32, 7 bits): unsupported colour depth 7"},
                    {"01601604", "04804824", "06406432", "25625632"}},
        DamagedFile{"DataPastTheEnd", Truncated,
                    {"image 2 (48x48, 24 bits): image data runs past the end of the file"},
                    {"01601604", "03203208", "06406432", "25625632"}},
        DamagedFile{"OffsetPastTheEnd", OffsetPastTheEnd,
                    {"image 0 (16x16, bitmap): bitmap header past the end of the file"},
                    {"03203208", "04804824", "06406432", "25625632"}},
        DamagedFile{"TwoImages", TwoDamaged,
                    {"image 0 (16x16, bitmap): bitmap header past the end of the file",
                     "image 1 (32x32, 7 bits): unsupported colour depth 7"},
                    {"04804824", "06406432", "25625632"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IcoSalvage, AWholeFileLoadsAsThePlainLoadDoes) {
    const Bytes file = FiveFormats();
    cIcon icon, plain;
    std::vector<std::string> skipped;
    ASSERT_TRUE(icon.LoadReadable(file.data(), file.size(), skipped));
    ASSERT_TRUE(plain.LoadFromBytes(file.data(), file.size()));
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(icon.SaveToBytes(), plain.SaveToBytes());
}

TEST(IcoSalvage, RefusesAnUnreadableDirectoryOrAFileWithNothingReadable) {
    Bytes notIcon = FiveFormats();
    notIcon[2] = 3;
    Bytes shortDirectory = FiveFormats();
    shortDirectory.resize(40);
    Bytes nothing = FiveFormats();
    for (int i = 0; i < 5; ++i) Put32(nothing, 6 + 16 * size_t(i) + 12, 0xFFFFFF00u);
    const struct {
        Bytes file;
        std::string reason;
        size_t skipped;  // lines: the unreadable directory has none, each image's is named
    } cases[] = {{notIcon, "not an icon or cursor (type 3)", 0},
                 {shortDirectory, "directory runs past the end of the file", 0},
                 {nothing, "no image could be read", 5}};
    for (const auto& c : cases) {
        cIcon icon;
        icon.SetResourceType(2);
        icon.AddFormat(8, 8, 4);
        std::vector<std::string> skipped;
        EXPECT_FALSE(icon.LoadReadable(c.file.data(), c.file.size(), skipped));
        EXPECT_EQ(skipped.size(), c.skipped);
        EXPECT_EQ(icon.LastError(), c.reason);
        EXPECT_EQ(icon.Count(), 0);
        EXPECT_EQ(icon.ResourceType(), 2);
    }
}

}  // namespace
