/*
 * Reduces a 32-bit picture to grey levels or to the entries of a palette, writing indices or
 * colours into an output of the same size, optionally with Floyd-Steinberg error diffusion. Both
 * public methods run the same loop. Each source pixel is quantised and written to the output
 * through PutIndex or PutColor. When diffusing, the source pixel is then replaced by its quantised
 * value, and Diffuse spreads the error into pixels not yet visited. Compatible and the depth
 * checks run before any byte is written, so a false result leaves both surfaces as they were.
 */
#include "cDIBDither.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorValue.h"
#include "cPalette.h"

namespace {

// The output depth is not checked here; each caller checks its own list of depths after this.
bool Compatible(const cDIB& source, const cDIB& output) {
    return source.hDIB() && source.BPP() == 32 && output.hDIB() && output.Width() == source.Width() &&
           output.Height() == source.Height();
}

// old + e * w / 16, the whole sum rounded half to even, then clamped to 0..255.
inline uint8_t AddWeighted(uint8_t old, int e, int w) {
    // Worked: old 100, e 8, w 7 gives n 1656, down 103, rem 8 with down odd, so 104 (103.5 to
    // even); old 100, e -8, w 5 gives n 1560, down 97, rem 8, so 98 (97.5 to even).
    const int n = int(old) * 16 + e * w;
    const int down = n >> 4;  // floor
    const int rem = n & 15;
    // Branch-free: the rounding direction is noise in a dithered picture and mispredicts.
    int q = down + (int(rem > 8) | (int(rem == 8) & down & 1));
    q = std::max(q, 0);
    q = std::min(q, 255);
    return uint8_t(q);
}

inline void AddError(uint8_t* px, int eB, int eG, int eR, int w) {
    px[0] = AddWeighted(px[0], eB, w);
    px[1] = AddWeighted(px[1], eG, w);
    px[2] = AddWeighted(px[2], eR, w);
}

// Floyd-Steinberg spread of the error of pixel x of a stored row; next is the next stored row
// (null on the last). Small errors are dropped.
inline void Diffuse(uint8_t* row, uint8_t* next, int x, int width, int eB, int eG, int eR) {
    // An error whose absolute channel values add up to 3 or less, such as 1, -1, 1, spreads
    // nothing; an exact match is therefore a no-op.
    if (std::abs(eB) + std::abs(eG) + std::abs(eR) <= 3) return;
    const bool hasRight = x + 1 < width;
    // Weights out of 16 are 7 to the right in the same row, 5 straight below, 1 below right and 3
    // below left, where below means the next stored row.
    if (hasRight) AddError(row + (x + 1) * 4, eB, eG, eR, 7);
    if (next == nullptr) return;
    AddError(next + x * 4, eB, eG, eR, 5);
    if (hasRight) AddError(next + (x + 1) * 4, eB, eG, eR, 1);
    if (x > 0) AddError(next + (x - 1) * 4, eB, eG, eR, 3);
}

inline void PutIndex(uint8_t* out, int bpp, int x, int index) {
    switch (bpp) {
        case 1: {
            // The leftmost pixel sits in the high bit: x 10 is bit 0x20 of byte 1.
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            if (index != 0)
                out[x >> 3] |= bit;
            else
                out[x >> 3] &= uint8_t(~bit);
            break;
        }
        case 4: {
            uint8_t& byte = out[x >> 1];
            const uint8_t nibble = uint8_t(index & 0x0F);
            // Even x takes the high nibble and odd x the low one; the other nibble of the byte is
            // kept.
            byte = (x & 1) ? uint8_t((byte & 0xF0) | nibble) : uint8_t((byte & 0x0F) | (nibble << 4));
            break;
        }
        case 8:
            out[x] = uint8_t(index);
            break;
    }
}

inline void PutColor(uint8_t* out, int bpp, int x, uint8_t b, uint8_t g, uint8_t r) {
    // Only blue, green and red are written, so a 32-bit output keeps its alpha byte.
    uint8_t* p = out + x * (bpp / 8);
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

}  // namespace

bool cDIBDither::DitherToGreyScale(cDIB& source, cDIB& output, bool diffuse) const {
    if (!Compatible(source, output)) return false;
    const int bpp = output.BPP();
    if (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    const int width = source.Width(), height = source.Height();
    const size_t srcStride = size_t(source.BytesPerScanline()), outStride = size_t(output.BytesPerScanline());
    for (int row = 0; row < height; ++row) {
        // row counts stored rows from the start of the bits, so row 0 is the bottom of the picture
        // in both surfaces.
        uint8_t* work = source.lpBits() + row * srcStride;
        uint8_t* next = row + 1 < height ? work + srcStride : nullptr;
        uint8_t* out = output.lpBits() + row * outStride;
        for (int x = 0; x < width; ++x) {
            uint8_t* px = work + x * 4;
            const int g = ColorValue::GreyLevel(px[2], px[1], px[0]);
            int q = g;
            if (bpp == 1) {
                // Levels 128 and up become index 1 and set the bit; 127 and below clear it.
                q = g > 127 ? 255 : 0;
                PutIndex(out, 1, x, q);
            } else if (bpp == 8) {
                out[x] = uint8_t(g);
            } else {
                PutColor(out, bpp, x, uint8_t(g), uint8_t(g), uint8_t(g));
            }
            // The source pixel is left grey whether or not error is diffused.
            px[0] = px[1] = px[2] = uint8_t(g);
            if (diffuse) {
                px[0] = px[1] = px[2] = uint8_t(q);
                // Only at 1 bit can q differ from g; at the other depths the error is 0 and
                // Diffuse returns at once.
                const int e = g - q;
                Diffuse(work, next, x, width, e, e, e);
            }
        }
    }
    return true;
}

bool cDIBDither::DitherToColorPalette(const cPalette& palette, cDIB& source, cDIB& output,
                                      bool diffuse) const {
    if (!Compatible(source, output) || palette.lpPalette() == nullptr) return false;
    const int bpp = output.BPP();
    if (!cDIB::IsSupportedDepth(bpp)) return false;
    // A nibble cannot hold the indices of a larger palette; packing them would keep only
    // their low four bits and paint entries the search never chose.
    if (bpp == 4 && palette.Entries() > 16) return false;
    // The whole table, so that any index the search answers is inside it.
    uint8_t entries[cPalette::MaxEntries * 4];
    std::memcpy(entries, palette.lpPalette(), sizeof entries);
    const int width = source.Width(), height = source.Height();
    const size_t srcStride = size_t(source.BytesPerScanline()), outStride = size_t(output.BytesPerScanline());
    for (int row = 0; row < height; ++row) {
        uint8_t* work = source.lpBits() + row * srcStride;
        uint8_t* next = row + 1 < height ? work + srcStride : nullptr;
        uint8_t* out = output.lpBits() + row * outStride;
        for (int x = 0; x < width; ++x) {
            uint8_t* px = work + x * 4;
            const int index = palette.ClosestIndex(px[2], px[1], px[0]);
            const uint8_t* e = entries + index * 4;
            if (bpp <= 8)
                PutIndex(out, bpp, x, index);
            else
                PutColor(out, bpp, x, e[0], e[1], e[2]);
            if (diffuse) {
                // The error is measured from the pixel as it stands now, including error carried
                // in from earlier pixels, against the chosen entry.
                const int eB = int(px[0]) - e[0], eG = int(px[1]) - e[1], eR = int(px[2]) - e[2];
                px[0] = e[0];
                px[1] = e[1];
                px[2] = e[2];
                Diffuse(work, next, x, width, eB, eG, eR);
            }
        }
    }
    return true;
}
