/*
 * Tests the animated cursor codec. Frames are built from a seed that sets their pixels and hot
 * spot, written with cAniCursor, checked for RIFF layout and read back byte for byte. A table of
 * hand-built RIFF files then states whether each loads, with how many frames and steps, and which
 * error or repair text it must carry. RiffWriter builds those files chunk by chunk, so each case
 * breaks one rule. Every file that loads must save again and read back with no repair.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "image/cAniCursor.h"
#include "support/ParamName.h"
#include "support/RiffWriter.h"

namespace {

using RiffWriter::Bytes;
using RiffWriter::Chunk;

// A 16 x 16 cursor frame whose pixels and hot spot tell which frame it is.
std::unique_ptr<cIcon> MakeFrame(int seed, int bpp = 32, bool png = false) {
    auto icon = std::make_unique<cIcon>();
    icon->SetResourceType(2);
    const int i = icon->AddFormat(16, 16, bpp);
    // Bytes wrap in uint8_t, so seeds differ in every pixel: seed 1 gives 31, 38, 45… and seed 2
    // gives 62, 69, 76….
    for (int k = 0; k < icon->oXORDIB(i).Size(); ++k) icon->oXORDIB(i).lpBits()[k] = uint8_t(k * 7 + seed * 31);
    // Both hot spot coordinates are taken modulo 16 so they stay inside the 16 x 16 frame; seed 9
    // gives (9, 11).
    icon->SetHotSpotX(i, seed % 16);
    icon->SetHotSpotY(i, (seed * 3) % 16);
    icon->SetPng(i, png);
    return icon;
}

Bytes FrameBytes(int seed) { return MakeFrame(seed)->SaveToBytes(); }

// Each seed's saved frame goes into its own "icon" chunk, and the chunks are gathered in a "fram"
// list.
Bytes Frames(std::initializer_list<int> seeds) {
    std::vector<Bytes> icons;
    for (int s : seeds) icons.push_back(Chunk("icon", FrameBytes(s)));
    return RiffWriter::List("fram", icons);
}

// Each chunk of the written file starts at an even offset and the sizes add up to the file.
void ExpectWellFormed(const std::vector<uint8_t>& file) {
    ASSERT_GE(file.size(), 12u);
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // Reads a little-endian 32-bit value; callers check that four bytes are there first.
    auto le = [&](size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 3]) << 24;
    };
    // The RIFF size counts everything after the 8 bytes of "RIFF" and the size itself.
    EXPECT_EQ(le(4), file.size() - 8);
    EXPECT_EQ(file.size() % 2, 0u);
    // Offset 12 skips "RIFF", its size and the four-byte form type, landing on the first chunk.
    size_t at = 12;
    bool header = false;
    while (at < file.size()) {
        ASSERT_LE(at + 8, file.size());
        const std::string id(file.begin() + long(at), file.begin() + long(at) + 4);
        const uint32_t size = le(at + 4);
        if (id == "anih") {
            header = true;
            // The header chunk holds 36 bytes of data, and its first field repeats that size.
            EXPECT_EQ(size, 36u);
            EXPECT_EQ(le(at + 8), 36u);
        }
        // An odd-sized chunk is followed by one pad byte: a 5-byte chunk at 12 moves the cursor to
        // 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);
        EXPECT_EQ(at % 2, 0u) << id;
    }
    // The chunks must end exactly at the file's end, with nothing left over or cut short.
    EXPECT_EQ(at, file.size());
    EXPECT_TRUE(header);
}

TEST(cAniCursor, WritesAndReadsBackEveryPart) {
    cAniCursor ani;
    // Frame 2 is 8-bit and frame 3 is PNG, so three kinds of frame go through one file.
    for (int s : {1, 2, 3}) ani.AddFrame(MakeFrame(s, s == 2 ? 8 : 32, s == 3));
    ani.SetDefaultJiffies(6);
    // Each step pairs a frame index with its time in jiffies; frame 2 shows twice, with different
    // times.
    ani.Steps() = {{0, 6}, {2, 12}, {1, 6}, {2, 1}};
    ani.SetTitle("Busy");  // odd length with its NUL: padded
    ani.SetAuthor("Ann Author");
    const std::vector<uint8_t> file = ani.SaveToBytes();
    ASSERT_FALSE(file.empty()) << ani.LastError();
    ExpectWellFormed(file);

    cAniCursor back;
    ASSERT_TRUE(back.LoadFromBytes(file.data(), file.size())) << back.LastError();
    EXPECT_TRUE(back.Repairs().empty()) << back.Repairs().front();
    EXPECT_EQ(back.Steps(), ani.Steps());
    EXPECT_EQ(back.DefaultJiffies(), 6u);
    EXPECT_EQ(back.Title(), "Busy");
    EXPECT_EQ(back.Author(), "Ann Author");
    ASSERT_EQ(back.FrameCount(), 3);
    // Frames are compared by their saved bytes, which covers pixels, hot spots and the PNG flag.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.Frame(i).SaveToBytes(), ani.Frame(i).SaveToBytes()) << i;
    EXPECT_TRUE(back.Frame(2).IsPng(0));
    // Saving what was read yields the very same bytes.
    EXPECT_EQ(back.SaveToBytes(), file);
}

TEST(cAniCursor, PlainAnimationNeedsNeitherRatesNorSequence) {
    cAniCursor ani;
    for (int s : {4, 5}) ani.AddFrame(MakeFrame(s));
    ani.SetPlainSequence();
    const std::vector<uint8_t> file = ani.SaveToBytes();
    ExpectWellFormed(file);
    const std::string text(file.begin(), file.end());
    EXPECT_EQ(text.find("rate"), std::string::npos);
    EXPECT_EQ(text.find("seq "), std::string::npos);
    EXPECT_EQ(text.find("INFO"), std::string::npos);
    // Offset 12 + 8 is the first chunk's data, and byte 32 of the 36-byte header is where the flag
    // is expected; this holds only if the header comes first.
    EXPECT_EQ(file[12 + 8 + 32], cAniCursor::FlagIcon);  // the header is the first chunk
}

TEST(cAniCursor, SaveRefusesWhatCannotPlay) {
    cAniCursor ani;
    // An animation with no frame saves as nothing.
    EXPECT_TRUE(ani.SaveToBytes().empty());
    ani.AddFrame(MakeFrame(1));
    // Step 1 names frame 3 but only frame 0 exists, so the save is refused and the error names the
    // frame.
    ani.Steps() = {{0, 1}, {3, 1}};
    EXPECT_TRUE(ani.SaveToBytes().empty());
    EXPECT_NE(ani.LastError().find("missing frame 3"), std::string::npos);
}

TEST(cAniCursor, FileRoundTripAndKind) {
    const std::string path = testing::TempDir() + "ani_codec_round.ani";
    cAniCursor ani;
    ani.AddFrame(MakeFrame(9));
    ani.SetPlainSequence();
    ASSERT_TRUE(ani.SaveToFile(path)) << ani.LastError();
    EXPECT_TRUE(cAniCursor::FileLooksLikeAni(path));
    cAniCursor back;
    ASSERT_TRUE(back.LoadFromFile(path)) << back.LastError();
    EXPECT_EQ(back.FrameCount(), 1);
    std::remove(path.c_str());
    // Once the file is gone, the kind check fails, and a failed load leaves no frames behind.
    EXPECT_FALSE(cAniCursor::FileLooksLikeAni(path));
    EXPECT_FALSE(back.LoadFromFile(path));
    EXPECT_EQ(back.FrameCount(), 0);
}

struct FileCase {
    const char* name;
    Bytes file;
    bool loads;
    int frames;                           // when it loads
    std::vector<cAniCursor::Step> steps;  // when it loads
    const char* message;                  // in the error, or in a repair when it loads ("" for none)
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Takes its bytes by value and keeps only the first n.
Bytes Cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

std::vector<FileCase> FileCases() {
    using namespace RiffWriter;
    const Bytes two = Frames({1, 2});
    const Bytes plain = Riff("ACON", {Anih(2, 2, 5, 1), two});
    // The file ends on a one-byte chunk with its pad byte left off, which must still load without
    // a repair.
    Bytes unpadded = Riff("ACON", {Anih(1, 1, 5, 1), List("fram", {Chunk("icon", FrameBytes(1))}),
                                   Chunk("junk", Bytes{7}, -1, false)});
    // The header arguments are frame count, step count, default rate and flags. For example,
    // "rates_short" lists three steps with one rate: step 0 gets rate 8 and the other two get the
    // default 5. In "sequence_names_missing_frame", the step naming frame 7 is dropped together
    // with its rate 2.
    return {
        {"plain", plain, true, 2, {{0, 5}, {1, 5}}, ""},
        {"sequence_and_rates",
         Riff("ACON", {Anih(2, 3, 5, 3), Chunk("seq ", U32s({1, 0, 1})), Chunk("rate", U32s({3, 4, 9})), two}),
         true, 2, {{1, 3}, {0, 4}, {1, 9}}, ""},
        {"info_list_first",
         Riff("ACON", {List("INFO", {Chunk("INAM", Text("Odd")), Chunk("IART", Text("Me"))}), Anih(2, 2, 5, 1), two}),
         true, 2, {{0, 5}, {1, 5}}, ""},
        {"last_pad_missing", unpadded, true, 1, {{0, 5}}, ""},
        {"frame_count_disagrees", Riff("ACON", {Anih(5, 2, 5, 1), two}), true, 2, {{0, 5}, {1, 5}},
         "header counts 5 frame(s), the file holds 2"},
        {"sequence_names_missing_frame",
         Riff("ACON", {Anih(2, 3, 5, 3), Chunk("seq ", U32s({0, 7, 1})), Chunk("rate", U32s({1, 2, 3})), two}), true,
         2, {{0, 1}, {1, 3}}, "1 step(s) naming missing frames dropped"},
        {"sequence_names_only_missing_frames",
         Riff("ACON", {Anih(2, 1, 5, 3), Chunk("seq ", U32s({0xFFFFFFFF})), two}), true, 2, {{0, 5}, {1, 5}},
         "no step left"},
        {"rates_short", Riff("ACON", {Anih(2, 3, 5, 3), Chunk("seq ", U32s({0, 1, 0})), Chunk("rate", U32s({8})), two}),
         true, 2, {{0, 8}, {1, 5}, {0, 5}}, "1 rate(s) for 3 step(s)"},
        {"riff_size_past_end", Riff("ACON", {Anih(2, 2, 5, 1), two}, 1 << 20), true, 2, {{0, 5}, {1, 5}},
         "RIFF form claims"},
        {"second_header_ignored", Riff("ACON", {Anih(2, 2, 5, 1), Anih(9, 9, 1, 0), two}), true, 2,
         {{0, 5}, {1, 5}}, "a second 'anih' chunk ignored"},
        {"chunk_past_end", Riff("ACON", {Anih(1, 1, 5, 1), List("fram", {Chunk("icon", FrameBytes(1), 1 << 20)})}),
         false, 0, {}, "claims 1048576 bytes"},
        {"truncated", Cut(plain, plain.size() / 2), false, 0, {}, "claims"},
        {"nested_list", Riff("ACON", {Anih(1, 1, 5, 1), List("fram", {List("fram", {Chunk("icon", FrameBytes(1))})})}),
         false, 0, {}, "nested"},
        {"short_header", Riff("ACON", {Chunk("anih", U32s({20, 1, 1, 0, 0})), two}), false, 0, {}, "not 36"},
        {"no_header", Riff("ACON", {two}), false, 0, {}, "no 'anih'"},
        {"raw_bitmap_frames", Riff("ACON", {Anih(2, 2, 5, 0), two}), false, 0, {}, "raw bitmaps"},
        {"no_frame_list", Riff("ACON", {Anih(2, 2, 5, 1)}), false, 0, {}, "no frame list"},
        {"empty_frame_list", Riff("ACON", {Anih(0, 0, 5, 1), List("fram", {})}), false, 0, {}, "no frame"},
        {"bad_frame", Riff("ACON", {Anih(1, 1, 5, 1), List("fram", {Chunk("icon", U32s({1, 2, 3}))})}), false, 0, {},
         "frame 0:"},
        {"not_an_animation", Riff("WAVE", {Anih(1, 1, 5, 1)}), false, 0, {}, "not an animated cursor"},
        {"tiny_form", Cut(Riff("ACON", {}, 2), 12), false, 0, {}, "RIFF form of 2 bytes"},
    };
}

class AniFiles : public testing::TestWithParam<FileCase> {};

TEST_P(AniFiles, ReadRefusedOrRepaired) {
    const FileCase& c = GetParam();
    cAniCursor ani;
    const bool loaded = ani.LoadFromBytes(c.file.data(), c.file.size());
    // The error is printed only when the outcome is not the one expected.
    ASSERT_EQ(loaded, c.loads) << ani.LastError();
    if (!loaded) {
        EXPECT_NE(ani.LastError().find(c.message), std::string::npos) << ani.LastError();
        // A refused file leaves the cursor with no frames.
        EXPECT_EQ(ani.FrameCount(), 0);
        return;
    }
    EXPECT_EQ(ani.FrameCount(), c.frames);
    EXPECT_EQ(ani.Steps(), c.steps);
    std::string repairs;
    for (const std::string& r : ani.Repairs()) repairs += r + "\n";
    // An empty message means the file must load with no repair at all.
    if (*c.message) EXPECT_NE(repairs.find(c.message), std::string::npos) << repairs;
    else EXPECT_TRUE(ani.Repairs().empty()) << repairs;
    // Whatever was read writes out whole and reads back without repair.
    const std::vector<uint8_t> again = ani.SaveToBytes();
    cAniCursor back;
    // The re-saved file must load cleanly even when the original needed repairs.
    ASSERT_TRUE(back.LoadFromBytes(again.data(), again.size())) << back.LastError();
    EXPECT_TRUE(back.Repairs().empty());
    EXPECT_EQ(back.Steps(), ani.Steps());
}

INSTANTIATE_TEST_SUITE_P(Cases, AniFiles, testing::ValuesIn(FileCases()), ParamName::Printed());

TEST(cAniCursor, InfoListKeepsTitleAndAuthor) {
    using namespace RiffWriter;
    // The INFO list comes before the header chunk, so title and author are read wherever the list
    // sits.
    const Bytes file =
        Riff("ACON", {List("INFO", {Chunk("INAM", Text("Odd")), Chunk("IART", Text("Me"))}), Anih(1, 1, 5, 1), Frames({1})});
    cAniCursor ani;
    ASSERT_TRUE(ani.LoadFromBytes(file.data(), file.size())) << ani.LastError();
    EXPECT_EQ(ani.Title(), "Odd");
    EXPECT_EQ(ani.Author(), "Me");
}

}  // namespace
