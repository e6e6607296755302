#pragma once
// Raw pixel access at every depth and the masks a 32-bit picture's alpha gives, without any
// toolkit: the editor's selections and the import builder (also run by the static tarnek-cli)
// make masks through the same code.
#include <cstdint>

class cDIB;
class cPalette;

namespace mMask {

// Raw pixel value: palette index below 24 bits, B | G << 8 | R << 16 (| A << 24) above.
uint32_t RawGet(const cDIB& dib, int x, int y);
void RawSet(cDIB& dib, int x, int y, uint32_t v);

// The surface's colour table as a palette for about expectedLookups searches.
cPalette PaletteOf(const cDIB& dib, int expectedLookups);
// Palette index nearest to black (0 for surfaces without a palette).
int BlackIndex(const cDIB& dib);

// Sets the mask bit and blackens the colour of every pixel whose alpha in src32 (scaled to
// the colour image's size, nearest pixel) is below 128.
void MaskFromAlpha(cDIB& selXOR, cDIB& selAND, const cDIB& src32);
// Alpha 255 for every pixel of a 32-bit surface.
void MakeOpaque(cDIB& xor32);

}  // namespace mMask
