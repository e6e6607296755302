#pragma once
// Undo and redo: one history of snapshot files per format of the open resource.
//
// A snapshot file holds one format (size, depth, hot spot, palette record, colour and mask
// bits, little-endian, no padding). The files live in a directory of their own, made for the
// run with mode 0700 inside the temporary folder, so nobody else can predict or plant them.
#include <cstdint>
#include <vector>

#include <QString>

#include "engine/FormatPalette.h"

class cIcon;

namespace mUndo {

constexpr int MaxSnapshots = 50;

struct FormatHistory {
    int16_t Position = 0;  // snapshots up to and including the present state
    int16_t Stored = 0;    // snapshots that exist, redo states included
    bool Truncated = false;
    // The format changed after its last snapshot without one of its own (the write failed):
    // undo then returns to that last snapshot.
    bool Unrecorded = false;
};

// The document and the main window's palette records the snapshots are taken from and
// restored into. Either may be null (no resource: every operation does nothing).
void SetSources(cIcon* icon, std::vector<FormatPalette>* palettes);

// Sets the run number and makes the private directory. False when it cannot be made; the
// history then stays empty and SaveUndo fails.
bool InitUndo();
void ResetUndo();
void ClearUndo();
// ClearUndo plus removal of the run's directory (program exit).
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
bool CanUndo(int index);
bool CanRedo(int index);
bool IsHistoryTruncated();
void SetSaved(bool saved);
bool IsSaved();

FormatHistory History(int index);
QString Directory();
// Bytes of a snapshot of a format of this size and depth.
int64_t SnapshotSize(int width, int height, int bpp);

// The file of format f, snapshot n.
QString pvSnapshotPath(int f, int n);
bool pvWriteSnapshot(int f, int n);
bool pvReadSnapshot(int f, int n);

}  // namespace mUndo
