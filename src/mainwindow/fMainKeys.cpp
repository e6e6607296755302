#include "fMain.h"

#include <QApplication>
#include <QKeyEvent>

#include "canvas/ucIconCanvas.h"

namespace {

// The Shift+letter keys and the menu entry each one runs.
struct EffectKey {
    int key;
    QAction* (fMain::*menu)(int) const;
    int item;
};

constexpr EffectKey EffectKeys[] = {
    {Qt::Key_S, &fMain::mnuAlpha, fMain::AlphaShadow},      {Qt::Key_B, &fMain::mnuAlpha, fMain::AlphaBlurredShadow},
    {Qt::Key_F, &fMain::mnuAlpha, fMain::AlphaFade},        {Qt::Key_L, &fMain::mnuAlpha, fMain::AlphaScanLines},
    {Qt::Key_C, &fMain::mnuColor, fMain::ColorColorize},    {Qt::Key_G, &fMain::mnuColor, fMain::ColorGreyScale},
    {Qt::Key_N, &fMain::mnuColor, fMain::ColorNegative},    {Qt::Key_O, &fMain::mnuEnhance, fMain::EnhanceSoften},
    {Qt::Key_H, &fMain::mnuEnhance, fMain::EnhanceSharpen}, {Qt::Key_D, &fMain::mnuEnhance, fMain::EnhanceDespeckle},
};

}  // namespace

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
    // Holding a key down runs a command once, not at every repeat.
    if (event->isAutoRepeat() || !(event->modifiers() & Qt::ShiftModifier) || !pvIs32()) return false;
    if (event->key() == Qt::Key_A) CanvasMenu(CanvasAntialias);
    if (!canvas_->CurrentTool().EnablesEffects()) return false;
    for (const EffectKey& k : EffectKeys)
        if (event->key() == k.key) RunMenuItem((this->*k.menu)(k.item));
    // Never consumed: a capital letter typed into the text box still goes there.
    return false;
}
