/*
 * Keeps an undo history for each format of the document as numbered snapshot files in a private
 * temporary directory. A single State holds the document and palette records from SetSources, one
 * FormatHistory per format, the run number and the directory. InitUndo must succeed first, because
 * without a directory every snapshot read and write fails. SaveUndo writes the present state at
 * Position and advances it, undo and redo read neighbouring snapshots back into the document, and
 * inserting or removing a format renames later formats' files so file numbers follow format
 * indices.
 */
#include "mUndo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/FileIO.h"
#include "image/cIcon.h"

namespace mUndo {
namespace {

// Width, height, depth byte, hot-spot x and hot-spot y: 2+2+1+2+2 bytes, ahead of the palette
// area.
constexpr int kHeaderBytes = 9;

struct State {
    cIcon* icon = nullptr;
    std::vector<FormatPalette>* palettes = nullptr;
    // Starts with one empty history so index 0 is valid before any format exists.
    std::vector<FormatHistory> history{FormatHistory{}};
    QString runNumber;
    QString directory;  // private to this run; empty until InitUndo succeeded
    // SaveUndo clears it; only SetSaved sets it again.
    bool saved = true;
};

// Namespace scope, defined before the guard, so it outlives the guard's destructor.
State gState;
State& S() { return gState; }

// Removes the run's directory when the program ends, also when EndUndo was never reached.
struct DirectoryGuard {
    ~DirectoryGuard() {
        if (!S().directory.isEmpty()) QDir(S().directory).removeRecursively();
    }
};
DirectoryGuard guard;

// Palette area of a snapshot: the full table up to 8 bits (1 bit: 4<<1 = 8 bytes, 8 bits: 1024),
// and a fixed 1024 bytes above 8 bits.
int PaletteBytes(int bpp) { return bpp <= 8 ? 4 << bpp : 1024; }

void PutLE16(uint8_t* p, int v) {
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t((v >> 8) & 0xFF);
}
// Sign-extends, so -1 written by PutLE16 (0xFFFF) reads back as -1.
int16_t GetLE16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

QString TempFolder() {
    // The tmp and temp variables are tried first, then Qt's temporary path.
    QString folder = qEnvironmentVariable("tmp");
    if (folder.isEmpty()) folder = qEnvironmentVariable("temp");
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder;
}

bool HasSources() { return S().icon && S().icon->Count() > 0; }
bool ValidIndex(int f) { return f >= 0 && size_t(f) < S().history.size(); }

// The result is ignored; a file that is not there is simply skipped.
void DeleteFile(int f, int n) { QFile::remove(pvSnapshotPath(f, n)); }
void RenameFile(int f, int n, int toF, int toN) {
    const QString to = pvSnapshotPath(toF, toN);
    // QFile::rename does not overwrite an existing file, so the target is removed first.
    QFile::remove(to);
    QFile::rename(pvSnapshotPath(f, n), to);
}

// Names of this run with exactly `digits` digits after the run number.
void DeleteMatching(const QString& prefix, int digits) {
    if (S().directory.isEmpty()) return;
    // With the run prefix and 6 digits this matches every snapshot of the run; with a format's
    // 3-digit number appended and 3 digits, only that format's snapshots.
    const QRegularExpression re(QStringLiteral("^%1\\d{%2}\\.tmp$")
                                    .arg(QRegularExpression::escape(prefix))
                                    .arg(digits));
    QDir dir(S().directory);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names)
        if (re.match(name).hasMatch()) dir.remove(name);
}

// Snapshot 0 is deleted and snapshots 1 to MaxSnapshots move down one. Example: at Position 50 the
// file just written at 50 becomes 49, and Position stays 50. Truncated records that a state was
// lost.
void pvDropOldest(int f) {
    DeleteFile(f, 0);
    for (int i = 1; i <= MaxSnapshots; ++i) RenameFile(f, i, f, i - 1);
    S().history[size_t(f)].Truncated = true;
}

}  // namespace

void SetSources(cIcon* icon, std::vector<FormatPalette>* palettes) {
    S().icon = icon;
    S().palettes = palettes;
}

