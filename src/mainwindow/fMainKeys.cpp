#include "fMain.h"

#include <QApplication>
#include <QKeyEvent>

#include "canvas/mCanvasKeys.h"
#include "canvas/ucIconCanvas.h"
#include "controls/mControlKeys.h"
#include "effects/mEffects.h"
#include "mainwindow/mPaletteColors.h"

bool fMain::pvPreviewKey(QKeyEvent* event) {
    const int tool = canvas_->Tool();
    if (event->key() == Qt::Key_Escape) {
        // Drops a floating selection or the text box without merging it.
        if (canvas_->CurrentTool().Keeps() != cTool::Floating::None) {
            canvas_->SetTool(tool);
            canvas_->Initialize();
        }
        return false;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
        canvas_->SelectionFloats()) {
        // Keeps a floating selection, as the pop-up's merge item does.
        canvas_->MergeSelection();
        return false;
    }
    if (canvas_->hasFocus() && !event->isAutoRepeat()) {
        if (mCanvasKeys::IsSwapColorsKey(event->key(), event->modifiers()) &&
            size_t(CurrentFormat()) < FormatPalettes().size()) {
            mPaletteColors::SwapColors(pvEngine(), FormatPalettes()[size_t(CurrentFormat())]);
            pvShowWells();
            if (tool == ucIconCanvas::ToolText) pvRepaint(false);
            return false;
        }
        // The pop-up a right click in a floating selection opens, at the keyboard pointer.
        if (mControlKeys::IsContextMenuKey(event->key(), event->modifiers()) &&
            canvas_->CurrentTool().Keeps() != cTool::Floating::None) {
            const QPoint at = canvas_->KeyboardPointer();
            pvCanvasMouseDown(2, 0, at.x(), at.y(), true);
            return false;
        }
    }
    // Holding a key down runs a command once, not at every repeat.
    if (event->isAutoRepeat() || !(event->modifiers() & Qt::ShiftModifier) || !pvIs32()) return false;
    if (event->key() == Qt::Key_A) CanvasMenu(CanvasAntialias);
    if (!canvas_->CurrentTool().EnablesEffects()) return false;
    for (const mEffects::Effect& effect : mEffects::Table())
        if (effect.key != 0 && event->key() == effect.key) RunMenuItem(pvEffectAction(effect));
    // Never consumed: a capital letter typed into the text box still goes there.
    return false;
}
