// The two simpler tables: the resource table of a 16-bit NE executable or icon library (.icl),
// and the record after record of a 32-bit .res file.
#include <algorithm>

#include "ResourceFormats.h"

namespace mResourceFile::detail {
namespace {

// The high bit marks a type or id as a number; without it the value is an offset to a name.
constexpr uint16_t IntegerId = 0x8000;

// A length-prefixed (one byte) string of the NE resource table.
bool PascalName(const Bytes& file, uint64_t at, std::string& name) {
    if (!file.Has(at, 1)) return false;
    // The length is one byte, so a name holds at most 255 bytes.
    const uint8_t length = file.data[at];
    if (!file.Has(at + 1, length)) return false;
    name.assign(reinterpret_cast<const char*>(file.data + at + 1), length);
    // Latin-1 bytes as UTF-8, so that any byte makes valid text.
    std::string utf8;
    for (const char c : name) {
        const uint8_t b = uint8_t(c);
        if (b < 0x80) utf8 += c;
        else {
            // Each byte from 0x80 up takes two UTF-8 bytes; e.g. 0xE9 gives 0xC3 0xA9.
            utf8 += char(0xC0 | (b >> 6));
            utf8 += char(0x80 | (b & 0x3F));
        }
    }
    name = utf8;
    return true;
}

// A type or name field of a .res record: 0xFFFF and a number, or a zero-ended UTF-16 string.
// Advances at past it; false when it runs past end.
bool ResField(const Bytes& file, uint64_t& at, uint64_t end, bool& isId, uint16_t& id, std::string& name) {
    uint16_t first = 0;
    // Bounded by end, the record header's end, so a name never runs into the record's data.
    if (at + 2 > end || !file.U16(at, first)) return false;
    if (first == 0xFFFF) {
        if (at + 4 > end || !file.U16(at + 2, id)) return false;
        isId = true;
        at += 4;
        return true;
    }
    isId = false;
    std::vector<uint16_t> units;
    for (;;) {
        uint16_t unit = 0;
        if (at + 2 > end || !file.U16(at, unit)) return false;
        at += 2;
        if (unit == 0) break;
        // Units past MaxNameUnits are read and dropped, so at still ends just past the terminating
        // zero.
        if (units.size() < size_t(MaxNameUnits)) units.push_back(unit);
    }
    name = Utf8FromUtf16(units);
    return true;
}

}  // namespace

bool ReadNE(const Bytes& file, uint64_t ne, Sink& sink, std::string& error) {
    sink.listing.container = Container::NE;
    uint16_t tableOffset = 0, residentNames = 0;
    // Both values are offsets from the NE header.
    if (!file.U16(ne + 0x24, tableOffset) || !file.U16(ne + 0x26, residentNames)) {
        error = "the NE header is cut short";
        return false;
    }
    if (tableOffset == residentNames) return true;  // an empty resource table
    const uint64_t table = ne + tableOffset;
    uint16_t shift = 0;
    if (!file.U16(table, shift)) {
        error = "the NE resource table lies outside the file";
        return false;
    }
    // Offsets and lengths count in units of 1 << shift; with shift at most 16, a 16-bit value
    // shifted stays below 2^32, e.g. 0xFFFF << 16 is 0xFFFF0000.
    if (shift > 16) {
        error = "the NE resource table's alignment shift " + std::to_string(shift) + " is out of range";
        return false;
    }
    uint64_t at = table + 2;
    size_t walked = 0;
    for (;;) {
        uint16_t typeId = 0, count = 0;
        // Each type block holds the id, the count, four bytes not read here, then count entries of
        // 12 bytes; a zero id ends the table.
        if (!file.U16(at, typeId)) {
            sink.Skip("the NE resource table runs past the end of the file; the rest skipped");
            return true;
        }
        if (typeId == 0) return true;
        // Checking the whole block here lets the entry reads below ignore their results, since
        // each one lies inside the block.
        if (!file.U16(at + 2, count) || !file.Has(at + 8, uint64_t(count) * 12)) {
            sink.Skip("an NE resource type's " + std::to_string(count) + " entries run past the end of the file; the rest skipped");
            return true;
        }
        // Types given by name, and unwanted numbered types, are stepped over whole by the advance
        // at the end of the loop.
        const bool wanted = (typeId & IntegerId) && IsWanted(uint16_t(typeId & ~IntegerId));
        for (uint16_t i = 0; wanted && i < count; ++i) {
            // walked counts wanted entries across all types, not per type.
            if (++walked > MaxEntriesWalked) {
                sink.Skip("more than " + std::to_string(MaxEntriesWalked) + " resource entries; the rest skipped");
                return true;
            }
            const uint64_t entry = at + 8 + uint64_t(i) * 12;
            uint16_t offset = 0, length = 0, id = 0;
            file.U16(entry, offset);
            file.U16(entry + 2, length);
            file.U16(entry + 6, id);
            Item item;
            item.type = uint16_t(typeId & ~IntegerId);
            item.named = !(id & IntegerId);
            item.id = item.named ? 0 : uint16_t(id & ~IntegerId);
            // A name id is an offset from the table start to a length-prefixed string.
            if (item.named && !PascalName(file, table + id, item.name)) {
                sink.Skip("an NE resource name lies outside the file; skipped");
                continue;
            }
            // E.g. shift 4 and offset 0x20 put the data at byte 0x200.
            item.offset = uint64_t(offset) << shift;
            const uint64_t size = uint64_t(length) << shift;
            // The last resource's length is rounded up to the alignment and may pass the end.
            if (item.offset >= file.size || size == 0) {
                sink.Skip("the data of resource " + DisplayName(item) + " lies outside the file; skipped");
                continue;
            }
            // Clamped to the bytes left, so the size never reaches past the end of the file.
            item.size = uint32_t(std::min<uint64_t>(size, file.size - item.offset));
            sink.Add(item);
        }
        at += 8 + uint64_t(count) * 12;
    }
}

bool ReadRes(const Bytes& file, Sink& sink, std::string& error) {
    sink.listing.container = Container::Res;
    uint64_t at = 0;
    size_t walked = 0;
    // A tail of fewer than 8 bytes cannot hold the two sizes and is ignored.
    while (at + 8 <= file.size) {
        if (++walked > MaxEntriesWalked) {
            sink.Skip("more than " + std::to_string(MaxEntriesWalked) + " resources; the rest skipped");
            return true;
        }
        uint32_t dataSize = 0, headerSize = 0;
        // These reads cannot fail, because the loop condition keeps both words inside the file.
        file.U32(at, dataSize);
        file.U32(at + 4, headerSize);
        const uint64_t headerEnd = at + headerSize;
        // dataSize is compared with the room left rather than added to headerEnd, so no sum can
        // wrap.
        if (headerSize < 8 + 16 || headerEnd > file.size || uint64_t(dataSize) > file.size - headerEnd) {
            // Only a bad first record fails the whole file; a bad later one keeps what was listed
            // before it.
            if (at == 0) {
                error = "the first resource record is cut short";
                return false;
            }
            sink.Skip("a resource record at byte " + std::to_string(at) + " runs past the end of the file; the rest skipped");
            return true;
        }
        uint64_t field = at + 8;
        Item item;
        bool typeIsId = false, nameIsId = false;
        std::string typeName;
        uint16_t language = 0;
        if (!ResField(file, field, headerEnd, typeIsId, item.type, typeName) ||
            !ResField(file, field, headerEnd, nameIsId, item.id, item.name)) {
            sink.Skip("a resource record's names run past its header; skipped");
        } else {
            // Rounds up to a multiple of four; e.g. 22 becomes 24.
            field = (field + 3) & ~uint64_t(3);
            // DataVersion (4) and MemoryFlags (2), then the language.
            if (field + 8 > headerEnd || !file.U16(field + 6, language)) {
                sink.Skip("a resource record's header is cut short; skipped");
            } else if (typeIsId && IsWanted(item.type) && dataSize > 0) {
                // A numbered item keeps an empty name and a named one keeps id 0, so only one of
                // the two identifies it.
                item.named = !nameIsId;
                if (nameIsId) item.name.clear();
                else item.id = 0;
                item.language = language;
                item.offset = headerEnd;
                item.size = dataSize;
                sink.Add(item);
            }
        }
        // The next record starts at the end of this one's data, rounded up to four; e.g. headerEnd
        // 40 and dataSize 766 give 808.
        at = (headerEnd + dataSize + 3) & ~uint64_t(3);
    }
    return true;
}

}  // namespace mResourceFile::detail
