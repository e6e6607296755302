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
// zlib level of written images; bench_codec's PngLevel measures the choice: on a grainy
// 256 x 256 picture level 9 takes four times as long as 6 for 4 % fewer bytes.
constexpr int DefaultLevel = 6;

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
// Decodes exactly length bytes (nothing may follow the IEND chunk, unless trailing allows it, as
// picture files may carry it) of at most maxSide pixels a side into a new 32-bit surface. On
// failure picture is empty and error says why.
bool Decode(const uint8_t* data, size_t length, int maxSide, cDIB& picture, std::string& error,
            bool trailing = false);
// A 32-bit surface as an 8-bit RGBA image without ancillary chunks: the same pixels give
// the same bytes. False for an empty or other-depth surface.
bool Encode(const cDIB& picture, std::vector<uint8_t>& out, int level = DefaultLevel);

}  // namespace mPngImage
