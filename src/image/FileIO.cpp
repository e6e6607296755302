#include "FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// Opens a regular file of at most maxBytes for reading; -1 with error set otherwise.
int OpenForReading(const std::string& path, size_t maxBytes, size_t& size, std::string* error) {
    // Without O_NONBLOCK a named pipe would wait for a writer before it could be refused; on a
    // regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, "cannot open file");
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "not a regular file";
        ::close(fd);
        return -1;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        if (error) *error = "file too large";
        ::close(fd);
        return -1;
    }
    size = size_t(st.st_size);
    return fd;
}

template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, size_t maxBytes, std::string* error) {
    out.clear();
    size_t size = 0;
    const int fd = OpenForReading(path, maxBytes, size, error);
    if (fd < 0) return false;
    out.resize(size);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.data());
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    if (done != size) {
        if (error) *error = "read error";
        out.clear();
        return false;
    }
    return true;
}

// Mappings the SIGBUS handler may mend: a fault inside one gets a zero page in place and
// marks the mapping shrunk; any other fault goes to the handling there was before.
constexpr int kMapSlots = 8;
struct MapSlot {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> shrunk{false};
};
MapSlot gMapSlots[kMapSlots];
struct sigaction gPreviousBus {};
std::atomic<bool> gBusHandlerSet{false};

void OnBusError(int signal, siginfo_t* info, void* context) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (MapSlot& slot : gMapSlots) {
        if (at < slot.begin.load() || at >= slot.end.load()) continue;
        const uintptr_t page = at & ~uintptr_t(::sysconf(_SC_PAGESIZE) - 1);
        if (::mmap(reinterpret_cast<void*>(page), size_t(::sysconf(_SC_PAGESIZE)), PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            slot.shrunk.store(true);
            return;
        }
    }
    if (gPreviousBus.sa_flags & SA_SIGINFO) {
        if (gPreviousBus.sa_sigaction) return gPreviousBus.sa_sigaction(signal, info, context);
    } else if (gPreviousBus.sa_handler != SIG_DFL && gPreviousBus.sa_handler != SIG_IGN &&
               gPreviousBus.sa_handler != nullptr) {
        return gPreviousBus.sa_handler(signal);
    }
    // Returning re-runs the faulting access, which now gets the default action.
    ::signal(SIGBUS, SIG_DFL);
}

void SetBusHandler() {
    if (gBusHandlerSet.exchange(true)) return;
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPreviousBus);
}

}  // namespace

bool ReadWholeFile(const std::string& path, ByteBuffer& out, size_t maxBytes, std::string* error) {
    return ReadInto(path, out, maxBytes, error);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::string* error) {
    return ReadInto(path, out, maxBytes, error);
}

cMappedFile::~cMappedFile() {
    if (slot_ >= 0) {
        gMapSlots[slot_].end.store(0);
        gMapSlots[slot_].begin.store(0);
    }
    if (slot_ >= 0 && size_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

bool cMappedFile::Open(const std::string& path, size_t maxBytes, std::string* error) {
    if (data_ || slot_ >= 0) return false;
    const int fd = OpenForReading(path, maxBytes, size_, error);
    if (fd < 0) return false;
    if (size_ == 0) {
        ::close(fd);
        return true;
    }
    void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    const auto readInstead = [&] {
        size_ = 0;
        if (!ReadWholeFile(path, copy_, maxBytes, error)) return false;
        data_ = copy_.data();
        size_ = copy_.size();
        return true;
    };
    // Some file systems cannot map files; they are read.
    if (map == MAP_FAILED) return readInstead();
    SetBusHandler();
    for (int i = 0; i < kMapSlots; ++i) {
        uintptr_t free = 0;
        if (gMapSlots[i].begin.compare_exchange_strong(free, reinterpret_cast<uintptr_t>(map))) {
            gMapSlots[i].shrunk.store(false);
            gMapSlots[i].end.store(reinterpret_cast<uintptr_t>(map) + size_);
            slot_ = i;
            break;
        }
    }
    if (slot_ < 0) {
        // Every guard is in use (many threads at once): read the file instead.
        ::munmap(map, size_);
        return readInstead();
    }
    data_ = static_cast<const uint8_t*>(map);
    return true;
}

bool cMappedFile::Shrunk() const { return slot_ >= 0 && gMapSlots[slot_].shrunk.load(); }

namespace {

struct WriteFault {
    std::atomic<int> step{-1};
    std::atomic<int> nth{0};
    std::atomic<int> errorNumber{0};
    std::atomic<int> calls[int(WriteStep::Count)]{};
};
WriteFault gFault;

// Counts the call; true (errno set) when it is the one that is to fail.
bool Faulted(WriteStep step) {
    const int n = gFault.calls[int(step)].fetch_add(1) + 1;
    if (gFault.step.load() != int(step) || n != gFault.nth.load()) return false;
    errno = gFault.errorNumber.load();
    return true;
}

ssize_t WriteSome(int fd, const uint8_t* data, size_t size) {
    if (!Faulted(WriteStep::Write)) return ::write(fd, data, size);
    const int saved = errno;
    if (size > 1) (void)::write(fd, data, size / 2);
    errno = saved;
    return -1;
}

// The file a save replaces: the target of a symbolic link, so that the link survives.
std::string ReplacedFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;  // a dangling link is replaced by the file
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Makes the rename itself durable; where the folder cannot be opened it is left to the system.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SetWriteFault(WriteStep step, int nth, int errorNumber) {
    gFault.step.store(nth > 0 ? int(step) : -1);
    gFault.nth.store(nth);
    gFault.errorNumber.store(errorNumber);
    for (auto& calls : gFault.calls) calls.store(0);
}

int WriteStepCalls(WriteStep step) { return gFault.calls[int(step)].load(); }

bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, std::string* error, bool sync) {
    const std::string target = ReplacedFile(path);
    // A file replaced keeps its permissions; a new one gets those a newly created file has.
    mode_t mode = 0;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A rename would replace a read-only file all the same; its owner meant it to stay.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        if (error) *error = "cannot replace file: the file is read-only";
        return false;
    }
    std::string tmp = target + ".XXXXXX";
    const int fd = Faulted(WriteStep::Create) ? -1 : ::mkstemp(tmp.data());
    if (fd < 0) {
        // The file itself may be writable: say that it is the temporary file beside it.
        const size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
        SetError(error, "cannot create file: no temporary file can be made beside it in " + folder);
        return false;
    }
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = WriteSome(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing without an error is a full disk too.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == size;
    if (!ok) SetError(error, "write error");
    if (ok && sync && (Faulted(WriteStep::Sync) || ::fsync(fd) != 0)) {
        SetError(error, "write error");
        ok = false;
    }
    bool closed = false;
    if (Faulted(WriteStep::Close)) {
        const int saved = errno;
        ::close(fd);  // a failing close releases the descriptor all the same
        errno = saved;
    } else {
        closed = ::close(fd) == 0;
    }
    if (!closed) {
        if (ok) SetError(error, "write error");
        ok = false;
    }
    if (ok && (Faulted(WriteStep::Rename) || ::rename(tmp.c_str(), target.c_str()) != 0)) {
        SetError(error, "cannot replace file");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (sync) SyncFolderOf(target);
    return true;
}
