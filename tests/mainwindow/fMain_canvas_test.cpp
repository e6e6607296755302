// The main window driven as a user would: undo enabling and the main toolbar; the canvas menu.
#include <cstring>

#include <QScrollBar>

#include "canvas/mCanvasView.h"
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// --- Undo enabling, drawing through the window -----------------------------------------------

TEST_F(FMainTest, AStrokeEnablesUndoAndUndoEnablesRedo) {
    ucIconCanvas* canvas = window->Canvas();
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 10, 2)});
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainUndo));
    EXPECT_FALSE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    EXPECT_FALSE(Document().IsSaved());

    ClickButton(window->ucToolbarMain(), fMain::MainUndo);
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_TRUE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainRedo));
    window->mnuEdit(fMain::EditRedo)->trigger();
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainRedo));
}

TEST_F(FMainTest, MainToolbarRunsItsCommands) {
    // New, Load and Save as: the new-resource dialog, the open dialog, the save dialog.
    for (int button : {1, 2, 3}) ClickButton(window->ucToolbarMain(), button);
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fNew")});
    ASSERT_EQ(seams.fileRequests.size(), 2u);
    EXPECT_TRUE(seams.fileRequests[0].open);
    EXPECT_EQ(seams.fileRequests[0].title, QStringLiteral("Load"));
    EXPECT_FALSE(seams.fileRequests[1].open);
    EXPECT_EQ(seams.fileRequests[1].title, QStringLiteral("Save"));
    // Screen capture: its dialog over the disabled window.
    ClickButton(window->ucToolbarMain(), fMain::MainCapture);
    EXPECT_TRUE(window->CaptureDialog().isVisible());
    EXPECT_FALSE(window->isEnabled());
    window->CaptureDialog().cmdCancel()->click();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->CaptureDialog().isVisible());

    // Copy takes the whole format when nothing is selected; Paste then floats it.
    window->SelectAll();
    ClickButton(window->ucToolbarMain(), fMain::MainCopy);
    QApplication::processEvents();
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolPencil);
    ClickButton(window->ucToolbarMain(), fMain::MainPaste);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    EXPECT_TRUE(window->fraDrawTools(1)->isVisible());
    EXPECT_NE(window->Canvas()->oFrameSelectionXOR(), nullptr);
}

// --- Canvas menu -----------------------------------------------------------------------------

TEST_F(FMainTest, GridAndAntialiasItemsToggle) {
    QAction* grid = window->mnuCanvas(fMain::CanvasGrid);
    EXPECT_EQ(grid->shortcut(), QKeySequence(Qt::Key_F12));
    grid->trigger();
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(window->Canvas()->ShowGrid());
    grid->trigger();
    EXPECT_FALSE(window->Canvas()->ShowGrid());

    QAction* antialias = window->mnuCanvas(fMain::CanvasAntialias);
    EXPECT_FALSE(antialias->isEnabled());
    window->CanvasMenu(fMain::CanvasAntialias);
    EXPECT_FALSE(Engine().Get().Antialias);
    UseFormats({{{32, 32, 32}}}, 0);
    antialias->trigger();
    EXPECT_TRUE(Engine().Get().Antialias);
    EXPECT_TRUE(antialias->isChecked());
    window->CanvasMenu(fMain::CanvasAntialias);
    EXPECT_FALSE(Engine().Get().Antialias);
    // Calling the menu handler directly flips the same engine flag as triggering the action, and
    // the action's check mark follows it.
    EXPECT_FALSE(antialias->isChecked());
    // The grid was left off by the second trigger above, so the direct handler call turns it back
    // on and checks the item.
    window->CanvasMenu(fMain::CanvasGrid);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(window->Canvas()->ShowGrid());
}

TEST_F(FMainTest, ScreenColorReachesEveryHolder) {
    // With red in the low byte, as the rest of these tests read colours, 0x123456 is red 0x56,
    // green 0x34, blue 0x12.
    const uint32_t color = 0x123456;
    window->SetColorScreen(color);
    EXPECT_EQ(Engine().Get().ColorScreen, color);
    EXPECT_EQ(window->FormatList()->ColorScreen(), color);
    EXPECT_EQ(window->ColorScreen(), color);
    EXPECT_EQ(window->ucColorScreen()->Color(), int32_t(color));
    // The new icon is all screen: the repainted preview shows the new colour everywhere.
    const QImage& preview = window->PreviewPicture();
    // The preview is a QImage, whose pixel() reads 0xRRGGBB, so the red 0x56 of 0x123456 comes out
    // on top as 0x563412.
    EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, 0x563412u);
    EXPECT_EQ(preview.pixel(65, 65) & 0xFFFFFF, 0x563412u);
}

