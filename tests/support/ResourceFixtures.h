#pragma once
// Small Windows files holding icon and cursor groups, written byte by byte for the resource
// reader's tests, the extract command's tests and the fuzz seeds: a PE32 or PE32+ image, an
// NE executable and a 32-bit .res file from one list of resources. The layouts are reported, so
// that tests can break a chosen field. No toolkit: the fuzz targets include this too.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "image/cDIB.h"
#include "image/mLittleEndian.h"
#include "image/mPngImage.h"

namespace ResourceFixtures {

using Bytes = std::vector<uint8_t>;

struct Resource {
    uint16_t type = 0;
    std::string name;  // ASCII; empty: the numeric id
    uint16_t id = 0;
    uint16_t language = 0;
    Bytes data;
};

inline void Put16(Bytes& b, size_t at, uint32_t v) { mLittleEndian::Put16(b.data() + at, uint16_t(v)); }
inline void Put32(Bytes& b, size_t at, uint32_t v) { mLittleEndian::Put32(b.data() + at, v); }
inline void Grow(Bytes& b, size_t size) {
    if (b.size() < size) b.resize(size, 0);
}

// A bitmap icon image (info header, colour table, colour and mask pixels) whose pixels follow
// from seed, so two images differ.
inline Bytes BitmapImage(int width, int height, int bpp, int seed) {
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    const size_t xorStride = size_t((width * bpp + 31) / 32 * 4), andStride = size_t((width + 31) / 32 * 4);
    Bytes b(40 + size_t(colours) * 4 + (xorStride + andStride) * size_t(height), 0);
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(width));
    Put32(b, 8, uint32_t(height * 2));
    Put16(b, 12, 1);
    Put16(b, 14, uint32_t(bpp));
    uint32_t state = uint32_t(seed) * 2654435761u + 12345u;
    const auto next = [&state] { return state = state * 1103515245u + 12345u, uint8_t(state >> 16); };
    for (int c = 0; c < colours; ++c)
        for (int k = 0; k < 3; ++k) b[40 + size_t(c) * 4 + size_t(k)] = next();
    for (size_t i = 40 + size_t(colours) * 4; i < b.size(); ++i) b[i] = next();
    if (bpp == 32) {
        // Alpha in use, with the mask matching it: opaque where alpha is high.
        const size_t pixels = 40;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t at = pixels + size_t(y) * xorStride + size_t(x) * 4 + 3;
                const bool clear = b[at] < 64;
                if (clear) b[at] = 0;
                uint8_t& mask = b[pixels + xorStride * size_t(height) + size_t(y) * andStride + size_t(x / 8)];
                mask = uint8_t(clear ? mask | (0x80 >> (x % 8)) : mask & ~(0x80 >> (x % 8)));
            }
    }
    return b;
}

// A PNG-stored image with pixels from seed.
inline Bytes PngImage(int width, int height, int seed) {
    cDIB picture;
    picture.Create(width, height, 32);
    uint8_t* bits = picture.lpBits();
    for (size_t i = 0; i < size_t(picture.Size()); ++i) bits[i] = uint8_t((i * 7 + size_t(seed) * 31) ^ (i >> 5));
    Bytes out;
    mPngImage::Encode(picture, out);
    return out;
}

