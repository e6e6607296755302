#pragma once
// A new format made from one the document has: its 32-bit image resampled to the new size as
// the import does, then reduced (with or without error diffusion) to the new depth. No widgets
// here, so the new-format dialog and `tarnek-cli addformat` make the same bytes.
#include <string>

class cIcon;

namespace mFormatFrom {

// The format a new one is made from: preferred when it is a 32-bit one, else the largest
// 32-bit format (the first of the largest area); -1 when the document has none.
int SourceFormat(const cIcon& icon, int preferred);

struct Result {
    int index = -1;  // the new format's, in the document's order
    std::string error;  // why there is none
};

// Adds the format width x height at bpp (1, 4, 8, 24 or 32) made from format source, which
// must be a 32-bit one: resampled (bicubic) into the new size keeping its aspect ratio, then
// reduced as the import reduces (black and white, the 16 EGA colours, an optimal palette), or
// for 24 bits its colours where alpha is at least 128, masked elsewhere. A cursor's new format
// takes the source's hot spot, scaled. Nothing is added on failure.
Result AddFrom(cIcon& icon, int source, int width, int height, int bpp, bool diffuse);

}  // namespace mFormatFrom