// Each call restarts the history with one empty entry. An existing directory is kept; otherwise a
// new one is made from the template, whose six X characters mkdtemp replaces.
bool InitUndo() {
    State& s = S();
    // The process id becomes part of every snapshot file name.
    s.runNumber = QString::number(QCoreApplication::applicationPid());
    s.history.assign(1, FormatHistory{});
    if (!s.directory.isEmpty() && QDir(s.directory).exists()) return true;
    s.directory.clear();
    const QByteArray pattern = QDir(TempFolder()).filePath(QStringLiteral("tarnek-XXXXXX")).toLocal8Bit();
    // mkdtemp rewrites its argument in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp makes the directory with mode 0700 under a name nobody can guess.
    if (!mkdtemp(buf.data())) return false;
    s.directory = QString::fromLocal8Bit(buf.data());
    return true;
}

QString Directory() { return S().directory; }

// Example: run 1234, format 2, snapshot 15 gives uVEX1234002015.tmp inside the directory.
QString pvSnapshotPath(int f, int n) {
    const QString name = QStringLiteral("uVEX%1%2%3.tmp")
                             .arg(S().runNumber)
                             .arg(f, 3, 10, QLatin1Char('0'))
                             .arg(n, 3, 10, QLatin1Char('0'));
    return S().directory + QLatin1Char('/') + name;
}

// Header, palette area, two 16-bit palette indices, then the colour and mask scanlines with their
// padding. At 16x16 and 8 bits, with rows of 16 and 4 bytes, that is 9+1024+4+256+64 = 1357.
int64_t SnapshotSize(int width, int height, int bpp) {
    return kHeaderBytes + PaletteBytes(bpp) + 4 +
           int64_t(height) * cDIB::BytesPerScanlineFor(width, bpp) +
           int64_t(height) * cDIB::BytesPerScanlineFor(width, 1);
}

bool pvWriteSnapshot(int f, int n) {
    State& s = S();
    if (s.directory.isEmpty() || !HasSources() || f >= s.icon->Count()) return false;
    const cDIB& xorDib = s.icon->oXORDIB(f);
    const cDIB& andDib = s.icon->oANDDIB(f);
    if (!xorDib.hDIB() || !andDib.hDIB()) return false;
    const int bpp = xorDib.BPP();
    const int paletteBytes = PaletteBytes(bpp);

    std::vector<uint8_t> head(size_t(kHeaderBytes + paletteBytes + 4), 0);
    PutLE16(head.data(), xorDib.Width());
    PutLE16(head.data() + 2, xorDib.Height());
    head[4] = uint8_t(bpp);
    PutLE16(head.data() + 5, s.icon->HotSpotX(f));
    PutLE16(head.data() + 7, s.icon->HotSpotY(f));
    // -1 is stored for both indices when the format has no palette record.
    int indexA = -1, indexB = -1;
    const FormatPalette* record =
        (s.palettes && size_t(f) < s.palettes->size()) ? &(*s.palettes)[size_t(f)] : nullptr;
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
    PutLE16(head.data() + kHeaderBytes + paletteBytes, indexA);
    PutLE16(head.data() + kHeaderBytes + paletteBytes + 2, indexB);

    // Written beside the target and renamed over it, so a failed write never spoils the
    // snapshot that was there. The history dies with the process: no need to reach the disk.
    std::vector<uint8_t> bytes = std::move(head);
    // The raw bit buffers follow the header, colour image first.
    bytes.insert(bytes.end(), xorDib.lpBits(), xorDib.lpBits() + xorDib.Size());
    bytes.insert(bytes.end(), andDib.lpBits(), andDib.lpBits() + andDib.Size());
    return WriteFileAtomic(QFile::encodeName(pvSnapshotPath(f, n)).toStdString(), bytes.data(), bytes.size(),
                           nullptr, false);
}

