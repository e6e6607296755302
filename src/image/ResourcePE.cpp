// The resource directory of a PE32 or PE32+ image: found by its data directory, its offsets
// mapped through the section table by virtual address, walked three levels deep (type, name,
// language) with every directory visited once.
#include <algorithm>
#include <set>

#include "ResourceFormats.h"

namespace mResourceFile::detail {
namespace {

constexpr uint32_t HighBit = 0x80000000u;

struct Section {
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

class cPEWalker {
public:
    cPEWalker(const Bytes& file, std::vector<Section> sections, Sink& sink)
        : file_(file), sections_(std::move(sections)), sink_(sink) {}

    // The file offset of length bytes at a relative virtual address, when they lie in one
    // section's stored bytes (the zero fill past them holds nothing of a resource).
    bool Map(uint32_t rva, uint64_t length, uint64_t& offset) const {
        for (const Section& s : sections_) {
            if (rva < s.virtualAddress) continue;
            const uint64_t inside = uint64_t(rva) - s.virtualAddress;
            const uint64_t extent = std::max(s.virtualSize, s.rawSize);
            if (inside >= extent) continue;
            if (inside + length > s.rawSize) return false;
            offset = uint64_t(s.rawOffset) + inside;
            return file_.Has(offset, length);
        }
        return false;
    }

    bool Walk(uint32_t rootRva, uint32_t rootSize, std::string& error) {
        // The directories lie inside the resource data; at least their own headers must.
        if (!Map(rootRva, 16, root_)) {
            error = "the resource directory lies outside the file";
            return false;
        }
        // The resource data runs to the end of its section's stored bytes (some linkers give
        // the data directory a size that is too small, so it only bounds nothing here).
        (void)rootSize;
        rootLimit_ = 0;
        for (const Section& s : sections_)
            if (rootRva >= s.virtualAddress && uint64_t(rootRva) - s.virtualAddress < std::max(s.virtualSize, s.rawSize))
                rootLimit_ = uint64_t(s.rawOffset) + std::min<uint64_t>(s.rawSize, file_.size - s.rawOffset);
        Item item;
        return Directory(0, 0, item, error);
    }

private:
    // Reads the directory at offset (from the resource root) of level 0 (types), 1 (names) or
    // 2 (languages); item carries what the levels above chose.
    bool Directory(uint32_t offset, int level, Item item, std::string& error) {
        if (!visited_.insert(offset).second) {
            sink_.Skip("a resource directory is reached twice (a loop); skipped");
            return true;
        }
        const uint64_t at = root_ + offset;
        uint16_t named = 0, ids = 0;
        if (at + 16 > rootLimit_ || !file_.U16(at + 12, named) || !file_.U16(at + 14, ids)) {
            if (level == 0) {
                error = "the resource directory lies outside the file";
                return false;
            }
            sink_.Skip("a resource directory lies outside the file; skipped");
            return true;
        }
        const uint64_t count = uint64_t(named) + ids;
        if (at + 16 + count * 8 > rootLimit_) {
            if (level == 0) {
                error = "the resource directory's " + std::to_string(count) + " entries run past its section";
                return false;
            }
            sink_.Skip("a resource directory's " + std::to_string(count) + " entries run past its section; skipped");
            return true;
        }
        for (uint64_t i = 0; i < count; ++i) {
            if (++walked_ > MaxEntriesWalked) {
                sink_.Skip("more than " + std::to_string(MaxEntriesWalked) + " resource entries; the rest skipped");
                return true;
            }
            uint32_t name = 0, target = 0;
            file_.U32(at + 16 + i * 8, name);
            file_.U32(at + 20 + i * 8, target);
            Item next = item;
            const bool isName = (name & HighBit) != 0;
            if (level == 0) {
                if (isName || !IsWanted(uint16_t(name)) || name > 0xFFFF) continue;
                next.type = uint16_t(name);
            } else if (level == 1) {
                next.named = isName;
                if (isName && !ReadName(name & ~HighBit, next.name)) {
                    sink_.Skip("a resource name lies outside the file; skipped");
                    continue;
                }
                next.id = isName ? 0 : uint16_t(name);
            } else {
                next.language = uint16_t(name);
            }
            const bool sub = (target & HighBit) != 0;
            if (level < 2 && sub) {
                if (!Directory(target & ~HighBit, level + 1, next, error)) return false;
            } else if (level == 2 && !sub) {
                Data(target, next);
            } else {
                sink_.Skip("a resource directory nests " + std::string(sub ? "deeper than three levels" : "too shallow") +
                           "; skipped");
            }
        }
        return true;
    }

