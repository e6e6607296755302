/*
 * Undo and redo for each format of an icon, kept as snapshot files in a temporary directory made
 * by InitUndo. Each file holds one state of one format: a 9-byte header (width, height, depth, hot
 * spots), the palette, two signed colour indices, then the colour bits and the mask bits. SaveUndo
 * writes the state at the current position and drops the redo states. UndoFormat and RedoFormat
 * read a file back through pvRestore, which checks it against the icon before replacing anything.
 * A format's first snapshot can stay in memory (first_) until the first change writes it out.
 * Insert and remove renumber the files of the formats after the changed index.
 */
#include "cUndo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "image/FileIO.h"
#include "image/cIcon.h"
#include "image/mLittleEndian.h"
#include "engine/mUndoStores.h"

namespace {

constexpr int kHeaderBytes = 9;

// For example, 1 bit gives 8 bytes, 4 bits 64 and 8 bits 1024. Deeper formats also reserve 1024
// bytes.
int PaletteBytes(int bpp) { return bpp <= 8 ? 4 << bpp : 1024; }

// Sizes, hot spots and colour indices are signed 16-bit fields (-1: no colour remembered).
int16_t GetSigned16(const uint8_t* p) { return int16_t(mLittleEndian::Get16(p)); }
// Values outside 16 bits are cut to their low 16 bits.
void PutSigned16(uint8_t* p, int v) { mLittleEndian::Put16(p, uint16_t(v)); }

}  // namespace

QString cUndo::TempFolder() {
    // The tmp variable comes first, then temp, then Qt's temporary path.
    QString folder = qEnvironmentVariable("tmp");
    if (folder.isEmpty()) folder = qEnvironmentVariable("temp");
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder;
}

cUndo::cUndo(cIcon* icon, std::vector<FormatPalette>* palettes) : icon_(icon), palettes_(palettes) {}

cUndo::~cUndo() { pvCloseDirectory(); }

void cUndo::pvCloseDirectory() {
    // Without a directory nothing happens. Otherwise the directory is unregistered, removed with
    // its files, and its lock is closed.
    if (directory_.isEmpty()) return;
    mUndoStores::Unregister(directory_);
    QDir(directory_).removeRecursively();
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    directory_.clear();
}

void cUndo::SetSources(cIcon* icon, std::vector<FormatPalette>* palettes) {
    icon_ = icon;
    palettes_ = palettes;
}

bool cUndo::pvHasSources() const { return icon_ && icon_->Count() > 0; }
// The index is checked against the history, not against the icon's format count.
bool cUndo::pvValidIndex(int f) const { return f >= 0 && size_t(f) < history_.size(); }

void cUndo::pvDeleteFile(int f, int n) const { QFile::remove(pvSnapshotPath(f, n)); }

void cUndo::pvRenameFile(int f, int n, int toF, int toN) const {
    const QString to = pvSnapshotPath(toF, toN);
    // The target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(to);
    QFile::rename(pvSnapshotPath(f, n), to);
}

// Names of this run with exactly `digits` digits after the prefix.
void cUndo::pvDeleteMatching(const QString& prefix, int digits) const {
    // For example, with prefix "uVEX123" and 6 digits, "uVEX123004002.tmp" matches.
    if (directory_.isEmpty()) return;
    const QRegularExpression re(QStringLiteral("^%1\\d{%2}\\.tmp$")
                                    .arg(QRegularExpression::escape(prefix))
                                    .arg(digits));
    QDir dir(directory_);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names)
        if (re.match(name).hasMatch()) dir.remove(name);
}

void cUndo::pvDropOldest(int f) {
    pvDeleteFile(f, 0);
    first_[size_t(f)].clear();
    // Snapshot 0 is deleted and the in-memory first state dropped. Files 1 to MaxSnapshots then
    // move down one slot, and Truncated records that older states are gone.
    for (int i = 1; i <= MaxSnapshots; ++i) pvRenameFile(f, i, f, i - 1);
    history_[size_t(f)].Truncated = true;
}

