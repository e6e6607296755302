/*
 * Keeps undo-store folders from outliving their run in two ways. Register and Unregister fill and
 * empty a table of up to eight paths. The handler installed by RemoveOnSignals reads that table on
 * SIGTERM, SIGINT or SIGHUP, deletes each listed folder with raw system calls, and then lets the
 * signal end the process. At start, RemoveStale deletes this user's prefixed folders in the temp
 * folder whose run.lock can be locked, since the lock HoldLock takes lasts only while its
 * descriptor stays open.
 */
#include "mUndoStores.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mUndoStores {

namespace {

constexpr int kSlots = 8;
constexpr size_t kPathBytes = 4096;

// Read by the signal handler: plain bytes, a slot is in use while its flag is set.
char gFolders[kSlots][kPathBytes];
std::atomic<bool> gUsed[kSlots];

// Async-signal-safe: raw directory reads and unlinks, no allocation. The folders hold only
// flat files.
void RemoveFolderNow(const char* folder) {
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    alignas(8) char buffer[4096];
    for (;;) {
        // getdents64 returns the byte count of whole records, and 0 at the end of the folder;
        // opendir is not used because it allocates.
        const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            struct Entry {
                uint64_t ino;
                int64_t off;
                unsigned short reclen;
                unsigned char type;
                char name[1];
            };
            const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
            const char* name = entry->name;
            // Flags 0 unlinks only non-directories, so the rmdir below succeeds only once the
            // folder is empty.
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) unlinkat(dir, name, 0);
            at += entry->reclen;
        }
    }
    close(dir);
    rmdir(folder);
}

void OnSignal(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (gUsed[i].load()) RemoveFolderNow(gFolders[i]);
    // With the default action restored, raising the signal again ends the process with that
    // signal's own status.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

bool LockIsFree(const QString& lockPath) {
    const int fd = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // Succeeds only when no open descriptor holds the lock; the lock taken here ends with the
    // close.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

bool ProcessIsAlive(qint64 pid) {
    // 0 and negative values would make kill address process groups instead of one process.
    if (pid <= 0 || pid > INT32_MAX) return false;
    // Signal 0 only probes; EPERM means the process exists but runs under another user.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A folder of an earlier version, without a lock: its snapshot names carry the run's process.
bool LegacyFolderIsStale(const QString& folder, const struct stat& info) {
    if (std::time(nullptr) - info.st_mtime < 600) return false;
    static const QRegularExpression name(QStringLiteral("^uVEX(\\d+)\\d{6}\\.tmp$"));
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : names) {
        const QRegularExpressionMatch match = name.match(file);
        // Any snapshot naming a live process keeps the folder; for uVEX1234000001.tmp the process
        // is 1234, the digits before the last six.
        if (match.hasMatch() && ProcessIsAlive(match.captured(1).toLongLong())) return false;
    }
    return true;
}

}  // namespace

int HoldLock(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(LockName)));
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // Non-blocking, so a folder locked by a live store fails at once instead of waiting.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Register(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (path.isEmpty() || size_t(path.size()) >= kPathBytes) return false;
    for (int i = 0; i < kSlots; ++i) {
        if (gUsed[i].load()) continue;
        // Copies the terminating zero too, and sets the flag only afterwards, so the handler never
        // reads a partial path.
        std::memcpy(gFolders[i], path.constData(), size_t(path.size()) + 1);
        gUsed[i].store(true);
        return true;
    }
    return false;
}

void Unregister(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    for (int i = 0; i < kSlots; ++i)
        if (gUsed[i].load() && path == gFolders[i]) gUsed[i].store(false);
}

void RemoveOnSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SIGKILL cannot be caught; the folders it leaves behind are found by RemoveStale on a later
    // start.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int RemoveStale(const QString& tempFolder) {
    int removed = 0;
    const QDir temp(tempFolder);
    const QStringList names =
        temp.entryList({QLatin1String(FolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names) {
        const QString folder = temp.filePath(name);
        struct stat info {};
        // lstat refuses symbolic links and other users' folders, which the name filter lets
        // through.
        if (lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != getuid())
            continue;
        const QString lock = QDir(folder).filePath(QLatin1String(LockName));
        // A lock file decides when present; without one, the age and process check applies.
        const bool stale = QFileInfo::exists(lock) ? LockIsFree(lock) : LegacyFolderIsStale(folder, info);
        if (stale && QDir(folder).removeRecursively()) ++removed;
    }
    return removed;
}

}  // namespace mUndoStores
