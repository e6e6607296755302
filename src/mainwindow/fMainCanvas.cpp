/*
 * Builds the canvas menu and keeps the main window, the canvas control, the engine settings and
 * the status area in step for zoom, grid, antialias, checkerboard and screen colour. Items are
 * created with ids and later fetched through mnuCanvas, and the grid, antialias and checkerboard
 * handlers read the item's checked state instead of keeping their own flag. The canvas's
 * ZoomChange and CanvasChange signals drive the zoom and hint texts. Setting the screen colour
 * pushes it to the icon list, the engine and the colour wells before a repaint.
 */
#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "canvas/mCanvasView.h"
#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mCanvasReadout.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"

void fMain::pvBuildCanvasMenu() {
    // The antialias key is the window's own (it toggles also while the text box has the
    // focus), so the menu only names it.
    canvasMenu_ = pvBuildMenu(tr("画布"),
                              {
                                  {CanvasScreenColor, QT_TR_NOOP("屏幕色彩..."), QKeySequence(Qt::Key_F11), &fMain::pvCanvasScreenColor},
                                  {CanvasGrid, QT_TR_NOOP("像素网格"), QKeySequence(Qt::Key_F12), &fMain::pvCanvasGrid},
                                  {0, "-", {}, nullptr},
                                  {CanvasAntialias, QT_TR_NOOP("抗锯齿\tShift+A"), {}, &fMain::pvCanvasAntialias},
                                  {0, "-", {}, nullptr},
                                  {CanvasZoomIn, QT_TR_NOOP("放大"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                   [](fMain& w) { w.canvas_->ZoomIn(); }},
                                  {CanvasZoomOut, QT_TR_NOOP("缩小"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                   [](fMain& w) { w.canvas_->ZoomOut(); }},
                                  {CanvasZoomFit, QT_TR_NOOP("适合窗口"), QKeySequence(Qt::CTRL | Qt::Key_0),
                                   [](fMain& w) { w.canvas_->FitZoom(); }},
                                  {CanvasCheckerboard, QT_TR_NOOP("透明显示为棋盘格"), {},
                                   [](fMain& w) { w.canvas_->SetCheckerboard(w.mnuCanvas(CanvasCheckerboard)->isChecked()); }},
                              },
                              canvasItems_);
    // Marked checkable after building because the grid, antialias and checkerboard handlers read
    // isChecked, which stays false on a plain item.
    mnuCanvas(CanvasGrid)->setCheckable(true);
    mnuCanvas(CanvasAntialias)->setCheckable(true);
    mnuCanvas(CanvasCheckerboard)->setCheckable(true);
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    mnuCanvas(CanvasZoomIn)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(canvas_, &ucIconCanvas::ZoomChange, this, &fMain::pvShowZoom);
    // Every repaint follows a change of tool or selection, so the hint is checked there.
    connect(canvas_, &ucIconCanvas::CanvasChange, this, &fMain::pvShowFloatingHint);
    // Fills the zoom text at once instead of waiting for the first ZoomChange signal.
    pvShowZoom();
}

void fMain::pvShowZoom() {
    // Percent turns the canvas's zoom factor into the text shown in the info area.
    info_->SetTextZoom(mCanvasView::Percent(canvas_->Zoom()));
    info_->Refresh();
}

void fMain::pvShowFloatingHint() {
    const QString hint = mCanvasReadout::FloatingHint(canvas_->SelectionFloats(), tr("合并"));
    // This runs on each CanvasChange, so an unchanged hint returns early and skips the refresh.
    if (hint == info_->TextHint()) return;
    info_->SetTextHint(hint);
    // A narrow window cuts the hint; the whole of it stays under the pointer.
    info_->setToolTip(hint);
    info_->Refresh();
}

// setChecked does not trigger the item's handler, so the canvas is set directly as well as the
// menu mark.
void fMain::SetCheckerboard(bool on) {
    mnuCanvas(CanvasCheckerboard)->setChecked(on);
    canvas_->SetCheckerboard(on);
}

// Read back from the canvas, not from the menu mark.
bool fMain::Checkerboard() const { return canvas_->Checkerboard(); }

QAction* fMain::mnuCanvas(int id) const { return pvItem(canvasItems_, id); }

// Runs a canvas command by id; an unknown id, a disabled item or a separator does nothing.
void fMain::CanvasMenu(int id) {
    // As a click on the item: a checkable item's mark changes first.
    if (QAction* item = mnuCanvas(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

bool fMain::pvToolShowsPointer() const {
    return canvas_->CurrentTool().ShowsPointer();
}

void fMain::pvCanvasScreenColor() {
    // A negative result means the dialog was cancelled and the screen colour stays as it was.
    const int32_t chosen = mDialogColor::ShowColorDialog(this, colorScreen_, false, colorScreen_);
    if (chosen >= 0) SetColorScreen(uint32_t(chosen));
}

void fMain::pvCanvasGrid() {
    canvas_->SetShowGrid(mnuCanvas(CanvasGrid)->isChecked());
    // Whether the current tool shows a pointer is handed to the repaint.
    pvRepaint(pvToolShowsPointer());
}

void fMain::pvCanvasAntialias() {
    // The new mark is written into the engine's settings before the repaint.
    pvEngine().Set().Antialias = mnuCanvas(CanvasAntialias)->isChecked();
    pvRepaint(pvToolShowsPointer());
}

void fMain::SetColorScreen(uint32_t color) {
    colorScreen_ = color;
    list_->SetColorScreen(color);
    // A negative ListIndex means no item is selected, so no item is refreshed.
    if (list_->ListIndex() >= 0) list_->RefreshItem(list_->ListIndex());
    pvEngine().Set().ColorScreen = color;
    pvShowWells();
    // The preview is cleared before the repaint so it is rebuilt with the new screen colour.
    ClearPreview();
    pvRepaint(false);
}
