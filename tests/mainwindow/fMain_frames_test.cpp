// Animated cursors in the window: frames made, stepped, played and saved through the window's
// own commands, read back by the animated-cursor reader; Save and Save as choose the kind of file.
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include "engine/mFrames.h"
#include "fMainFixture.h"
#include "image/cAniCursor.h"
#include "mainwindow/ucFrameStrip.h"

namespace fMainTesting {
namespace {

// Label and pattern pairs split by |; the animated cursor is the first pair, the one a filterIndex
// of 1 selects.
const QString AniFilter = QStringLiteral("Animated cursor|*.ani|Cursor|*.cur|Icon|*.ico|Xcursor|*");

// Frame tests on the window fixture, with a temporary directory for every file written and read;
// the helpers draw, build documents and compare bits.
class FMainFramesTest : public FMainTest {
protected:
    // The base set-up runs first; an invalid temporary directory stops the test before any path is
    // used.
    void SetUp() override {
        FMainTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A pencil stroke along row y of the current frame's format.
    void Stroke(int y) {
        ucIconCanvas* canvas = window->Canvas();
        // Drags on the canvas from pixel (2, y) to (8, y) with whichever tool is chosen.
        CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, y), CanvasMouse::At(*canvas, 8, y)});
    }
    // A new untitled cursor of one 32 x 32 format at 4 bits.
    void NewCursor() {
        // The type is set to 2 before the formats are given, the same type each frame reads back
        // with below.
        window->Icon().SetResourceType(2);
        UseFormats({{32, 32, 4}}, 0);
    }
    // The steps as text such as "1 2 3@20"; in these tests @n appears only on a step whose rate
    // differs from the default, which is 10.
    std::string Sequence() { return mFrames::SequenceText(Document().Steps(), Document().DefaultJiffies()); }
    // The colour and mask bits of a format.
    std::vector<uint8_t> Bits(const cIcon& icon, int format) {
        std::vector<uint8_t> bits = icon.oXORDIB(format).PackedDIB();
        const std::vector<uint8_t> mask = icon.oANDDIB(format).PackedDIB();
        // Mask bits follow the colour bits, so equal vectors mean the same picture and the same
        // transparency.
        bits.insert(bits.end(), mask.begin(), mask.end());
        return bits;
    }
    // An animated cursor file of count frames of one 16 x 16 format, frame i painted with index i + 1.
    QString WriteAni(const QString& name, int count) {
        cAniCursor ani;
        for (int i = 0; i < count; ++i) {
            auto frame = std::make_unique<cIcon>();
            frame->SetResourceType(2);
            frame->AddFormat(16, 16, 4);
            frame->oXORDIB(0).SetPixelIndex(1, 1, i + 1);
            ani.AddFrame(std::move(frame));
        }
        ani.SetPlainSequence();
        ani.SetTitle("Busy");
        const QString path = Path(name);
        // EXPECT rather than ASSERT because the helper returns a value; if the save fails the path
        // is still returned, and the load in the test fails on it.
        EXPECT_TRUE(ani.SaveToFile(QFile::encodeName(path).toStdString())) << ani.LastError();
        return path;
    }

    // A QTemporaryDir removes itself and its files when destroyed.
    QTemporaryDir dir;
};