TEST_F(FMainTest, ScreenColorItemTakesTheChosenColor) {
    // The zero timer fires inside the colour dialog's own event loop once trigger() opens it, so
    // it finds the visible QColorDialog, sets 10,20,30 and closes it; it has to be queued before
    // each trigger.
    auto answer = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible()) {
                    d->setCurrentColor(QColor(10, 20, 30));
                    accept ? d->accept() : d->reject();
                }
        });
    };
    // Through the Canvas menu: a cancel changes nothing, a choice becomes the screen colour.
    answer(false);
    window->mnuCanvas(fMain::CanvasScreenColor)->trigger();
    EXPECT_EQ(window->ColorScreen(), ColorValue::DefaultScreen);
    answer(true);
    window->mnuCanvas(fMain::CanvasScreenColor)->trigger();
    // QColor(10, 20, 30) packed with red lowest: 10 is 0x0A, 20 is 0x14 and 30 is 0x1E, giving
    // 0x001E140A.
    EXPECT_EQ(window->ColorScreen(), 0x001E140Au);
    EXPECT_EQ(Engine().Get().ColorScreen, 0x001E140Au);
}

// --- Zoom, the checkerboard, the hot spot, the floating hint -----------------------------------

TEST_F(FMainTest, ZoomKeysAndItemsStepTheZoomAndTheStatusBarShowsIt) {
    // A 256 x 256 format is large enough that two zoom-in steps from the fitted zoom overflow the
    // view.
    UseFormats({{256, 256, 32}}, 0);
    ucIconCanvas* canvas = window->Canvas();
    const int fitted = canvas->Zoom();
    EXPECT_EQ(window->StatusBar()->TextZoom(), mCanvasView::Percent(fitted));
    struct Step {
        QKeySequence key;
        int expected;
    };
    // Ctrl+Plus and Ctrl+Equal each step in once, Ctrl+Minus steps back, and Ctrl+0 returns to the
    // fitted zoom; each expected value is measured from the zoom the window first fitted.
    const Step steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), mCanvasView::StepZoom(fitted, 1)},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), mCanvasView::StepZoom(fitted, 2)},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), mCanvasView::StepZoom(fitted, 1)},
        {QKeySequence(Qt::CTRL | Qt::Key_0), fitted},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key.toString().toStdString());
        QTest::keySequence(window.get(), s.key);
        EXPECT_EQ(canvas->Zoom(), s.expected);
        EXPECT_EQ(window->StatusBar()->TextZoom(), mCanvasView::Percent(s.expected));
        // Both the text the bar holds and the text its zoom panel actually shows must follow every
        // step.
        EXPECT_EQ(window->StatusBar()->DisplayedText(ucIconInfo::ZoomPanel), mCanvasView::Percent(s.expected));
    }
    EXPECT_TRUE(canvas->IsZoomFitted());
    window->CanvasMenu(fMain::CanvasZoomIn);
    window->CanvasMenu(fMain::CanvasZoomIn);
    EXPECT_EQ(canvas->Zoom(), mCanvasView::StepZoom(fitted, 2));
    // A 256 x 256 enlarged past the view scrolls.
    EXPECT_TRUE(canvas->HorizontalBar()->isVisible());
    window->CanvasMenu(fMain::CanvasZoomOut);
    // Fit restores the fitted zoom after the zoom-out left it one step in; the percent reads zoom
    // times 100, so a zoom of 2 shows "200%".
    window->CanvasMenu(fMain::CanvasZoomFit);
    EXPECT_EQ(canvas->Zoom(), fitted);
    EXPECT_EQ(window->StatusBar()->TextZoom(), QStringLiteral("%1%").arg(fitted * 100));
}