bool pvReadSnapshot(int f, int n) {
    State& s = S();
    if (s.directory.isEmpty() || !HasSources() || f >= s.icon->Count()) return false;
    QFile file(pvSnapshotPath(f, n));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Files larger than the biggest possible snapshot are rejected before they are read into
    // memory.
    if (file.size() < kHeaderBytes || file.size() > SnapshotSize(cIcon::MaxSide, cIcon::MaxSide, 32))
        return false;
    const QByteArray bytes = file.readAll();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const int width = GetLE16(p), height = GetLE16(p + 2), bpp = p[4];
    const int hotX = GetLE16(p + 5), hotY = GetLE16(p + 7);

    // The file must describe this format: same depth, a sane size whose key is not another
    // format's, and exactly the bytes such a snapshot has.
    if (bpp != s.icon->BPP(f) || width < 1 || height < 1 || width > cIcon::MaxSide ||
        height > cIcon::MaxSide)
        return false;
    // When the size is unchanged, GetFormatIndex finds f itself, which is allowed.
    const int other = s.icon->GetFormatIndex(width, height, bpp);
    if (other >= 0 && other != f) return false;
    // The exact length also guarantees that the palette, the indices and both bit buffers lie
    // inside bytes before they are copied.
    if (bytes.size() != SnapshotSize(width, height, bpp)) return false;

    const int paletteBytes = PaletteBytes(bpp);
    cDIB xorDib, andDib;
    // Built in locals and moved into the document only after every check, so a failed read leaves
    // the format untouched.
    if (!xorDib.Create(width, height, bpp) || !andDib.Create(width, height, 1)) return false;
    const uint8_t* palette = p + kHeaderBytes;
    const uint8_t* bits = palette + paletteBytes + 4;
    if (bpp <= 8) xorDib.SetPalette(palette, size_t(paletteBytes));
    static const uint8_t blackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    andDib.SetPalette(blackWhite, sizeof blackWhite);
    std::memcpy(xorDib.lpBits(), bits, size_t(xorDib.Size()));
    std::memcpy(andDib.lpBits(), bits + xorDib.Size(), size_t(andDib.Size()));

    s.icon->oXORDIB(f) = std::move(xorDib);
    s.icon->oANDDIB(f) = std::move(andDib);
    s.icon->UpdateFormatKey(f);  // checked above; only acts when the size changed
    s.icon->SetHotSpotX(f, hotX);
    s.icon->SetHotSpotY(f, hotY);
    // The record is rewritten at every depth, from the palette area stored in the file.
    if (s.palettes && size_t(f) < s.palettes->size()) {
        FormatPalette& record = (*s.palettes)[size_t(f)];
        record.Palette.assign(palette, palette + paletteBytes);
        record.IndexA = GetLE16(palette + paletteBytes);
        record.IndexB = GetLE16(palette + paletteBytes + 2);
    }
    return true;
}

// Gives each format an empty history and then a first snapshot, so Position becomes 1 and nothing
// can be undone yet.
void ResetUndo() {
    State& s = S();
    if (!s.icon) return;
    s.history.assign(size_t(std::max(1, s.icon->Count())), FormatHistory{});
    for (int f = 0; f < s.icon->Count(); ++f) SaveUndo(f);
}

void ClearUndo() {
    // Six digits after the run number match every format's snapshots; the directory itself
    // remains.
    DeleteMatching(QStringLiteral("uVEX") + S().runNumber, 6);
    S().history.assign(1, FormatHistory{});
}

void EndUndo() {
    ClearUndo();
    if (!S().directory.isEmpty()) QDir(S().directory).removeRecursively();
    S().directory.clear();
}