TEST_F(FMainFramesTest, AnAnimationMadeInTheEditorReadsBackEqual) {
    NewCursor();
    EXPECT_FALSE(window->FrameStrip()->isVisible()) << "a still document shows no strip";
    Stroke(2);
    // Adding a frame turns the still document into an animation: the strip appears, with the new
    // frame, index 1, current.
    window->FramesMenu(fMain::FramesAdd);
    ASSERT_EQ(Document().FrameCount(), 2);
    EXPECT_TRUE(window->FrameStrip()->isVisible());
    EXPECT_EQ(window->FrameStrip()->FrameCount(), 2);
    EXPECT_EQ(window->FrameStrip()->CurrentFrame(), 1);
    EXPECT_GT(window->FrameStrip()->y(), window->Canvas()->geometry().bottom()) << "the strip sits below the canvas";
    // Frame i's thumbnail drawn at 48 pixels as an image, so two calls can be compared.
    auto thumbnail = [this](int i) { return window->FrameStrip()->Frames()->item(i)->icon().pixmap(48).toImage(); };
    const QImage blank = thumbnail(1);
    Stroke(6);
    EXPECT_NE(thumbnail(1), blank) << "the thumbnail follows the strokes";
    // Duplicate copies frame 2 as frame 3 and makes the copy current, so the stroke and the rate
    // of 20 apply to it alone, giving "1 2 3@20".
    window->FramesMenu(fMain::FramesDuplicate);
    Stroke(10);
    window->SetFrameRate(20);
    EXPECT_EQ(Sequence(), "1 2 3@20");
    ASSERT_TRUE(window->SetSequence(QStringLiteral("1 2@5 3@20 2")));
    EXPECT_EQ(window->FrameStrip()->Sequence(), QStringLiteral("1 2@5 3@20 2"));

    // Untitled: Save asks for a name, animated cursor first.
    seams.fileAnswers.push_back({Path(QStringLiteral("made")), QStringLiteral("*.ani")});
    window->FileMenu(fMain::FileSave);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, AniFilter);
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 1);
    EXPECT_TRUE(Document().IsSaved());
    EXPECT_TRUE(seams.messages.empty());

    cAniCursor read;
    ASSERT_TRUE(read.LoadFromFile(QFile::encodeName(Path(QStringLiteral("made.ani"))).toStdString())) << read.LastError();
    // The read needs no repairs, and its steps and every frame's colour and mask bits match the
    // document.
    EXPECT_TRUE(read.Repairs().empty());
    ASSERT_EQ(read.FrameCount(), 3);
    EXPECT_EQ(read.Steps(), Document().Steps());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(read.Frame(i).Count(), 1);
        EXPECT_EQ(read.Frame(i).ResourceType(), 2);
        EXPECT_EQ(Bits(read.Frame(i), 0), Bits(Document().FrameIcon(i), 0));
    }
    // Frames 1 and 2 differ by the second stroke, and frames 2 and 3 by the stroke made after
    // duplicating.
    EXPECT_NE(Bits(read.Frame(0), 0), Bits(read.Frame(1), 0));
    EXPECT_NE(Bits(read.Frame(1), 0), Bits(read.Frame(2), 0)) << "the duplicate was changed on its own";
}

TEST_F(FMainFramesTest, AnOpenedAnimationShowsItsFramesAndSaveWritesItBack) {
    const QString path = WriteAni(QStringLiteral("busy.ani"), 3);
    // Opening leaves the document saved and takes its title from the file; the three frames share
    // one format, so the list has one row.
    ASSERT_TRUE(window->OpenResource(path));
    EXPECT_EQ(Document().FrameCount(), 3);
    EXPECT_TRUE(Document().IsSaved());
    EXPECT_EQ(Document().Title(), "Busy");
    ASSERT_TRUE(window->FrameStrip()->isVisible());
    EXPECT_EQ(window->FrameStrip()->FrameCount(), 3);
    EXPECT_EQ(window->FormatList()->ListCount(), 1);

    // A click on a thumbnail makes that frame current everywhere.
    QListWidget* frames = window->FrameStrip()->Frames();
    // A click at the centre of the second thumbnail; that frame holds pixel index 2, as WriteAni
    // painted it.
    const QRect second = frames->visualItemRect(frames->item(1));
    QTest::mouseClick(frames->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(Document().CurrentFrame(), 1);
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelIndex(1, 1), 2);
    Stroke(4);
    // Moving the current frame left makes it frame 0, and the steps list it first: "2 1 3".
    window->FramesMenu(fMain::FramesMoveLeft);
    EXPECT_EQ(Document().CurrentFrame(), 0);
    EXPECT_EQ(Sequence(), "2 1 3");

    // Saved in place, no name asked: the file is an animation.
    window->FileMenu(fMain::FileSave);
    EXPECT_TRUE(seams.fileRequests.empty());
    EXPECT_TRUE(Document().IsSaved());
    cAniCursor read;
    ASSERT_TRUE(read.LoadFromFile(QFile::encodeName(path).toStdString()));
    ASSERT_EQ(read.FrameCount(), 3);
    // The moved frame, with index 2 at (1, 1) and the new stroke, is now the file's first frame.
    EXPECT_EQ(read.Frame(0).oXORDIB(0).PixelIndex(1, 1), 2);
    EXPECT_EQ(Bits(read.Frame(0), 0), Bits(window->Icon(), 0));
    EXPECT_EQ(read.Title(), "Busy") << "the title goes along";

    // Another file ends the animation: a still cursor again, no strip.
    cIcon still;
    // A still cursor written straight to disk; opening it replaces the animation.
    still.SetResourceType(2);
    still.AddFormat(16, 16, 1);
    ASSERT_TRUE(still.SaveToFile(Path(QStringLiteral("still.cur"))));
    ASSERT_TRUE(window->OpenResource(Path(QStringLiteral("still.cur"))));
    EXPECT_EQ(Document().FrameCount(), 1);
    EXPECT_FALSE(Document().IsAnimation());
    EXPECT_FALSE(window->FrameStrip()->isVisible());
}

