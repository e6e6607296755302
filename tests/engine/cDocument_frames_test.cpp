// The frames of an animated document: each frame keeps its pixels, palette records, current
// format and history through additions, removals, moves and changes of the current frame, and
// a save writes the kind of file its name and frames ask for.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "engine/cDocument.h"
#include "engine/mFrames.h"

namespace {

int Pixel(const cIcon& icon, int format) { return icon.oXORDIB(format).PixelIndex(0, 0); }
void Paint(cDocument& document, int format, int value) {
    document.Icon().oXORDIB(format).SetPixelIndex(0, 0, value);
}

// The pixel each frame holds at (0, 0) of format f, in frame order.
std::vector<int> Pixels(const cDocument& document, int f = 0) {
    std::vector<int> pixels;
    for (int i = 0; i < document.FrameCount(); ++i) pixels.push_back(Pixel(document.FrameIcon(i), f));
    return pixels;
}

std::string Sequence(const cDocument& document) {
    return mFrames::SequenceText(document.Steps(), document.DefaultJiffies());
}

class DocumentFrames : public testing::Test {
protected:
    // A cursor of two formats (16 and 256 colours), saved, with a fresh history: one frame.
    void SetUp() override {
        document.Icon().SetResourceType(2);
        document.Icon().AddFormat(16, 16, 4);
        document.Icon().AddFormat(32, 32, 8);
        document.Icon().SetHotSpotX(1, 5);
        Paint(document, 0, 1);
        Paint(document, 1, 1);
        document.ResetFormatPalettes();
        ASSERT_TRUE(document.Undo().InitUndo());
        document.Undo().ResetUndo();
        document.SetSaved(true);
        document.SetCurrentFormat(1);
    }
    // Frames 1, 2, 3 after one another, each painted with its number in both formats.
    void ThreeFrames() {
        for (int n = 2; n <= 3; ++n) {
            ASSERT_TRUE(document.AddFrame(false));
            Paint(document, 0, n);
            Paint(document, 1, n);
        }
    }

    cDocument document;
};

TEST_F(DocumentFrames, AStillDocumentIsOneFrameOfOneStep) {
    EXPECT_EQ(document.FrameCount(), 1);
    EXPECT_FALSE(document.IsAnimation());
    EXPECT_EQ(Sequence(document), "1");
    EXPECT_FALSE(document.RemoveFrame()) << "the last frame stays";
    EXPECT_TRUE(document.IsSaved());
}

TEST_F(DocumentFrames, FramesComeGoAndMoveWithTheirPixelsAndTheStepsFollow) {
    cIcon* const live = &document.Icon();
    ThreeFrames();
    EXPECT_EQ(Pixels(document), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(document.CurrentFrame(), 2);
    EXPECT_EQ(Sequence(document), "1 2 3");
    EXPECT_TRUE(document.IsAnimation());
    EXPECT_FALSE(document.IsSaved());
    // A new frame has the formats of the one it follows, blank, hot spots kept.
    ASSERT_TRUE(document.SelectFrame(0));
    ASSERT_TRUE(document.AddFrame(false));
    EXPECT_EQ(document.Icon().Count(), 2);
    EXPECT_EQ(document.Icon().HotSpotX(1), 5);
    EXPECT_EQ(document.CurrentFormat(), 1);
    EXPECT_EQ(Pixels(document), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(Sequence(document), "1 2 3 4");
    ASSERT_TRUE(document.RemoveFrame());
    EXPECT_EQ(document.CurrentFrame(), 1) << "the next frame takes the removed one's place";
    EXPECT_EQ(Pixels(document), (std::vector<int>{1, 2, 3}));

    // A duplicate copies pixels and rate; it is a frame of its own.
    document.SetFrameRate(20);
    ASSERT_TRUE(document.AddFrame(true));
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(Sequence(document), "1 2@20 3@20 4");
    Paint(document, 1, 9);
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{1, 2, 9, 3}));

    ASSERT_TRUE(document.MoveFrame(0));
    EXPECT_EQ(document.CurrentFrame(), 0);
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{9, 1, 2, 3}));
    EXPECT_EQ(Sequence(document), "2 3@20 1@20 4");
    EXPECT_FALSE(document.MoveFrame(4));

    // Removing the last frame makes the one before it current.
    ASSERT_TRUE(document.SelectFrame(3));
    ASSERT_TRUE(document.RemoveFrame());
    EXPECT_EQ(document.CurrentFrame(), 2);
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{9, 1, 2}));
    EXPECT_EQ(Sequence(document), "2 3@20 1@20");
    EXPECT_EQ(&document.Icon(), live) << "the current frame is always at the same place";
}

