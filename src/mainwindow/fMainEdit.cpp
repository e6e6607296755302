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
                                {QT_TR_NOOP("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), &fMain::Undo},
                                {QT_TR_NOOP("恢复"), QKeySequence(Qt::CTRL | Qt::Key_Y), &fMain::Redo},
                                {"-", {}, nullptr},
                                {QT_TR_NOOP("剪切"), QKeySequence(Qt::CTRL | Qt::Key_X), &fMain::Cut},
                                {QT_TR_NOOP("复制"), QKeySequence(Qt::CTRL | Qt::Key_C), &fMain::Copy},
                                {QT_TR_NOOP("粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V), &fMain::Paste},
                                {QT_TR_NOOP("清除"), QKeySequence(Qt::Key_Delete), &fMain::Clear},
                                {"-", {}, nullptr},
                                {QT_TR_NOOP("全选"), QKeySequence(Qt::CTRL | Qt::Key_A), &fMain::SelectAll},
                            },
                            editItems_);

    selectionMenu_ = new QMenu(tr("选区"), this);
    QAction* merge = selectionMenu_->addAction(tr("合并"));
    connect(merge, &QAction::triggered, this, [this] { canvas_->MergeSelection(); });
    selectionMenu_->setDefaultAction(merge);
    selectionItems_.push_back(merge);
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(tr("剪切"), this, &fMain::Cut));
    selectionItems_.push_back(selectionMenu_->addAction(tr("复制"), this, &fMain::Copy));
    selectionItems_.push_back(selectionMenu_->addAction(tr("粘贴"), this, &fMain::Paste));
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(tr("取消")));

}

void fMain::UpdateUndoCommands() {
    const bool known = document_.HasCurrentFormat();
    mnuEdit(EditUndo)->setEnabled(known && document_.Undo().CanUndo(CurrentFormat()));
    mnuEdit(EditRedo)->setEnabled(known && document_.Undo().CanRedo(CurrentFormat()));
    toolbarMain_->EnableButton(MainUndo, mnuEdit(EditUndo)->isEnabled());
    toolbarMain_->EnableButton(MainRedo, mnuEdit(EditRedo)->isEnabled());
}

void fMain::pvUpdateSelectionCommands() {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    const bool any = w > 0 && h > 0;
    mnuEdit(EditCut)->setEnabled(any);
    mnuEdit(EditClear)->setEnabled(any);
    toolbarMain_->EnableButton(MainCut, any);
}

void fMain::pvCanvasMouseDown(int button, int, int x, int y, bool inSelection) {
    const int tool = canvas_->Tool();
    if (tool == ucIconCanvas::ToolHotSpot) {
        pvHotSpot(x, y);
        return;
    }
    if ((tool != ucIconCanvas::ToolSelection && tool != ucIconCanvas::ToolText) || button != 2 || !inSelection)
        return;
    // The text box can only be merged or left.
    const bool selection = tool == ucIconCanvas::ToolSelection;
    for (int i : {int(PopupCut), int(PopupCopy), int(PopupPaste), 5}) mnuFrameSelection(i)->setVisible(selection);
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
    toolbarMain_->EnableButton(MainPaste, bitmap);
    mnuEdit(EditPaste)->setEnabled(bitmap);
    UpdateFileCommands();
    UpdateDepthControls();
}

void fMain::pvHistoryStep(bool redo) {
    // A step that was there but could not be read back is reported by the document.
    if (!document_.StepHistory(redo)) return;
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
    ChooseTool(ucIconCanvas::ToolSelection);
}

void fMain::Clear() { canvas_->ClearSelection(); }

void fMain::SelectAll() {
    ChooseTool(ucIconCanvas::ToolSelection);
    canvas_->SelectAll();
    ShowToolOptions();
}