TEST_F(FMainFramesTest, SaveAndSaveAsChooseTheKindOfFile) {
    // One frame from an animated cursor: Save writes an animated cursor still.
    const QString one = WriteAni(QStringLiteral("one.ani"), 1);
    ASSERT_TRUE(window->OpenResource(one));
    EXPECT_TRUE(window->FrameStrip()->isVisible());
    Stroke(3);
    window->FileMenu(fMain::FileSave);
    EXPECT_TRUE(seams.fileRequests.empty());
    EXPECT_TRUE(cAniCursor::FileLooksLikeAni(QFile::encodeName(one).toStdString()));

    // Save as offers the animated cursor first, then a cursor or an icon of the current frame.
    window->FramesMenu(fMain::FramesAdd);
    // Choosing the icon filter writes only the current frame, as resource type 1, while the
    // document stays a cursor and stays unsaved.
    seams.fileAnswers.push_back({Path(QStringLiteral("frame")), QStringLiteral("*.ico")});
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, AniFilter);
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 1);
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(Path(QStringLiteral("frame.ico"))));
    EXPECT_EQ(icon.ResourceType(), 1);
    EXPECT_FALSE(Document().IsSaved()) << "one frame of two is in that file";
    EXPECT_EQ(window->Icon().ResourceType(), 2);

    // Its name cannot hold the animation, so Save asks again, starting at the animated cursor.
    seams.fileAnswers.push_back({Path(QStringLiteral("again.ani")), QStringLiteral("*.ani")});
    window->FileMenu(fMain::FileSave);
    ASSERT_EQ(seams.fileRequests.size(), 2u);
    EXPECT_EQ(seams.fileRequests[1].filterIndex, 1);
    EXPECT_TRUE(Document().IsSaved());
    cAniCursor read;
    ASSERT_TRUE(read.LoadFromFile(QFile::encodeName(Path(QStringLiteral("again.ani"))).toStdString()));
    EXPECT_EQ(read.FrameCount(), 2);

    // A still document keeps its own filter and its own file.
    NewCursor();
    EXPECT_FALSE(window->FrameStrip()->isVisible());
    seams.fileAnswers.push_back({Path(QStringLiteral("c.cur")), QStringLiteral("*.cur")});
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 3u);
    EXPECT_EQ(seams.fileRequests[2].filter, QStringLiteral("Cursor|*.cur|Xcursor|*"));
    EXPECT_FALSE(cAniCursor::FileLooksLikeAni(QFile::encodeName(Path(QStringLiteral("c.cur"))).toStdString()));
}

TEST_F(FMainFramesTest, UndoBelongsToEachFrame) {
    NewCursor();
    Stroke(2);
    const std::vector<uint8_t> first = Bits(window->Icon(), 0);
    // The copy's history starts empty even though frame 0 has a stroke in its own.
    window->FramesMenu(fMain::FramesDuplicate);
    EXPECT_FALSE(Document().Undo().CanUndo(window->CurrentFormat())) << "the copy starts its own history";
    Stroke(6);
    ASSERT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    // Undoing the copy's stroke brings back the duplicated bits, equal to frame 0's.
    window->Undo();
    EXPECT_EQ(Bits(window->Icon(), 0), first);
    EXPECT_TRUE(window->mnuEdit(fMain::EditRedo)->isEnabled());

    // Frame 0's own history: a step to undo, nothing to redo.
    window->SelectFrame(0);
    EXPECT_EQ(Bits(window->Icon(), 0), first);
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    // The later edit here is the duplicate: it goes first, then this frame's stroke.
    window->Undo();
    EXPECT_EQ(Document().FrameCount(), 1);
    EXPECT_EQ(Document().CurrentFrame(), 0);
    window->Undo();
    EXPECT_NE(Bits(window->Icon(), 0), first);
    // Both come back, the copy with its own history as it was.
    window->Redo();
    window->Redo();
    ASSERT_EQ(Document().FrameCount(), 2);
    EXPECT_EQ(Bits(Document().FrameIcon(0), 0), first);
    EXPECT_EQ(Bits(Document().FrameIcon(1), 0), first) << "the other frame is untouched";
    EXPECT_EQ(Document().CurrentFrame(), 0) << "the frame chosen when the frames were last so";
    window->SelectFrame(1);
    EXPECT_TRUE(window->mnuEdit(fMain::EditRedo)->isEnabled()) << "the copy's undone stroke can be made again";
}

