#pragma once
// Whole-file reads and crash-safe writes with plain POSIX calls, so the codecs need no GUI
// toolkit and the command line starts fast.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"

// Reads the whole file with one read into a buffer of its size; refuses files larger than
// maxBytes. error gets a one-line reason.
bool ReadWholeFile(const std::string& path, ByteBuffer& out, size_t maxBytes, std::string* error);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::string* error);

// A regular file mapped read-only, for readers that look at a few places of it: only the
// pages they touch are read, and nothing is copied. Should the file shrink while mapped, the
// pages past its new end read as zeros and Shrunk() answers true, instead of the process
// dying of SIGBUS. Same refusals and messages as ReadWholeFile.
class cMappedFile {
public:
    cMappedFile() = default;
    ~cMappedFile();
    cMappedFile(const cMappedFile&) = delete;
    cMappedFile& operator=(const cMappedFile&) = delete;

    bool Open(const std::string& path, size_t maxBytes, std::string* error);
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool Shrunk() const;

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    int slot_ = -1;   // guard of the mapping; -1 when the bytes were read into copy_
    ByteBuffer copy_;
};

// Writes into a temporary file beside the target and renames it over the target, so a failed
// write, a full disk or a killed process leaves the previous file whole. With sync the bytes
// reach the disk before the rename, so that a system crash cannot leave an empty file either;
// scratch files that die with the process skip it. A symbolic link stays a link (its target is
// replaced) and an existing file keeps its permissions.
bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, std::string* error,
                     bool sync = true);

// The system calls of WriteFileAtomic, in order.
enum class WriteStep { Create, Write, Sync, Close, Rename, Count };

// Test seam: the nth call of that step from now on (1 = the next one) fails with errorNumber;
// a failing Write first writes half of its bytes, as a disk filling up does. nth 0 clears it.
void SetWriteFault(WriteStep step, int nth, int errorNumber);
// Calls of each step since the last SetWriteFault, to find how many a save makes.
int WriteStepCalls(WriteStep step);
