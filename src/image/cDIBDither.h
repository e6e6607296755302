#pragma once
// Reduction of a 32-bit picture to grey levels or to the entries of a palette, optionally with
// Floyd-Steinberg error diffusion.
//
// The source doubles as the working buffer: diffused error is added into its pixels, so callers
// pass a scratch copy. Rows are visited in storage order (bottom row of the picture first) and
// each row left to right; the error flows to the next stored row. Only pixel bytes of the
// output are written, never its colour table, and never the alpha byte of a 32-bit output.
#include "cDIB.h"

class cPalette;

class cDIBDither {
public:
    // Output depths 1, 8, 24 and 32. At 8 bits the grey level is the index (for the 256-step
    // grey ramp). False, and nothing written, for a source that is not 32-bit, an output of
    // another size or an unsupported depth.
    bool DitherToGreyScale(cDIB& source, cDIB& output, bool diffuse) const;
    // Output depths 1 (index 0 clears the bit, any other sets it), 4, 8 (the index), 24 and 32
    // (the entry's colour). The palette's logical palette must be built. Same failures, and
    // false for 4 bits with a palette of more than 16 entries.
    bool DitherToColorPalette(const cPalette& palette, cDIB& source, cDIB& output, bool diffuse) const;
};
