/*
 * Keeps one open document: the icon of the current frame, one palette record per format at the
 * format's own index, the current frame's undo history, and the stored frames, which may each hold
 * a history of their own. The document counts as saved only when every one of those histories is.
 * Adding or removing a format updates the icon, then the palette records, then the history, so the
 * indices stay aligned. Edits are reported through FormatChanged, which records a snapshot, emits
 * Changed, and emits UndoFailed when the snapshot could not be kept.
 */
#include "cDocument.h"

#include <QFile>

#include "engine/mFrames.h"
#include "image/cPalette.h"

// The history works on the icon and the palette records through pointers to these members, and
// frames_ starts with a single entry.
cDocument::cDocument(QObject* parent)
    : QObject(parent), undo_(std::make_unique<cUndo>(&icon_, &formatPalettes_)), frames_(1) {
    undo_->SetClock(&clock_);
    pvResetFramesHistory();
}

cDocument::~cDocument() = default;

bool cDocument::IsSaved() const {
    if (!undo_->IsSaved()) return false;
    for (const StoredFrame& frame : frames_)
        if (frame.undo && !frame.undo->IsSaved()) return false;
    return true;
}

void cDocument::SetSaved(bool saved) {
    undo_->SetSaved(saved);
    for (StoredFrame& frame : frames_)
        if (frame.undo) frame.undo->SetSaved(saved);
}

bool cDocument::HasChanges() const {
    // Unlike IsSaved, this is also true when any history was truncated, even if it stands at its
    // saved point.
    if (!IsSaved() || undo_->IsHistoryTruncated()) return true;
    for (const StoredFrame& frame : frames_)
        if (frame.undo && frame.undo->IsHistoryTruncated()) return true;
    return false;
}

bool cDocument::Load(const QString& path) {
    if (!icon_.LoadFromFile(path, true)) return false;
    path_ = path;
    return true;
}

bool cDocument::Save(const QString& path, PngPolicy policy, mFrames::FileKind asked) {
    saveError_.clear();
    saveNotes_.clear();
    const std::string name = QFile::encodeName(path).toStdString();
    const mFrames::FileKind kind =
        mFrames::KindToWrite(name, FrameCount(), fromAnimation_, icon_.ResourceType(), asked);
    // whole tells whether everything in memory reached the file; only then is the document marked
    // saved.
    bool whole = true;
    if (kind == mFrames::FileKind::Xcursor) {
        saveError_ = pvSaveXcursor(path);
        if (!saveError_.isEmpty()) return false;
        // Notes from the Xcursor writer mean something was not written as it is in memory, so the
        // document stays unsaved.
        whole = saveNotes_.empty();
    } else if (kind == mFrames::FileKind::Animation) {
        saveError_ = pvSaveAnimation(path, policy);
        if (!saveError_.isEmpty()) return false;
        fromAnimation_ = true;
    } else {
        // The current frame alone, as the resource the name asks for.
        const int16_t type = icon_.ResourceType();
        // The resource type is set for this write only and is put back even when the write fails.
        icon_.SetResourceType(kind == mFrames::FileKind::Cursor ? 2 : 1);
        const bool written = icon_.SaveToFile(path, policy);
        icon_.SetResourceType(type);
        if (!written) return false;
        whole = FrameCount() == 1;
        if (whole) fromAnimation_ = false;
    }
    // The next save writes the kind this one wrote.
    fromXcursor_ = kind == mFrames::FileKind::Xcursor;
    path_ = path;
    untitled_ = false;
    // The other frames are only in memory still.
    SetSaved(whole);
    return true;
}

mFrames::FileKind cDocument::OwnFileKind() const {
    return fromXcursor_ ? mFrames::FileKind::Xcursor : mFrames::FileKind::Unknown;
}

QString cDocument::LastError() const {
    // A save error of the document's own comes before the icon's last error.
    return saveError_.isEmpty() ? QString::fromStdString(icon_.LastError()) : saveError_;
}

void cDocument::Create() {
    DropFrames();
    icon_.Destroy();
    // The resource type outlives Destroy: an icon restarts as one 32x32 8-bit format and a cursor
    // as one 32x32 1-bit format, and any other type is left with no format.
    if (icon_.ResourceType() == 1) icon_.AddFormat(32, 32, 8, true);
    else if (icon_.ResourceType() == 2) icon_.AddFormat(32, 32, 1, true);
}

void cDocument::LoadFormatPalette(int index) {
    if (index < 0 || size_t(index) >= formatPalettes_.size() || index >= icon_.Count()) return;
    pvFillPalette(icon_, index, formatPalettes_[size_t(index)]);
}

void cDocument::pvFillPalette(const cIcon& icon, int index, FormatPalette& record) {
    if (icon.BPP(index) <= 8) {
        icon.oXORDIB(index).GetPalette(record.Palette);
    } else {
        // Made once: a document of a thousand 32-bit formats gives each the same table.
        static const std::vector<uint8_t> spectrum = [] {
            cPalette palette;
            palette.CreateSpectrum();
            return palette.Bytes(256);
        }();
        record.Palette = spectrum;
    }
    // A reloaded record forgets both remembered indices.
    record.IndexA = -1;
    record.IndexB = -1;
}

void cDocument::InsertFormatPalette(int index) {
    // index may equal the size, which appends. The icon must already hold the format at index, or
    // LoadFormatPalette leaves the default record.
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

void cDocument::SetCurrentFormat(int index) {
    current_ = index;
    undo_->KeepFirst(index);
}

void cDocument::ResetHistory() {
    undo_->ResetUndo(cUndo::FirstSnapshots::WhenCurrent);
    undo_->KeepFirst(current_);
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
    // The format stays even when its history could not be made, but the document is marked unsaved
    // and the failure is signalled.
    if (!undo_->InsertFormatUndo(index)) {
        undo_->SetSaved(false);
        emit UndoFailed();
    }
}

bool cDocument::RemoveFormat(int index) {
    if (!icon_.RemoveFormat(index)) return false;
    RemoveFormatPalette(index);
    undo_->RemoveFormatUndo(index);
    // The file on disk still holds the format, so the document now differs from it.
    undo_->SetSaved(false);
    return true;
}

bool cDocument::FormatChanged() {
    // Without a current format, nothing is recorded and no signal is sent.
    if (!HasCurrentFormat()) return false;
    const bool recorded = undo_->SaveUndo(current_);
    // The change is real even when its snapshot could not be kept.
    if (!recorded) undo_->SetSaved(false);
    emit Changed(current_);
    if (!recorded) emit UndoFailed();
    return recorded;
}

bool cDocument::StepHistory(bool redo) {
    // mFrames compares the pixel and frame stamps to pick the history the step belongs to; a pixel
    // step that exists but cannot be read back emits UndoFailed.
    switch (mFrames::HistoryToStep(redo, pvPixelStamp(redo), pvFramesStamp(redo))) {
        case mFrames::History::None: return false;
        case mFrames::History::Frames: return pvStepFrames(redo);
        case mFrames::History::Pixels: break;
    }
    if (redo ? undo_->RedoFormat(current_) : undo_->UndoFormat(current_)) return true;
    // A step that was there but could not be read back.
    emit UndoFailed();
    return false;
}

bool cDocument::CanStepHistory(bool redo) const {
    return mFrames::HistoryToStep(redo, pvPixelStamp(redo), pvFramesStamp(redo)) != mFrames::History::None;
}
