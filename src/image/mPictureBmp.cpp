// BMP pictures in the variants whose reading was compared pixel for pixel with Qt's reader (the
// comparison test holds them): Windows headers of 40, 108 and 124 bytes, 1, 4 and 8 bits with a
// palette, 16, 24 and 32 bits plain or with bit fields of at most 8 bits a channel, bottom-up
// or top-down, with all their pixel data present. Run-length compression, OS/2 headers, files
// cut short and the like stay with Qt, which has its own ways with them.
#include <cstring>

#include "image/cDIB.h"
#include "image/mPicture.h"

namespace mPicture {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRgb = 0, kBitFields = 3;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// One channel's mask: where it starts, and how many bits short of 8 it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int missing = 0;  // 8 - width
};

// A mask of one run of at most 8 bits (or none, for an absent alpha).
bool MakeChannel(uint32_t mask, Channel& c) {
    c = Channel{mask, 0, 8};
    if (!mask) return true;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    const uint32_t run = mask >> c.shift;
    if (run & (run + 1)) return false;  // not contiguous
    int width = 0;
    for (uint32_t r = run; r; r >>= 1) ++width;
    if (width > 8) return false;
    c.missing = 8 - width;
    return true;
}

// The channel as 8 bits the way Qt's reader widens it: shifted to the top, the low bits left 0
// (a 5-bit 31 reads as 248).
uint8_t Widen(uint32_t value, const Channel& c) {
    const uint32_t v = (value & c.mask) >> c.shift;
    return c.missing == 8 ? uint8_t(v) : uint8_t(v << c.missing);
}

struct Layout {
    int width = 0, height = 0;
    bool topDown = false;
    int bits = 0;
    int colors = 0;           // palette entries (up to 8 bits)
    size_t paletteAt = 0;     // offset of the palette
    size_t pixelsAt = 0;      // offset of the first stored row
    size_t stride = 0;
    Channel red, green, blue, alpha;
};

bool ReadLayout(const uint8_t* data, size_t length, Layout& l) {
    if (length < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return false;
    const uint8_t* info = data + kFileHeader;
    const uint32_t headerSize = U32(info);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) return false;
    if (length < kFileHeader + headerSize) return false;
    const int32_t width = int32_t(U32(info + 4)), height = int32_t(U32(info + 8));
    const uint32_t compression = U32(info + 16), used = U32(info + 32);
    l.bits = U16(info + 14);
    if (U16(info + 12) != 1 || width < 1 || height == 0 || height == INT32_MIN) return false;
    l.width = width;
    l.topDown = height < 0;
    l.height = height < 0 ? -height : height;
    if (l.width > cDIB::MaxSide || l.height > cDIB::MaxSide ||
        uint64_t(l.width) * uint64_t(l.height) * 4 > MaxPixelBytes)
        return false;
    size_t after = kFileHeader + headerSize;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    switch (l.bits) {
        case 1:
        case 4:
        case 8:
            if (compression != kRgb || used > (1u << l.bits)) return false;
            l.colors = used ? int(used) : 1 << l.bits;
            // A one-colour 1-bit table is filled out by Qt in its own way.
            if (l.bits == 1 && l.colors != 2) return false;
            l.paletteAt = after;
            after += size_t(l.colors) * 4;
            break;
        case 16:
        case 24:
        case 32:
            if (compression == kRgb) {
                if (l.bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
                else masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
                // Qt takes the alpha a longer header names for plain 32-bit pixels (ImageMagick
                // writes such files), when its colour masks are the plain ones; others stay with Qt.
                if (l.bits == 32 && headerSize > 40 && U32(info + 52) != 0) {
                    if (U32(info + 40) != masks[0] || U32(info + 44) != masks[1] || U32(info + 48) != masks[2])
                        return false;
                    masks[3] = U32(info + 52);
                }
            } else if (compression == kBitFields && l.bits != 24) {
                const uint8_t* at = headerSize == 40 ? data + after : info + 40;
                if (headerSize == 40) {
                    if (length < after + 12) return false;
                    after += 12;
                }
                for (int i = 0; i < (headerSize == 40 ? 3 : 4); ++i) masks[i] = U32(at + 4 * i);
            } else {
                return false;
            }
            break;
        default: return false;
    }
    if (!MakeChannel(masks[0], l.red) || !MakeChannel(masks[1], l.green) || !MakeChannel(masks[2], l.blue) ||
        !MakeChannel(masks[3], l.alpha))
        return false;
    const uint32_t offset = U32(data + 10);
    l.stride = ((size_t(l.width) * size_t(l.bits) + 31) / 32) * 4;
    l.pixelsAt = offset;
    return offset >= after && offset <= length && (length - offset) / l.stride >= size_t(l.height);
}

}  // namespace

bool BmpHeaderRead(const uint8_t* data, size_t length) {
    Layout layout;
    return ReadLayout(data, length, layout);
}

bool DecodeBmp(const uint8_t* data, size_t length, cDIB& picture, std::string& error) {
    picture.Destroy();
    Layout l;
    if (!ReadLayout(data, length, l)) {
        error = "a BMP picture of a kind read by Qt's reader";
        return false;
    }
    if (!picture.Create(l.width, l.height, 32, false)) {
        error = "cannot create the bitmap";
        return false;
    }
    // Indexes past the palette read as transparent black, as Qt's conversion of them does.
    uint8_t palette[256][4] = {};
    for (int i = 0; i < l.colors; ++i) {
        const uint8_t* q = data + l.paletteAt + size_t(i) * 4;
        palette[i][0] = q[0], palette[i][1] = q[1], palette[i][2] = q[2], palette[i][3] = 255;
    }
    const bool hasAlpha = l.alpha.mask != 0;
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* in = data + l.pixelsAt + size_t(l.topDown ? y : l.height - 1 - y) * l.stride;
        uint8_t* out = picture.ScanLine(y);
        for (int x = 0; x < l.width; ++x, out += 4) {
            if (l.bits <= 8) {
                const int perByte = 8 / l.bits;
                const int index = (in[x / perByte] >> (8 - l.bits * (x % perByte + 1))) & ((1 << l.bits) - 1);
                std::memcpy(out, palette[index], 4);
                continue;
            }
            const uint8_t* p = in + size_t(x) * size_t(l.bits / 8);
            uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8;
            if (l.bits > 16) value |= uint32_t(p[2]) << 16;
            if (l.bits > 24) value |= uint32_t(p[3]) << 24;
            out[0] = Widen(value, l.blue);
            out[1] = Widen(value, l.green);
            out[2] = Widen(value, l.red);
            out[3] = hasAlpha ? Widen(value, l.alpha) : 255;
        }
    }
    return true;
}

}  // namespace mPicture
