/*
 * Tests the Xcursor reader and writer, and the cursor theme writer, by round trips through files
 * in gtest's temporary folder. Frame32 builds synthetic 32-bit cursor frames and Scratch hands out
 * a fresh path. Each test saves an animation with mXcursor::Save, reads it back with Load, and
 * compares steps, hot spots and the ARGB words that FormatPixels gives for a format. The optional
 * notes vector collects what the file format cannot keep, and tests check both the count and the
 * wording of those notes. A parameterised suite checks how colour and mask bits become ARGB. A
 * file written by libXcursor itself checks how raw millisecond delays are read. The theme tests
 * check role lookup by file name, and the folder of cursors, symbolic links and index.theme that
 * Write produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "image/cAniCursor.h"
#include "image/mCursorTheme.h"
#include "image/mXcursor.h"
#include "support/ParamName.h"

// After ours: X11's headers define None, a name our headers use.
#include <X11/Xcursor/Xcursor.h>

namespace {

namespace fs = std::filesystem;

// A cursor frame with one 32-bit format per size; pixels opaque, clear and half-transparent.
std::unique_ptr<cIcon> Frame32(int seed, std::initializer_list<int> sizes) {
    // The seed shifts every channel and the hot spot, so frames built with different seeds differ
    // and a swapped frame shows up in comparisons.
    auto icon = std::make_unique<cIcon>();
    icon->SetResourceType(2);
    for (int side : sizes) {
        const int i = icon->AddFormat(side, side, 32);
        cDIB& c = icon->oXORDIB(i);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* p = c.ScanLine(y) + 4 * x;
                // The kind cycles along diagonals and gives alpha 255, 0 or 128. For seed 1 at
                // (0,0) the kind is 1, so that pixel is clear.
                const int kind = (x + y + seed) % 3;
                p[0] = uint8_t(x * 9 + seed), p[1] = uint8_t(y * 5), p[2] = uint8_t(seed * 40);
                p[3] = kind == 0 ? 255 : kind == 1 ? 0 : 128;
                // Zeroing the colour keeps the round trip comparable, since premultiplied storage
                // cannot bring back any colour under alpha 0.
                if (p[3] == 0) p[0] = p[1] = p[2] = 0;  // a clear pixel has no colour to keep
            }
        // For seed 2 and side 48 the hot spot is (14, 24), so each size of a frame has its own hot
        // spot.
        icon->SetHotSpotX(i, seed + side / 4);
        icon->SetHotSpotY(i, side / 2);
    }
    return icon;
}

fs::path Scratch(const std::string& name) {
    // remove_all clears whatever an earlier run left at this path. The path itself is not created
    // here: Save makes the file, and the theme test creates folders itself.
    const fs::path p = fs::path(testing::TempDir()) / ("xcursor_test_" + name);
    fs::remove_all(p);
    return p;
}

TEST(mXcursor, AnimationRoundTripKeepsSizesHotSpotsAndDelays) {
    cAniCursor ani;
    // Three frames with two sizes each, so both frame order and format order are checked after
    // reading.
    for (int s : {1, 2, 3}) ani.AddFrame(Frame32(s, {32, 48}));
    ani.SetDefaultJiffies(6);
    // Each step is a frame index and a delay in jiffies (sixtieths of a second). 6, 12 and 3 are
    // whole jiffies, so reading back raises no note.
    ani.Steps() = {{0, 6}, {1, 12}, {2, 3}};
    const std::string path = Scratch("round").string();
    std::string error;
    ASSERT_TRUE(mXcursor::Save(ani, path, error)) << error;
    ASSERT_TRUE(mXcursor::FileLooksLikeXcursor(path));

    cAniCursor back;
    std::vector<std::string> notes;
    ASSERT_TRUE(mXcursor::Load(path, back, error, &notes)) << error;
    // No note means nothing was dropped or rounded on the way through the file.
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(back.Steps(), ani.Steps());
    ASSERT_EQ(back.FrameCount(), 3);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(back.Frame(f).Count(), 2);
        for (int i = 0; i < 2; ++i) {
            // Key compares the identity of the format at each index, so the formats must come back
            // in the same order.
            EXPECT_EQ(back.Frame(f).Key(i), ani.Frame(f).Key(i));
            EXPECT_EQ(back.Frame(f).HotSpotX(i), ani.Frame(f).HotSpotX(i));
            EXPECT_EQ(back.Frame(f).HotSpotY(i), ani.Frame(f).HotSpotY(i));
            const std::vector<uint32_t> want = mXcursor::FormatPixels(ani.Frame(f), i);
            const std::vector<uint32_t> got = mXcursor::FormatPixels(back.Frame(f), i);
            ASSERT_EQ(got.size(), want.size());
            for (size_t k = 0; k < got.size(); ++k) {
                // Premultiplied storage loses the low bits of colours under low alpha.
                for (int shift : {0, 8, 16, 24})
                    ASSERT_NEAR(int((got[k] >> shift) & 0xFF), int((want[k] >> shift) & 0xFF), 1)
                        << "frame " << f << " format " << i << " pixel " << k;
            }
        }
    }
    fs::remove(path);
}

TEST(mXcursor, SequenceIsPlayedOutAndStillCursorHasNoDelay) {
    cAniCursor ani;
    for (int s : {1, 2}) ani.AddFrame(Frame32(s, {16}));
    // Frame 1 is shown twice, so the sequence is not just the frames in order.
    ani.Steps() = {{1, 2}, {0, 4}, {1, 60}};
    const std::string path = Scratch("seq").string();
    std::string error;
    ASSERT_TRUE(mXcursor::Save(ani, path, error)) << error;
    cAniCursor back;
    ASSERT_TRUE(mXcursor::Load(path, back, error)) << error;
    ASSERT_EQ(back.FrameCount(), 3);  // Xcursor has no sequence: every step is an image
    // The three images are renumbered 0..2 in step order while keeping their delays, so the last
    // image is a copy of source frame 1, as is image 0.
    EXPECT_EQ(back.Steps(), (std::vector<cAniCursor::Step>{{0, 2}, {1, 4}, {2, 60}}));
    EXPECT_EQ(mXcursor::FormatPixels(back.Frame(2), 0), mXcursor::FormatPixels(back.Frame(0), 0));

    cAniCursor still;
    still.AddFrame(Frame32(5, {24}));
    // One frame with a plain sequence: the file should then hold a single image.
    still.SetPlainSequence();
    ASSERT_TRUE(mXcursor::Save(still, path, error)) << error;
    // Reuses back: Load refills it, so the count below reflects only the second file.
    ASSERT_TRUE(mXcursor::Load(path, back, error)) << error;
    EXPECT_EQ(back.FrameCount(), 1);
    fs::remove(path);
}

TEST(mXcursor, SizesMissingInSomeFrameAreLeftOut) {
    cAniCursor ani;
    // Frame 0 has 16 and 32, frame 1 has only 32, so only the 32 size exists in every frame.
    ani.AddFrame(Frame32(1, {16, 32}));
    ani.AddFrame(Frame32(2, {32}));
    ani.SetPlainSequence();
    const std::string path = Scratch("partial").string();
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(mXcursor::Save(ani, path, error, &notes)) << error;
    ASSERT_EQ(notes.size(), 1u);
    // The single note names the size that was dropped.
    EXPECT_NE(notes[0].find("16 x 16"), std::string::npos);
    cAniCursor back;
    ASSERT_TRUE(mXcursor::Load(path, back, error)) << error;
    // The dropped size is absent from the frame that did have it.
    EXPECT_EQ(back.Frame(0).Count(), 1);
    fs::remove(path);
}

TEST(mXcursor, WhatTheFileCannotKeepIsNoted) {
    // A size at two depths keeps the deeper one; a monochrome size keeps its pixels but not the
    // screen-inverting ones.
    auto frame = Frame32(1, {32});
    // Same size at 4 bits next to the existing 32-bit format: only the deeper one can be written.
    frame->AddFormat(32, 32, 4);
    frame->AddFormat(16, 16, 1);
    // Setting a pixel in the 4-bit format makes it differ from the 32-bit one, so the pixel
    // comparison below would fail if the 4-bit format were written.
    frame->oXORDIB(frame->GetFormatIndex(32, 32, 4)).SetPixelIndex(0, 0, 3);
    const int mono = frame->GetFormatIndex(16, 16, 1);
    for (int x : {1, 2, 3}) {
        // Colour bit 1 with mask bit 1 makes an inverting pixel (see the mono_inverted_is_black
        // case). Pixels 1 to 3 of the top row give the count of 3 in the note.
        frame->oXORDIB(mono).SetPixelIndex(x, 0, 1);
        frame->oANDDIB(mono).SetPixelIndex(x, 0, 1);
    }
    cAniCursor ani;
    ani.AddFrame(std::move(frame));
    ani.SetPlainSequence();
    const std::string path = Scratch("losses").string();
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(mXcursor::Save(ani, path, error, &notes)) << error;
    ASSERT_EQ(notes.size(), 2u);
    // Matches by substring, so the notes may come in either order.
    auto noted = [&notes](const std::string& text) {
        return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(text) != n.npos; });
    };
    EXPECT_TRUE(noted("32 x 32 at 4 bits left out: the 32-bit format of that size is written"));
    EXPECT_TRUE(noted("16 x 16: 3 screen-inverting pixels written black"));
    cAniCursor back;
    ASSERT_TRUE(mXcursor::Load(path, back, error)) << error;
    // Two sizes remain: the 32 from the 32-bit format and the 16 from the monochrome one, both now
    // 32 bits deep.
    ASSERT_EQ(back.Frame(0).Count(), 2);
    const int big = back.Frame(0).GetFormatIndex(32, 32, 32), small = back.Frame(0).GetFormatIndex(16, 16, 32);
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    const std::vector<uint32_t> got = mXcursor::FormatPixels(back.Frame(0), big);
    const std::vector<uint32_t> want = mXcursor::FormatPixels(ani.Frame(0), ani.Frame(0).GetFormatIndex(32, 32, 32));
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k)
        for (int shift : {0, 8, 16, 24})  // premultiplied storage: a step of rounding under low alpha
            ASSERT_NEAR(int((got[k] >> shift) & 0xFF), int((want[k] >> shift) & 0xFF), 1) << "pixel " << k;
    // Word index equals y times width plus x, so index 1 is the inverted pixel (1, 0), read back
    // as opaque black.
    EXPECT_EQ(mXcursor::FormatPixels(back.Frame(0), small)[1], 0xFF000000u);
    fs::remove(path);
}

TEST(mXcursor, RefusesWhatIsNoXcursor) {
    const fs::path path = Scratch("bad");
    cAniCursor ani;
    std::string error;
    // A file that does not exist yet must fail with a message, not an empty error.
    EXPECT_FALSE(mXcursor::Load(path.string(), ani, error));
    EXPECT_FALSE(error.empty());
    // Plain text, and a short header followed by garbage. The explicit length keeps the embedded
    // zero bytes.
    for (const std::string& bytes : {std::string("not a cursor"), std::string("Xcur\x10\0\0\0garbage", 16)}) {
        std::ofstream(path, std::ios::binary) << bytes;
        error.clear();
        EXPECT_FALSE(mXcursor::Load(path.string(), ani, error)) << bytes;
        EXPECT_FALSE(error.empty());
        // A failed Load leaves the target with no frames.
        EXPECT_EQ(ani.FrameCount(), 0);
    }
    // An image header claiming 30000 x 30000 pixels that the file does not hold: refused before
    // libXcursor would allocate them.
    std::string forged = "Xcur";
    // Each word is appended as four bytes, least significant first.
    for (uint32_t v : {16u, 0x10000u, 1u, 0xfffd0002u, 32u, 28u, 36u, 0xfffd0002u, 32u, 1u, 30000u, 30000u, 0u, 0u, 0u})
        for (int b = 0; b < 4; ++b) forged += char(v >> (8 * b));
    std::ofstream(path, std::ios::binary) << forged;
    EXPECT_FALSE(mXcursor::Load(path.string(), ani, error));
    // The message names the claimed size, so it is clear which image was refused.
    EXPECT_NE(error.find("30000 x 30000 runs past the end"), std::string::npos) << error;
    fs::remove(path);
}

// One parameter set: colour and mask bit written at one pixel, and the ARGB word that must result.
struct MaskCase {
    const char* name;
    int bpp;
    uint32_t colour;  // palette or RGB value written
    // AND-mask bit for the pixel: 0 keeps the colour, 1 makes it clear or inverting.
    int mask;
    uint32_t want;
};
// gtest uses this overload to print a parameter, so failures name the case rather than dumping
// bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskPixels : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskPixels, BecomeArgb) {
    const MaskCase& c = GetParam();
    cIcon icon;
    icon.SetResourceType(2);
    // An 8 x 8 format at the case's depth. Only pixel (2, 3) is written and checked.
    const int i = icon.AddFormat(8, 8, c.bpp);
    cDIB& colour = icon.oXORDIB(i);
    if (c.bpp == 24) {
        uint8_t* p = colour.ScanLine(3) + 3 * 2;
        // 24-bit pixels are stored blue, green, red, so the low byte of colour goes first.
        p[0] = uint8_t(c.colour), p[1] = uint8_t(c.colour >> 8), p[2] = uint8_t(c.colour >> 16);
    } else {
        colour.SetPixelIndex(2, 3, int(c.colour));
    }
    icon.oANDDIB(i).SetPixelIndex(2, 3, c.mask);
    // Index 3 * 8 + 2 is row 3, column 2 of the 8-wide format, the pixel written above.
    const uint32_t got = mXcursor::FormatPixels(icon, i)[3 * 8 + 2];
    EXPECT_EQ(got, c.want) << std::hex << got;
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskPixels,
                         testing::Values(MaskCase{"mono_white_opaque", 1, 1, 0, 0xFFFFFFFF},
                                         MaskCase{"mono_black_opaque", 1, 0, 0, 0xFF000000},
                                         MaskCase{"mono_clear", 1, 0, 1, 0},
                                         MaskCase{"mono_inverted_is_black", 1, 1, 1, 0xFF000000},
                                         MaskCase{"rgb_opaque", 24, 0x123456, 0, 0xFF123456},
                                         MaskCase{"rgb_clear", 24, 0, 1, 0},
                                         MaskCase{"rgb_inverted_is_black", 24, 0x00FF00, 1, 0xFF000000}),
                         ParamName::Printed());

TEST(mXcursor, DelaysInJiffiesAndMilliseconds) {
    const struct {
        uint32_t jiffies, ms;
    } cases[] = {{1, 17}, {6, 100}, {10, 167}, {60, 1000}, {3600, 60000}};
    for (const auto& c : cases) {
        EXPECT_EQ(mXcursor::JiffiesToMs(c.jiffies), c.ms) << c.jiffies;
        EXPECT_EQ(mXcursor::MsToJiffies(c.ms), c.jiffies) << c.ms;
    }
    EXPECT_EQ(mXcursor::MsToJiffies(0), 1u);  // a zero delay still shows the frame
    // 50 ms is exactly 3 jiffies, since 50 * 60 / 1000 = 3.
    EXPECT_EQ(mXcursor::MsToJiffies(50), 3u);
}

// Delays that are no whole sixtieth of a second change on reading, and the reader says so once.
TEST(mXcursor, RoundedDelaysAreNoted) {
    const std::string path = Scratch("delays").string();
    // Written straight through libXcursor so the file holds delays that Save would never produce.
    const uint32_t delays[] = {16, 20, 50, 16};
    XcursorImages* images = XcursorImagesCreate(4);
    ASSERT_NE(images, nullptr);
    for (uint32_t delay : delays) {
        XcursorImage* image = XcursorImageCreate(24, 24);
        image->size = 24;
        image->xhot = image->yhot = 1;
        image->delay = delay;
        std::fill_n(image->pixels, 24 * 24, 0xFF102030u);
        // nimage counts the images filled so far, within the four slots allocated above.
        images->images[images->nimage++] = image;
    }
    ASSERT_TRUE(XcursorFilenameSaveImages(path.c_str(), images));
    XcursorImagesDestroy(images);

    cAniCursor ani;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(mXcursor::Load(path, ani, error, &notes)) << error;
    // 16 and 20 ms round to 1 jiffy, and 50 ms is exactly 3.
    EXPECT_EQ(ani.Steps(), (std::vector<cAniCursor::Step>{{0, 1}, {1, 1}, {2, 3}, {3, 1}}));
    ASSERT_EQ(notes.size(), 1u);
    // The repeated 16 ms is named once, and 50 ms is absent because it survives exactly.
    EXPECT_EQ(notes[0], "delays kept in sixtieths of a second: 16 ms as 17 ms, 20 ms as 17 ms");
    fs::remove(path);
}

TEST(mCursorTheme, RolesByFileName) {
    const struct {
        const char* file;
        const char* role;  // nullptr: none
    } cases[] = {{"Arrow.cur", "default"}, {"ARROW.CUR", "default"}, {"wait.ani", "wait"},
                 {"AppStarting.Ani", "progress"}, {"ibeam.cur", "text"}, {"SizeNWSE.cur", "nwse-resize"},
                 {"Hand.cur", "pointer"}, {"Arrow.ico", nullptr}, {"Arrows.cur", nullptr}, {"Arrow", nullptr}};
    for (const auto& c : cases) {
        const mCursorTheme::Role* role = mCursorTheme::RoleOfFile(c.file);
        if (!c.role) EXPECT_EQ(role, nullptr) << c.file;
        else {
            EXPECT_NE(role, nullptr) << c.file;
            if (role) {
                EXPECT_STREQ(role->name, c.role) << c.file;
            }
        }
    }
    // Every name appears once in the table: a theme folder holds one file per name.
    std::set<std::string> names;
    for (const mCursorTheme::Role& r : mCursorTheme::Roles()) {
        // insert's second member is false on a repeat, which flags a name or link used twice
        // across the whole table.
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        for (const char* l : r.links) EXPECT_TRUE(names.insert(l).second) << l;
    }
    // Pins the table size so an added or removed role also updates this test.
    EXPECT_EQ(mCursorTheme::Roles().size(), 17u);
}

TEST(mCursorTheme, WritesCursorsLinksAndIndex) {
    const fs::path set = Scratch("set"), out = Scratch("theme");
    fs::create_directories(set);
    cIcon arrow;
    arrow.SetResourceType(2);
    arrow.AddFormat(32, 32, 1);
    // ARROW.CUR checks that upper-case names are found.
    ASSERT_TRUE(arrow.SaveToFile((set / "ARROW.CUR").string()));
    // Wait.cur and wait.ani claim the same role, so the writer must choose one and note the other.
    ASSERT_TRUE(arrow.SaveToFile((set / "Wait.cur").string()));
    cAniCursor wait;
    for (int s : {1, 2}) wait.AddFrame(Frame32(s, {32}));
    wait.SetPlainSequence();
    ASSERT_TRUE(wait.SaveToFile((set / "wait.ani").string()));
    // A file that matches no role, to be passed over with a note.
    std::ofstream(set / "readme.txt") << "hello";

    mCursorTheme::Report report;
    std::string error;
    ASSERT_TRUE(mCursorTheme::Write(set.string(), out.string(), "Mine", report, error)) << error;
    // Roles come out in this order, each once, even though two files map to wait.
    EXPECT_EQ(report.written, (std::vector<std::string>{"default", "wait"}));
    EXPECT_EQ(report.notes.size(), 2u);  // readme.txt passed over, Wait.cur behind wait.ani
    EXPECT_TRUE(fs::is_regular_file(out / "cursors" / "default"));
    // Link targets are relative names inside the cursors folder.
    EXPECT_EQ(fs::read_symlink(out / "cursors" / "left_ptr"), "default");
    EXPECT_EQ(fs::read_symlink(out / "cursors" / "watch"), "wait");
    cAniCursor back;
    // Loading through the watch link reads the wait cursor.
    ASSERT_TRUE(mXcursor::Load((out / "cursors" / "watch").string(), back, error)) << error;
    EXPECT_EQ(back.FrameCount(), 2);  // the animation won over the still cursor
    std::ifstream index(out / "index.theme");
    std::string first, name;
    std::getline(index, first);
    std::getline(index, name);
    EXPECT_EQ(first, "[Icon Theme]");
    EXPECT_EQ(name, "Name=Mine");

    // Written again over itself: the links are replaced, not refused.
    ASSERT_TRUE(mCursorTheme::Write(set.string(), out.string(), "Mine", report, error)) << error;
    const fs::path empty = Scratch("empty");
    fs::create_directories(empty);
    // A folder with no cursor files fails and explains why.
    EXPECT_FALSE(mCursorTheme::Write(empty.string(), out.string(), "Mine", report, error));
    EXPECT_NE(error.find("no file named after a cursor role"), std::string::npos);
    fs::remove_all(set);
    fs::remove_all(out);
    fs::remove_all(empty);
}

}  // namespace