TEST_F(FMainFramesTest, FrameEditsAreOnEditUndoAndRedo) {
    NewCursor();
    Stroke(2);
    const std::vector<uint8_t> stroked = Bits(window->Icon(), 0);
    window->FramesMenu(fMain::FramesDuplicate);
    ASSERT_EQ(Document().FrameCount(), 2);
    ASSERT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled()) << "the duplicate can be taken back";
    // A rate of 20 on the current copy gives "1 2@20"; the typed sequence then replaces it, rates
    // included.
    window->SetFrameRate(20);
    ASSERT_TRUE(window->SetSequence(QStringLiteral("2 1 2")));
    EXPECT_EQ(window->FrameStrip()->Sequence(), QStringLiteral("2 1 2")) << "typed rates replace the frame's";

    // Each undo takes back one step: the sequence, the rate, the duplicate, then the stroke, after
    // which nothing is left to undo.
    window->Undo();
    EXPECT_EQ(Sequence(), "1 2@20");
    EXPECT_EQ(window->FrameStrip()->Sequence(), QStringLiteral("1 2@20")) << "the strip shows it";
    window->Undo();
    EXPECT_EQ(Sequence(), "1 2");
    EXPECT_EQ(window->FrameStrip()->Rate(), 10);
    window->Undo();
    EXPECT_EQ(Document().FrameCount(), 1);
    EXPECT_FALSE(window->FrameStrip()->isVisible()) << "a single frame again";
    EXPECT_EQ(Bits(window->Icon(), 0), stroked);
    window->Undo();
    EXPECT_NE(Bits(window->Icon(), 0), stroked) << "then the stroke before it";
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());

    // Four redos bring back the same four steps in order, with Redo enabled before each one.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(window->mnuEdit(fMain::EditRedo)->isEnabled()) << i;
        window->Redo();
    }
    EXPECT_FALSE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    ASSERT_EQ(Document().FrameCount(), 2);
    EXPECT_TRUE(window->FrameStrip()->isVisible());
    EXPECT_EQ(Sequence(), "2 1 2");
    EXPECT_EQ(Bits(Document().FrameIcon(0), 0), stroked);
    EXPECT_EQ(Bits(Document().FrameIcon(1), 0), stroked);
}

TEST_F(FMainFramesTest, AFloatingSelectionGoesIntoTheFrameItWasMadeOn) {
    NewCursor();
    Stroke(2);
    window->FramesMenu(fMain::FramesAdd);
    const std::vector<uint8_t> blank = Bits(window->Icon(), 0);
    window->SelectFrame(0);
    const cIcon& first = window->Icon();
    // (4, 2) lies on the stroke and (4, 12) below it; the two must differ so the move can be seen.
    const int stroke = first.oXORDIB(0).PixelIndex(4, 2), strokeMask = first.oANDDIB(0).PixelIndex(4, 2);
    const int below = first.oXORDIB(0).PixelIndex(4, 12), belowMask = first.oANDDIB(0).PixelIndex(4, 12);
    ASSERT_TRUE(stroke != below || strokeMask != belowMask) << "the stroke shows";

    // Lifted and moved down, still floating, when another frame is chosen.
    ucIconCanvas* canvas = window->Canvas();
    window->ChooseTool(ucIconCanvas::ToolSelection);
    // The first drag selects (1, 1) to (9, 3) around the stroke; the second drags from inside the
    // selection down 10 rows and leaves it floating.
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 1, 1), CanvasMouse::At(*canvas, 9, 3)});
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 4, 2), CanvasMouse::At(*canvas, 4, 12)});
    ASSERT_TRUE(canvas->SelectionFloats());
    // Changing frames drops the floating selection into frame 0, where it was made, not into frame
    // 1.
    window->SelectFrame(1);
    EXPECT_FALSE(canvas->SelectionFloats()) << "nothing floats over the other frame";
    EXPECT_EQ(Bits(window->Icon(), 0), blank) << "the other frame is untouched";
    const cIcon& made = Document().FrameIcon(0);
    EXPECT_EQ(made.oXORDIB(0).PixelIndex(4, 12), stroke) << "the selection went into its own frame";
    EXPECT_EQ(made.oANDDIB(0).PixelIndex(4, 12), strokeMask);

    // There it is one step of that frame's history.
    window->SelectFrame(0);
    // One undo puts row 12 back and leaves the stroke on row 2; the frame count stays 2, so the
    // step was not a frame step.
    window->Undo();
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelIndex(4, 12), below);
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelIndex(4, 2), stroke);
    EXPECT_EQ(Document().FrameCount(), 2);
}

