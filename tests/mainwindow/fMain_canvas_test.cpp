// The main window driven as a user would: undo enabling and the main toolbar; the canvas menu.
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
    EXPECT_FALSE(antialias->isChecked());
    window->CanvasMenu(fMain::CanvasGrid);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(window->Canvas()->ShowGrid());
}

TEST_F(FMainTest, ScreenColorReachesEveryHolder) {
    const uint32_t color = 0x123456;
    window->SetColorScreen(color);
    EXPECT_EQ(Engine().Get().ColorScreen, color);
    EXPECT_EQ(window->FormatList()->ColorScreen(), color);
    EXPECT_EQ(window->ColorScreen(), color);
    EXPECT_EQ(window->ucColorScreen()->Color(), int32_t(color));
    // The new icon is all screen: the repainted preview shows the new colour everywhere.
    const QImage& preview = window->PreviewPicture();
    EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, 0x563412u);
    EXPECT_EQ(preview.pixel(65, 65) & 0xFFFFFF, 0x563412u);
}

TEST_F(FMainTest, ScreenColorItemTakesTheChosenColor) {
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
    EXPECT_EQ(window->ColorScreen(), 0x001E140Au);
    EXPECT_EQ(Engine().Get().ColorScreen, 0x001E140Au);
}

}  // namespace
}  // namespace fMainTesting
