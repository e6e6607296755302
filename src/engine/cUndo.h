#pragma once
// Undo and redo: one history of snapshot files per format of a document.
//
// A snapshot file holds one format (size, depth, hot spot, palette record, colour and mask
// bits, little-endian, no padding). The files live in a directory of their own, made for the
// store with mode 0700 inside the temporary folder, so nobody else can predict or plant them,
// and two stores never meet. A format's first snapshot, taken when the document is opened or
// made (or, for a document's store, when the format is first made current), stays in memory
// until the format first changes: opening a file of a thousand images writes no file.
#include <cstdint>
#include <vector>

#include <QString>

#include "engine/FormatPalette.h"

class cIcon;

class cUndo {
public:
    static constexpr int MaxSnapshots = 50;

    struct FormatHistory {
        int16_t Position = 0;  // snapshots up to and including the present state
        int16_t Stored = 0;    // snapshots that exist, redo states included
        bool Truncated = false;
        // The format changed after its last snapshot without one of its own (the write failed):
        // undo then returns to that last snapshot.
        bool Unrecorded = false;
        // Per snapshot, when its change was made (the store's clock; 0 for none), and the time
        // of an unrecorded change: what orders this format's steps among the document's others.
        std::vector<uint64_t> Stamps;
        uint64_t UnrecordedStamp = 0;
        // The first snapshot waits for the format to be made current (KeepFirst).
        bool FirstPending = false;
    };
    // When ResetUndo takes each format's first snapshot: at once, or when the format is first
    // made current, before anything can change it. Opening a file of a thousand formats and
    // editing one then copies one format, not a thousand.
    enum class FirstSnapshots { Now, WhenCurrent };

    // The resource and its palette records the snapshots are taken from and restored into.
    // Either may be null (no resource: every operation does nothing).
    explicit cUndo(cIcon* icon = nullptr, std::vector<FormatPalette>* palettes = nullptr);
    // Removes the store's directory, also when EndUndo was never reached.
    ~cUndo();
    cUndo(const cUndo&) = delete;
    cUndo& operator=(const cUndo&) = delete;

    void SetSources(cIcon* icon, std::vector<FormatPalette>* palettes);
    // The clock each recorded change takes its stamp from (it counts up), shared by the stores of
    // one document; null for none.
    void SetClock(uint64_t* clock) { clock_ = clock; }
    // The stamp of the change an undo (redo) of format index would take back (make again); 0
    // when there is none.
    uint64_t UndoStamp(int index) const;
    uint64_t RedoStamp(int index) const;

    // Sets the run number and makes the private directory. False when it cannot be made; the
    // history then stays empty and SaveUndo fails.
    bool InitUndo();
    void ResetUndo(FirstSnapshots when = FirstSnapshots::Now);
    // Takes format index's first snapshot if it still waits for it; the saved state stays.
    void KeepFirst(int index);
    void ClearUndo();
    // ClearUndo plus removal of the store's directory (program exit).
    void EndUndo();

    bool InsertFormatUndo(int index);
    void RemoveFormatUndo(int index);
    // False when the snapshot could not be written. The history stays usable: the states that
    // could be redone are dropped (the format has moved on from them) and the next undo returns
    // to the last state that was recorded.
    bool SaveUndo(int index);
    // False when nothing happened (nothing to undo, or the snapshot was unreadable or did not fit
    // the format; the history is then unchanged).
    bool UndoFormat(int index);
    bool RedoFormat(int index);
    bool CanUndo(int index) const;
    bool CanRedo(int index) const;
    bool IsHistoryTruncated() const;
    void SetSaved(bool saved) { saved_ = saved; }
    bool IsSaved() const { return saved_; }

    FormatHistory History(int index) const;
    QString Directory() const { return directory_; }
    // The folder the stores' directories are made in.
    static QString TempFolder();
    // Bytes of a snapshot of a format of this size and depth.
    static int64_t SnapshotSize(int width, int height, int bpp);

    // The file of format f, snapshot n.
    QString pvSnapshotPath(int f, int n) const;
    bool pvWriteSnapshot(int f, int n);
    bool pvReadSnapshot(int f, int n);

private:
    std::vector<uint8_t> pvSnapshotBytes(int f) const;
    bool pvRestore(int f, const uint8_t* p, int64_t size);
    void pvTakeFirst(int f);
    // Writes the first snapshot kept in memory, if any, to its file.
    bool pvFlushFirst(int f);
    void pvCloseDirectory();
    bool pvHasSources() const;
    bool pvValidIndex(int f) const;
    void pvDeleteFile(int f, int n) const;
    void pvRenameFile(int f, int n, int toF, int toN) const;
    void pvDeleteMatching(const QString& prefix, int digits) const;
    void pvDropOldest(int f);

    cIcon* icon_ = nullptr;
    std::vector<FormatPalette>* palettes_ = nullptr;
    std::vector<FormatHistory> history_{FormatHistory{}};
    // Per format: its first snapshot while it has not been written (empty once written).
    std::vector<std::vector<uint8_t>> first_{1};
    QString runNumber_;
    QString directory_;  // private to this store; empty until InitUndo succeeded
    int lock_ = -1;      // held while the store lives, so that a later run knows it is not stale
    bool saved_ = true;
    // A snapshot went to the folder since the last clear: only then has a clear files to find.
    bool filesWritten_ = false;
    uint64_t* clock_ = nullptr;
};
