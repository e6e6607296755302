#pragma once
// The undo stores' folders on disk, seen from outside one store: removed when the program is
// ended by a signal, and removed at start when the run that made them is gone.
//
// A live store holds an exclusive lock on the file `run.lock` in its folder for as long as it
// lives; a folder whose lock can be taken belongs to a run that has ended without cleaning up.
#include <QString>

namespace mUndoStores {

inline constexpr const char* LockName = "run.lock";
inline constexpr const char* FolderPrefix = "tarnek-";

// Takes the lock of a store's folder; the descriptor to close when the store ends, or -1.
int HoldLock(const QString& folder);

// The folder is removed if the program ends by SIGTERM, SIGINT or SIGHUP. Up to a few folders
// at once; false when there is no room left (the folder then stays behind on such an end).
bool Register(const QString& folder);
void Unregister(const QString& folder);
// Installs the handlers (once); they remove the registered folders, then end the program as
// the signal would have.
void RemoveOnSignals();

// Removes the store folders of this user in tempFolder left by runs that have ended: those whose
// lock is free, and those without a lock file whose snapshots name no live process and that
// have not changed for ten minutes. Returns how many were removed.
int RemoveStale(const QString& tempFolder);

}  // namespace mUndoStores
