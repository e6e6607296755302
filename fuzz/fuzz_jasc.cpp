// libFuzzer target: JASC palette text. Any bytes are refused or read without a fault, a read
// palette never claims more entries than the table holds, and what was read writes back to
// text that reads again to the same colours.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/cPalette.h"

namespace {

bool SameColours(const cPalette& a, const cPalette& b) {
    if (a.Entries() != b.Entries()) return false;
    for (int i = 0; i < a.Entries(); ++i)
        if (a.rgbR(i) != b.rgbR(i) || a.rgbG(i) != b.rgbG(i) || a.rgbB(i) != b.rgbB(i)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cPalette palette;
    if (!palette.LoadFromJASCBytes(text)) return 0;
    if (palette.Entries() < 0 || palette.Entries() > cPalette::MaxEntries) std::abort();
    const std::string saved = palette.JASCBytes();
    if (saved.empty()) std::abort();
    cPalette again;
    if (!again.LoadFromJASCBytes(saved) || !SameColours(palette, again)) std::abort();
    if (again.JASCBytes() != saved) std::abort();
    // The search over an untrusted table must stay inside it.
    palette.BuildLogicalPalette();
    palette.ClosestIndex(uint8_t(size), 0x80, 0x7F);
    return 0;
}