TEST_F(DocumentFrames, EachFrameHasItsOwnHistoryPerFormat) {
    Paint(document, 1, 5);
    ASSERT_TRUE(document.FormatChanged());
    ASSERT_TRUE(document.AddFrame(true));
    EXPECT_FALSE(document.Undo().CanUndo(1)) << "a new frame starts its own history";
    Paint(document, 1, 6);
    ASSERT_TRUE(document.FormatChanged());
    Paint(document, 0, 7);
    document.SetCurrentFormat(0);
    ASSERT_TRUE(document.FormatChanged());

    document.SetCurrentFormat(1);
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(Pixel(document.Icon(), 1), 5);
    EXPECT_EQ(Pixel(document.Icon(), 0), 7) << "the other format keeps its change";
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{5, 5}));

    ASSERT_TRUE(document.SelectFrame(0));
    EXPECT_EQ(document.CurrentFormat(), 1);
    ASSERT_TRUE(document.Undo().CanUndo(1));
    // The frame's own history (Edit, Undo would take back the later duplicate first).
    ASSERT_TRUE(document.Undo().UndoFormat(1));
    EXPECT_EQ(Pixels(document, 1), (std::vector<int>{1, 5}));
    EXPECT_FALSE(document.Undo().CanUndo(0));

    ASSERT_TRUE(document.SelectFrame(1));
    EXPECT_TRUE(document.Undo().CanRedo(1)) << "the history waited while the frame was aside";
    EXPECT_TRUE(document.Undo().CanUndo(0));
}

TEST_F(DocumentFrames, FrameEditsUndoAndRedoExactlyInTheOrderTheyWereMade) {
    ThreeFrames();
    struct Look {
        std::vector<int> pixels;
        std::string sequence;
        int current;
        bool operator==(const Look&) const = default;
    };
    auto look = [this] { return Look{Pixels(document, 1), Sequence(document), document.CurrentFrame()}; };
    std::vector<Look> looks{look()};
    document.SetFrameRate(20);
    looks.push_back(look());
    ASSERT_TRUE(document.SelectFrame(0));  // not an edit: no step of its own, but an undo comes back here
    looks.back().current = 0;
    ASSERT_TRUE(document.AddFrame(true));
    looks.push_back(look());
    Paint(document, 1, 9);  // a stroke on the new frame, between two frame edits
    ASSERT_TRUE(document.FormatChanged());
    looks.push_back(look());
    ASSERT_TRUE(document.MoveFrame(3));
    looks.push_back(look());
    mFrames::Steps steps;
    std::string why;
    ASSERT_TRUE(mFrames::ParseSequence("1 2 4@5 3", 4, 10, steps, why)) << why;
    document.SetSteps(steps);
    looks.push_back(look());
    ASSERT_TRUE(document.RemoveFrame());
    looks.push_back(look());
    ASSERT_EQ(looks[4], (Look{{1, 2, 3, 9}, "1 4 2 3@20", 3}));
    ASSERT_EQ(looks[6], (Look{{1, 2, 3}, "1 2 3", 2}));

    for (size_t i = looks.size() - 1; i > 0; --i) {
        SCOPED_TRACE("undo to " + std::to_string(i - 1));
        ASSERT_TRUE(document.CanStepHistory(false));
        ASSERT_TRUE(document.StepHistory(false));
        EXPECT_EQ(look(), looks[i - 1]);
    }
    EXPECT_EQ(document.FrameCount(), 3);
    for (size_t i = 1; i < looks.size(); ++i) {
        SCOPED_TRACE("redo to " + std::to_string(i));
        ASSERT_TRUE(document.CanStepHistory(true));
        ASSERT_TRUE(document.StepHistory(true));
        EXPECT_EQ(look(), looks[i]);
        if (i == 4) {
            EXPECT_TRUE(document.Undo().CanUndo(1)) << "the moved frame keeps its stroke's history";
        }
    }
    EXPECT_FALSE(document.CanStepHistory(true));

    // Back before the removal, the removed frame is the very one, history and all; a new edit
    // there ends the redo.
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(document.CurrentFrame(), 3);
    EXPECT_TRUE(document.Undo().CanUndo(1));
    EXPECT_FALSE(document.IsSaved());
    document.SetFrameRate(7);
    EXPECT_FALSE(document.CanStepHistory(true));
    EXPECT_EQ(Sequence(document), "1 2 4@7 3");

    // A frame chosen and removed comes back as the current one.
    ASSERT_TRUE(document.SelectFrame(1));
    ASSERT_TRUE(document.RemoveFrame());
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(document.FrameCount(), 4);
    EXPECT_EQ(document.CurrentFrame(), 1);
}

