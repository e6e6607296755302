/*
 * Tests cPalette's fixed palettes, its brightness sort, the tree-based optimal palette builder,
 * its nearest-colour lookup, and JASC text file reading and writing. Entry turns one palette entry
 * into a red, green, blue triple that can be compared with brace lists, and Row32 builds the
 * one-row 32-bit pictures the builder reads. The lookup test checks ClosestIndex against
 * NearestPaletteIndex run over the raw table. The JASC fixture writes byte strings to numbered
 * files in a temporary directory and reads files back whole.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "image/PaletteSearch.h"
#include "support/FileSizeLimit.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace {

using RGB = std::array<int, 3>;
// Reads red, green and blue in that order, so expected values are written as {r, g, b} even though
// pixels are stored the other way round.
RGB Entry(const cPalette& p, int i) { return {p.rgbR(i), p.rgbG(i), p.rgbB(i)}; }

// A one-row 32-bit picture of the given colours, left to right (one stored row).
cDIB Row32(const std::vector<RGB>& colors) {
    cDIB dib;
    dib.Create(int(colors.size()), 1, 32);
    for (size_t x = 0; x < colors.size(); ++x) {
        // Each pixel takes four bytes stored blue, green, red, alpha, so channels 2, 1 and 0 of
        // the triple go in reversed.
        uint8_t* p = dib.lpBits() + x * 4;
        p[0] = uint8_t(colors[x][2]);
        p[1] = uint8_t(colors[x][1]);
        p[2] = uint8_t(colors[x][0]);
        // Alpha is set to 255 for every pixel.
        p[3] = 255;
    }
    return dib;
}

TEST(PredefinedPalettes, HalftoneLevelsAndOrder) {
    const struct {
        int selector, entries;
        std::vector<int> levels;
    } cases[] = {{0, 8, {0, 255}},
                 {1, 27, {0, 128, 255}},
                 {2, 64, {0, 85, 170, 255}},
                 {3, 125, {0, 64, 128, 192, 255}},
                 {4, 216, {0, 51, 102, 153, 204, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        cPalette p;
        p.CreateHalftone(c.selector);
        ASSERT_EQ(p.Entries(), c.entries);
        // With n levels, entry i takes red from i % n, green from i / n % n and blue from i / n²;
        // for selector 1 (n = 3), entry 5 is red 255 (5 % 3 = 2), green 128 (5 / 3 = 1) and blue
        // 0.
        const int n = int(c.levels.size());
        // Blue outer, green middle, red fastest.
        for (int i = 0; i < c.entries; ++i)
            EXPECT_EQ(Entry(p, i), (RGB{c.levels[size_t(i % n)], c.levels[size_t(i / n % n)], c.levels[size_t(i / (n * n))]}))
                << "entry " << i;
        EXPECT_EQ(Entry(p, c.entries), (RGB{0, 0, 0}));  // the rest stays black
        // The last entry is the all-255 corner of the cube, so a white lookup lands there.
        EXPECT_EQ(p.ClosestIndex(255, 255, 255), c.entries - 1);
    }
}

TEST(PredefinedPalettes, HalftoneRefusesUnknownSelector) {
    cPalette p;
    p.CreateEGA();
    // Selector 5 is out of range, so the EGA palette made just before must survive with its 16
    // entries.
    p.CreateHalftone(5);
    EXPECT_EQ(p.Entries(), 16);
}

TEST(PredefinedPalettes, Websafe) {
    cPalette p;
    p.CreateWebsafe();
    ASSERT_EQ(p.Entries(), 256);
    cPalette ega;
    ega.CreateEGA();
    for (int i = 0; i < 8; ++i) {
        // The first eight web-safe entries match EGA entries 0 to 7, and entries 248 to 255 match
        // EGA entries 8 to 15.
        EXPECT_EQ(Entry(p, i), Entry(ega, i));
        EXPECT_EQ(Entry(p, 248 + i), Entry(ega, 8 + i));
    }
    EXPECT_EQ(Entry(p, 8), (RGB{51, 0, 0}));  // first cube colour that is not a corner
    EXPECT_EQ(Entry(p, 215), (RGB{204, 255, 255}));
    std::set<RGB> cube;
    // Entries 8 to 215 are 208 distinct colours whose channels are multiples of 51, eight fewer
    // than the 6 x 6 x 6 combinations of such values.
    for (int i = 8; i <= 215; ++i) {
        const RGB e = Entry(p, i);
        for (int v : e) EXPECT_EQ(v % 51, 0);
        cube.insert(e);
    }
    EXPECT_EQ(cube.size(), 208u);
    EXPECT_EQ(Entry(p, 216), (RGB{0, 0, 0}));
    for (int i = 217; i <= 247; ++i) {
        // A grey ramp in steps of 8: entry 217 is 8, entry 247 is 248.
        const int grey = 8 * (i - 216);
        EXPECT_EQ(Entry(p, i), (RGB{grey, grey, grey}));
    }
}

TEST(PredefinedPalettes, WindowsXPBasic) {
    cPalette p;
    p.CreateWindowXPBasic();
    ASSERT_EQ(p.Entries(), 33);
    const struct {
        int index;
        RGB rgb;
    } cases[] = {{0, {153, 102, 0}},    {5, {255, 219, 157}}, {10, {153, 0, 0}},     {14, {0, 131, 215}},
                 {16, {62, 154, 222}},  {21, {204, 204, 255}}, {26, {102, 102, 0}},  {30, {153, 255, 204}},
                 {31, {255, 255, 255}}, {32, {0, 0, 0}}};
    // Spot checks of ten of the 33 entries; the table ends with white and then black.
    for (const auto& c : cases) EXPECT_EQ(Entry(p, c.index), c.rgb) << "entry " << c.index;
}

TEST(SortPalette, BrightestFirstAndUnstableForEqualBrightness) {
    cPalette p;
    p.Initialize(3);
    p.SetEntry(0, 255, 255, 255);
    p.SetEntry(1, 0, 0, 0);
    p.SetEntry(2, 255, 0, 0);
    p.SortPalette();
    EXPECT_EQ(Entry(p, 0), (RGB{255, 255, 255}));
    EXPECT_EQ(Entry(p, 1), (RGB{255, 0, 0}));  // brightness 76
    EXPECT_EQ(Entry(p, 2), (RGB{0, 0, 0}));

    // (0,0,100) and (37,0,2) both have brightness 11: the exchange sort turns them round.
    p.Initialize(3);
    p.SetEntry(0, 0, 0, 100);
    p.SetEntry(1, 37, 0, 2);
    p.SetEntry(2, 255, 255, 255);
    p.SortPalette();
    EXPECT_EQ(Entry(p, 0), (RGB{255, 255, 255}));
    EXPECT_EQ(Entry(p, 1), (RGB{37, 0, 2}));
    EXPECT_EQ(Entry(p, 2), (RGB{0, 0, 100}));

    // Only the entries in use take part.
    p.Initialize(2);
    p.SetEntry(0, 10, 10, 10);
    p.SetEntry(1, 20, 20, 20);
    // Entry 2 lies past the two entries in use; it is written only so the test can see that the
    // sort leaves it white.
    p.SetEntry(2, 255, 255, 255);
    p.SortPalette();
    EXPECT_EQ(Entry(p, 0), (RGB{20, 20, 20}));
    EXPECT_EQ(Entry(p, 2), (RGB{255, 255, 255}));
}

TEST(CreateOptimal, OneColourGivesOneEntry) {
    cDIB dib;
    dib.Create(7, 5, 32);
    for (int i = 0; i < dib.Size(); i += 4) {
        // Bytes are blue 30, green 20, red 10, which is why the entry reads back as (10, 20, 30).
        dib.lpBits()[i] = 30;
        dib.lpBits()[i + 1] = 20;
        dib.lpBits()[i + 2] = 10;
    }
    cPalette p;
    // Entries() reports the requested count of 255, not the single colour found; entries the
    // picture does not use are left black.
    ASSERT_TRUE(p.CreateOptimal(dib, 255, 8));
    EXPECT_EQ(p.Entries(), 255);
    EXPECT_EQ(Entry(p, 0), (RGB{10, 20, 30}));
    for (int i = 1; i < 256; ++i) ASSERT_EQ(Entry(p, i), (RGB{0, 0, 0}));
}

TEST(CreateOptimal, DistinctColoursInFirstSeenOrder) {
    // 200 colours (no channel uses 1, which would share a leaf with 0), more than the 50
    // starting node slots can hold, so the table grows.
    std::vector<RGB> colors;
    std::mt19937 rng(7);
    std::set<RGB> seen;
    while (colors.size() < 200) {
        // Only even channel values are drawn, which keeps 1 out; the set rejects repeats so
        // exactly 200 distinct colours are kept.
        RGB c{int(rng() % 128) * 2, int(rng() % 128) * 2, int(rng() % 128) * 2};
        if (seen.insert(c).second) colors.push_back(c);
    }
    std::vector<RGB> pixels = colors;
    pixels.insert(pixels.end(), colors.rbegin(), colors.rend());  // repeats add no entries
    const cDIB dib = Row32(pixels);
    cPalette p;
    ASSERT_TRUE(p.CreateOptimal(dib, 256, 8));
    EXPECT_EQ(p.Entries(), 256);
    for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(Entry(p, int(i)), colors[i]) << "entry " << i;
    // The first entry after the 200 colours found is black.
    EXPECT_EQ(Entry(p, 200), (RGB{0, 0, 0}));
}

TEST(CreateOptimal, ZeroAndOneShareALeaf) {
    cPalette p;
    // 0 and 1 end up in one entry, averaged to 0.5 and rounded to even 0, while 2, 3, 254 and 255
    // each keep their own entry in first-seen order.
    ASSERT_TRUE(p.CreateOptimal(Row32({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 254, 0}, {0, 255, 0}}), 255, 8));
    EXPECT_EQ(Entry(p, 0), (RGB{0, 0, 0}));  // 0.5 rounds to even
    EXPECT_EQ(Entry(p, 1), (RGB{2, 0, 0}));
    EXPECT_EQ(Entry(p, 2), (RGB{3, 0, 0}));
    EXPECT_EQ(Entry(p, 3), (RGB{0, 254, 0}));
    EXPECT_EQ(Entry(p, 4), (RGB{0, 255, 0}));
}

TEST(CreateOptimal, ReducesMostRecentNodeOfDeepestLevelAndReusesFreedSlots) {
    // Two levels: the root splits at 128, the lower half at 64, the upper half at 192.
    const struct {
        std::vector<RGB> pixels;
        std::vector<RGB> expected;
    } cases[] = {
        // The fourth pixel makes four leaves; the node over the two light pixels was pushed
        // last and is merged (202.5 rounds to 202), the dark pair stays apart.
        {{{0, 0, 0}, {100, 0, 0}, {255, 255, 255}, {150, 255, 255}}, {{0, 0, 0}, {100, 0, 0}, {202, 255, 255}}},
        // The blue pixel takes freed slots; merging its lone leaf is not enough, so the dark
        // pair is merged next. Entries come in slot order.
        {{{0, 0, 0}, {100, 0, 0}, {255, 255, 255}, {150, 255, 255}, {0, 0, 255}},
         {{50, 0, 0}, {202, 255, 255}, {0, 0, 255}}},
    };
    for (const auto& c : cases) {
        cPalette p;
        // A limit of 3 entries and a tree only two levels deep; in the second case the dark pair
        // merges to (50, 0, 0), the average of 0 and 100.
        ASSERT_TRUE(p.CreateOptimal(Row32(c.pixels), 3, 2));
        ASSERT_EQ(p.Entries(), 3);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(Entry(p, int(i)), c.expected[i]) << "entry " << i;
    }
}

TEST(CreateOptimal, LeafCountStaysWithinTheLimit) {
    cDIB dib;
    dib.Create(64, 64, 32);
    std::mt19937 rng(3);
    // Random bytes fill every channel, alpha included, so the colours are spread widely.
    for (int i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = uint8_t(rng());
    for (int n : {1, 2, 16, 255}) {
        cPalette p;
        ASSERT_TRUE(p.CreateOptimal(dib, n, 8));
        EXPECT_EQ(p.Entries(), n);
        std::set<RGB> used;
        for (int i = 0; i < 256; ++i) used.insert(Entry(p, i));
        // At most n leaves, or the root's eight children when nothing is left to merge; plus
        // black for the unused entries.
        EXPECT_LE(used.size(), size_t(std::max(n, 8)) + 1);
    }
}

TEST(CreateOptimal256, SortedWithABlackLastEntryAndTheSearchOverTheSortedTable) {
    const cDIB dib = Row32({{200, 10, 10}, {250, 250, 250}, {10, 10, 10}, {10, 200, 10}});
    cPalette p;
    ASSERT_TRUE(p.CreateOptimal256(dib));
    ASSERT_EQ(p.Entries(), 256);
    const std::vector<RGB> brightestFirst = {{250, 250, 250}, {10, 200, 10}, {200, 10, 10}, {10, 10, 10}};
    for (size_t i = 0; i < brightestFirst.size(); ++i) EXPECT_EQ(Entry(p, int(i)), brightestFirst[i]) << "entry " << i;
    EXPECT_EQ(Entry(p, 255), (RGB{0, 0, 0}));
    // Built after sorting: each colour is found at its sorted place.
    for (size_t i = 0; i < brightestFirst.size(); ++i) {
        const RGB& c = brightestFirst[i];
        // The search must find each colour at its sorted index, so it has to be built after the
        // sort and not before.
        EXPECT_EQ(p.ClosestIndex(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])), int(i));
    }
    cDIB dib24;
    dib24.Create(2, 2, 24);
    // A 24-bit picture is refused, and entry 0 still holds the palette built by the earlier call.
    EXPECT_FALSE(p.CreateOptimal256(dib24));
    EXPECT_EQ(Entry(p, 0), (RGB{250, 250, 250}));
}

TEST(CreateOptimal, RefusesBadInputAndKeepsThePalette) {
    cDIB dib24;
    dib24.Create(4, 4, 24);
    cDIB dib32;
    dib32.Create(4, 4, 32);
    cDIB empty;
    const struct {
        const cDIB* dib;
        int colors, levels;
    } cases[] = {{&dib24, 255, 8}, {&empty, 255, 8}, {&dib32, 0, 8}, {&dib32, 257, 8}, {&dib32, 255, 0}, {&dib32, 255, 9}};
    for (const auto& c : cases) {
        cPalette p;
        // Each refused call must leave the EGA palette in place: 16 entries with entry 15 white.
        p.CreateEGA();
        EXPECT_FALSE(p.CreateOptimal(*c.dib, c.colors, uint8_t(c.levels)));
        EXPECT_EQ(p.Entries(), 16);
        EXPECT_EQ(Entry(p, 15), (RGB{255, 255, 255}));
    }
}

TEST(ClosestIndex, SameAnswerAsLinearScan) {
    std::mt19937 rng(11);
    std::vector<cPalette> palettes(6);
    palettes[0].CreateSpectrum();
    palettes[1].CreateWebsafe();
    palettes[2].CreateWindowXPBasic();
    // Channels take only 0, 80, 160 or 240, so many entries repeat and the lookup must break ties
    // exactly as the linear scan does.
    palettes[3].Initialize(200);  // random with many duplicates (ties decided by index)
    for (int i = 0; i < 200; ++i) palettes[3].SetEntry(i, uint8_t(rng() % 4 * 80), uint8_t(rng() % 4 * 80), uint8_t(rng() % 4 * 80));
    // Palettes filled by hand call BuildLogicalPalette before they are searched; the predefined
    // creators above are searched without that call.
    palettes[3].BuildLogicalPalette();
    palettes[4].Initialize(1);
    palettes[4].SetEntry(0, 9, 9, 9);
    palettes[4].BuildLogicalPalette();
    // Colours are packed into narrow ranges, so most queries fall far from every entry.
    palettes[5].Initialize(256);  // crowded into a corner of one cell and its neighbours
    for (int i = 0; i < 256; ++i) palettes[5].SetEntry(i, uint8_t(90 + rng() % 12), uint8_t(28 + rng() % 8), uint8_t(rng() % 40));
    palettes[5].BuildLogicalPalette();
    for (const cPalette& p : palettes) {
        const uint8_t* table = p.lpPalette();
        for (int k = 0; k < 20000; ++k) {
            const uint8_t r = uint8_t(rng()), g = uint8_t(rng()), b = uint8_t(rng());
            // Each of the 20000 random queries must give the very index the linear scan gives, not
            // just a colour equally close.
            ASSERT_EQ(p.ClosestIndex(r, g, b), NearestPaletteIndex(table, p.Entries(), r, g, b))
                << int(r) << "," << int(g) << "," << int(b);
        }
    }
}

class JASC : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes) {
        // Each call writes a new file p0.pal, p1.pal, and so on, so the cases in one test never
        // read back another case's bytes.
        const QString path = dir_.filePath(QStringLiteral("p%1.pal").arg(counter_++));
        QFile f(path);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir_;
    int counter_ = 0;
};

TEST_F(JASC, WritesExactText) {
    cPalette p;
    // Greyscale selector 0 gives two entries, black and white.
    p.CreateGreyScale(0);
    const QString path = dir_.filePath(QStringLiteral("bw.pal"));
    Write("old content that is longer than the new one ......................");
    ASSERT_TRUE(p.SaveToJASCFile(path));
    // Lines end with CR LF and the last entry has no line end after it.
    EXPECT_EQ(Read(path), QByteArray("JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255"));
}

TEST_F(JASC, RoundTrip) {
    cPalette p;
    p.CreateSpectrum();
    const QString path = dir_.filePath(QStringLiteral("s.pal"));
    ASSERT_TRUE(p.SaveToJASCFile(path));
    cPalette q;
    ASSERT_TRUE(q.LoadFromJASCFile(path));
    ASSERT_EQ(q.Entries(), 256);
    EXPECT_EQ(q.Bytes(), p.Bytes());
    // Loading leaves the logical palette handle unbuilt.
    EXPECT_FALSE(q.hPal());  // the caller builds it
}

TEST_F(JASC, ReadCases) {
    QByteArray fifteen = "JASC-PAL\r\n0100\r\n16";
    // The header promises 16 entries but only 15 lines follow, which must be refused.
    for (int i = 0; i < 15; ++i) fifteen += "\r\n1 2 3";
    QByteArray tooMany = "JASC-PAL\r\n0100\r\n256";
    for (int i = 0; i < 300; ++i) tooMany += "\r\n1 2 3";
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"trailing CR LF", "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5 6\r\n", true},
        {"blank and tab lines skipped", "JASC-PAL\r\n0100\r\n1\r\n\r\n7\t8\t9\r\n1 2 3", true},
        {"empty palette", "JASC-PAL\r\n0100\r\n0", true},
        {"count 16, 15 lines", fifteen, false},
        {"lower-case header", "jasc-pal\r\n0100\r\n1\r\n1 2 3", false},
        {"wrong version", "JASC-PAL\r\n0101\r\n1\r\n1 2 3", false},
        {"space after blue", "JASC-PAL\r\n0100\r\n1\r\n1 2 3 ", false},
        {"LF only, as most programs here write it", "JASC-PAL\n0100\n2\n1 2 3\n4 5 6\n", true},
        {"CR LF and LF mixed", "JASC-PAL\n0100\r\n1\n1 2 3\r\n", true},
        {"CR alone ends no line", "JASC-PAL\r0100\r1\r1 2 3", false},
        {"value above 255", "JASC-PAL\r\n0100\r\n1\r\n1 256 3", false},
        {"value not a number", "JASC-PAL\r\n0100\r\n1\r\n1 x 3", false},
        {"count not a number", "JASC-PAL\r\n0100\r\nten\r\n1 2 3", false},
        {"count above 256", "JASC-PAL\r\n0100\r\n300\r\n1 2 3", false},
        {"more lines than the table", tooMany, false},
        {"two lines", "JASC-PAL\r\n0100", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        cPalette p;
        EXPECT_EQ(p.LoadFromJASCFile(Write(c.bytes)), c.ok) << c.what;
    }
    cPalette p;
    // The blank line between the two entries is skipped, and the trailing CR LF is accepted.
    ASSERT_TRUE(p.LoadFromJASCFile(Write("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n\r\n4 5 6\r\n")));
    EXPECT_EQ(p.Entries(), 2);
    EXPECT_EQ(Entry(p, 0), (RGB{1, 2, 3}));
    EXPECT_EQ(Entry(p, 1), (RGB{4, 5, 6}));
    // A file that does not exist is refused.
    EXPECT_FALSE(p.LoadFromJASCFile(dir_.filePath(QStringLiteral("missing.pal"))));
}

TEST_F(JASC, FilesBeyondTheSizeCapAreRefusedUnread) {
    // A valid one-colour palette padded with blank lines, which the reader would skip.
    const QByteArray head = "JASC-PAL\r\n0100\r\n1\r\n1 2 3";
    auto padded = [&](size_t size) {
        QByteArray bytes = head;
        while (size_t(bytes.size()) + 2 <= size) bytes += "\r\n";
        // A single space fills an odd remaining byte, so the file is exactly the requested size.
        if (size_t(bytes.size()) < size) bytes += ' ';  // an odd byte: a line of one field
        return bytes;
    };
    cPalette p;
    EXPECT_TRUE(p.LoadFromJASCFile(Write(padded(cPalette::MaxJASCFileSize))));
    // One byte past MaxJASCFileSize is refused even though its content would load.
    EXPECT_FALSE(p.LoadFromJASCFile(Write(padded(cPalette::MaxJASCFileSize + 1))));
}

TEST_F(JASC, FailedSaveKeepsTheOldFile) {
    const QByteArray old = "JASC-PAL\r\n0100\r\n1\r\n1 2 3";
    const QString path = Write(old);
    cPalette p;
    p.CreateSpectrum();  // some 3 KiB of text
    {
        // The write limit holds only inside this block; the failed save must keep the old bytes
        // and leave no extra file, hidden ones included.
        const FileSizeLimit full(1000);
        EXPECT_FALSE(p.SaveToJASCFile(path));
    }
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no half-written file left";
}

TEST_F(JASC, SaveFailsOnUnwritablePath) {
    cPalette p;
    p.CreateEGA();
    // The parent folders do not exist and saving does not create them, so it fails.
    EXPECT_FALSE(p.SaveToJASCFile(dir_.filePath(QStringLiteral("no/such/dir/x.pal"))));
}

}  // namespace
