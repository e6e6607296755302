/*
 * Manages the document's list of image formats: filling the list widget, making a format current,
 * adding and removing formats, and the text of each row. SelectFormat makes a format current
 * across the canvas, palette, depth controls and hot-spot label; FillFormatList remakes the rows
 * and then calls it. Changes to the list's rows and selection are made under QSignalBlocker so the
 * list's own selection signal does not call back into SelectFormat while rows change.
 */
#include "fMain.h"

#include <QCoreApplication>

#include "dialogs/fNewFormat.h"
#include "import/mFormatFrom.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "mainwindow/ucIconList.h"

namespace {

// Depths other than 1, 4, 8, 24 and 32 give an empty name, leaving the row with its size only.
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
    // Out-of-range indexes are ignored, and so is every index while the icon has no formats.
    if (index < 0 || index >= Icon().Count()) return;
    document_.SetCurrentFormat(index);
    if (list_->ListIndex() != index) {
        // Blocked so that moving the list's selection does not call back into this method.
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    UpdateUndoCommands();
    RestoreFormatColors();
    RefreshPalettePicker();
    CheckBlackEntry();
    UpdateDepthControls();
    lblHotSpotV_->setText(QStringLiteral("%1,%2").arg(Icon().HotSpotX(index)).arg(Icon().HotSpotY(index)));
    ClearPreview();
    // The canvas is given the new index before it is initialised.
    canvas_->SetIconImageIndex(index);
    canvas_->Initialize();
    DescribeCanvas();
}

void fMain::FillFormatList(int index, bool rebuild) {
    // No flicker while the rows are made again.
    list_->setUpdatesEnabled(false);
    // The first visible row is kept so the list does not jump to the top after the rows are
    // remade.
    const int top = list_->TopIndex();
    {
        QSignalBlocker block(list_);
        list_->Clear();
    }
    if (rebuild) document_.ResetFormatPalettes();
    for (int i = 0; i < Icon().Count(); ++i) {
        {
            QSignalBlocker block(list_);
            list_->AddItem(QString(), 0);
        }
        SetFormatItemText(i);
    }
    // Clamps into the rows just made, and to 0 when there are none; e.g. index 7 with 5 formats
    // gives 4.
    index = std::clamp(index, 0, std::max(0, Icon().Count() - 1));
    {
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    // The selection makes the format current everywhere, as a click in the list does.
    SelectFormat(index);
    // last is the last fully visible row, one less when the rows do not exactly fill the view.
    // E.g. top 2, 5 visible rows, exact fit: last is 6; index 4 keeps top 2, index 1 makes top 1,
    // index 9 leaves the scrolling to SetListIndex.
    const int last = top + list_->VisibleRows() - 1 - (list_->PerfectRowPad() ? 0 : 1);
    if (index <= last) list_->SetTopIndex(index < top ? index : top);
    list_->setUpdatesEnabled(true);
    list_->Refresh();
}

void fMain::SetFormatItemText(int index) {
    // Guards against a row or format that does not exist, e.g. while the list is being filled.
    if (index < 0 || index >= list_->ListCount() || index >= Icon().Count()) return;
    const cIcon& icon = Icon();
    // Formats a save writes as PNG data say so in place of "color", so that the mark fits the row.
    list_->SetItemText(index, QStringLiteral("%1x%2 %3")
                                  .arg(icon.Width(index))
                                  .arg(icon.Height(index))
                                  .arg(icon.StoresAsPng(index) ? tr("ARGB PNG") : DepthName(icon.BPP(index))));
}

fNewFormat& fMain::NewFormatDialog() {
    if (!fNewFormat_) fNewFormat_ = new fNewFormat(this);
    return *fNewFormat_;
}

void fMain::AddFormat() {
    fNewFormat& dialog = NewFormatDialog();
    dialog.SetDialogMode(Icon().ResourceType());
    // A negative source means there is no format to copy from; the dialog is then given a 0x0
    // size.
    const int source = mFormatFrom::SourceFormat(Icon(), CurrentFormat());
    dialog.SetSourceFormat(source < 0 ? 0 : Icon().Width(source), source < 0 ? 0 : Icon().Height(source),
                           source == CurrentFormat());
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    const int width = dialog.NewWidth(), height = dialog.NewHeight(), bpp = dialog.NewBPP();
    int index = -1;
    // A negative index from InsertFormat, or a copy asked for a size and depth that already exist,
    // leaves index at -1 and ends at the already-exists message below.
    if (!dialog.FromSource()) {
        index = document_.InsertFormat(width, height, bpp);
    } else if (Icon().GetFormatIndex(width, height, bpp) < 0) {
        index = mFormatFrom::AddFrom(Icon(), source, width, height, bpp, dialog.Diffuse()).index;
        if (index < 0) {
            pvMessage(tr("Unexpected error creating the format."), QMessageBox::Warning);
            return;
        }
        // The copy was put into the icon by mFormatFrom, so the document is told about it here.
        document_.FormatAdded(index);
    }
    if (index < 0) {
        pvMessage(tr("This format already exists. Choose another format."), QMessageBox::Information);
        return;
    }
    FillFormatList(index, false);
    UpdateUndoCommands();
    UpdateFileInfo(IsUntitled());
}

void fMain::RemoveFormat() {
    // Every icon keeps at least one format.
    if (Icon().Count() < 2) {
        pvMessage(tr("Cannot remove the only image in an icon."), QMessageBox::Information);
        return;
    }
    const QString text = tr("Do you want to remove the <%1> format from the current icon ?\r\n\r\n"
                                        "This action can not be undone.")
                             .arg(list_->ItemText(CurrentFormat()));
    if (pvMessage(text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    const int index = CurrentFormat();
    if (!document_.RemoveFormat(index)) return;
    // After removing the last row the one above it is selected; otherwise the row that moved into
    // the removed one's place.
    FillFormatList(index < Icon().Count() ? index : Icon().Count() - 1, false);
    UpdateUndoCommands();
    UpdateFileInfo(IsUntitled());
}

void fMain::pvShowFormatRow() {
    SetFormatItemText(CurrentFormat());
    list_->RefreshItem(CurrentFormat());
    DescribeCanvas();
}

void fMain::pvShowChange(int index) {
    // Only the current format's row is redrawn; the undo commands follow every change.
    if (index == CurrentFormat()) pvShowFormatRow();
    UpdateUndoCommands();
}

void fMain::ReportUndoFailure() {
    // Shown once per window, however many undo writes fail afterwards.
    if (undoFailureReported_) return;
    undoFailureReported_ = true;
    pvMessage(tr("Undo is not available: its temporary files cannot be written or read.\r\n"
                             "Your changes are kept; save them to be safe."),
              QMessageBox::Warning);
}
