#pragma once
// Small PNG files made in the tests with libpng's writer (every colour type, depth, tRNS,
// interlacing), the chunk surgery that spoils them, and icons built around them.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace PngFixtures {

using Bytes = std::vector<uint8_t>;

struct Recipe {
    int width = 4;
    int height = 3;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    bool interlaced = false;
    int paletteSize = 0;      // colour type 3: entries of the palette
    std::vector<uint8_t> trnsAlpha;  // colour type 3: tRNS alphas
    bool trnsKey = false;     // colour types 0 and 2: the samples of pixel 0, 0 are transparent
};

// Recipes by kind: the defaults of the tests' tables.
inline Recipe Make(int colorType, int depth, int width = 9, int height = 7) {
    Recipe s;
    s.colorType = colorType, s.depth = depth, s.width = width, s.height = height;
    return s;
}
inline Recipe Palette(int depth, int entries, std::vector<uint8_t> trns = {}) {
    Recipe s = Make(PNG_COLOR_TYPE_PALETTE, depth);
    s.paletteSize = entries;
    s.trnsAlpha = std::move(trns);
    return s;
}
inline Recipe WithKey(Recipe s) {
    s.trnsKey = true;
    return s;
}
inline Recipe Interlaced(Recipe s) {
    s.interlaced = true;
    s.width = 13;
    s.height = 11;
    return s;
}

inline int Channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_PALETTE: return 1;
        default: return 4;
    }
}

// The sample a fixture holds at x, y in channel c, within its depth (an index below the
// palette's size for colour type 3).
inline uint32_t Sample(const Recipe& s, int x, int y, int c) {
    const uint32_t v = uint32_t(x * 7919 + y * 104729 + c * 1299709 + 13) * 2654435761u;
    if (s.colorType == PNG_COLOR_TYPE_PALETTE) return (v >> 8) % uint32_t(s.paletteSize);
    return (v >> 8) & ((1u << s.depth) - 1);
}
inline uint8_t PaletteEntry(int index, int channel) { return uint8_t(index * 37 + channel * 91 + 5); }

inline void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

inline void Append(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

inline Bytes Write(const Recipe& s) {
    const int channels = Channels(s.colorType);
    const size_t rowBytes = (size_t(s.width) * size_t(channels) * size_t(s.depth) + 7) / 8;
    std::vector<Bytes> rows(size_t(s.height), Bytes(rowBytes, 0));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const uint32_t v = Sample(s, x, y, c);
                const size_t bit = (size_t(x) * size_t(channels) + size_t(c)) * size_t(s.depth);
                uint8_t* row = rows[size_t(y)].data();
                if (s.depth == 16) {
                    row[bit / 8] = uint8_t(v >> 8);
                    row[bit / 8 + 1] = uint8_t(v);
                } else {
                    row[bit / 8] |= uint8_t(v << (8 - s.depth - bit % 8));
                }
            }
    std::vector<png_bytep> pointers;
    for (Bytes& r : rows) pointers.push_back(r.data());
    std::vector<png_color> palette(size_t(s.paletteSize));
    for (int i = 0; i < s.paletteSize; ++i)
        palette[size_t(i)] = {PaletteEntry(i, 0), PaletteEntry(i, 1), PaletteEntry(i, 2)};
    png_color_16 key{};
    key.gray = png_uint_16(Sample(s, 0, 0, 0));
    key.red = png_uint_16(Sample(s, 0, 0, 0));
    key.green = png_uint_16(Sample(s, 0, 0, 1));
    key.blue = png_uint_16(Sample(s, 0, 0, 2));
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.depth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (s.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), s.paletteSize);
    if (!s.trnsAlpha.empty())
        png_set_tRNS(png, info, s.trnsAlpha.data(), int(s.trnsAlpha.size()), nullptr);
    if (s.trnsKey) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    if (s.interlaced) png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline uint32_t BE32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}
inline void PutBE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
// Offset of the first chunk of that type (its length field), or 0.
inline size_t FindChunk(const Bytes& png, const char* type) {
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + BE32(png, at))
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
    return 0;
}
// Recomputes the CRC of the chunk at that offset, after its data was changed on purpose.
inline void FixCrc(Bytes& png, size_t at) {
    const uint32_t length = BE32(png, at);
    PutBE32(png, at + 8 + length, uint32_t(crc32(0, &png[at + 4], length + 4)));
}
// A chunk of that type and data inserted before the chunk at offset before.
inline void InsertChunk(Bytes& png, size_t before, const char* type, const Bytes& data) {
    Bytes chunk(12 + data.size());
    PutBE32(chunk, 0, uint32_t(data.size()));
    std::memcpy(&chunk[4], type, 4);
    std::memcpy(chunk.data() + 8, data.data(), data.size());
    FixCrc(chunk, 0);
    png.insert(png.begin() + ptrdiff_t(before), chunk.begin(), chunk.end());
}
inline std::vector<std::string> ChunkTypes(const Bytes& png) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + BE32(png, at))
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
    return types;
}

// An icon (or cursor) of one image: the PNG bytes under a record of the given sizes (256 as 0).
inline Bytes IconAround(const Bytes& png, int dirWidth, int dirHeight, int type = 1) {
    Bytes out(22, 0);
    out[2] = uint8_t(type);
    out[4] = 1;
    out[6] = uint8_t(dirWidth & 0xFF);
    out[7] = uint8_t(dirHeight & 0xFF);
    out[10] = 1;
    out[12] = 32;
    for (int i = 0; i < 4; ++i) out[14 + size_t(i)] = uint8_t(png.size() >> (8 * i));
    out[18] = 22;
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace PngFixtures