TEST_F(DocumentFrames, AFrameChangeIsAnnouncedBeforeTheCurrentFrameGoes) {
    int announced = 0;
    int pixelSeen = -1;
    QObject::connect(&document, &cDocument::FramesChanging, [&] {
        ++announced;
        pixelSeen = Pixel(document.Icon(), 1);  // still the frame being left
    });
    ASSERT_TRUE(document.AddFrame(false));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(pixelSeen, 1);
    Paint(document, 1, 4);
    ASSERT_TRUE(document.SelectFrame(0));
    EXPECT_EQ(pixelSeen, 4);
    ASSERT_TRUE(document.SelectFrame(0));
    EXPECT_EQ(announced, 2) << "staying on the frame is no change";
    document.SetFrameRate(3);
    EXPECT_EQ(announced, 2) << "a rate leaves the current frame";
    ASSERT_TRUE(document.StepHistory(false));
    EXPECT_EQ(announced, 3);
}

TEST_F(DocumentFrames, SavedOnlyWhenEveryFrameIs) {
    ASSERT_TRUE(document.AddFrame(false));
    document.SetSaved(true);
    ASSERT_TRUE(document.SelectFrame(0));
    EXPECT_TRUE(document.IsSaved());
    Paint(document, 1, 3);
    ASSERT_TRUE(document.FormatChanged());
    ASSERT_TRUE(document.SelectFrame(1));
    EXPECT_FALSE(document.IsSaved()) << "frame 1 waits aside with its change";
    EXPECT_TRUE(document.HasChanges());
}

TEST_F(DocumentFrames, AnAnimationSavesAndReadsBackEqual) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ThreeFrames();
    document.SetFrameRate(30);
    std::vector<cAniCursor::Step> steps;
    std::string why;
    ASSERT_TRUE(mFrames::ParseSequence("1 2 3@30 2@4", 3, 10, steps, why));
    document.SetSteps(steps);
    const QString path = dir.filePath(QStringLiteral("a.ani"));
    ASSERT_TRUE(document.Save(path)) << document.LastError().toStdString();
    EXPECT_TRUE(document.IsSaved());
    EXPECT_TRUE(document.FromAnimation());

    cAniCursor read;
    ASSERT_TRUE(read.LoadFromFile(QFile::encodeName(path).toStdString())) << read.LastError();
    EXPECT_TRUE(read.Repairs().empty());
    ASSERT_EQ(read.FrameCount(), 3);
    EXPECT_EQ(read.Steps(), document.Steps());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const cIcon& frame = read.Frame(i);
        ASSERT_EQ(frame.Count(), 2);
        EXPECT_EQ(frame.ResourceType(), 2);
        EXPECT_EQ(frame.HotSpotX(1), 5);
        for (int f = 0; f < 2; ++f) {
            EXPECT_EQ(frame.Key(f), document.FrameIcon(i).Key(f));
            EXPECT_EQ(frame.oXORDIB(f).PackedDIB(), document.FrameIcon(i).oXORDIB(f).PackedDIB());
            EXPECT_EQ(frame.oANDDIB(f).PackedDIB(), document.FrameIcon(i).oANDDIB(f).PackedDIB());
        }
    }

    // Opened again as the editor does: the first frame is the document's, the others attach.
    cDocument again;
    again.Icon().Swap(read.Frame(0));
    again.ResetFormatPalettes();
    again.AttachFrames(read);
    EXPECT_EQ(again.FrameCount(), 3);
    EXPECT_EQ(Pixels(again, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Sequence(again), "1 2 3@30 2@4");
    EXPECT_TRUE(again.FromAnimation());
    // A file that was an animation stays one with a single frame.
    ASSERT_TRUE(again.RemoveFrame());
    ASSERT_TRUE(again.RemoveFrame());
    EXPECT_TRUE(again.IsAnimation());
    again.DropFrames();
    EXPECT_FALSE(again.IsAnimation());
}

TEST_F(DocumentFrames, AnAnimationSavedAsACursorOrIconWritesTheCurrentFrameAndStaysUnsaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ThreeFrames();
    ASSERT_TRUE(document.SelectFrame(1));
    for (const auto& [name, type] : {std::pair{"f.cur", 2}, std::pair{"f.ico", 1}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(document.Save(path));
        cIcon read;
        ASSERT_TRUE(read.LoadFromFile(path));
        EXPECT_EQ(read.ResourceType(), type);
        EXPECT_EQ(Pixel(read, 1), 2);
        EXPECT_EQ(document.Icon().ResourceType(), 2) << "the document stays a cursor";
        EXPECT_FALSE(document.IsSaved()) << "the other frames are not in that file";
        EXPECT_EQ(document.Path(), path);
    }
}

}  // namespace