    bool ReadName(uint32_t offset, std::string& name) const {
        const uint64_t at = root_ + offset;
        uint16_t length = 0;
        if (at + 2 > rootLimit_ || !file_.U16(at, length)) return false;
        const int units = std::min<int>(length, MaxNameUnits);
        if (at + 2 + uint64_t(units) * 2 > rootLimit_) return false;
        std::vector<uint16_t> text(size_t(units), 0);
        for (int i = 0; i < units; ++i) file_.U16(at + 2 + uint64_t(i) * 2, text[size_t(i)]);
        name = Utf8FromUtf16(text);
        return true;
    }

    void Data(uint32_t offset, Item item) {
        const uint64_t at = root_ + offset;
        uint32_t rva = 0, size = 0;
        if (at + 16 > rootLimit_ || !file_.U32(at, rva) || !file_.U32(at + 4, size)) {
            sink_.Skip("a resource's data entry lies outside the file; skipped");
            return;
        }
        if (!Map(rva, size, item.offset)) {
            sink_.Skip("the data of resource " + DisplayName(item) + " (" + std::to_string(size) +
                       " bytes) lies outside the file; skipped");
            return;
        }
        item.size = size;
        sink_.Add(item);
    }

    const Bytes& file_;
    std::vector<Section> sections_;
    Sink& sink_;
    uint64_t root_ = 0;
    uint64_t rootLimit_ = 0;
    std::set<uint32_t> visited_;
    size_t walked_ = 0;
};

}  // namespace

bool ReadPE(const Bytes& file, uint64_t pe, Sink& sink, std::string& error) {
    uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!file.U16(pe + 6, sectionCount) || !file.U16(pe + 20, optionalSize) || !file.U16(pe + 24, magic)) {
        error = "the PE header is cut short";
        return false;
    }
    const uint64_t optional = pe + 24;
    const bool plus = magic == 0x20B;
    if (magic != 0x10B && !plus) {
        error = "unknown PE optional header (magic " + std::to_string(magic) + ")";
        return false;
    }
    sink.listing.container = plus ? Container::PE64 : Container::PE32;
    // The count of data directories, then the directories; the resource table is the third.
    const uint64_t countAt = optional + (plus ? 108 : 92);
    uint32_t directories = 0, rva = 0, size = 0;
    if (!file.U32(countAt, directories) || directories < 3 || uint64_t(optionalSize) < countAt - optional + 4 + 3 * 8 ||
        !file.U32(countAt + 4 + 16, rva) || !file.U32(countAt + 8 + 16, size)) {
        error = "the PE image has no resource data directory";
        return false;
    }
    if (rva == 0) return true;  // no resources at all
    const uint64_t table = optional + optionalSize;
    if (!file.Has(table, uint64_t(sectionCount) * 40)) {
        error = "the PE section table (" + std::to_string(sectionCount) + " sections) runs past the end of the file";
        return false;
    }
    std::vector<Section> sections(sectionCount);
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint64_t at = table + uint64_t(i) * 40;
        Section& s = sections[i];
        file.U32(at + 8, s.virtualSize);
        file.U32(at + 12, s.virtualAddress);
        file.U32(at + 16, s.rawSize);
        file.U32(at + 20, s.rawOffset);
        // Stored bytes past the end of the file are cut to what is there.
        if (s.rawOffset > file.size) s.rawSize = 0;
        else s.rawSize = uint32_t(std::min<uint64_t>(s.rawSize, file.size - s.rawOffset));
    }
    cPEWalker walker(file, std::move(sections), sink);
    return walker.Walk(rva, size, error);
}

}  // namespace mResourceFile::detail
