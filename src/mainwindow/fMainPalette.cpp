#include "fMain.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "dialogs/mDialogFile.h"
#include "canvas/ucIconCanvas.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace {

const QString PaletteFilter = QStringLiteral("JASC palette|*.pal");

// A copy of the format's colour image as 32 bits: what the remap and the octree read.
bool Copy32(const cDIB& image, cDIB& copy) {
    return copy.Create(image.Width(), image.Height(), 32) && copy.LoadBlt(image, 0, 0);
}

}  // namespace

void fMain::pvBuildPaletteMenu() {
    paletteMenu_ = pvBuildMenu(tr("调色板"),
                               {
                                   {PaletteLoad, QT_TR_NOOP("载入..."), {}, &fMain::pvLoadPalette},
                                   {PaletteSave, QT_TR_NOOP("保存..."), {}, &fMain::pvSavePalette},
                                   {0, "-", {}, nullptr},
                                   {PalettePredefined, QT_TR_NOOP("预定义"), {}, nullptr},
                               },
                               paletteItems_);
    auto* predefined = new QMenu(mnuPalette(PalettePredefined)->text(), this);
    auto choose = [](int index) { return [index](fMain& w) { w.pvPredefinedPalette(index); }; };
    pvFillMenu(predefined,
               {
                   {PredefinedHalftone, QT_TR_NOOP("灰度 216"), {}, choose(PredefinedHalftone)},
                   {PredefinedGreyScale, QT_TR_NOOP("灰色标度"), {}, choose(PredefinedGreyScale)},
                   {PredefinedSpectrum, QT_TR_NOOP("光谱"), {}, choose(PredefinedSpectrum)},
                   {PredefinedWindowsXP, QT_TR_NOOP("Windows XP"), {}, choose(PredefinedWindowsXP)},
                   {0, "-", {}, nullptr},
                   {PredefinedOptimal, QT_TR_NOOP("最优的"), {}, choose(PredefinedOptimal)},
               },
               predefinedItems_);
    mnuPalette(PalettePredefined)->setMenu(predefined);
    connect(paletteMenu_, &QMenu::aboutToShow, this, &fMain::UpdatePaletteCommands);
}

QAction* fMain::mnuPalette(int id) const { return pvItem(paletteItems_, id); }
QAction* fMain::mnuPalettePredefined(int id) const { return pvItem(predefinedItems_, id); }

void fMain::UpdatePaletteCommands() {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    const bool noSelection = w == 0 && h == 0;
    const int bpp = document_.HasCurrentFormat() ? Icon().BPP(CurrentFormat()) : 0;
    // Palettes of 256 entries: a 1- or 4-bit format cannot hold them.
    const bool palettes = bpp > 4 && noSelection;
    for (int i : {int(PaletteLoad), int(PaletteSave), int(PalettePredefined)}) mnuPalette(i)->setEnabled(palettes);
    // A disabled submenu leaves its entries alone, so the entries follow it.
    for (QAction* a : mnuPalette(PalettePredefined)->menu()->actions()) a->setEnabled(palettes);
    // An 8-bit picture has its palette already; the octree needs more colours than that.
    mnuPalettePredefined(PredefinedOptimal)->setEnabled(bpp > 8 && noSelection);
}

void fMain::pvLoadPalette() {
    const QString path = mDialogFile::ShowFileDialog(this, palettePath_, PaletteFilter, 0, QStringLiteral("Load"),
                                                     true, mDialogFile::View::List);
    if (path.isEmpty()) return;
    palettePath_ = path;
    cPalette palette;
    if (!palette.LoadFromJASCFile(path)) {
        pvMessage(tr("Unexpected error loading palette."), QMessageBox::Warning);
        return;
    }
    // Colours beyond those of the file are black.
    palette.SetEntries(cPalette::MaxEntries);
    palette.BuildLogicalPalette();
    ApplyPalette(palette);
}

void fMain::pvSavePalette() {
    if (CurrentFormat() < 0 || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    const QString path = mDialogFile::ShowFileDialog(this, QString(), PaletteFilter, 0, QStringLiteral("Save"), false,
                                                     mDialogFile::View::List);
    if (path.isEmpty()) return;
    // Always 256 colours, whatever the depth: a shorter record is padded with black.
    const std::vector<uint8_t>& bytes = FormatPalettes()[size_t(CurrentFormat())].Palette;
    cPalette palette;
    palette.Initialize(cPalette::MaxEntries);
    std::copy_n(bytes.begin(), std::min(bytes.size(), size_t(cPalette::MaxEntries) * 4), palette.lpPalette());
    if (!palette.SaveToJASCFile(path))
        pvMessage(tr("Unexpected error saving palette."), QMessageBox::Warning);
}

void fMain::pvPredefinedPalette(int index) {
    if (!document_.HasCurrentFormat()) return;
    cPalette palette;
    switch (index) {
        case PredefinedHalftone:
            palette.CreateHalftone(4);
            palette.SetEntries(cPalette::MaxEntries);
            palette.BuildLogicalPalette();
            break;
        case PredefinedGreyScale: palette.CreateGreyScale(2); break;
        case PredefinedSpectrum: palette.CreateSpectrum(); break;
        case PredefinedWindowsXP:
            palette.CreateWindowXPBasic();
            // The search keeps to the 33 colours; the black padding is only stored.
            palette.SetEntries(cPalette::MaxEntries);
            break;
        case PredefinedOptimal: {
            cDIB copy;
            if (!Copy32(Icon().oXORDIB(CurrentFormat()), copy) || !palette.CreateOptimal256(copy)) return;
            break;
        }
        default: return;
    }
    ApplyPalette(palette);
}

void fMain::ApplyPalette(const cPalette& palette) {
    if (!document_.HasCurrentFormat() || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    cDIB& image = Icon().oXORDIB(CurrentFormat());
    const int bpp = image.BPP();
    // The palettes have 256 entries, more than the indices of 1 and 4 bits can name.
    if (bpp < 8) return;
    cDIB copy;
    if (!Copy32(image, copy)) return;
    const bool remap = bpp <= 8 || pvMessage(tr("Dither to palette ?"), QMessageBox::Information,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    if (remap) {
        const cDIBDither dither;
        // Grey levels may stand for indices only with the exact 256-step ramp; any other grey
        // palette (16 greys padded with black) is searched like a colour palette.
        const bool done = palette.IsGreyRamp(8) ? dither.DitherToGreyScale(copy, image, false)
                                                : dither.DitherToColorPalette(palette, copy, image, true);
        if (!done) return;
    }
    FormatPalette& record = FormatPalettes()[size_t(CurrentFormat())];
    record.Palette = palette.Bytes();
    CheckBlackEntry();
    RestoreFormatColors();
    RefreshPalettePicker();
    // Only after the remap: until then the copy was read through the old table.
    if (bpp == 8) image.SetPalette(record.Palette);
    if (remap) canvas_->Initialize();
    document_.FormatChanged();
}
