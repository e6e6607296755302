/*
 * Checks how a cDocument ties the formats of its icon to per-format undo histories, to its Changed
 * and UndoFailed signals and to its saved flag. Open builds a two-format icon, paints every format
 * with kStart, starts a fresh history, marks the document saved and makes format 1 current. Each
 * test then paints pixel (0, 0) of a format, calls FormatChanged to record one step and announce
 * it, and walks back and forth with StepHistory. Heard keeps the signals in the order they came.
 * Histories live in a folder per document, and a save gives an untitled document the path it
 * wrote.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

#include "engine/cDocument.h"

namespace {

// What a document told its watchers, in order: the index of each Changed, -1 for UndoFailed.
struct Heard {
    explicit Heard(cDocument& document) {
        QObject::connect(&document, &cDocument::Changed, [this](int index) { said.push_back(index); });
        QObject::connect(&document, &cDocument::UndoFailed, [this] { said.push_back(-1); });
    }
    std::vector<int> said;
};

void Paint(cDocument& document, int index, int value) { document.Icon().oXORDIB(index).SetPixelIndex(0, 0, value); }
int Pixel(const cDocument& document, int index) { return document.Icon().oXORDIB(index).PixelIndex(0, 0); }

// The colour index the formats start with.
constexpr int kStart = 1;

// An icon of two formats (16 colours and 256 colours), saved, with a fresh history.
void Open(cDocument& document) {
    document.Icon().SetResourceType(1);
    document.Icon().AddFormat(16, 16, 4);
    document.Icon().AddFormat(32, 32, 8);
    // Painting before InitUndo makes kStart the first state each history keeps, which later undos
    // return to.
    for (int f = 0; f < document.Icon().Count(); ++f) Paint(document, f, kStart);
    document.ResetFormatPalettes();
    ASSERT_TRUE(document.Undo().InitUndo());
    document.Undo().ResetUndo();
    document.SetSaved(true);
    // Made current last, so FormatChanged in the tests records into format 1.
    document.SetCurrentFormat(1);
}

// A history made for a whole file takes each format's first state when that format is made
// current; a change of any format made current later still undoes to the state it had.
TEST(Document, AFormatMadeCurrentLaterUndoesToItsFirstState) {
    cDocument document;
    Open(document);
    document.SetCurrentFormat(0);
    // With format 0 current, its first state is taken now, while format 1's stays pending until
    // format 1 is made current.
    document.ResetHistory();
    EXPECT_FALSE(document.Undo().History(0).FirstPending);
    EXPECT_TRUE(document.Undo().History(1).FirstPending);
    document.SetSaved(true);
    // Making format 1 current takes its first state, kStart, without touching the saved flag.
    document.SetCurrentFormat(1);
    EXPECT_TRUE(document.IsSaved()) << "showing a format changes nothing";
    Paint(document, 1, 9);
    ASSERT_TRUE(document.FormatChanged());
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(Pixel(document, 1), kStart);
}

TEST(Document, AChangeIsOneUndoStepAndOneSignal) {
    cDocument document;
    Open(document);
    Heard heard(document);
    // Position counts the steps of one format's history; a change moves only the current format's
    // count.
    const int before = document.Undo().History(1).Position;
    const int otherBefore = document.Undo().History(0).Position;
    Paint(document, 1, 7);
    EXPECT_TRUE(document.FormatChanged());
    EXPECT_EQ(heard.said, std::vector<int>{1});
    EXPECT_EQ(document.Undo().History(1).Position, before + 1);
    EXPECT_EQ(document.Undo().History(0).Position, otherBefore);
    EXPECT_FALSE(document.IsSaved());
    EXPECT_TRUE(document.HasChanges());

    // Back to the pixels that were saved: still a change since the save, as the history says.
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(Pixel(document, 1), kStart);
    EXPECT_FALSE(document.IsSaved());
    ASSERT_TRUE(document.StepHistory(true));
    EXPECT_EQ(Pixel(document, 1), 7);
    // At the end of the history a redo returns false and sends nothing.
    EXPECT_FALSE(document.StepHistory(true));
    EXPECT_EQ(heard.said, std::vector<int>{1}) << "history steps are no new changes and nothing failed";
}

TEST(Document, AChangeWithoutASnapshotStillMarksTheDocumentChanged) {
    cDocument document;
    Open(document);
    Heard heard(document);
    // With the snapshot folder gone, FormatChanged cannot record a step: it returns false, yet the
    // document turns unsaved, and Changed(1) comes before UndoFailed.
    ASSERT_TRUE(QDir(document.Undo().Directory()).removeRecursively());
    Paint(document, 1, 9);
    EXPECT_FALSE(document.FormatChanged());
    EXPECT_FALSE(document.IsSaved());
    // Shown first, then reported.
    EXPECT_EQ(heard.said, (std::vector<int>{1, -1}));
}

// A document never opened has no formats, so neither a change nor a step happens, nothing is
// signalled and it counts as saved.
TEST(Document, NoCurrentFormatNoChange) {
    cDocument document;
    Heard heard(document);
    EXPECT_FALSE(document.HasCurrentFormat());
    EXPECT_FALSE(document.FormatChanged());
    EXPECT_FALSE(document.StepHistory(false));
    EXPECT_TRUE(heard.said.empty());
    EXPECT_TRUE(document.IsSaved());
}

TEST(Document, TwoDocumentsKeepSeparateHistories) {
    cDocument first, second;
    Open(first);
    Open(second);
    EXPECT_NE(first.Undo().Directory(), second.Undo().Directory());
    // The same file names, each in its own folder.
    EXPECT_EQ(QFileInfo(first.Undo().pvSnapshotPath(1, 1)).fileName(),
              QFileInfo(second.Undo().pvSnapshotPath(1, 1)).fileName());
    // Position starts at 1 after the reset, so two changes bring first to 3 and one change brings
    // second to 2.
    for (int v : {3, 4}) {
        Paint(first, 1, v);
        ASSERT_TRUE(first.FormatChanged());
    }
    Paint(second, 1, 11);
    ASSERT_TRUE(second.FormatChanged());
    second.SetSaved(true);

    EXPECT_FALSE(first.IsSaved());
    EXPECT_EQ(first.Undo().History(1).Position, 3);
    EXPECT_EQ(second.Undo().History(1).Position, 2);
    ASSERT_TRUE(second.StepHistory(false));
    EXPECT_EQ(Pixel(second, 1), kStart);
    EXPECT_EQ(Pixel(first, 1), 4);
    ASSERT_TRUE(first.StepHistory(false));
    EXPECT_EQ(Pixel(first, 1), 3);
    EXPECT_EQ(Pixel(second, 1), kStart);
    EXPECT_FALSE(second.Undo().CanUndo(1));
    EXPECT_TRUE(first.Undo().CanUndo(1));

    const QString folder = first.Undo().Directory();
    // EndUndo deletes first's folder; second's redo must still work from its own.
    first.Undo().EndUndo();
    EXPECT_FALSE(QFileInfo::exists(folder));
    ASSERT_TRUE(second.StepHistory(true)) << "one document's end leaves the other's history";
    EXPECT_EQ(Pixel(second, 1), 11);
}

TEST(Document, FormatsComeAndGoWithTheirRecordsAndHistories) {
    cDocument document;
    Open(document);
    Heard heard(document);
    Paint(document, 1, 5);
    ASSERT_TRUE(document.FormatChanged());
    document.SetSaved(true);

    // The 24 by 24 format lands at index 1, between the other two, so the 32 by 32 format and its
    // history move to index 2; its palette record holds 256 entries of 4 bytes, 1024 bytes, and a
    // second identical insert returns -1 and adds nothing.
    const int index = document.InsertFormat(24, 24, 8);
    ASSERT_EQ(index, 1);
    EXPECT_FALSE(document.IsSaved());
    ASSERT_EQ(document.FormatPalettes().size(), 3u);
    EXPECT_EQ(document.FormatPalettes()[1].Palette.size(), 1024u);
    EXPECT_FALSE(document.Undo().CanUndo(1));
    EXPECT_TRUE(document.Undo().CanUndo(2)) << "the 32 x 32 format kept its history";
    EXPECT_EQ(document.InsertFormat(24, 24, 8), -1);
    EXPECT_EQ(document.Icon().Count(), 3);

    document.SetSaved(true);
    ASSERT_TRUE(document.RemoveFormat(0));
    EXPECT_FALSE(document.IsSaved()) << "the file still holds the removed format";
    EXPECT_EQ(document.FormatPalettes().size(), 2u);
    EXPECT_TRUE(document.Undo().CanUndo(1));
    document.SetCurrentFormat(1);
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(Pixel(document, 1), kStart);
    EXPECT_EQ(heard.said, std::vector<int>{1});
}

TEST(Document, SavingTitlesTheDocumentAndMarksItSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    cDocument document;
    Open(document);
    Paint(document, 1, 2);
    // The result is not needed; only the unsaved change matters for the saves below.
    document.FormatChanged();
    ASSERT_TRUE(document.IsUntitled());

    // A folder cannot be written over: nothing changes.
    EXPECT_FALSE(document.Save(dir.path()));
    EXPECT_FALSE(document.LastError().isEmpty());
    EXPECT_TRUE(document.IsUntitled());
    EXPECT_FALSE(document.IsSaved());

    const QString path = dir.filePath(QStringLiteral("a.ico"));
    ASSERT_TRUE(document.Save(path));
    EXPECT_FALSE(document.IsUntitled());
    EXPECT_TRUE(document.IsSaved());
    EXPECT_EQ(document.Path(), path);

    cDocument again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.Path(), path);
    EXPECT_EQ(again.Icon().Count(), 2);
    EXPECT_EQ(Pixel(again, 1), 2);
    // A failed Load keeps the path of the last file loaded.
    EXPECT_FALSE(again.Load(dir.filePath(QStringLiteral("none.ico"))));
    EXPECT_EQ(again.Path(), path);
}

}  // namespace