TEST_F(FMainTest, CheckerboardShowsTransparentPixelsAndTheScreenColourIsTheDefault) {
    UseFormats({{16, 16, 32}}, 0);
    // The pixels are written straight into the format, so reselecting it makes the canvas read
    // them again.
    window->Icon().oXORDIB(0).Cls(0);  // all transparent
    window->SelectFormat(0);
    ucIconCanvas* canvas = window->Canvas();
    window->SetColorScreen(0x00123456);
    ASSERT_FALSE(window->mnuCanvas(fMain::CanvasCheckerboard)->isChecked());
    // Masking with 0xFFFFFF drops the alpha byte, leaving only the colour that is shown.
    auto composite = [&](int x, int y) { return canvas->Composite().PixelBGRA(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(composite(0, 0), 0x563412u);  // blue green red, as the composite keeps it
    window->CanvasMenu(fMain::CanvasCheckerboard);
    EXPECT_TRUE(window->Checkerboard());
    EXPECT_TRUE(window->mnuCanvas(fMain::CanvasCheckerboard)->isChecked());
    // The checker cell is measured in image pixels and depends on the zoom; the cell at the origin
    // is white, the one beside it 0xCCCCCC and the diagonal one white again.
    const int cell = mCanvasView::CheckerCell(canvas->Zoom());
    EXPECT_EQ(composite(0, 0), 0xFFFFFFu);
    EXPECT_EQ(composite(cell, 0), 0xCCCCCCu);
    EXPECT_EQ(composite(cell, cell), 0xFFFFFFu);
    // A lifted selection leaves the checkerboard behind it, not the screen colour.
    window->SelectAll();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_NE(composite(x, y), 0x563412u) << x << "," << y;
    window->SetCheckerboard(false);
    EXPECT_FALSE(window->mnuCanvas(fMain::CanvasCheckerboard)->isChecked());
    // With the checkerboard off, the grey cell shows the screen colour again.
    EXPECT_EQ(composite(cell, 0), 0x563412u);
}

TEST_F(FMainTest, ACursorsHotSpotIsMarkedOnTheViewOnly) {
    UseFormats({{16, 16, 24}}, 0);
    // Both masks are cleared so every pixel shows as opaque black; any view pixel that is not
    // 0xFF000000 then belongs to the marker.
    window->Icon().oANDDIB(0).Cls(0);
    window->Icon().oXORDIB(0).Cls(0);
    ucIconCanvas* canvas = window->Canvas();
    const int z = canvas->Zoom();
    // At least 3 view pixels per image pixel keep the probes apart: one pixel left of the block,
    // three above it, and the block's centre at z / 2.
    ASSERT_GE(z, 3);
    auto marked = [&] {
        const QImage view = canvas->CanvasImage();
        // The ring just left of the block of pixel (5, 6) and the arm above it.
        const QPoint block = canvas->ImageToCanvas(5, 6);
        return view.pixel(block.x() - 1, block.y() + z / 2) != 0xFF000000u &&
               view.pixel(block.x() + z / 2, block.y() - 3) != 0xFF000000u &&
               view.pixel(block.x() + z / 2, block.y() + z / 2) == 0xFF000000u;  // the pixel itself shows
    };
    // The hot spot is set first, while the resource type still makes the canvas draw no mark.
    window->Icon().SetHotSpotX(0, 5);
    window->Icon().SetHotSpotY(0, 6);
    canvas->Refresh();
    EXPECT_FALSE(marked()) << "an icon has no hot spot";
    // Once the resource type is changed, the mark must appear whichever of these three tools is
    // chosen.
    window->Icon().SetResourceType(2);
    for (int tool : {ucIconCanvas::ToolPencil, ucIconCanvas::ToolSelection, ucIconCanvas::ToolFloodFill}) {
        window->ChooseTool(tool);
        canvas->Refresh();
        EXPECT_TRUE(marked()) << "tool " << tool;
    }
    // Not part of the image.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas->Composite().PixelBGRA(x, y) & 0xFFFFFFu, 0u);
}

TEST_F(FMainTest, AFloatingSelectionSaysHowToKeepItAndEnterMergesIt) {
    UseFormats({{16, 16, 24}}, 0);
    // The pixel 0x0000FF has red in its low byte, so it reads back from the BGRA surface as
    // 0xFF0000.
    BlackWithOnePixel(window->Icon(), 0, 2, 2, 0x0000FF);
    window->SelectFormat(0);
    ucIconCanvas* canvas = window->Canvas();
    // The file name is kept so it can be compared after the hint, which takes over panel 0 while a
    // selection floats, has gone.
    const QString file = window->StatusBar()->TextFile();
    EXPECT_TRUE(window->StatusBar()->TextHint().isEmpty());
    window->ChooseTool(ucIconCanvas::ToolSelection);
    // Dragging from (1, 1) to (4, 4) lifts a block that holds the red pixel at (2, 2).
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 1, 1), CanvasMouse::At(*canvas, 4, 4)});
    ASSERT_TRUE(canvas->SelectionFloats());
    const QString hint = window->StatusBar()->DisplayedText(0);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Floating: Enter"))) << hint.toStdString();
    EXPECT_EQ(window->StatusBar()->TextFile(), file);
    // Moved away, Enter puts it into the format.
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 9, 9)});
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(9, 9) & 0xFFFFFFu, 0u);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(9, 9) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_TRUE(canvas->OriginFrame().IsEmpty());
    // Merging clears the origin frame but keeps the selection floating, so it can be stamped
    // again.
    EXPECT_TRUE(canvas->SelectionFloats());  // merged, still floating for another stamp
    // Changing the tool drops the selection and the hint goes; the file shows again.
    window->ChooseTool(ucIconCanvas::ToolPencil);
    EXPECT_FALSE(canvas->SelectionFloats());
    EXPECT_TRUE(window->StatusBar()->TextHint().isEmpty());
    EXPECT_EQ(window->StatusBar()->DisplayedText(0), file);
    // Select all floats too.
    window->SelectAll();
    EXPECT_FALSE(window->StatusBar()->TextHint().isEmpty());
}

}  // namespace
}  // namespace fMainTesting