bool cUndo::InitUndo() {
    // The process id keeps file names distinct between processes. The history starts over with one
    // empty entry.
    runNumber_ = QString::number(QCoreApplication::applicationPid());
    history_.assign(1, FormatHistory{});
    first_.assign(1, {});
    // An existing directory is reused; a new one is made only when there is none.
    if (!directory_.isEmpty() && QDir(directory_).exists()) return true;
    pvCloseDirectory();
    const QByteArray pattern = QDir(TempFolder()).filePath(QStringLiteral("tarnek-XXXXXX")).toLocal8Bit();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp makes the directory with mode 0700 under a name nobody can guess.
    if (!mkdtemp(buf.data())) return false;
    directory_ = QString::fromLocal8Bit(buf.data());
    lock_ = mUndoStores::HoldLock(directory_);
    mUndoStores::Register(directory_);
    return true;
}

QString cUndo::pvSnapshotPath(int f, int n) const {
    // For example, run 4711, format 2 and position 15 give "uVEX4711002015.tmp".
    const QString name = QStringLiteral("uVEX%1%2%3.tmp")
                             .arg(runNumber_)
                             .arg(f, 3, 10, QLatin1Char('0'))
                             .arg(n, 3, 10, QLatin1Char('0'));
    return directory_ + QLatin1Char('/') + name;
}

int64_t cUndo::SnapshotSize(int width, int height, int bpp) {
    // The size is the header, the palette, the two 16-bit indices, then every row of the colour
    // image and of the mask.
    return kHeaderBytes + PaletteBytes(bpp) + 4 +
           int64_t(height) * cDIB::BytesPerScanlineFor(width, bpp) +
           int64_t(height) * cDIB::BytesPerScanlineFor(width, 1);
}

std::vector<uint8_t> cUndo::pvSnapshotBytes(int f) const {
    if (!pvHasSources() || f < 0 || f >= icon_->Count()) return {};
    const cDIB& xorDib = icon_->oXORDIB(f);
    const cDIB& andDib = icon_->oANDDIB(f);
    if (!xorDib.hDIB() || !andDib.hDIB()) return {};
    const int bpp = xorDib.BPP();
    const int paletteBytes = PaletteBytes(bpp);

    // One allocation of the whole snapshot: a document of a thousand formats takes them all at once.
    const size_t headBytes = size_t(kHeaderBytes + paletteBytes + 4);
    std::vector<uint8_t> head;
    head.reserve(headBytes + size_t(xorDib.Size()) + size_t(andDib.Size()));
    head.resize(headBytes, 0);
    // Offsets: width at 0, height at 2, depth at 4, hot spot x at 5, hot spot y at 7, palette at
    // 9, then index A and index B, then the bits.
    PutSigned16(head.data(), xorDib.Width());
    PutSigned16(head.data() + 2, xorDib.Height());
    head[4] = uint8_t(bpp);
    PutSigned16(head.data() + 5, icon_->HotSpotX(f));
    PutSigned16(head.data() + 7, icon_->HotSpotY(f));
    int indexA = -1, indexB = -1;
    const FormatPalette* record = (palettes_ && size_t(f) < palettes_->size()) ? &(*palettes_)[size_t(f)] : nullptr;
    if (record) {
        indexA = record->IndexA;
        indexB = record->IndexB;
    }
    // A record that does not hold a whole table would restore a black palette; the colour
    // image's own table stands in for it then.
    if (record && record->Palette.size() >= size_t(paletteBytes))
        std::memcpy(head.data() + kHeaderBytes, record->Palette.data(), size_t(paletteBytes));
    else if (bpp <= 8)
        std::memcpy(head.data() + kHeaderBytes, xorDib.lpPalette(), size_t(paletteBytes));
    PutSigned16(head.data() + kHeaderBytes + paletteBytes, indexA);
    PutSigned16(head.data() + kHeaderBytes + paletteBytes + 2, indexB);

    std::vector<uint8_t> bytes = std::move(head);
    bytes.insert(bytes.end(), xorDib.lpBits(), xorDib.lpBits() + xorDib.Size());
    bytes.insert(bytes.end(), andDib.lpBits(), andDib.lpBits() + andDib.Size());
    return bytes;
}

