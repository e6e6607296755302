// libFuzzer target: the .ico/.cur reader must refuse or accept any bytes without a fault, and
// whatever it accepts must write back and read again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/cIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cIcon icon;
    if (!icon.LoadFromBytes(data, size)) {
        if (icon.Count() != 0) std::abort();  // a refused file leaves no partial document
        return 0;
    }
    const std::vector<uint8_t> saved = icon.SaveToBytes();
    cIcon again;
    if (!again.LoadFromBytes(saved.data(), saved.size())) std::abort();
    if (again.SaveToBytes() != saved) std::abort();
    cDIB thumb;
    thumb.Create(32, 32, 32);
    for (int i = 0; i < icon.Count(); ++i) icon.DrawIconFit(i, thumb, 0, 0, true, 32, 32);
    return 0;
}