// Writes the present state at Position, drops any redo states after it and advances Position; at
// MaxSnapshots the oldest snapshot is dropped instead, so Position stays at the cap.
bool SaveUndo(int f) {
    State& s = S();
    if (!HasSources() || f < 0 || f >= s.icon->Count()) return false;
    // A format index beyond the history grows it with empty entries.
    if (size_t(f) >= s.history.size()) s.history.resize(size_t(f) + 1);
    s.saved = false;
    FormatHistory& r = s.history[size_t(f)];
    if (!pvWriteSnapshot(f, r.Position)) {
        // After a failed write the redo files from Position on are removed, and Unrecorded marks
        // that the document has moved on from snapshot Position-1.
        for (int i = r.Position; i < r.Stored; ++i) DeleteFile(f, i);
        r.Stored = r.Position;
        r.Unrecorded = r.Position > 0;
        return false;
    }
    r.Unrecorded = false;
    for (int i = r.Position + 1; i <= r.Stored; ++i) DeleteFile(f, i);
    // Example: with Position 3 and Stored 5, snapshot 3 is written, files 4 and 5 are deleted, and
    // Position and Stored become 4.
    if (r.Position < MaxSnapshots) {
        ++r.Position;
        r.Stored = r.Position;
    } else {
        pvDropOldest(f);
        r.Stored = r.Position;
    }
    return true;
}

bool CanUndo(int f) {
    if (!ValidIndex(f)) return false;
    const FormatHistory& r = S().history[size_t(f)];
    // Position 1 is the first snapshot alone, with nothing before it; after a failed save even
    // that one snapshot is a state to return to.
    return r.Position > 1 || (r.Unrecorded && r.Position > 0);
}
bool CanRedo(int f) {
    return ValidIndex(f) && S().history[size_t(f)].Position < S().history[size_t(f)].Stored;
}

bool UndoFormat(int f) {
    if (!HasSources() || !CanUndo(f)) return false;
    FormatHistory& r = S().history[size_t(f)];
    if (r.Unrecorded) {
        // Back to the last recorded state; the change without a snapshot cannot be redone.
        if (!pvReadSnapshot(f, r.Position - 1)) return false;
        r.Unrecorded = false;
        return true;
    }
    // Snapshot Position-1 is the present state, so undo reads Position-2. Example: Position 3
    // reads snapshot 1 and becomes 2; redo then reads snapshot 2.
    if (!pvReadSnapshot(f, r.Position - 2)) return false;
    --r.Position;
    return true;
}

bool RedoFormat(int f) {
    if (!HasSources() || !CanRedo(f)) return false;
    FormatHistory& r = S().history[size_t(f)];
    if (!pvReadSnapshot(f, r.Position)) return false;
    ++r.Position;
    r.Stored = std::max(r.Stored, r.Position);
    return true;
}

// Shifts the files of format k and later formats up one index, starting from the last format so no
// rename overwrites a file that has not moved yet. It then inserts an empty history at k and takes
// its first snapshot.
bool InsertFormatUndo(int k) {
    State& s = S();
    if (!s.icon || k < 0) return false;
    // An index past the end first pads the history with empty entries.
    if (size_t(k) > s.history.size()) s.history.resize(size_t(k));
    for (int i = int(s.history.size()) - 1; i >= k; --i)
        for (int n = s.history[size_t(i)].Stored - 1; n >= 0; --n) RenameFile(i, n, i + 1, n);
    s.history.insert(s.history.begin() + k, FormatHistory{});
    return SaveUndo(k);
}

void RemoveFormatUndo(int k) {
    State& s = S();
    if (!ValidIndex(k)) return;
    // Only format k's files match: the prefix holds its 3-digit number, and 3 more digits follow.
    DeleteMatching(QStringLiteral("uVEX%1%2").arg(s.runNumber).arg(k, 3, 10, QLatin1Char('0')), 3);
    // Later formats move down one in ascending order; each target index has just been freed.
    for (size_t i = size_t(k) + 1; i < s.history.size(); ++i)
        for (int n = 0; n < s.history[i].Stored; ++n) RenameFile(int(i), n, int(i) - 1, n);
    s.history.erase(s.history.begin() + k);
    if (s.history.empty()) s.history.assign(1, FormatHistory{});
}

bool IsHistoryTruncated() {
    for (const FormatHistory& r : S().history)
        if (r.Truncated) return true;
    return false;
}

void SetSaved(bool saved) { S().saved = saved; }
bool IsSaved() { return S().saved; }

// Returns a copy; an invalid index gives an empty history.
FormatHistory History(int f) { return ValidIndex(f) ? S().history[size_t(f)] : FormatHistory{}; }

}  // namespace mUndo
