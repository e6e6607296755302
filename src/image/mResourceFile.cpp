/*
 * Reads a Windows program or library (PE or NE) or a .res file, lists its icon and cursor
 * resources, and rebuilds one group into a standalone .ico or .cur file. List recognises the
 * container by its magic numbers and hands it to detail::ReadPE, ReadNE or ReadRes. Those readers
 * feed a Sink that holds groups apart from images, and List then parses each group's directory.
 * Build looks up each of the group's images by id and language, derives a 16-byte directory record
 * from the image's own header, and lays out a 6-byte header, the records and the image bytes.
 * Items hold offsets into the data, so Build and SaveGroups need the same bytes that List read.
 */
#include "mResourceFile.h"

#include <algorithm>
#include <map>

#include "ResourceFormats.h"
#include "FileIO.h"
#include "cIcon.h"
#include "mIconInfo.h"
#include "mLittleEndian.h"
#include "mPngImage.h"

namespace mResourceFile {
namespace detail {

// Reads only after Has confirms that both bytes lie inside the data; on false, v is left
// untouched.
bool Bytes::U16(uint64_t offset, uint16_t& v) const {
    if (!Has(offset, 2)) return false;
    v = mLittleEndian::Get16(data + offset);
    return true;
}

// Same rule as U16, with four bytes.
bool Bytes::U32(uint64_t offset, uint32_t& v) const {
    if (!Has(offset, 4)) return false;
    v = mLittleEndian::Get32(data + offset);
    return true;
}

// Groups are held aside until every item is known, so that List can parse them after all images
// are listed; every other item goes straight into the listing.
void Sink::Add(Item item) {
    if (item.type == TypeGroupIcon || item.type == TypeGroupCursor) groups.push_back(std::move(item));
    else listing.images.push_back(std::move(item));
}

// Only cursor, icon and the two group types pass; any other type number is not wanted.
bool IsWanted(uint16_t type) {
    return type == TypeCursor || type == TypeIcon || type == TypeGroupCursor || type == TypeGroupIcon;
}

// A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600, written as four bytes. A surrogate without its partner becomes U+FFFD, three
// bytes.
std::string Utf8FromUtf16(const std::vector<uint16_t>& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace detail

namespace {

using detail::Bytes;

// The group header holds three words: reserved, type and count. Each record is 14 bytes, ending in
// a 2-byte resource id where the file's 16-byte record has a 4-byte offset.
constexpr uint64_t GroupHeaderBytes = 6;
constexpr uint64_t GroupEntryBytes = 14;
constexpr uint64_t HotSpotBytes = 4;

// The group's directory (its header and 14-byte records), checked against the item's size.
bool ReadGroup(const Bytes& file, const Item& item, Group& group, std::string& message) {
    // Filled in before any check so that the caller still knows which group a failure belongs to.
    group.item = item;
    group.cursor = item.type == TypeGroupCursor;
    uint16_t reserved = 0, type = 0, count = 0;
    // The whole item is checked to lie in the file first, so once the count fits the size at the
    // next check, every record read below stays in bounds.
    if (item.size < GroupHeaderBytes || !file.Has(item.offset, item.size) || !file.U16(item.offset, reserved) || !file.U16(item.offset + 2, type) ||
        !file.U16(item.offset + 4, count)) {
        message = "group " + DisplayName(item) + " is cut short; skipped";
        return false;
    }
    // Example: a 34-byte item holds 6 + 2 * 14 = 34 bytes, room for two records; a count of 3
    // would need 48 bytes and the group is skipped.
    if (count == 0 || count > MaxGroupImages || GroupHeaderBytes + count * GroupEntryBytes > item.size) {
        message = "group " + DisplayName(item) + " claims " + std::to_string(count) + " images in " +
                  std::to_string(item.size) + " bytes; skipped";
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* e = file.data + item.offset + GroupHeaderBytes + i * GroupEntryBytes;
        GroupImage image;
        if (group.cursor) {
            // Width and height as words, the height counting colour and mask.
            image.width = mLittleEndian::Get16(e);
            // A stored 32 x 64 cursor is listed as 32 x 32.
            image.height = mLittleEndian::Get16(e + 2) / 2;
        } else {
            // A zero byte stands for 256 pixels.
            image.width = e[0] ? e[0] : 256;
            image.height = e[1] ? e[1] : 256;
        }
        image.bpp = mLittleEndian::Get16(e + 6);
        // With no bit count, the depth is taken from the colour count: 16 colours halve through 8,
        // 4 and 2, giving 4 bits.
        if (!group.cursor && image.bpp == 0 && e[2]) {
            for (int colours = e[2]; colours > 1; colours >>= 1) ++image.bpp;
        }
        image.bytes = mLittleEndian::Get32(e + 8);
        image.id = mLittleEndian::Get16(e + 12);
        group.images.push_back(image);
    }
    return true;
}

// The image item of that kind and id: in the group's language when there is one, else the
// first of any language.
const Item* FindImage(const Listing& listing, uint16_t type, uint16_t id, uint16_t language) {
    // An exact language match returns at once; otherwise the first item with that type and id is
    // kept, and null is returned when there is none.
    const Item* any = nullptr;
    for (const Item& item : listing.images) {
        if (item.type != type || item.id != id) continue;
        if (item.language == language) return &item;
        if (!any) any = &item;
    }
    return any;
}

// One directory record from the image's own header: a PNG's IHDR or a bitmap's info header
// (whose height counts colour and mask). False when neither is readable.
bool RecordFromHeader(const uint8_t* image, uint32_t size, IconDirEntry& dir, std::string& error) {
    int width = 0, height = 0, bpp = 0;
    // A PNG is recorded as 32 bits whatever depth its IHDR states.
    if (mPngImage::HasSignature(image, size)) {
        mPngImage::Header header;
        if (!mPngImage::ReadHeader(image, size, header, error)) return false;
        width = header.width;
        height = header.height;
        bpp = 32;
    } else {
        // Sixteen bytes reach the bit count at offset 14 of the larger header.
        if (size < 16) {
            error = "image header cut short";
            return false;
        }
        const uint32_t headerSize = mLittleEndian::Get32(image);
        // In the core header the height is a signed 16-bit word, halved because it counts both
        // colour and mask.
        if (headerSize == 12) {  // the old core header: 16-bit width and height
            width = mLittleEndian::Get16(image + 4);
            height = int16_t(mLittleEndian::Get16(image + 6)) / 2;
            bpp = mLittleEndian::Get16(image + 10);
        } else {
            // A negative (top-down) height stays negative after halving and fails the size check
            // below.
            width = int32_t(mLittleEndian::Get32(image + 4));
            height = int32_t(mLittleEndian::Get32(image + 8)) / 2;
            bpp = mLittleEndian::Get16(image + 14);
        }
    }
    if (width < 1 || height < 1 || width > cIcon::MaxSide || height > cIcon::MaxSide) {
        error = "unsupported size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // 256 & 0xFF gives 0, the record's value for 256 pixels.
    dir.width = uint8_t(width & 0xFF);
    dir.height = uint8_t(height & 0xFF);
    // Example: 4 bits give 16 colours; 8 bits or more, or an unknown depth, give 0.
    dir.colorCount = bpp > 0 && bpp < 8 ? uint8_t(1 << bpp) : 0;
    dir.reserved = 0;
    dir.planes = 1;
    dir.bitCount = uint16_t(bpp);
    // Build copies exactly this many bytes into the file it writes.
    dir.bytesInRes = size;
    return true;
}

}  // namespace

bool List(const uint8_t* data, size_t size, Listing& out, std::string& error) {
    // The listing is reset first. Null data is treated as zero-length, so every read fails and the
    // input is refused.
    out = Listing();
    const Bytes file{data, data ? size : 0};
    detail::Sink sink{out, {}};
    uint16_t magic = 0;
    uint32_t first = 0, second = 0;
    bool read = false;
    if (file.U16(0, magic) && magic == 0x5A4D) {  // "MZ"
        uint32_t next = 0;
        uint16_t signature = 0;
        // The word at 0x3C gives the offset of the Windows header.
        if (!file.U32(0x3C, next) || !file.U16(next, signature)) {
            error = "a DOS program without a Windows header";
            return false;
        }
        if (signature == 0x4550) {  // "PE", then two zero bytes
            uint16_t zero = 1;
            if (!file.U16(uint64_t(next) + 2, zero) || zero != 0) {
                error = "a broken PE signature";
                return false;
            }
            read = detail::ReadPE(file, next, sink, error);
        } else if (signature == 0x454E) {  // "NE"
            read = detail::ReadNE(file, next, sink, error);
        } else {
            error = "a DOS program without a PE or NE header";
            return false;
        }
    } else if (file.U32(0, first) && file.U32(4, second) && first == 0 && second == 0x20) {
        read = detail::ReadRes(file, sink, error);
    } else {
        error = "not a Windows program, library or .res file";
        return false;
    }
    if (!read) return false;
    // Icon groups come before cursor groups, each kind in the order the Sink got them. A group
    // that cannot be read becomes a message, not a failure.
    for (const uint16_t kind : {TypeGroupIcon, TypeGroupCursor})
        for (const Item& item : sink.groups) {
            if (item.type != kind) continue;
            Group group;
            std::string message;
            if (ReadGroup(file, item, group, message)) out.groups.push_back(std::move(group));
            else out.messages.push_back(message);
        }
    return true;
}

bool Build(const uint8_t* data, size_t size, const Listing& listing, size_t index, Built& out, std::string& error) {
    out = Built();
    if (index >= listing.groups.size()) {
        error = "no such group";
        return false;
    }
    const Bytes file{data, data ? size : 0};
    const Group& group = listing.groups[index];
    const uint16_t imageType = group.cursor ? TypeCursor : TypeIcon;
    struct Part {
        IconDirEntry dir;
        uint64_t offset;
    };
    std::vector<Part> parts;
    // Grows by 16 bytes of record plus the image bytes for each image that is kept.
    uint64_t total = GroupHeaderBytes;
    for (const GroupImage& wanted : group.images) {
        const std::string which = "image " + std::to_string(wanted.id) + " of group " + DisplayName(group.item);
        const Item* item = FindImage(listing, imageType, wanted.id, group.item.language);
        if (!item) {
            out.messages.push_back(which + " does not exist; skipped");
            continue;
        }
        if (!file.Has(item->offset, item->size)) {
            out.messages.push_back(which + " lies outside the file; skipped");
            continue;
        }
        Part part{};
        uint64_t offset = item->offset;
        uint32_t bytes = item->size;
        if (group.cursor) {
            if (bytes <= HotSpotBytes) {
                out.messages.push_back(which + " holds no image after its hot spot; skipped");
                continue;
            }
            // A cursor image begins with its hot spot x and y. They are parked in planes and
            // bitCount because a .cur record keeps the hot spot in those two fields, and
            // RecordFromHeader overwrites them until they are restored below.
            part.dir.planes = mLittleEndian::Get16(file.data + offset);
            part.dir.bitCount = mLittleEndian::Get16(file.data + offset + 2);
            offset += HotSpotBytes;
            bytes -= uint32_t(HotSpotBytes);
        }
        // An NE file rounds each resource up to its alignment; the group knows the true size.
        if (listing.container == Container::NE && wanted.bytes > 0 &&
            wanted.bytes - (group.cursor ? HotSpotBytes : 0) < bytes)
            bytes = uint32_t(wanted.bytes - (group.cursor ? HotSpotBytes : 0));
        const uint16_t hotX = part.dir.planes, hotY = part.dir.bitCount;
        std::string why;
        if (!RecordFromHeader(file.data + offset, bytes, part.dir, why)) {
            out.messages.push_back(which + ": " + why + "; skipped");
            continue;
        }
        if (group.cursor) {
            part.dir.planes = hotX;
            part.dir.bitCount = hotY;
        }
        part.offset = offset;
        // Checked after each image, so an oversized group fails before anything is allocated.
        total += 16 + uint64_t(bytes);
        if (total > cIcon::MaxFileBytes) {
            error = "group " + DisplayName(group.item) + " is too large";
            return false;
        }
        parts.push_back(part);
    }
    // Images that are missing or unreadable only add messages; the group fails only when none is
    // left.
    if (parts.empty()) {
        error = "group " + DisplayName(group.item) + " has no image that can be read";
        return false;
    }
    out.bytes.assign(size_t(total), 0);
    uint8_t* p = out.bytes.data();
    // The reserved word stays zero from the fill; the type is 1 for an icon and 2 for a cursor.
    mLittleEndian::Put16(p + 2, group.cursor ? 2 : 1);
    mLittleEndian::Put16(p + 4, uint16_t(parts.size()));
    // The first image starts after the header and all records: two parts give 6 + 32 = 38.
    uint32_t at = uint32_t(GroupHeaderBytes + 16 * parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        IconDirEntry& d = parts[i].dir;
        d.imageOffset = at;
        uint8_t* e = p + GroupHeaderBytes + 16 * i;
        e[0] = d.width;
        e[1] = d.height;
        e[2] = d.colorCount;
        e[3] = d.reserved;
        mLittleEndian::Put16(e + 4, d.planes);
        mLittleEndian::Put16(e + 6, d.bitCount);
        mLittleEndian::Put32(e + 8, d.bytesInRes);
        mLittleEndian::Put32(e + 12, d.imageOffset);
        // Copies bytesInRes bytes, which is the possibly shortened NE size, from the offset past
        // any hot spot.
        std::copy_n(file.data + parts[i].offset, d.bytesInRes, p + at);
        at += d.bytesInRes;
    }
    return true;
}

// A numbered item shows as "#101".
std::string DisplayName(const Item& item) { return item.named ? item.name : "#" + std::to_string(item.id); }

std::string SafeFileName(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const uint8_t b = uint8_t(c);
        // Control bytes and characters that Windows forbids in file names become '_'.
        const bool reserved = b < 0x20 || b == 0x7F || std::string("/\\:*?\"<>|").find(c) != std::string::npos;
        out += reserved ? '_' : c;
    }
    // Leading dots would hide the file or name the folder itself.
    std::replace(out.begin(), out.begin() + long(std::min<size_t>(out.find_first_not_of('.'), out.size())), '.', '_');
    // When the name exceeds 120 bytes, the continuation bytes at the cut are dropped and then the
    // lead byte they followed, so no partial UTF-8 character remains.
    if (out.size() > 120) {
        out.resize(120);
        while (!out.empty() && (uint8_t(out.back()) & 0xC0) == 0x80) out.pop_back();  // no cut character
        if (!out.empty() && uint8_t(out.back()) >= 0xC0) out.pop_back();
    }
    // An empty name gives "_".
    return out.empty() ? std::string("_") : out;
}

// The language is added only when another group of the same kind has the same id or name, for
// example "101-1033.ico" beside "101-1036.ico".
std::string OutputName(const Listing& listing, size_t index) {
    const Group& group = listing.groups[index];
    const Item& item = group.item;
    std::string name = SafeFileName(item.named ? item.name : std::to_string(item.id));
    const bool several = std::count_if(listing.groups.begin(), listing.groups.end(), [&](const Group& other) {
                             return other.cursor == group.cursor && other.item.named == item.named &&
                                    other.item.id == item.id && other.item.name == item.name;
                         }) > 1;
    if (several) name += "-" + std::to_string(item.language);
    return name + (group.cursor ? ".cur" : ".ico");
}

// Gives one result per requested index, in order. The && chain stops at the first failing step, so
// a file is written only after Build succeeds and Inspect accepts the built bytes.
std::vector<Saved> SaveGroups(const uint8_t* data, size_t size, const Listing& listing, const std::vector<size_t>& groups,
                              const std::string& folder) {
    std::vector<Saved> out;
    for (const size_t g : groups) {
        Saved saved;
        if (g >= listing.groups.size()) {
            saved.error = "no such group";
            out.push_back(saved);
            continue;
        }
        saved.fileName = OutputName(listing, g);
        Built built;
        mIconInfo::ResourceInfo info;
        saved.ok = Build(data, size, listing, g, built, saved.error) &&
                   mIconInfo::Inspect(built.bytes.data(), built.bytes.size(), info, saved.error, false) &&
                   WriteFileAtomic(folder + "/" + saved.fileName, built.bytes.data(), built.bytes.size(), &saved.error);
        // Messages about skipped images are kept even when saving fails.
        saved.messages = built.messages;
        out.push_back(saved);
    }
    return out;
}

// PE64 is shown under its format name "PE32+"; any value not listed shows as "none".
const char* ContainerName(Container container) {
    switch (container) {
        case Container::PE32: return "PE32";
        case Container::PE64: return "PE32+";
        case Container::NE: return "NE";
        case Container::Res: return "RES";
        default: return "none";
    }
}

}  // namespace mResourceFile