// A cursor image: the hot spot, then the image.
inline Bytes CursorImage(const Bytes& image, int hotX, int hotY) {
    Bytes b(4, 0);
    Put16(b, 0, uint32_t(hotX));
    Put16(b, 2, uint32_t(hotY));
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

struct GroupEntry {
    int width, height, bpp;
    uint16_t id;
    uint32_t bytes;  // of the image resource (a cursor's hot spot included)
};

// RT_GROUP_ICON or RT_GROUP_CURSOR data. Cursor heights are stored doubled unless told not to.
inline Bytes GroupData(bool cursor, const std::vector<GroupEntry>& entries, bool doubledHeights = true) {
    Bytes b(6 + 14 * entries.size(), 0);
    Put16(b, 2, cursor ? 2 : 1);
    Put16(b, 4, uint32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const GroupEntry& e = entries[i];
        const size_t at = 6 + 14 * i;
        if (cursor) {
            Put16(b, at, uint32_t(e.width));
            Put16(b, at + 2, uint32_t(e.height * (doubledHeights ? 2 : 1)));
        } else {
            b[at] = uint8_t(e.width & 0xFF);
            b[at + 1] = uint8_t(e.height & 0xFF);
            b[at + 2] = uint8_t(e.bpp < 8 ? 1 << e.bpp : 0);
        }
        Put16(b, at + 4, 1);
        Put16(b, at + 6, uint32_t(e.bpp));
        Put32(b, at + 8, e.bytes);
        Put16(b, at + 12, e.id);
    }
    return b;
}

// Where the parts of a written PE file lie, for tests that break one of them.
struct PELayout {
    size_t peHeader = 0;
    size_t optionalHeader = 0;
    size_t sectionTable = 0;
    size_t rsrc = 0;                  // file offset of the resource root directory
    std::vector<size_t> dataEntries;  // file offset of each resource's data entry, in list order
    std::vector<size_t> directories;  // file offsets of every directory, root first
};

inline Bytes MakePE(const std::vector<Resource>& resources, bool plus = false, PELayout* layout = nullptr) {
    PELayout l;
    // The tree: type, then name (named first, by name), then language.
    using NameKey = std::tuple<int, std::string, uint16_t>;
    std::map<uint16_t, std::map<NameKey, std::map<uint16_t, size_t>>> tree;
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        tree[r.type][NameKey(r.name.empty() ? 1 : 0, r.name, r.id)][r.language] = i;
    }
    // Offsets inside the resource section: directories, names, data entries, data.
    uint32_t at = 16 + 8 * uint32_t(tree.size());
    std::map<uint16_t, uint32_t> typeDir;
    std::map<std::pair<uint16_t, NameKey>, uint32_t> nameDir;
    for (auto& [type, names] : tree) {
        typeDir[type] = at;
        at += 16 + 8 * uint32_t(names.size());
        for (auto& [key, langs] : names) {
            nameDir[{type, key}] = at;
            at += 16 + 8 * uint32_t(langs.size());
        }
    }
    std::map<std::string, uint32_t> strings;
    for (const Resource& r : resources)
        if (!r.name.empty() && !strings.count(r.name)) {
            strings[r.name] = at;
            at += 2 + 2 * uint32_t(r.name.size());
        }
    at = (at + 3) & ~3u;
    std::vector<uint32_t> entry(resources.size()), data(resources.size());
    for (size_t i = 0; i < resources.size(); ++i, at += 16) entry[i] = at;
    for (size_t i = 0; i < resources.size(); ++i) {
        at = (at + 7) & ~7u;
        data[i] = at;
        at += uint32_t(resources[i].data.size());
    }
    const uint32_t rsrcSize = at;
    const uint32_t rsrcRva = 0x2000, rsrcFile = 0x400;
    const uint32_t rawSize = (rsrcSize + 0x1FF) & ~0x1FFu;
    Bytes b(rsrcFile + rawSize, 0);
    b[0] = 'M';
    b[1] = 'Z';
    l.peHeader = 0x80;
    Put32(b, 0x3C, uint32_t(l.peHeader));
    b[l.peHeader] = 'P';
    b[l.peHeader + 1] = 'E';
    const size_t coff = l.peHeader + 4;
    Put16(b, coff, plus ? 0x8664 : 0x14C);
    Put16(b, coff + 2, 2);
    const uint32_t optionalSize = plus ? 240 : 224;
    Put16(b, coff + 16, optionalSize);
    Put16(b, coff + 18, 0x2102);  // executable, DLL
    l.optionalHeader = coff + 20;
    const size_t o = l.optionalHeader;
    Put16(b, o, plus ? 0x20B : 0x10B);
    Put32(b, o + 16, 0x1000);  // entry point
    if (plus) {
        Put32(b, o + 24, 0x10000000);  // image base (low half)
    } else {
        Put32(b, o + 28, 0x10000000);
    }
    Put32(b, o + 32, 0x1000);  // section alignment
    Put32(b, o + 36, 0x200);   // file alignment
    Put16(b, o + 40, 4);       // operating system version
    Put16(b, o + 48, 4);       // subsystem version
    Put32(b, o + 56, rsrcRva + ((rsrcSize + 0xFFF) & ~0xFFFu));  // size of image
    Put32(b, o + 60, 0x200);                                    // size of headers
    Put16(b, o + 68, 2);                                        // subsystem: GUI
    const size_t count = o + (plus ? 108 : 92);
    Put32(b, count, 16);
    Put32(b, count + 4 + 16, rsrcRva);
    Put32(b, count + 8 + 16, rsrcSize);
    l.sectionTable = o + optionalSize;
    const auto section = [&b](size_t s, const char* name, uint32_t vsize, uint32_t va, uint32_t raw, uint32_t ptr,
                              uint32_t flags) {
        for (int i = 0; name[i]; ++i) b[s + size_t(i)] = uint8_t(name[i]);
        Put32(b, s + 8, vsize);
        Put32(b, s + 12, va);
        Put32(b, s + 16, raw);
        Put32(b, s + 20, ptr);
        Put32(b, s + 36, flags);
    };
    b[0x200] = 0xC3;  // ret
    section(l.sectionTable, ".text", 1, 0x1000, 0x200, 0x200, 0x60000020);
    section(l.sectionTable + 40, ".rsrc", rsrcSize, rsrcRva, rawSize, rsrcFile, 0x40000040);
    l.rsrc = rsrcFile;
    const auto directory = [&](uint32_t offset, size_t named, size_t ids) {
        l.directories.push_back(rsrcFile + offset);
        Put16(b, rsrcFile + offset + 12, uint32_t(named));
        Put16(b, rsrcFile + offset + 14, uint32_t(ids));
        return rsrcFile + offset + 16;
    };
    size_t e = directory(0, 0, tree.size());
    for (auto& [type, names] : tree) {
        Put32(b, e, type);
        Put32(b, e + 4, 0x80000000u | typeDir[type]);
        e += 8;
    }
    for (auto& [type, names] : tree) {
        size_t named = 0;
        for (auto& [key, langs] : names) named += std::get<0>(key) == 0;
        size_t n = directory(typeDir[type], named, names.size() - named);
        for (auto& [key, langs] : names) {
            const std::string& name = std::get<1>(key);
            Put32(b, n, name.empty() ? std::get<2>(key) : 0x80000000u | strings[name]);
            Put32(b, n + 4, 0x80000000u | nameDir[{type, key}]);
            n += 8;
            size_t g = directory(nameDir[{type, key}], 0, langs.size());
            for (auto& [lang, index] : langs) {
                Put32(b, g, lang);
                Put32(b, g + 4, entry[index]);
                g += 8;
            }
        }
    }
    for (auto& [name, offset] : strings) {
        Put16(b, rsrcFile + offset, uint32_t(name.size()));
        for (size_t i = 0; i < name.size(); ++i) Put16(b, rsrcFile + offset + 2 + 2 * i, uint8_t(name[i]));
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        l.dataEntries.push_back(rsrcFile + entry[i]);
        Put32(b, rsrcFile + entry[i], rsrcRva + data[i]);
        Put32(b, rsrcFile + entry[i] + 4, uint32_t(resources[i].data.size()));
        std::copy(resources[i].data.begin(), resources[i].data.end(), b.begin() + long(rsrcFile + data[i]));
    }
    if (layout) *layout = l;
    return b;
}

