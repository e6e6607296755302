#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mDialogColor.h"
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
                              },
                              canvasItems_);
    mnuCanvas(CanvasGrid)->setCheckable(true);
    mnuCanvas(CanvasAntialias)->setCheckable(true);
}

QAction* fMain::mnuCanvas(int id) const { return pvItem(canvasItems_, id); }

void fMain::CanvasMenu(int id) {
    // As a click on the item: a checkable item's mark changes first.
    if (QAction* item = mnuCanvas(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

bool fMain::pvToolShowsPointer() const {
    return canvas_->CurrentTool().ShowsPointer();
}

void fMain::pvCanvasScreenColor() {
    const int32_t chosen = mDialogColor::ShowColorDialog(this, colorScreen_, false, colorScreen_);
    if (chosen >= 0) SetColorScreen(uint32_t(chosen));
}

void fMain::pvCanvasGrid() {
    canvas_->SetShowGrid(mnuCanvas(CanvasGrid)->isChecked());
    pvRepaint(pvToolShowsPointer());
}

void fMain::pvCanvasAntialias() {
    pvEngine().Set().Antialias = mnuCanvas(CanvasAntialias)->isChecked();
    pvRepaint(pvToolShowsPointer());
}

void fMain::SetColorScreen(uint32_t color) {
    colorScreen_ = color;
    list_->SetColorScreen(color);
    if (list_->ListIndex() >= 0) list_->RefreshItem(list_->ListIndex());
    pvEngine().Set().ColorScreen = color;
    pvShowWells();
    ClearPreview();
    pvRepaint(false);
}
