#include "cDocument.h"

#include "image/cPalette.h"

cDocument::cDocument(QObject* parent) : QObject(parent), undo_(&icon_, &formatPalettes_) {}

bool cDocument::Load(const QString& path) {
    if (!icon_.LoadFromFile(path, true)) return false;
    path_ = path;
    return true;
}

bool cDocument::Save(const QString& path, PngPolicy policy) {
    if (!icon_.SaveToFile(path, policy)) return false;
    path_ = path;
    untitled_ = false;
    undo_.SetSaved(true);
    return true;
}

QString cDocument::LastError() const { return QString::fromStdString(icon_.LastError()); }

void cDocument::Create() {
    icon_.Destroy();
    if (icon_.ResourceType() == 1) icon_.AddFormat(32, 32, 8, true);
    else if (icon_.ResourceType() == 2) icon_.AddFormat(32, 32, 1, true);
}

void cDocument::LoadFormatPalette(int index) {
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

void cDocument::InsertFormatPalette(int index) {
    if (index < 0 || size_t(index) > formatPalettes_.size()) return;
    formatPalettes_.insert(formatPalettes_.begin() + index, FormatPalette{});
    LoadFormatPalette(index);
}

void cDocument::RemoveFormatPalette(int index) {
    if (index < 0 || size_t(index) >= formatPalettes_.size()) return;
    formatPalettes_.erase(formatPalettes_.begin() + index);
}

void cDocument::ResetFormatPalettes() {
    formatPalettes_.assign(size_t(icon_.Count()), FormatPalette{});
    for (int i = 0; i < icon_.Count(); ++i) LoadFormatPalette(i);
}

int cDocument::InsertFormat(int width, int height, int bpp) {
    // No other format moves, so the palette records and histories stay beside their formats.
    const int index = icon_.AddFormat(width, height, bpp, true);
    if (index < 0) return -1;
    FormatAdded(index);
    return index;
}

void cDocument::FormatAdded(int index) {
    InsertFormatPalette(index);
    if (!undo_.InsertFormatUndo(index)) {
        undo_.SetSaved(false);
        emit UndoFailed();
    }
}

bool cDocument::RemoveFormat(int index) {
    if (!icon_.RemoveFormat(index)) return false;
    RemoveFormatPalette(index);
    undo_.RemoveFormatUndo(index);
    // The file on disk still holds the format, so the document now differs from it.
    undo_.SetSaved(false);
    return true;
}

bool cDocument::FormatChanged() {
    if (!HasCurrentFormat()) return false;
    const bool recorded = undo_.SaveUndo(current_);
    // The change is real even when its snapshot could not be kept.
    if (!recorded) undo_.SetSaved(false);
    emit Changed(current_);
    if (!recorded) emit UndoFailed();
    return recorded;
}

bool cDocument::StepHistory(bool redo) {
    if (!HasCurrentFormat()) return false;
    const bool possible = redo ? undo_.CanRedo(current_) : undo_.CanUndo(current_);
    if (redo ? undo_.RedoFormat(current_) : undo_.UndoFormat(current_)) return true;
    // A step that was there but could not be read back.
    if (possible) emit UndoFailed();
    return false;
}
