#pragma once
// Whole-file reads and crash-safe writes with plain POSIX calls, so the codecs need no GUI
// toolkit and the command line starts fast.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; refuses files larger than maxBytes. error gets a one-line reason.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::string* error);

// Writes into a temporary file beside the target and renames it over the target, so a failed
// write leaves the previous file whole.
bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, std::string* error);
