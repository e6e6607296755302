/*
 * Builds the Edit menu and the right-click menu for a floating selection, and keeps their enabled
 * states in line with the document history, the canvas selection and the system clipboard. Undo
 * and Redo step the document's history and then reselect the current format so the window shows
 * the restored state. The canvas reports presses through pvCanvasMouseDown, which either places
 * the hot spot or opens the selection menu. Clipboard notices go through ClipboardChanged, which
 * updates paste and the file and depth controls.
 */
#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucIconList.h"

using mWindowHelpers::ClipboardHasBitmap;

void fMain::pvBuildEditMenu() {
    editMenu_ = pvBuildMenu(tr("编辑"),
                            {
                                {EditUndo, QT_TR_NOOP("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), &fMain::Undo},
                                {EditRedo, QT_TR_NOOP("恢复"), QKeySequence(Qt::CTRL | Qt::Key_Y), &fMain::Redo},
                                {0, "-", {}, nullptr},
                                {EditCut, QT_TR_NOOP("剪切"), QKeySequence(Qt::CTRL | Qt::Key_X), &fMain::Cut},
                                {EditCopy, QT_TR_NOOP("复制"), QKeySequence(Qt::CTRL | Qt::Key_C), &fMain::Copy},
                                {EditPaste, QT_TR_NOOP("粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V), &fMain::Paste},
                                {EditClear, QT_TR_NOOP("清除"), QKeySequence(Qt::Key_Delete), &fMain::Clear},
                                {0, "-", {}, nullptr},
                                {EditSelectAll, QT_TR_NOOP("全选"), QKeySequence(Qt::CTRL | Qt::Key_A), &fMain::SelectAll},
                            },
                            editItems_);

    // The selection menu is a popup only and is not added to the menu bar here; Cancel has no
    // handler.
    selectionMenu_ = new QMenu(tr("选区"), this);
    pvFillMenu(selectionMenu_,
               {
                   {PopupMerge, QT_TR_NOOP("合并"), {}, [](fMain& w) { w.canvas_->MergeSelection(); }},
                   {0, "-", {}, nullptr},
                   {PopupCut, QT_TR_NOOP("剪切"), {}, &fMain::Cut},
                   {PopupCopy, QT_TR_NOOP("复制"), {}, &fMain::Copy},
                   {PopupPaste, QT_TR_NOOP("粘贴"), {}, &fMain::Paste},
                   {PopupCancelSeparator, "-", {}, nullptr},
                   {PopupCancel, QT_TR_NOOP("取消"), {}, nullptr},
               },
               selectionItems_);
    // Merge is the default item, so it shows as default and Enter runs it.
    selectionMenu_->setDefaultAction(mnuFrameSelection(PopupMerge));
}

QAction* fMain::mnuEdit(int id) const { return pvItem(editItems_, id); }
QAction* fMain::mnuFrameSelection(int id) const { return pvItem(selectionItems_, id); }

void fMain::UpdateUndoCommands() {
    // The current format's history and the frames' together.
    mnuEdit(EditUndo)->setEnabled(document_.CanStepHistory(false));
    mnuEdit(EditRedo)->setEnabled(document_.CanStepHistory(true));
    // The toolbar buttons copy the menu items' enabled state, so the menu items are set first.
    toolbarMain_->EnableButton(MainUndo, mnuEdit(EditUndo)->isEnabled());
    toolbarMain_->EnableButton(MainRedo, mnuEdit(EditRedo)->isEnabled());
    // The title is redrawn with each history change.
    pvShowTitle();
}

void fMain::pvUpdateSelectionCommands() {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    // A zero width or height counts as no selection; for example, w = 5 and h = 0 disables Cut and
    // Clear.
    const bool any = w > 0 && h > 0;
    mnuEdit(EditCut)->setEnabled(any);
    mnuEdit(EditClear)->setEnabled(any);
    // Only Cut and Clear follow the selection here; Copy is left as it is.
    toolbarMain_->EnableButton(MainCut, any);
}

void fMain::pvCanvasMouseDown(int button, int, int x, int y, bool inSelection) {
    const int tool = canvas_->Tool();
    // With the hot spot tool, a press of any button places the hot spot and no menu opens.
    if (tool == ucIconCanvas::ToolHotSpot) {
        pvHotSpot(x, y);
        return;
    }
    const cTool::Floating floating = canvas_->CurrentTool().Keeps();
    // The menu opens only for button 2, pressed inside something the current tool keeps floating.
    if (floating == cTool::Floating::None || button != 2 || !inSelection) return;
    // The text box can only be merged or left.
    const bool selection = floating == cTool::Floating::Selection;
    // For the text box, Cut, Copy, Paste and their separator are hidden, leaving Merge, a
    // separator and Cancel.
    for (int i : {int(PopupCut), int(PopupCopy), int(PopupPaste), int(PopupCancelSeparator)})
        mnuFrameSelection(i)->setVisible(selection);
    // Paste is enabled only while the system clipboard holds a bitmap.
    mnuFrameSelection(PopupPaste)->setEnabled(ClipboardHasBitmap());
    // Not exec(): the press handler that raised this must return first.
    selectionMenu_->popup(canvas_->Surface()->mapToGlobal(canvas_->ImageToCanvas(x, y)));
    // Enter runs the default item.
    selectionMenu_->setActiveAction(mnuFrameSelection(PopupMerge));
}

void fMain::ClipboardChanged() {
    const bool bitmap = ClipboardHasBitmap();
    // A bitmap we did not put there ends the private copy; our own copy's notice is absorbed
    // by the canvas.
    if (bitmap) canvas_->DestroyPrivateClipboard();
    // The toolbar button and the menu item both follow the same clipboard test.
    toolbarMain_->EnableButton(MainPaste, bitmap);
    mnuEdit(EditPaste)->setEnabled(bitmap);
    UpdateFileCommands();
    UpdateDepthControls();
}

void fMain::pvHistoryStep(bool redo) {
    // A step that was there but could not be read back is reported by the document.
    if (!document_.StepHistory(redo)) return;
    // After a successful step, the format row is redrawn and SelectFormat reloads the current
    // format.
    pvShowFormatRow();
    SelectFormat(CurrentFormat());
}

void fMain::Undo() { pvHistoryStep(false); }

void fMain::Redo() { pvHistoryStep(true); }

void fMain::Cut() { canvas_->Cut(); }

void fMain::Copy() { canvas_->Copy(); }

void fMain::Paste() {
    // Only a bitmap on the system clipboard pastes, even while a private copy is kept.
    if (!ClipboardHasBitmap()) return;
    canvas_->Paste();
    // Once the paste is done, the selection tool is made the current tool.
    ChooseTool(ucIconCanvas::ToolSelection);
}

void fMain::Clear() { canvas_->ClearSelection(); }

void fMain::SelectAll() {
    // The selection tool is chosen before SelectAll, and its options are shown afterwards.
    ChooseTool(ucIconCanvas::ToolSelection);
    canvas_->SelectAll();
    ShowToolOptions();
}