bool cUndo::pvWriteSnapshot(int f, int n) {
    if (directory_.isEmpty()) return false;
    const std::vector<uint8_t> bytes = pvSnapshotBytes(f);
    if (bytes.empty()) return false;
    // Written beside the target and renamed over it, so a failed write never spoils the
    // snapshot that was there. The history dies with the process: no need to reach the disk.
    filesWritten_ = true;
    // filesWritten_ is set before the write, so ClearUndo looks for files even when this write
    // failed.
    return WriteFileAtomic(QFile::encodeName(pvSnapshotPath(f, n)).toStdString(), bytes.data(), bytes.size(),
                           nullptr, false);
}

bool cUndo::pvReadSnapshot(int f, int n) {
    if (directory_.isEmpty() || !pvHasSources() || f < 0 || f >= icon_->Count()) return false;
    // Position 0 is served from memory as long as the first snapshot has not been written out.
    if (n == 0 && size_t(f) < first_.size() && !first_[size_t(f)].empty()) {
        const std::vector<uint8_t>& kept = first_[size_t(f)];
        return pvRestore(f, kept.data(), int64_t(kept.size()));
    }
    QFile file(pvSnapshotPath(f, n));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The file size is checked before reading, so nothing larger than the largest possible
    // snapshot is loaded.
    if (file.size() < kHeaderBytes || file.size() > SnapshotSize(cIcon::MaxSide, cIcon::MaxSide, 32))
        return false;
    const QByteArray bytes = file.readAll();
    return pvRestore(f, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
}

bool cUndo::pvRestore(int f, const uint8_t* p, int64_t size) {
    if (size < kHeaderBytes) return false;
    const int width = GetSigned16(p), height = GetSigned16(p + 2), bpp = p[4];
    const int hotX = GetSigned16(p + 5), hotY = GetSigned16(p + 7);

    // The file must describe this format: same depth, a sane size whose key is not another
    // format's, and exactly the bytes such a snapshot has.
    if (bpp != icon_->BPP(f) || width < 1 || height < 1 || width > cIcon::MaxSide || height > cIcon::MaxSide)
        return false;
    const int other = icon_->GetFormatIndex(width, height, bpp);
    // Another format already having this width, height and depth makes the snapshot unusable here.
    if (other >= 0 && other != f) return false;
    // The size must match exactly, which also guards the copies below against short or long files.
    if (size != SnapshotSize(width, height, bpp)) return false;

    const int paletteBytes = PaletteBytes(bpp);
    cDIB xorDib, andDib;
    if (!xorDib.Create(width, height, bpp) || !andDib.Create(width, height, 1)) return false;
    const uint8_t* palette = p + kHeaderBytes;
    const uint8_t* bits = palette + paletteBytes + 4;
    if (bpp <= 8) xorDib.SetPalette(palette, size_t(paletteBytes));
    static const uint8_t blackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    // The mask gets a black and white palette.
    andDib.SetPalette(blackWhite, sizeof blackWhite);
    std::memcpy(xorDib.lpBits(), bits, size_t(xorDib.Size()));
    std::memcpy(andDib.lpBits(), bits + xorDib.Size(), size_t(andDib.Size()));

    // Only after every check passes are the format's bitmaps replaced, so a failed restore leaves
    // the format as it was.
    icon_->oXORDIB(f) = std::move(xorDib);
    icon_->oANDDIB(f) = std::move(andDib);
    icon_->UpdateFormatKey(f);  // checked above; only acts when the size changed
    icon_->SetHotSpotX(f, hotX);
    icon_->SetHotSpotY(f, hotY);
    if (palettes_ && size_t(f) < palettes_->size()) {
        FormatPalette& record = (*palettes_)[size_t(f)];
        record.Palette.assign(palette, palette + paletteBytes);
        record.IndexA = GetSigned16(palette + paletteBytes);
        record.IndexB = GetSigned16(palette + paletteBytes + 2);
    }
    return true;
}

void cUndo::ResetUndo(FirstSnapshots when) {
    if (!icon_) return;
    // The history always has at least one entry, even for an icon with no formats.
    history_.assign(size_t(std::max(1, icon_->Count())), FormatHistory{});
    first_.assign(history_.size(), {});
    for (int f = 0; f < icon_->Count(); ++f) {
        // With WhenCurrent, each format's first snapshot waits for KeepFirst; otherwise all are
        // taken now.
        if (when == FirstSnapshots::WhenCurrent)
            history_[size_t(f)].FirstPending = true;
        else
            pvTakeFirst(f);
    }
}

void cUndo::pvTakeFirst(int f) {
    history_[size_t(f)].FirstPending = false;
    // The snapshot is held in memory. Position and Stored of 1 mean that state 0 exists.
    std::vector<uint8_t> bytes = directory_.isEmpty() ? std::vector<uint8_t>{} : pvSnapshotBytes(f);
    if (bytes.empty()) {
        // Without a directory or a readable format, SaveUndo fails and reports it the same way any
        // snapshot would.
        SaveUndo(f);  // fails as any snapshot of this store would, and says so the same way
        return;
    }
    saved_ = false;
    first_[size_t(f)] = std::move(bytes);
    history_[size_t(f)].Position = history_[size_t(f)].Stored = 1;
}

void cUndo::KeepFirst(int f) {
    // Only a format still waiting for its first snapshot is handled.
    if (!pvHasSources() || !pvValidIndex(f) || f >= icon_->Count() || !history_[size_t(f)].FirstPending) return;
    // Taking a snapshot is no change of the document.
    const bool saved = saved_;
    pvTakeFirst(f);
    saved_ = saved;
}

bool cUndo::pvFlushFirst(int f) {
    std::vector<uint8_t>& first = first_[size_t(f)];
    if (first.empty()) return true;
    filesWritten_ = true;
    if (!WriteFileAtomic(QFile::encodeName(pvSnapshotPath(f, 0)).toStdString(), first.data(), first.size(),
                         nullptr, false))
        return false;
    // Assigning a fresh vector releases the memory. An empty first_ entry then sends reads of
    // position 0 to the file.
    first = std::vector<uint8_t>();
    return true;
}

void cUndo::ClearUndo() {
    // Only this run's names with six digits (format and position) are deleted, and only once
    // something was written.
    if (filesWritten_) pvDeleteMatching(QStringLiteral("uVEX") + runNumber_, 6);
    filesWritten_ = false;
    history_.assign(1, FormatHistory{});
    first_.assign(1, {});
}

void cUndo::EndUndo() {
    ClearUndo();
    pvCloseDirectory();
}

bool cUndo::SaveUndo(int f) {
    if (!pvHasSources() || f < 0 || f >= icon_->Count()) return false;
    // The history grows for formats it does not yet cover.
    if (size_t(f) >= history_.size()) history_.resize(size_t(f) + 1);
    if (size_t(f) >= first_.size()) first_.resize(size_t(f) + 1);
    saved_ = false;
    FormatHistory& r = history_[size_t(f)];
    // Changed before it was ever made current: its state before the change is not known, so
    // this state is its first.
    r.FirstPending = false;
    // The format's first change: its first snapshot goes to disk now. Should that fail, it
    // stays in memory and undo still reaches it.
    pvFlushFirst(f);
    // The stamp comes from the shared clock when one is set; otherwise it is 0.
    const uint64_t stamp = clock_ ? ++*clock_ : 0;
    // The redo states go, whether or not this one can be kept.
    r.Stamps.resize(size_t(r.Position));
    if (!pvWriteSnapshot(f, r.Position)) {
        // After a failed write the redo files are deleted and the change is marked unrecorded.
        // Undo then reads back the last recorded state, at Position - 1.
        for (int i = r.Position; i < r.Stored; ++i) pvDeleteFile(f, i);
        r.Stored = r.Position;
        r.Unrecorded = r.Position > 0;
        r.UnrecordedStamp = stamp;
        return false;
    }
    r.Unrecorded = false;
    r.Stamps.push_back(stamp);
    // After a successful write, every later file is deleted.
    for (int i = r.Position + 1; i <= r.Stored; ++i) pvDeleteFile(f, i);
    if (r.Position < MaxSnapshots) {
        ++r.Position;
        r.Stored = r.Position;
    } else {
        // At MaxSnapshots the new state was written into the last slot. The oldest state then goes
        // and the files shift down, so Position stays the same.
        pvDropOldest(f);
        r.Stamps.erase(r.Stamps.begin());
        r.Stored = r.Position;
    }
    return true;
}

bool cUndo::CanUndo(int f) const {
    if (!pvValidIndex(f)) return false;
    const FormatHistory& r = history_[size_t(f)];
    // Position counts recorded states, and the current state is one of them. Undo needs a second
    // recorded state, or a single one with an unrecorded change after it.
    return r.Position > 1 || (r.Unrecorded && r.Position > 0);
}

bool cUndo::CanRedo(int f) const {
    return pvValidIndex(f) && history_[size_t(f)].Position < history_[size_t(f)].Stored;
}

uint64_t cUndo::UndoStamp(int f) const {
    if (!CanUndo(f)) return 0;
    const FormatHistory& r = history_[size_t(f)];
    if (r.Unrecorded) return r.UnrecordedStamp;
    // This is the stamp of the current state, at index Position - 1.
    return size_t(r.Position - 1) < r.Stamps.size() ? r.Stamps[size_t(r.Position - 1)] : 0;
}

uint64_t cUndo::RedoStamp(int f) const {
    if (!CanRedo(f)) return 0;
    const FormatHistory& r = history_[size_t(f)];
    // This is the stamp of the next state, the one redo would bring back.
    return size_t(r.Position) < r.Stamps.size() ? r.Stamps[size_t(r.Position)] : 0;
}

bool cUndo::UndoFormat(int f) {
    if (!pvHasSources() || !CanUndo(f)) return false;
    FormatHistory& r = history_[size_t(f)];
    if (r.Unrecorded) {
        // Back to the last recorded state; the change without a snapshot cannot be redone.
        if (!pvReadSnapshot(f, r.Position - 1)) return false;
        r.Unrecorded = false;
        return true;
    }
    // For example, Position 3 means files 0 to 2 with 2 current; undo reads file 1 and leaves
    // Position at 2.
    if (!pvReadSnapshot(f, r.Position - 2)) return false;
    --r.Position;
    return true;
}

bool cUndo::RedoFormat(int f) {
    if (!pvHasSources() || !CanRedo(f)) return false;
    FormatHistory& r = history_[size_t(f)];
    if (!pvReadSnapshot(f, r.Position)) return false;
    ++r.Position;
    r.Stored = std::max(r.Stored, r.Position);
    return true;
}

bool cUndo::InsertFormatUndo(int k) {
    if (!icon_ || k < 0) return false;
    // The history is padded so that k may equal its size.
    if (size_t(k) > history_.size()) history_.resize(size_t(k));
    first_.resize(history_.size());
    // Renaming runs from the last format down, so no file is overwritten before it has moved. For
    // example, inserting at 1 moves format 2's files to 3 first, then format 1's files to 2.
    for (int i = int(history_.size()) - 1; i >= k; --i)
        for (int n = history_[size_t(i)].Stored - 1; n >= 0; --n) pvRenameFile(i, n, i + 1, n);
    history_.insert(history_.begin() + k, FormatHistory{});
    first_.insert(first_.begin() + k, std::vector<uint8_t>());
    // The inserted format's current state becomes its first snapshot.
    return SaveUndo(k);
}

void cUndo::RemoveFormatUndo(int k) {
    if (!pvValidIndex(k)) return;
    // This deletes format k's files: its three-digit number followed by any three-digit position.
    pvDeleteMatching(QStringLiteral("uVEX%1%2").arg(runNumber_).arg(k, 3, 10, QLatin1Char('0')), 3);
    for (size_t i = size_t(k) + 1; i < history_.size(); ++i)
        for (int n = 0; n < history_[i].Stored; ++n) pvRenameFile(int(i), n, int(i) - 1, n);
    history_.erase(history_.begin() + k);
    if (size_t(k) < first_.size()) first_.erase(first_.begin() + k);
    // The history keeps at least one entry.
    if (history_.empty()) history_.assign(1, FormatHistory{});
    first_.resize(history_.size());
}

bool cUndo::IsHistoryTruncated() const {
    for (const FormatHistory& r : history_)
        if (r.Truncated) return true;
    return false;
}

// Returns a copy; a bad index gives an empty history.
cUndo::FormatHistory cUndo::History(int f) const { return pvValidIndex(f) ? history_[size_t(f)] : FormatHistory{}; }
