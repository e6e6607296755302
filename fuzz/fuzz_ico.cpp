// libFuzzer target: the .ico/.cur reader must refuse or accept any bytes without a fault, and
// whatever it accepts must write back and read again to the same bytes. The header-only
// listing must give the same answer as the full reader, except that only the full reader
// decodes PNG data and so refuses a bad PNG image after its header.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cIcon icon;
    const bool loaded = icon.LoadFromBytes(data, size);
    mIconInfo::ResourceInfo info;
    std::string error;
    const bool inspected = mIconInfo::Inspect(data, size, info, error);
    if (loaded && !inspected) std::abort();
    if (loaded) {
        if (int(info.images.size()) != icon.Count()) std::abort();
        for (int i = 0; i < icon.Count(); ++i)
            if (info.images[size_t(i)].key != icon.Key(i) ||
                info.images[size_t(i)].dir.imageOffset != icon.DirEntry(i).imageOffset ||
                info.images[size_t(i)].layout.png != icon.IsPng(i))
                std::abort();
    } else if (!inspected && error != icon.LastError()) {
        std::abort();
    } else if (inspected && icon.LastError().find("bad PNG data") == std::string::npos) {
        std::abort();
    }
    if (!loaded) {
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
