#include "fMain.h"

#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

void fMain::RestoreFormatColors() {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    mPaletteColors::RestoreFormatColors(pvEngine(), formatPalettes_[size_t(current_)]);
    pvShowWells();
}

void fMain::CheckBlackEntry() {
    if (current_ < 0 || current_ >= icon_.Count() || size_t(current_) >= formatPalettes_.size()) return;
    const mPaletteColors::BlackEntryResult result =
        mPaletteColors::CheckBlackEntry(pvEngine(), formatPalettes_[size_t(current_)], icon_.BPP(current_));
    pvShowWells();
    if (result.missingBlack)
        pvMessage(mPaletteColors::NoBlackMessage(), QMessageBox::Warning);
}

void fMain::RefreshPalettePicker() {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    palettePicker_->SetPalette(formatPalettes_[size_t(current_)].Palette);
    palettePicker_->Refresh();
}

// The wells show the engine's colour state; only A and B follow the drawing alpha.
void fMain::pvShowWells() {
    cIconCanvasEx& e = pvEngine();
    colorScreen__->SetColor(int32_t(colorScreen_));
    const std::pair<ucColor*, mPaletteColors::Slot> wells[] = {{colorA_, mPaletteColors::SlotA},
                                                               {colorB_, mPaletteColors::SlotB}};
    for (const auto& [well, slot] : wells) {
        well->SetIsColorScreen(mPaletteColors::WellIsScreen(e, slot));
        well->SetAlpha(uint8_t(wellAlpha_));
        well->SetColor(int32_t(mPaletteColors::WellColor(e, slot)));
        well->Refresh();
    }
}

void fMain::pvColorSelected(int slot, uint8_t red, uint8_t green, uint8_t blue, uint8_t index) {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    const auto s = mPaletteColors::Slot(slot);
    mPaletteColors::SelectColor(pvEngine(), formatPalettes_[size_t(current_)], s, red, green, blue, index);
    pvShowWells();
    // The text box shows colour A, so only A redraws it.
    if (s == mPaletteColors::SlotA && canvas_->Tool() == ucIconCanvas::ToolText) pvRepaint(false);
}

void fMain::pvEditEntry(int button, uint8_t index) {
    if (current_ < 0 || current_ >= icon_.Count() || size_t(current_) >= formatPalettes_.size()) return;
    FormatPalette& record = formatPalettes_[size_t(current_)];
    cDIB& xorDib = icon_.oXORDIB(current_);
    switch (mPaletteColors::CanEditEntry(pvEngine(), xorDib, icon_.oANDDIB(current_), record, index)) {
        case mPaletteColors::EntryEdit::Ignored: return;
        case mPaletteColors::EntryEdit::Refused:
            pvMessage(mPaletteColors::EntryInUseMessage(), QMessageBox::Warning);
            return;
        case mPaletteColors::EntryEdit::Allowed: break;
    }
    uint32_t initial = 0;
    mPaletteColors::EntryColor(record.Palette, index, initial);
    const int32_t chosen = mDialogColor::ShowColorDialog(this, initial, true, colorScreen_);
    if (chosen < 0) return;
    if (!mPaletteColors::ApplyEntryEdit(pvEngine(), record, xorDib, button, index, uint32_t(chosen))) return;
    if (icon_.BPP(current_) == 8) canvas_->Initialize();
    RestoreFormatColors();
    RefreshPalettePicker();
    FormatChanged();
}
