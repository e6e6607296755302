#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "dialogs/fMaskFix.h"
#include "canvas/ucIconCanvas.h"
#include "effects/mARGBFilter.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucColor.h"

void fMain::pvBuildEffectMenu() {
    effectMenu_ = pvBuildMenu(tr("特效"),
                              {
                                  {QT_TR_NOOP("水平旋转"), {}, [](fMain& w) { w.canvas_->FlipHorizontaly(); }},
                                  {QT_TR_NOOP("垂直旋转"), {}, [](fMain& w) { w.canvas_->FlipVerticaly(); }},
                                  {"-", {}, nullptr},
                                  {QT_TR_NOOP("左旋90度"), {}, [](fMain& w) { w.pvRotate(true); }},
                                  {QT_TR_NOOP("右旋90度"), {}, [](fMain& w) { w.pvRotate(false); }},
                                  {"-", {}, nullptr},
                                  {QT_TR_NOOP("不透明度"), {}, nullptr},
                                  {QT_TR_NOOP("颜色"), {}, nullptr},
                                  {QT_TR_NOOP("增益"), {}, nullptr},
                                  {"-", {}, nullptr},
                                  {QT_TR_NOOP("蒙板..."), {}, &fMain::pvFixMask},
                              },
                              effectItems_);
    // The Shift keys belong to the window's key preview, so the captions only name them.
    auto submenu = [this](int index, std::initializer_list<MenuItem> items, std::vector<QAction*>& actions) {
        auto* menu = new QMenu(mnuEffect(index)->text(), this);
        pvFillMenu(menu, items, actions);
        mnuEffect(index)->setMenu(menu);
    };
    auto filter = [](Filter f) { return [f](fMain& w) { w.pvFilter(f); }; };
    submenu(EffectAlpha,
            {{QT_TR_NOOP("阴影\tShift+S"), {}, filter(Filter::Shadow)},
             {QT_TR_NOOP("模糊阴影\tShift+B"), {}, filter(Filter::BlurredShadow)},
             {QT_TR_NOOP("衰减\tShift+F"), {}, filter(Filter::Fade)},
             {QT_TR_NOOP("扫描线\tShift+L"), {}, filter(Filter::ScanLines)}},
            alphaItems_);
    submenu(EffectColor,
            {{QT_TR_NOOP("上色 A\tShift+C"), {}, filter(Filter::Colorize)},
             {QT_TR_NOOP("灰度\tShift+G"), {}, filter(Filter::GreyScale)},
             {QT_TR_NOOP("负片\tShift+N"), {}, filter(Filter::Negative)}},
            colorItems_);
    submenu(EffectEnhance,
            {{QT_TR_NOOP("柔和\tShift+O"), {}, filter(Filter::Soften)},
             {QT_TR_NOOP("锐化\tShift+H"), {}, filter(Filter::Sharpen)},
             {QT_TR_NOOP("去斑\tShift+D"), {}, filter(Filter::Despeckle)}},
            enhanceItems_);
    connect(effectMenu_, &QMenu::aboutToShow, this, &fMain::UpdateEffectCommands);
}

QAction* fMain::mnuEffect(int index) const { return mWindowHelpers::ItemAt(effectItems_, index); }
QAction* fMain::mnuAlpha(int index) const { return mWindowHelpers::ItemAt(alphaItems_, index); }
QAction* fMain::mnuColor(int index) const { return mWindowHelpers::ItemAt(colorItems_, index); }
QAction* fMain::mnuEnhance(int index) const { return mWindowHelpers::ItemAt(enhanceItems_, index); }

void fMain::UpdateEffectCommands() {
    const bool notText = canvas_->Tool() != ucIconCanvas::ToolText;
    for (int i : {int(EffectFlipH), int(EffectFlipV), int(EffectRotateLeft), int(EffectRotateRight)})
        mnuEffect(i)->setEnabled(notText);
    // The filters and the mask fix work on 32-bit pictures only.
    const bool filters = notText && pvIs32();
    for (int i : {int(EffectAlpha), int(EffectColor), int(EffectEnhance), int(EffectMask)})
        mnuEffect(i)->setEnabled(filters);
    // A disabled submenu leaves its entries alone, so keys look at both.
    for (const auto* items : {&alphaItems_, &colorItems_, &enhanceItems_})
        for (QAction* a : *items) a->setEnabled(filters);
    mnuColor(ColorColorize)->setEnabled(filters && !colorA_->IsColorScreen());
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

void fMain::pvFilter(Filter filter) {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    cDIB* floating = canvas_->Tool() == ucIconCanvas::ToolSelection && w > 0 && h > 0 ? canvas_->oFrameSelectionXOR()
                                                                                      : nullptr;
    if (!floating && !pvIs32()) return;
    cDIB& target = floating ? *floating : Icon().oXORDIB(CurrentFormat());
    switch (filter) {
        case Filter::Shadow: mARGBFilter::DropShadow(target, 1, 1, 75); break;
        case Filter::BlurredShadow: mARGBFilter::DropShadow(target, 0, 0, 100); break;
        case Filter::Fade: mARGBFilter::Fade(target); break;
        case Filter::ScanLines: mARGBFilter::ScanLines(target); break;
        case Filter::Colorize: mARGBFilter::Colorize(target, uint32_t(colorA_->Color())); break;
        case Filter::GreyScale: mARGBFilter::GreyScale(target); break;
        case Filter::Negative: mARGBFilter::Negative(target); break;
        case Filter::Soften: mARGBFilter::Soften(target, 75); break;
        case Filter::Sharpen: mARGBFilter::Sharpen(target, 75); break;
        case Filter::Despeckle: mARGBFilter::Despeckle(target); break;
    }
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
