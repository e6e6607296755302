#pragma once
// The container readers behind mResourceFile: each fills the listing's items from its own kind
// of resource table. Internal to the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mResourceFile.h"

namespace mResourceFile::detail {

// Checked access to the file's bytes: every read names its offset and length, and a read that
// does not lie inside the file answers false instead of touching memory.
struct Bytes {
    const uint8_t* data = nullptr;
    uint64_t size = 0;

    bool Has(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
    bool U16(uint64_t offset, uint16_t& v) const;
    bool U32(uint64_t offset, uint32_t& v) const;
};

// Where the items of the four types end up, with the rest of the listing.
struct Sink {
    Listing& listing;
    std::vector<Item> groups;  // RT_GROUP_ICON and RT_GROUP_CURSOR, turned into Groups later
    void Add(Item item);
    void Skip(const std::string& message) { listing.messages.push_back(message); }
};

bool IsWanted(uint16_t type);
// UTF-16LE units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(const std::vector<uint16_t>& units);

bool ReadPE(const Bytes& file, uint64_t peOffset, Sink& sink, std::string& error);
bool ReadNE(const Bytes& file, uint64_t neOffset, Sink& sink, std::string& error);
bool ReadRes(const Bytes& file, Sink& sink, std::string& error);

}  // namespace mResourceFile::detail
