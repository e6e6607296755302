#pragma once
// Images of an icon or cursor stored as PNG data: the header read on its own (no pixels
// decoded), the whole image decoded to a 32-bit surface, and a 32-bit surface encoded.
// Every colour type and depth becomes 8-bit blue, green, red, alpha, not premultiplied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cDIB;

namespace mPngImage {

constexpr size_t SignatureBytes = 8;
// Signature and the IHDR chunk: all the header check reads.
constexpr size_t HeaderBytes = 33;
// One way to compress a written image: the zlib level and strategy, and the row filters libpng
// may choose from for each row (with one, it has nothing to try).
struct Compression {
    int level;
    int strategy;  // zlib's: 0 default, 1 filtered (libpng's own choice for filtered rows), 3 run-length
    int filters;   // png.h's PNG_FILTER_ bits: 0x08 none, 0x10 sub, 0x20 up, 0x40 average, 0x80 Paeth
};
constexpr int AllFilters = 0xF8;
constexpr int PaethFilter = 0x80;
// How written images are compressed, measured by bench_codec's EncodePng on a table of pictures
// (time and size together). Run-length matching comes first: on photographs, grainy renderings
// and noise it is as small as zlib's level 6 (within 1 %) in a fifth to a tenth of the time.
// Where it leaves at most a fifth of the raw rows (flat artwork, where repeated patterns pay up
// to a third of the bytes and level 6 is quick), level 6 is tried as well and the smaller kept.
constexpr Compression RunLength{6, 3, AllFilters};
constexpr Compression Artwork{6, 1, AllFilters};
constexpr size_t ArtworkShare = 5;

struct Header {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;
};

bool HasSignature(const uint8_t* data, size_t length);
// The signature and a well-formed IHDR chunk (its CRC included) at data. Sizes are not
// limited here; the caller compares them with its own.
bool ReadHeader(const uint8_t* data, size_t length, Header& out, std::string& error);
// The chunks of exactly length bytes of PNG data, read without inflating the pixels: the header
// as ReadHeader reads it, every chunk inside the data with its CRC right, the image data chunks
// one run after the palette a palette image needs, and IEND last. Data that passes is whole as
// its writer wrote it; only the compressed pixels themselves are left unchecked.
bool CheckChunks(const uint8_t* data, size_t length, std::string& error);
// Decodes exactly length bytes (nothing may follow the IEND chunk, unless trailing allows it, as
// picture files may carry it) of at most maxSide pixels a side into a new 32-bit surface. On
// failure picture is empty and error says why.
bool Decode(const uint8_t* data, size_t length, int maxSide, cDIB& picture, std::string& error,
            bool trailing = false);
// A 32-bit surface as an 8-bit RGBA image without ancillary chunks: the same pixels give
// the same bytes. False for an empty or other-depth surface.
bool Encode(const cDIB& picture, std::vector<uint8_t>& out);
// The same, compressed one given way only.
bool Encode(const cDIB& picture, std::vector<uint8_t>& out, const Compression& how);

}  // namespace mPngImage
