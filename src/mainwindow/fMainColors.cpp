/*
 * Connects the palette side of the main window to mPaletteColors. Each method first checks that
 * there is a current format with a record in FormatPalettes, hands the engine and that record to
 * mPaletteColors, and then refreshes the colour wells or the palette picker. The A and B wells are
 * filled from engine state by pvShowWells, so each change to the engine's colours is followed by
 * that call. Editing a palette entry goes through a permission check, a colour dialog and an apply
 * step before the canvas, the picker and the document are told.
 */
#include "fMain.h"

#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

void fMain::RestoreFormatColors() {
    // A negative format, or one past the last palette record, returns without touching the engine.
    if (CurrentFormat() < 0 || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    mPaletteColors::RestoreFormatColors(pvEngine(), FormatPalettes()[size_t(CurrentFormat())]);
    pvShowWells();
}

void fMain::CheckBlackEntry() {
    // Uses the document's own test for a current format instead of the sign check used elsewhere.
    if (!document_.HasCurrentFormat() || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    const mPaletteColors::BlackEntryResult result =
        mPaletteColors::CheckBlackEntry(pvEngine(), FormatPalettes()[size_t(CurrentFormat())], Icon().BPP(CurrentFormat()));
    pvShowWells();
    // The warning comes after the wells are refreshed, so they already show the checked state.
    if (result.missingBlack)
        pvMessage(mPaletteColors::NoBlackMessage(), QMessageBox::Warning);
}

void fMain::RefreshPalettePicker() {
    if (CurrentFormat() < 0 || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    palettePicker_->SetPalette(FormatPalettes()[size_t(CurrentFormat())].Palette);
    palettePicker_->Refresh();
}

// The wells show the engine's colour state; only A and B follow the drawing alpha.
void fMain::pvShowWells() {
    cIconCanvasEx& e = pvEngine();
    // The screen well shows the window's stored colour, not the engine's.
    colorScreen__->SetColor(int32_t(colorScreen_));
    const std::pair<ucColor*, mPaletteColors::Slot> wells[] = {{colorA_, mPaletteColors::SlotA},
                                                               {colorB_, mPaletteColors::SlotB}};
    for (const auto& [well, slot] : wells) {
        well->SetIsColorScreen(mPaletteColors::WellIsScreen(e, slot));
        // Both wells take the same drawing alpha, wellAlpha_.
        well->SetAlpha(uint8_t(wellAlpha_));
        well->SetColor(int32_t(mPaletteColors::WellColor(e, slot)));
        well->Refresh();
    }
}

void fMain::pvColorSelected(int slot, uint8_t red, uint8_t green, uint8_t blue, uint8_t index) {
    if (CurrentFormat() < 0 || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    const auto s = mPaletteColors::Slot(slot);
    mPaletteColors::SelectColor(pvEngine(), FormatPalettes()[size_t(CurrentFormat())], s, red, green, blue, index);
    // The wells update for either slot; the redraw below is limited to slot A.
    pvShowWells();
    // The text box shows colour A, so only A redraws it.
    if (s == mPaletteColors::SlotA && canvas_->Tool() == ucIconCanvas::ToolText) pvRepaint(false);
}

void fMain::pvEditEntry(int button, uint8_t index) {
    if (!document_.HasCurrentFormat() || size_t(CurrentFormat()) >= FormatPalettes().size()) return;
    FormatPalette& record = FormatPalettes()[size_t(CurrentFormat())];
    cDIB& xorDib = Icon().oXORDIB(CurrentFormat());
    // Ignored ends quietly, Refused warns that the entry is in use, and only Allowed goes on to
    // the dialog.
    switch (mPaletteColors::CanEditEntry(pvEngine(), xorDib, Icon().oANDDIB(CurrentFormat()), record, index)) {
        case mPaletteColors::EntryEdit::Ignored: return;
        case mPaletteColors::EntryEdit::Refused:
            pvMessage(mPaletteColors::EntryInUseMessage(), QMessageBox::Warning);
            return;
        case mPaletteColors::EntryEdit::Allowed: break;
    }
    // The dialog's starting colour is 0 until EntryColor writes the palette entry's colour into
    // it.
    uint32_t initial = 0;
    mPaletteColors::EntryColor(record.Palette, index, initial);
    const int32_t chosen = mDialogColor::ShowColorDialog(this, initial, true, colorScreen_);
    if (chosen < 0) return;
    // A refused or failed apply stops here, before any refresh or change notice.
    if (!mPaletteColors::ApplyEntryEdit(pvEngine(), record, xorDib, button, index, uint32_t(chosen))) return;
    // Only 8 bpp formats reinitialise the canvas after an entry edit.
    if (Icon().BPP(CurrentFormat()) == 8) canvas_->Initialize();
    RestoreFormatColors();
    RefreshPalettePicker();
    // The document is told last, after the engine colours and picker show the new entry.
    document_.FormatChanged();
}
