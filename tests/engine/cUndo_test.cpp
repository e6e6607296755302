/*
 * Tests a per-format undo history for an icon document, in which SaveUndo records a format's state
 * after each change as a numbered snapshot file in a private temporary folder. UndoFormat and
 * RedoFormat move through those snapshots, restoring pixels, size, hot spot and the matching
 * palette record, and refuse snapshots that no longer fit the format. Histories follow their
 * formats when InsertFormatUndo or RemoveFormatUndo renumbers them, keep at most fifty snapshots,
 * and hold first states in memory until needed. The fixture calls InitUndo before the other setup
 * calls and EndUndo afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include "engine/cUndo.h"
#include "image/cIcon.h"

namespace {

// A document of three formats with their palette records, and a fresh history.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three formats of 4, 8 and 32 bits give each test one palette image, one 8-bit image and
        // one direct-colour image.
        icon.SetResourceType(1);
        icon.AddFormat(16, 16, 4);
        icon.AddFormat(32, 32, 8);
        icon.AddFormat(48, 48, 32);
        for (int f = 0; f < icon.Count(); ++f) AppendRecord(f);
        // InitUndo must succeed before the history is cleared and reset. SetSaved(true) makes
        // IsSaved start true.
        ASSERT_TRUE(undo.InitUndo());
        undo.ClearUndo();
        undo.ResetUndo();
        undo.SetSaved(true);
    }
    // EndUndo also removes the snapshot folder, which UndoFolder checks.
    void TearDown() override { undo.EndUndo(); }
    void AppendRecord(int f) {
        FormatPalette record;
        // Images of 8 bits or less copy their own palette. Deeper ones get 1024 bytes of 0x11, so
        // the palette part of a snapshot is still filled.
        if (icon.BPP(f) <= 8)
            icon.oXORDIB(f).GetPalette(record.Palette);
        else
            record.Palette.assign(1024, 0x11);
        palettes.push_back(record);
    }
    // Stands for one stroke: changes a pixel of the colour image, then records it.
    void Stroke(int f, int value) {
        cDIB& dib = icon.oXORDIB(f);
        // Indexed images take value modulo the palette size so the index stays valid. Deeper
        // images store the low byte of value in the first byte of row 0.
        if (dib.BPP() <= 8)
            dib.SetPixelIndex(0, 0, value % dib.PaletteEntries());
        else
            dib.ScanLine(0)[0] = uint8_t(value);
        // The snapshot is taken after the change, so it records the state the stroke produced.
        ASSERT_TRUE(undo.SaveUndo(f));
    }
    int PixelValue(int f) const {
        const cDIB& dib = icon.oXORDIB(f);
        return dib.BPP() <= 8 ? dib.PixelIndex(0, 0) : dib.ScanLine(0)[0];
    }
    int FilesOf(int f) const {
        int count = 0;
        // Counts snapshot numbers 0 to MaxSnapshots inclusive, one more than the history can hold,
        // so a leftover file past the limit would be counted.
        for (int n = 0; n <= cUndo::MaxSnapshots; ++n) count += QFile::exists(undo.pvSnapshotPath(f, n));
        return count;
    }

    cIcon icon;
    std::vector<FormatPalette> palettes;
    // Declared after icon and palettes so both exist before the history takes their addresses.
    cUndo undo{&icon, &palettes};
};

TEST_F(UndoTest, SnapshotFileHasTheDocumentedLayout) {
    const int f = icon.GetFormatIndex(32, 32, 8);
    icon.SetHotSpotX(f, 7);
    icon.SetHotSpotY(f, 9);
    palettes[size_t(f)].IndexA = 3;
    palettes[size_t(f)].IndexB = -1;
    icon.oXORDIB(f).SetPixelIndex(1, 0, 200);
    ASSERT_TRUE(undo.SaveUndo(f));

    QFile file(undo.pvSnapshotPath(f, 1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The total is 9 header bytes, a 1024-byte palette, 4 bytes of colour indices, 1024 pixel
    // bytes (32 × 32 at 8 bits) and 128 mask bytes (32 rows of 4 bytes), which makes 2189.
    // Snapshot 1 is the first one after the initial state 0.
    ASSERT_EQ(bytes.size(), 2189);
    EXPECT_EQ(cUndo::SnapshotSize(32, 32, 8), 2189);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The fields are little-endian: width and height in 16 bits, then a depth byte, then the two
    // hot-spot coordinates in 16 bits.
    EXPECT_EQ(p[0] | (p[1] << 8), 32);
    EXPECT_EQ(p[2] | (p[3] << 8), 32);
    EXPECT_EQ(p[4], 8);
    EXPECT_EQ(p[5] | (p[6] << 8), 7);
    EXPECT_EQ(p[7] | (p[8] << 8), 9);
    EXPECT_EQ(std::memcmp(p + 9, palettes[size_t(f)].Palette.data(), 1024), 0);
    EXPECT_EQ(p[1033] | (p[1034] << 8), 3);
    // IndexB of −1 is stored as two 0xFF bytes.
    EXPECT_EQ(p[1035], 0xFF);
    EXPECT_EQ(p[1036], 0xFF);
    EXPECT_EQ(std::memcmp(p + 1037, icon.oXORDIB(f).lpBits(), 1024), 0);
    EXPECT_EQ(std::memcmp(p + 2061, icon.oANDDIB(f).lpBits(), 128), 0);
}

TEST_F(UndoTest, DirectoryIsPrivateAndNamesCarryFormatAndNumber) {
    const QFileInfo dir(undo.Directory());
    EXPECT_TRUE(dir.isDir());
    EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    // The three-digit format number comes first, then the three-digit snapshot number, so format
    // 2, snapshot 5 gives "002005.tmp".
    EXPECT_TRUE(QFileInfo(undo.pvSnapshotPath(2, 5)).fileName().endsWith(QStringLiteral("002005.tmp")));
    EXPECT_TRUE(QFileInfo(undo.pvSnapshotPath(2, 5)).fileName().startsWith(QStringLiteral("uVEX")));
}

TEST_F(UndoTest, OneStrokeEnablesUndoOfThatFormatOnly) {
    for (int f = 0; f < icon.Count(); ++f) {
        EXPECT_FALSE(undo.CanUndo(f));
        EXPECT_FALSE(undo.CanRedo(f));
    }
    EXPECT_TRUE(undo.IsSaved());
    Stroke(1, 5);
    EXPECT_FALSE(undo.IsSaved());
    EXPECT_FALSE(undo.CanUndo(0));
    EXPECT_TRUE(undo.CanUndo(1));
    EXPECT_FALSE(undo.CanUndo(2));
}

TEST_F(UndoTest, UndoAndRedoWalkTheHistory) {
    const int initial = PixelValue(1);
    // Strokes store 10, 20 and 30. The three undos step back through 20 and 10 to the value before
    // the first stroke.
    for (int v = 1; v <= 3; ++v) Stroke(1, v * 10);
    ASSERT_EQ(PixelValue(1), 30);
    ASSERT_TRUE(undo.UndoFormat(1));
    EXPECT_EQ(PixelValue(1), 20);
    ASSERT_TRUE(undo.UndoFormat(1));
    EXPECT_EQ(PixelValue(1), 10);
    ASSERT_TRUE(undo.UndoFormat(1));
    EXPECT_EQ(PixelValue(1), initial);
    EXPECT_FALSE(undo.CanUndo(1));
    EXPECT_FALSE(undo.UndoFormat(1));
    ASSERT_TRUE(undo.RedoFormat(1));
    ASSERT_TRUE(undo.RedoFormat(1));
    EXPECT_EQ(PixelValue(1), 20);
    ASSERT_TRUE(undo.RedoFormat(1));
    EXPECT_EQ(PixelValue(1), 30);
    EXPECT_FALSE(undo.CanRedo(1));
    EXPECT_FALSE(undo.RedoFormat(1));
}

TEST_F(UndoTest, NewStrokeAfterUndoDiscardsRedoStates) {
    for (int v = 1; v <= 4; ++v) Stroke(2, v);
    undo.UndoFormat(2);
    undo.UndoFormat(2);
    EXPECT_TRUE(undo.CanRedo(2));
    Stroke(2, 99);
    EXPECT_FALSE(undo.CanRedo(2));
    const cUndo::FormatHistory r = undo.History(2);
    // Position counts states up to the current one, with the initial state as 1. Four strokes give
    // 5, two undos give 3, and the new stroke gives 4. Files 3 and 4 of the old future are gone,
    // leaving four files.
    EXPECT_EQ(r.Stored, r.Position);
    EXPECT_EQ(r.Position, 4);
    EXPECT_EQ(FilesOf(2), 4);
    undo.UndoFormat(2);
    EXPECT_EQ(PixelValue(2), 2);
}

TEST_F(UndoTest, FiftyFirstSnapshotDropsTheOldest) {
    // Snapshot 0 is the initial state; strokes 1..49 fill the history exactly.
    for (int v = 1; v <= 49; ++v) Stroke(1, v);
    EXPECT_FALSE(undo.IsHistoryTruncated());
    EXPECT_EQ(undo.History(1).Position, 50);
    Stroke(1, 50);  // the 51st snapshot
    EXPECT_TRUE(undo.IsHistoryTruncated());
    EXPECT_TRUE(undo.History(1).Truncated);
    EXPECT_FALSE(undo.History(0).Truncated);
    EXPECT_EQ(undo.History(1).Position, 50);
    EXPECT_EQ(undo.History(1).Stored, 50);
    EXPECT_EQ(FilesOf(1), 50);
    // After the oldest snapshot is dropped the files are renumbered 0 to 49, so number 50 does not
    // exist.
    EXPECT_FALSE(QFile::exists(undo.pvSnapshotPath(1, 50)));
    int steps = 0;
    while (undo.UndoFormat(1)) ++steps;
    // With the initial state dropped, undo stops at the first stroke's value after 49 steps.
    EXPECT_EQ(steps, 49);
    EXPECT_EQ(PixelValue(1), 1);  // the initial state (0) was dropped
    undo.SetSaved(true);
    // Saving does not clear the truncated flag.
    EXPECT_TRUE(undo.IsHistoryTruncated());
}

TEST_F(UndoTest, UndoRestoresPaletteRecordAndColourIndices) {
    const int f = 1;
    palettes[size_t(f)].IndexA = 4;
    palettes[size_t(f)].IndexB = 9;
    // The first snapshot records indices 4 and 9 and the unchanged palette. The second records the
    // edited palette and the indices −1 and 2.
    Stroke(f, 1);
    const std::vector<uint8_t> before = palettes[size_t(f)].Palette;
    palettes[size_t(f)].Palette[0] = 0x77;
    palettes[size_t(f)].IndexA = -1;
    palettes[size_t(f)].IndexB = 2;
    Stroke(f, 2);
    undo.UndoFormat(f);
    EXPECT_EQ(palettes[size_t(f)].Palette, before);
    EXPECT_EQ(palettes[size_t(f)].IndexA, 4);
    EXPECT_EQ(palettes[size_t(f)].IndexB, 9);
    undo.RedoFormat(f);
    EXPECT_EQ(palettes[size_t(f)].Palette[0], 0x77);
    EXPECT_EQ(palettes[size_t(f)].IndexA, -1);
}

TEST_F(UndoTest, InsertedFormatShiftsLaterHistories) {
    const int initial1 = PixelValue(1), initial2 = PixelValue(2);
    Stroke(1, 7);
    Stroke(2, 8);
    // A 24 x 24 format sorts between 16 and 32, so it lands at index 1 and moves the two later
    // formats up by one.
    const int k = icon.AddFormat(24, 24, 8);
    ASSERT_EQ(k, 1);
    palettes.insert(palettes.begin() + k, FormatPalette{});
    icon.oXORDIB(k).GetPalette(palettes[size_t(k)].Palette);
    ASSERT_TRUE(undo.InsertFormatUndo(k));
    // The new format starts with one file. The old formats 1 and 2, now 2 and 3, bring their two
    // files each.
    EXPECT_EQ(FilesOf(1), 1);
    EXPECT_EQ(FilesOf(2), 2);
    EXPECT_EQ(FilesOf(3), 2);
    EXPECT_FALSE(undo.CanUndo(1));
    ASSERT_TRUE(undo.UndoFormat(2));
    EXPECT_EQ(PixelValue(2), initial1);
    EXPECT_EQ(icon.Width(2), 32);
    ASSERT_TRUE(undo.UndoFormat(3));
    EXPECT_EQ(PixelValue(3), initial2);
}

TEST_F(UndoTest, RemovedFormatShiftsLaterHistoriesDown) {
    const int initial = PixelValue(1);
    Stroke(1, 3);
    ASSERT_TRUE(icon.RemoveFormat(0));
    palettes.erase(palettes.begin());
    undo.RemoveFormatUndo(0);
    // The history of the 32 x 32 format moves from index 1 to 0 with both its files.
    EXPECT_EQ(FilesOf(0), 2);
    EXPECT_TRUE(undo.CanUndo(0));
    ASSERT_TRUE(undo.UndoFormat(0));
    EXPECT_EQ(icon.Width(0), 32);
    EXPECT_EQ(PixelValue(0), initial);
}

// A document's first states are kept in memory until a format changes: opening a file of many
// images writes nothing, and the first state stays reachable, beside its format, even when the
// folder is lost before it reached the disk.
TEST_F(UndoTest, FirstStatesWaitInMemoryUntilTheirFormatChanges) {
    // After setup no format has written its first state.
    for (int f = 0; f < icon.Count(); ++f) EXPECT_EQ(FilesOf(f), 0) << "format " << f;
    EXPECT_FALSE(undo.CanUndo(0));
    Stroke(0, 5);
    // A format's first change writes both its waiting first state and the new state.
    EXPECT_EQ(FilesOf(0), 2);
    EXPECT_EQ(FilesOf(1), 0);

    const int initial = PixelValue(2);
    const int k = icon.AddFormat(24, 24, 8);
    ASSERT_EQ(k, 1);
    palettes.insert(palettes.begin() + k, FormatPalette{});
    icon.oXORDIB(k).GetPalette(palettes[size_t(k)].Palette);
    ASSERT_TRUE(undo.InsertFormatUndo(k));
    ASSERT_TRUE(icon.RemoveFormat(0));
    palettes.erase(palettes.begin());
    undo.RemoveFormatUndo(0);  // the 48 x 48 format is now index 2

    // With the folder gone, the 48 x 48 format's first state exists only in memory. It was moved
    // from index 2 to 3 and back to 2 on the way.
    ASSERT_TRUE(QDir(undo.Directory()).removeRecursively());
    icon.oXORDIB(2).ScanLine(0)[0] = uint8_t(initial + 1);
    // SaveUndo fails because the folder is gone, yet undo still reaches the first state kept in
    // memory.
    EXPECT_FALSE(undo.SaveUndo(2));
    ASSERT_TRUE(undo.CanUndo(2));
    ASSERT_TRUE(undo.UndoFormat(2));
    EXPECT_EQ(icon.Width(2), 48);
    EXPECT_EQ(PixelValue(2), initial);
}

TEST_F(UndoTest, FirstSnapshotsCanWaitUntilTheirFormatIsMadeCurrent) {
    // In WhenCurrent mode no first state is taken until KeepFirst is called for that format.
    undo.ResetUndo(cUndo::FirstSnapshots::WhenCurrent);
    undo.SetSaved(true);
    for (int f = 0; f < icon.Count(); ++f) {
        EXPECT_TRUE(undo.History(f).FirstPending) << "format " << f;
        EXPECT_FALSE(undo.CanUndo(f));
    }
    const int before = PixelValue(2);
    undo.KeepFirst(2);
    EXPECT_TRUE(undo.IsSaved()) << "taking a snapshot is no change";
    EXPECT_FALSE(undo.History(2).FirstPending);
    EXPECT_TRUE(undo.History(0).FirstPending);
    Stroke(2, before + 3);
    undo.KeepFirst(2);  // taken already: nothing happens to the history
    ASSERT_TRUE(undo.UndoFormat(2));
    EXPECT_EQ(PixelValue(2), before);
    EXPECT_TRUE(undo.CanRedo(2));

    // A format still waiting that is inserted before keeps waiting under its new index.
    const int k = icon.AddFormat(24, 24, 8);
    ASSERT_EQ(k, 1);
    palettes.insert(palettes.begin() + k, FormatPalette{});
    icon.oXORDIB(k).GetPalette(palettes[size_t(k)].Palette);
    ASSERT_TRUE(undo.InsertFormatUndo(k));
    // Only the 48 x 48 format was kept, so the 32 x 32 format is still waiting after moving from 1
    // to 2.
    EXPECT_TRUE(undo.History(2).FirstPending) << "the 32 x 32 format, now index 2";
    const int first = PixelValue(2);
    undo.KeepFirst(2);
    Stroke(2, first + 1);
    ASSERT_TRUE(undo.UndoFormat(2));
    EXPECT_EQ(PixelValue(2), first);
}

TEST_F(UndoTest, SnapshotThatDoesNotFitItsFormatIsRefused) {
    Stroke(1, 6);
    Stroke(2, 1);  // its first snapshot reaches the disk with its first change
    // Truncated file: undo refused, format and history untouched.
    const QString path = undo.pvSnapshotPath(1, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A 100-byte file is far short of a snapshot of a 32 x 32, 8-bit format.
    ASSERT_TRUE(file.resize(100));
    file.close();
    EXPECT_FALSE(undo.UndoFormat(1));
    EXPECT_EQ(PixelValue(1), 6);
    // Position 2 means the history still points at the first stroke's state.
    EXPECT_EQ(undo.History(1).Position, 2);

    // A snapshot of another format's depth moved into place is refused too.
    ASSERT_TRUE(QFile::remove(path));
    // Format 2 is 48 x 48 at 32 bits, so its first snapshot has the wrong size and depth for
    // format 1.
    ASSERT_TRUE(QFile::copy(undo.pvSnapshotPath(2, 0), path));
    EXPECT_FALSE(undo.UndoFormat(1));
    EXPECT_EQ(icon.BPP(1), 8);
    EXPECT_EQ(icon.oXORDIB(1).Width(), 32);
}

TEST_F(UndoTest, UnwritableSnapshotLeavesHistoryUnchanged) {
    Stroke(0, 2);
    const cUndo::FormatHistory before = undo.History(0);
    ASSERT_TRUE(QDir(undo.Directory()).removeRecursively());
    // Removing the folder makes the write fail. Position and Stored must then stay as they were,
    // with no half-recorded step.
    EXPECT_FALSE(undo.SaveUndo(0));
    EXPECT_EQ(undo.History(0).Position, before.Position);
    EXPECT_EQ(undo.History(0).Stored, before.Stored);
}

TEST_F(UndoTest, UndoOfAResizeFollowsKeyAndRecord) {
    // A non-square format whose sides are exchanged, as a rotation does.
    const int f = icon.AddFormat(16, 32, 8);
    palettes.insert(palettes.begin() + f, FormatPalette{});
    ASSERT_TRUE(undo.InsertFormatUndo(f));
    cDIB rotated, rotatedMask;
    rotated.Create(32, 16, 8);
    rotatedMask.Create(32, 16, 1);
    icon.oXORDIB(f) = std::move(rotated);
    icon.oANDDIB(f) = std::move(rotatedMask);
    // The key is refreshed before SaveUndo so the snapshot belongs to the 32 x 16 format.
    ASSERT_TRUE(icon.UpdateFormatKey(f));
    ASSERT_TRUE(undo.SaveUndo(f));
    EXPECT_EQ(icon.Key(f), "03201608");

    ASSERT_TRUE(undo.UndoFormat(f));
    EXPECT_EQ(icon.Width(f), 16);
    EXPECT_EQ(icon.Height(f), 32);
    EXPECT_EQ(icon.oANDDIB(f).Width(), 16);
    EXPECT_EQ(icon.Key(f), "01603208");
    EXPECT_EQ(icon.DirEntry(f).width, 16);
    EXPECT_EQ(icon.DirEntry(f).height, 32);

    // Redo into a size another format now has: refused, nothing changes.
    const int g = icon.AddFormat(32, 16, 8);
    ASSERT_GE(g, 0);
    // Adding the 32 x 16 format can shift indices, so the 16 x 32 format is looked up again.
    const int f2 = icon.GetFormatIndex(16, 32, 8);
    palettes.insert(palettes.begin() + g, FormatPalette{});
    ASSERT_TRUE(undo.InsertFormatUndo(g));
    // Redo would make this format 32 x 16, a size another format already has, so it is refused.
    EXPECT_FALSE(undo.RedoFormat(f2));
    EXPECT_EQ(icon.Width(f2), 16);
}

TEST(UndoFolder, TempUsedWhenTmpIsEmpty) {
    QTemporaryDir tmpDir, tempDir;
    ASSERT_TRUE(tmpDir.isValid());
    ASSERT_TRUE(tempDir.isValid());
    struct Case { QByteArray tmp; QByteArray temp; QString expected; };
    // With tmp empty the folder is created under temp. With both set, tmp is used.
    const Case cases[] = {
        {QByteArray(), tempDir.path().toLocal8Bit(), tempDir.path()},
        {tmpDir.path().toLocal8Bit(), tempDir.path().toLocal8Bit(), tmpDir.path()},
    };
    for (const Case& c : cases) {
        cUndo undo;
        qputenv("tmp", c.tmp);
        qputenv("temp", c.temp);
        ASSERT_TRUE(undo.InitUndo());
        // The snapshot folder must sit directly inside the chosen directory.
        EXPECT_EQ(QFileInfo(undo.Directory()).absolutePath(), QFileInfo(c.expected).absoluteFilePath());
        const QString dir = undo.Directory();
        undo.EndUndo();
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
    // Clears both variables so later tests see neither.
    qunsetenv("tmp");
    qunsetenv("temp");
}

}  // namespace