TEST_F(FMainFramesTest, AtTheSmallestWindowTheSequenceBoxKeepsRoomToType) {
    // Twelve frames make a long strip at the smallest window size.
    ASSERT_TRUE(window->OpenResource(WriteAni(QStringLiteral("small.ani"), 12)));
    window->resize(fMain::MinWidth, fMain::MinHeight);
    QApplication::processEvents();
    ucFrameStrip* strip = window->FrameStrip();
    ASSERT_TRUE(strip->isVisible());
    QLineEdit* box = strip->SequenceBox();
    EXPECT_GE(box->width(), box->minimumWidth());
    // The box is at least wide enough to show a sample sequence of seven steps, one of them with a
    // rate.
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("1 2 3 4@20 5 6 7")));
    // Wholly inside the strip, the strip inside the window, clear of the rate box.
    const QRect inStrip(box->mapTo(strip, QPoint(0, 0)), box->size());
    EXPECT_TRUE(strip->rect().contains(inStrip)) << inStrip.x() << "," << inStrip.y() << " " << inStrip.width();
    const QRect stripInWindow(strip->mapTo(window.get(), QPoint(0, 0)), strip->size());
    EXPECT_TRUE(window->rect().contains(stripInWindow));
    const QRect rate(strip->RateBox()->mapTo(strip, QPoint(0, 0)), strip->RateBox()->size());
    EXPECT_FALSE(rate.intersects(inStrip));
    EXPECT_TRUE(strip->rect().contains(rate));
    EXPECT_GE(strip->Frames()->height(), ucFrameStrip::ThumbSide) << "the thumbnails still show";
}

TEST_F(FMainFramesTest, ThePreviewPlaysTheStepsAndABadSequenceIsRefused) {
    NewCursor();
    Stroke(2);
    // Play on a still document starts nothing.
    window->FramesMenu(fMain::FramesPlay);
    EXPECT_FALSE(window->IsPlaying()) << "a still cursor has nothing to play";
    window->FramesMenu(fMain::FramesAdd);
    Stroke(12);
    // A rate of 1 on each step lets both steps show within the wait below.
    ASSERT_TRUE(window->SetSequence(QStringLiteral("1@1 2@1")));

    // Step "3" names no frame of two; the sequence is refused with a message, and the steps and
    // the box keep their old text.
    EXPECT_FALSE(window->SetSequence(QStringLiteral("1 3")));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("names no frame from 1 to 2")));
    EXPECT_EQ(Sequence(), "1@1 2@1");
    EXPECT_EQ(window->FrameStrip()->Sequence(), QStringLiteral("1@1 2@1")) << "the box shows the steps again";

    window->FramesMenu(fMain::FramesPlay);
    ASSERT_TRUE(window->IsPlaying());
    EXPECT_TRUE(window->mnuFrames(fMain::FramesPlay)->isChecked());
    QSet<int> seen;
    std::vector<QImage> pictures(2);
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms for up to 5 seconds, storing a copy of the preview under each step index as
    // it is seen.
    while (seen.size() < 2 && clock.elapsed() < 5000) {
        QTest::qWait(5);
        seen.insert(window->PlayingStep());
        pictures[size_t(window->PlayingStep())] = window->PreviewPicture().copy();
    }
    ASSERT_EQ(seen.size(), 2) << "both steps were shown";
    // The two pictures differ because the frames hold different strokes.
    EXPECT_NE(pictures[0], pictures[1]);
    // Play again stops the preview.
    window->FramesMenu(fMain::FramesPlay);
    EXPECT_FALSE(window->IsPlaying());
}

}  // namespace
}  // namespace fMainTesting
