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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, std::string* error) {
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        SetError(error, "cannot create file");
        return false;
    }
    // mkstemp makes the file private; give it the mode a newly created file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == size;
    if (!ok) SetError(error, "write error");
    if (::close(fd) != 0 && ok) {
        SetError(error, "write error");
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace file");
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}
