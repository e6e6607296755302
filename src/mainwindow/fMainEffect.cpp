#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "dialogs/fMaskFix.h"
#include "canvas/ucIconCanvas.h"
#include "effects/mEffects.h"
#include "mainwindow/ucColor.h"

void fMain::pvBuildEffectMenu() {
    effectMenu_ = pvBuildMenu(tr("特效"), {}, effectItems_[size_t(mEffects::Menu::Effect)]);
    std::array<QMenu*, 4> menus{effectMenu_};
    // The table lists the Effect menu's own entries first, so a submenu exists before its entries.
    for (const mEffects::Effect& effect : mEffects::Table()) {
        QMenu* menu = menus[size_t(effect.menu)];
        MenuItems& items = effectItems_[size_t(effect.menu)];
        if (effect.separatorBefore) pvAddMenuItem(menu, {0, "-", {}, nullptr}, items);
        const bool opens = effect.kind == mEffects::Kind::Submenu;
        std::function<void(fMain&)> run;
        if (!opens) run = [e = &effect](fMain& w) { w.pvRunEffect(*e); };
        // The Shift keys belong to the window's key preview, so the captions only name them.
        QAction* action = pvAddMenuItem(menu, {effect.id, effect.caption, {}, run}, items);
        if (opens) {
            menus[size_t(effect.opens)] = new QMenu(action->text(), this);
            action->setMenu(menus[size_t(effect.opens)]);
        }
    }
    connect(effectMenu_, &QMenu::aboutToShow, this, &fMain::UpdateEffectCommands);
}

QAction* fMain::mnuEffect(int id) const { return pvItem(effectItems_[size_t(mEffects::Menu::Effect)], id); }
QAction* fMain::mnuAlpha(int id) const { return pvItem(effectItems_[size_t(mEffects::Menu::Alpha)], id); }
QAction* fMain::mnuColor(int id) const { return pvItem(effectItems_[size_t(mEffects::Menu::Color)], id); }
QAction* fMain::mnuEnhance(int id) const { return pvItem(effectItems_[size_t(mEffects::Menu::Enhance)], id); }

QAction* fMain::pvEffectAction(const mEffects::Effect& effect) const {
    return pvItem(effectItems_[size_t(effect.menu)], effect.id);
}

void fMain::UpdateEffectCommands() {
    const mEffects::State state{document_.HasCurrentFormat() ? Icon().BPP(CurrentFormat()) : 0,
                                !canvas_->CurrentTool().EnablesEffects(), colorA_->IsColorScreen()};
    // A disabled submenu leaves its entries alone, so keys look at the entries' own rules.
    for (const mEffects::Effect& effect : mEffects::Table())
        if (QAction* action = pvEffectAction(effect)) action->setEnabled(mEffects::Allows(effect.rule, state));
}

fMaskFix& fMain::MaskFixDialog() {
    if (!fMaskFix_) fMaskFix_ = new fMaskFix(this);
    return *fMaskFix_;
}

void fMain::pvRotate(bool left) {
    ClearPreview();
    const int w = Icon().Width(CurrentFormat()), h = Icon().Height(CurrentFormat());
    if (left ? canvas_->RotateLeft() : canvas_->RotateRight()) return;
    // Refused: turned, the format would take the place of one that exists.
    pvMessage(tr("Cannot rotate: the document has a %1x%2 format of this depth already.").arg(h).arg(w),
              QMessageBox::Information);
    PaintPreview();
}

void fMain::pvRunEffect(const mEffects::Effect& effect) {
    switch (effect.kind) {
        case mEffects::Kind::Turn:
            switch (effect.turn) {
                case mFormatEffect::Turn::FlipHorizontal: canvas_->FlipHorizontaly(); break;
                case mFormatEffect::Turn::FlipVertical: canvas_->FlipVerticaly(); break;
                case mFormatEffect::Turn::RotateLeft: pvRotate(true); break;
                case mFormatEffect::Turn::RotateRight: pvRotate(false); break;
            }
            break;
        case mEffects::Kind::Filter: pvFilter(effect); break;
        case mEffects::Kind::MaskFix: pvFixMask(); break;
        case mEffects::Kind::Submenu: break;
    }
}

void fMain::pvFilter(const mEffects::Effect& filter) {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    cDIB* floating = canvas_->CurrentTool().Keeps() == cTool::Floating::Selection && w > 0 && h > 0
                         ? canvas_->oFrameSelectionXOR()
                         : nullptr;
    if (!floating && !pvIs32()) return;
    cDIB& target = floating ? *floating : Icon().oXORDIB(CurrentFormat());
    mEffects::Run(filter, target, mEffects::MenuArguments(filter, uint32_t(colorA_->Color())));
    if (floating) {
        // Reaches the format when the selection is merged.
        canvas_->Refresh();
        return;
    }
    canvas_->Initialize();
    document_.FormatChanged();
}

void fMain::pvFixMask() {
    if (!pvIs32()) return;
    // A floating selection would be merged over the fixed format later and undo it in part.
    canvas_->MergeSelection();
    fMaskFix& dialog = MaskFixDialog();
    if (!dialog.FixMask(Icon(), CurrentFormat(), colorScreen_)) return;
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    // The canvas's backup still holds the old mask; without a new one the next stroke would
    // bring it back.
    canvas_->Initialize();
    document_.FormatChanged();
}
