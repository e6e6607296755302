// libFuzzer target: bitmap blocks as they come from the clipboard.
#include <cstdint>
#include <cstdlib>

#include "image/cDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cDIB dib;
    if (!dib.CreateFromPackedDIB(data, size)) return 0;
    if (dib.PackedDIB().size() > size) std::abort();
    cDIB target;
    target.Create(16, 16, 32);
    dib.Stretch(target, 0, 0, 16, 16, 0, 0, 0, 0, RasterOp::SrcCopy);
    return 0;
}
