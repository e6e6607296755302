#pragma once
// Builds RIFF files chunk by chunk, so that tests can make animated cursors of any shape,
// hostile ones included (sizes that lie, pads left out, lists nested where none belong).
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace RiffWriter {

using Bytes = std::vector<uint8_t>;

inline void PutLe32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline Bytes U32s(std::initializer_list<uint32_t> values) {
    Bytes out;
    for (uint32_t v : values) PutLe32(out, v);
    return out;
}

inline Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text) + 1); }

// A chunk whose size field says declared (its real size when negative), padded to even
// length unless pad is false.
inline Bytes Chunk(const char* id, const Bytes& data, long declared = -1, bool pad = true) {
    Bytes out(id, id + 4);
    PutLe32(out, declared < 0 ? uint32_t(data.size()) : uint32_t(declared));
    out.insert(out.end(), data.begin(), data.end());
    if (pad && (data.size() & 1)) out.push_back(0);
    return out;
}

inline Bytes Join(const char* type, const std::vector<Bytes>& chunks) {
    Bytes out(type, type + 4);
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

inline Bytes List(const char* type, const std::vector<Bytes>& chunks) { return Chunk("LIST", Join(type, chunks)); }

inline Bytes Riff(const char* form, const std::vector<Bytes>& chunks, long declared = -1) {
    return Chunk("RIFF", Join(form, chunks), declared);
}

// The 36-byte header of an animated cursor.
inline Bytes Anih(uint32_t frames, uint32_t steps, uint32_t jiffies, uint32_t flags) {
    return Chunk("anih", U32s({36, frames, steps, 0, 0, 0, 0, jiffies, flags}));
}

}  // namespace RiffWriter
