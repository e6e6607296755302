#include "fMain.h"

#include <QCoreApplication>

#include "dialogs/fNewFormat.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "engine/mUndo.h"
#include "image/cPalette.h"
#include "mainwindow/ucIconList.h"

namespace {

QString DepthName(int bpp) {
    switch (bpp) {
        case 1: return QCoreApplication::translate("fMain", "Monochrome");
        case 4: return QCoreApplication::translate("fMain", "16 colors");
        case 8: return QCoreApplication::translate("fMain", "256 colors");
        case 24: return QCoreApplication::translate("fMain", "True color");
        case 32: return QCoreApplication::translate("fMain", "ARGB color");
        default: return QString();
    }
}

}  // namespace

void fMain::SelectFormat(int index) {
    if (index < 0 || index >= icon_.Count()) return;
    current_ = index;
    if (list_->ListIndex() != index) {
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    UpdateUndoCommands();
    RestoreFormatColors();
    RefreshPalettePicker();
    CheckBlackEntry();
    UpdateDepthControls();
    lblHotSpotV_->setText(QStringLiteral("%1,%2").arg(icon_.HotSpotX(index)).arg(icon_.HotSpotY(index)));
    ClearPreview();
    canvas_->SetIconImageIndex(index);
    canvas_->Initialize();
}

void fMain::FillFormatList(int index, bool rebuild) {
    // No flicker while the rows are made again.
    list_->setUpdatesEnabled(false);
    const int top = list_->TopIndex();
    {
        QSignalBlocker block(list_);
        list_->Clear();
    }
    if (rebuild) formatPalettes_.assign(size_t(icon_.Count()), FormatPalette{});
    for (int i = 0; i < icon_.Count(); ++i) {
        current_ = i;
        {
            QSignalBlocker block(list_);
            list_->AddItem(QString(), 0);
        }
        SetFormatItemText();
        if (rebuild) LoadFormatPalette(i);
    }
    index = std::clamp(index, 0, std::max(0, icon_.Count() - 1));
    {
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    // The selection makes the format current everywhere, as a click in the list does.
    SelectFormat(index);
    const int last = top + list_->VisibleRows() - 1 - (list_->PerfectRowPad() ? 0 : 1);
    if (index <= last) list_->SetTopIndex(index < top ? index : top);
    list_->setUpdatesEnabled(true);
    list_->Refresh();
}

void fMain::SetFormatItemText() {
    if (current_ < 0 || current_ >= list_->ListCount() || current_ >= icon_.Count()) return;
    // Formats a save writes as PNG data say so in place of "color", so that the mark fits the row.
    list_->SetItemText(current_, QStringLiteral("%1x%2 %3")
                                     .arg(icon_.Width(current_))
                                     .arg(icon_.Height(current_))
                                     .arg(icon_.StoresAsPng(current_) ? tr("ARGB PNG")
                                                                      : DepthName(icon_.BPP(current_))));
}

void fMain::LoadFormatPalette(int index) {
    if (index < 0 || size_t(index) >= formatPalettes_.size() || index >= icon_.Count()) return;
    FormatPalette& record = formatPalettes_[size_t(index)];
    if (icon_.BPP(index) <= 8) {
        icon_.oXORDIB(index).GetPalette(record.Palette);
    } else {
        cPalette spectrum;
        spectrum.CreateSpectrum();
        record.Palette = spectrum.Bytes(256);
    }
    record.IndexA = -1;
    record.IndexB = -1;
}

void fMain::InsertFormatPalette(int index) {
    if (index < 0 || size_t(index) > formatPalettes_.size()) return;
    formatPalettes_.insert(formatPalettes_.begin() + index, FormatPalette{});
    LoadFormatPalette(index);
}

void fMain::RemoveFormatPalette(int index) {
    if (index < 0 || size_t(index) >= formatPalettes_.size()) return;
    formatPalettes_.erase(formatPalettes_.begin() + index);
}

fNewFormat& fMain::NewFormatDialog() {
    if (!fNewFormat_) fNewFormat_ = new fNewFormat(this);
    return *fNewFormat_;
}

void fMain::AddFormat() {
    fNewFormat& dialog = NewFormatDialog();
    dialog.SetDialogMode(icon_.ResourceType());
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    // Inserted at its place in key order; no other format moves, so the palette records and
    // undo histories stay beside their formats.
    const int index = icon_.AddFormat(dialog.NewWidth(), dialog.NewHeight(), dialog.NewBPP(), true);
    if (index < 0) {
        pvMessage(tr("This format already exists. Choose another format."), QMessageBox::Information);
        return;
    }
    InsertFormatPalette(index);
    if (!mUndo::InsertFormatUndo(index)) {
        mUndo::SetSaved(false);
        ReportUndoFailure();
    }
    FillFormatList(index, false);
    UpdateUndoCommands();
    UpdateFileInfo(IsUntitled());
}

void fMain::RemoveFormat() {
    if (icon_.Count() < 2) {
        pvMessage(tr("Cannot remove the only image in an icon."), QMessageBox::Information);
        return;
    }
    const QString text = tr("Do you want to remove the <%1> format from the current icon ?\r\n\r\n"
                                        "This action can not be undone.")
                             .arg(list_->ItemText(current_));
    if (pvMessage(text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    const int index = current_;
    if (!icon_.RemoveFormat(index)) return;
    RemoveFormatPalette(index);
    mUndo::RemoveFormatUndo(index);
    // The file on disk still holds the format, so the document now differs from it.
    mUndo::SetSaved(false);
    FillFormatList(index < icon_.Count() ? index : icon_.Count() - 1, false);
    UpdateUndoCommands();
    UpdateFileInfo(IsUntitled());
}

void fMain::pvShowFormatRow() {
    SetFormatItemText();
    list_->RefreshItem(current_);
}

void fMain::FormatChanged() {
    if (current_ < 0 || current_ >= icon_.Count()) return;
    pvShowFormatRow();
    if (!mUndo::SaveUndo(current_)) {
        // The change is real even when its snapshot could not be kept.
        mUndo::SetSaved(false);
        ReportUndoFailure();
    }
    UpdateUndoCommands();
}

void fMain::ReportUndoFailure() {
    if (undoFailureReported_) return;
    undoFailureReported_ = true;
    pvMessage(tr("Undo is not available: its temporary files cannot be written or read.\r\n"
                             "Your changes are kept; save them to be safe."),
              QMessageBox::Warning);
}