// A 16-bit NE executable (or .icl library) with the resources; languages are not stored.
inline Bytes MakeNE(const std::vector<Resource>& resources, int shift = 4) {
    Bytes b(0x40 + 0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    const size_t ne = 0x40;
    Put32(b, 0x3C, uint32_t(ne));
    b[ne] = 'N';
    b[ne + 1] = 'E';
    std::map<uint16_t, std::vector<size_t>> types;
    for (size_t i = 0; i < resources.size(); ++i) types[resources[i].type].push_back(i);
    const size_t table = ne + 0x40;
    size_t size = 2 + 2;
    for (auto& [type, list] : types) size += 8 + 12 * list.size();
    std::map<std::string, size_t> names;  // offsets from the table
    for (const Resource& r : resources)
        if (!r.name.empty() && !names.count(r.name)) {
            names[r.name] = size;
            size += 1 + r.name.size();
        }
    const size_t resident = table + size;
    Put16(b, ne + 0x24, uint32_t(table - ne));
    Put16(b, ne + 0x26, uint32_t(resident + 0 - ne));
    Grow(b, resident + 1);
    Put16(b, table, uint32_t(shift));
    const size_t align = size_t(1) << shift;
    size_t dataAt = (b.size() + align - 1) / align * align;
    size_t at = table + 2;
    for (auto& [type, list] : types) {
        Put16(b, at, 0x8000u | type);
        Put16(b, at + 2, uint32_t(list.size()));
        at += 8;
        for (size_t i : list) {
            const Resource& r = resources[i];
            const size_t length = (r.data.size() + align - 1) / align;
            Grow(b, dataAt + length * align);
            std::copy(r.data.begin(), r.data.end(), b.begin() + long(dataAt));
            Put16(b, at, uint32_t(dataAt / align));
            Put16(b, at + 2, uint32_t(length));
            Put16(b, at + 4, 0x1C30);  // moveable, pure, discardable
            Put16(b, at + 6, r.name.empty() ? 0x8000u | r.id : uint32_t(names[r.name]));
            at += 12;
            dataAt += length * align;
        }
    }
    for (auto& [name, offset] : names) {
        b[table + offset] = uint8_t(name.size());
        std::copy(name.begin(), name.end(), b.begin() + long(table + offset + 1));
    }
    return b;
}

// A 32-bit .res file: the empty first record, then one record per resource.
inline Bytes MakeRes(const std::vector<Resource>& resources) {
    Bytes b;
    const auto record = [&b](const Resource& r) {
        Bytes h(8, 0);
        const auto field = [&h](const std::string& name, uint16_t id) {
            if (name.empty()) {
                h.insert(h.end(), {0xFF, 0xFF, uint8_t(id), uint8_t(id >> 8)});
            } else {
                for (char c : name) h.insert(h.end(), {uint8_t(c), 0});
                h.insert(h.end(), {0, 0});
            }
        };
        field("", r.type);
        field(r.name, r.id);
        h.resize((h.size() + 3) & ~size_t(3), 0);
        const size_t tail = h.size();
        h.resize(tail + 16, 0);
        Put16(h, tail + 4, 0x1030);
        Put16(h, tail + 6, r.language);
        Put32(h, 0, uint32_t(r.data.size()));
        Put32(h, 4, uint32_t(h.size()));
        b.insert(b.end(), h.begin(), h.end());
        b.insert(b.end(), r.data.begin(), r.data.end());
        b.resize((b.size() + 3) & ~size_t(3), 0);
    };
    record(Resource{});
    for (const Resource& r : resources) record(r);
    return b;
}

// The usual contents of a program's resources: an icon group 1 of three bitmap images and a
// PNG one, a named icon group in two languages, an arrow cursor group 32512 with two sizes,
// and a named cursor group.
inline std::vector<Resource> SampleResources() {
    std::vector<Resource> list;
    const auto icon = [&list](uint16_t id, Bytes data, uint16_t lang = 1033) {
        list.push_back({3, "", id, lang, std::move(data)});
        return uint32_t(list.back().data.size());
    };
    const uint32_t a = icon(1, BitmapImage(16, 16, 4, 1));
    const uint32_t b = icon(2, BitmapImage(32, 32, 8, 2));
    const uint32_t c = icon(3, BitmapImage(48, 48, 32, 3));
    const uint32_t d = icon(4, PngImage(256, 256, 4));
    list.push_back({14, "", 1, 1033, GroupData(false, {{16, 16, 4, 1, a}, {32, 32, 8, 2, b}, {48, 48, 32, 3, c}, {256, 256, 32, 4, d}})});
    const uint32_t e = icon(5, BitmapImage(32, 32, 1, 5));
    const uint32_t f = icon(6, BitmapImage(24, 24, 24, 6), 1031);
    list.push_back({14, "APP/ICON", 0, 1033, GroupData(false, {{32, 32, 1, 5, e}})});
    list.push_back({14, "APP/ICON", 0, 1031, GroupData(false, {{24, 24, 24, 6, f}})});
    const auto cursor = [&list](uint16_t id, Bytes data) {
        list.push_back({1, "", id, 1033, std::move(data)});
        return uint32_t(list.back().data.size());
    };
    const uint32_t g = cursor(7, CursorImage(BitmapImage(32, 32, 1, 7), 3, 5));
    const uint32_t h = cursor(8, CursorImage(BitmapImage(48, 48, 32, 8), 20, 21));
    list.push_back({12, "", 32512, 1033, GroupData(true, {{32, 32, 1, 7, g}, {48, 48, 32, 8, h}})});
    const uint32_t i = cursor(9, CursorImage(BitmapImage(32, 32, 4, 9), 16, 1));
    list.push_back({12, "HAND", 0, 1033, GroupData(true, {{32, 32, 4, 9, i}})});
    return list;
}

}  // namespace ResourceFixtures
