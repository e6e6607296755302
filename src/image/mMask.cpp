/*
 * Reads and writes single pixels of a cDIB at 1, 4, 8, 24 and 32 bits, and uses them to cut a
 * transparency mask out of a 32-bit picture's alpha. MaskFromAlpha stretches the source to the
 * colour surface's size. For each pixel whose alpha is below 128, it sets the AND mask bit and
 * writes black into the colour surface. On a surface with a palette, black is the index found
 * through PaletteOf and BlackIndex.
 */
#include "image/mMask.h"

#include <cstring>

#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace mMask {

uint32_t RawGet(const cDIB& dib, int x, int y) {
    const uint8_t* row = dib.ScanLine(y);
    switch (dib.BPP()) {
        // Pixels pack from the high bit down: x = 10 is bit 7 - 2 = 5 of byte 1.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        // An even x is the high nibble and an odd x the low one: x = 5 reads the low nibble of
        // byte 2.
        case 4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
        case 8: return row[x];
        case 24: return uint32_t(row[x * 3]) | (uint32_t(row[x * 3 + 1]) << 8) | (uint32_t(row[x * 3 + 2]) << 16);
        // Any depth other than 1, 4, 8 and 24 is taken as 4 bytes a pixel.
        default: {
            uint32_t v;
            std::memcpy(&v, row + size_t(x) * 4, 4);
            return v;
        }
    }
}

void RawSet(cDIB& dib, int x, int y, uint32_t v) {
    uint8_t* row = dib.ScanLine(y);
    switch (dib.BPP()) {
        case 1: {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            // Only the one bit is changed, so the other seven pixels sharing the byte keep their
            // values.
            row[x >> 3] = (v & 1) ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
            return;
        }
        case 4:
            row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (v & 0x0F))
                                  : uint8_t((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4));
            return;
        case 8: row[x] = uint8_t(v); return;
        case 24:
            row[x * 3] = uint8_t(v);
            row[x * 3 + 1] = uint8_t(v >> 8);
            row[x * 3 + 2] = uint8_t(v >> 16);
            return;
        default: std::memcpy(row + size_t(x) * 4, &v, 4); return;
    }
}

cPalette PaletteOf(const cDIB& dib, int expectedLookups) {
    cPalette palette;
    palette.Initialize(dib.PaletteEntries());
    if (dib.PaletteEntries() > 0)
        std::memcpy(palette.lpPalette(), dib.lpPalette(), size_t(dib.PaletteEntries()) * 4);
    palette.BuildLogicalPalette(expectedLookups);
    return palette;
}

int BlackIndex(const cDIB& dib) {
    if (dib.PaletteEntries() == 0) return 0;
    // A palette built for a single lookup is enough for one nearest-colour search.
    return PaletteOf(dib, 1).ClosestIndex(0, 0, 0);
}

void MaskFromAlpha(cDIB& selXOR, cDIB& selAND, const cDIB& src32) {
    // Both target surfaces must exist and the source must be 32-bit; otherwise nothing is changed.
    if (!selXOR.hDIB() || !selAND.hDIB() || src32.BPP() != 32) return;
    cDIB scaled;
    if (!scaled.Create(selXOR.Width(), selXOR.Height(), 32)) return;
    src32.Stretch32(scaled, 0, 0, scaled.Width(), scaled.Height(), 0, 0, 0, 0, 255, false, false);
    // Only surfaces of up to 8 bits hold palette indexes; deeper ones take 0, which is black in
    // the B | G << 8 | R << 16 layout.
    const uint32_t black = selXOR.BPP() <= 8 ? uint32_t(BlackIndex(selXOR)) : 0u;
    for (int y = 0; y < scaled.Height(); ++y)
        for (int x = 0; x < scaled.Width(); ++x) {
            // Pixels at alpha 128 or more are left untouched in both surfaces.
            if (ColorValue::AlphaOf(RawGet(scaled, x, y)) >= 128) continue;
            // The AND mask may be smaller than the colour surface; pixels outside it are blackened
            // but get no mask bit.
            if (x < selAND.Width() && y < selAND.Height()) RawSet(selAND, x, y, 1);
            // A 1-bit colour surface gets 0 rather than the searched index.
            RawSet(selXOR, x, y, selXOR.BPP() == 1 ? 0u : black);
        }
}

void MakeOpaque(cDIB& xor32) {
    if (xor32.BPP() != 32) return;
    for (int y = 0; y < xor32.Height(); ++y) {
        uint8_t* row = xor32.ScanLine(y);
        // Byte 3 of each 4-byte pixel is alpha; the colour bytes are kept.
        for (int x = 0; x < xor32.Width(); ++x) row[x * 4 + 3] = 255;
    }
}

}  // namespace mMask
