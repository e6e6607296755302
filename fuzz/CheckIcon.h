#pragma once
// What every icon input must satisfy, for the fuzz targets that feed the reader: refuse or
// accept without a fault; the header-only listing gives the full reader's answer (except that
// only the full reader decodes PNG data, and so refuses a bad PNG image after its header);
// whatever is accepted writes back and reads again to the same bytes. The salvaging load keeps
// exactly the images it does not name, takes a whole readable file as the plain load does, and
// what it keeps writes back and reads again whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"

inline void CheckSalvage(const uint8_t* data, size_t size, const cIcon& plain, bool loaded) {
    cIcon icon;
    std::vector<std::string> skipped;
    const bool salvaged = icon.LoadReadable(data, size, skipped);
    mIconInfo::ResourceInfo directory;
    std::string error;
    const bool listed = mIconInfo::ReadDirectory(data, size, size, directory, error);
    if (loaded && (!salvaged || !skipped.empty() || icon.Count() != plain.Count())) std::abort();
    if (!listed && salvaged) std::abort();
    if (!salvaged) {
        if (icon.Count() != 0) std::abort();
        return;
    }
    if (size_t(icon.Count()) + skipped.size() != directory.images.size()) std::abort();
    for (const std::string& line : skipped)
        if (line.rfind("image ", 0) != 0 || line.find("): ") == std::string::npos) std::abort();
    const std::vector<uint8_t> saved = icon.SaveToBytes();
    cIcon again;
    if (!again.LoadFromBytes(saved.data(), saved.size()) || again.Count() != icon.Count()) std::abort();
}

inline void CheckIcon(const uint8_t* data, size_t size) {
    cIcon icon;
    const bool loaded = icon.LoadFromBytes(data, size);
    CheckSalvage(data, size, icon, loaded);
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
        return;
    }
    const std::vector<uint8_t> saved = icon.SaveToBytes();
    cIcon again;
    if (!again.LoadFromBytes(saved.data(), saved.size())) std::abort();
    if (again.SaveToBytes() != saved) std::abort();
    cDIB thumb;
    thumb.Create(32, 32, 32);
    for (int i = 0; i < icon.Count(); ++i) icon.DrawIconFit(i, thumb, 0, 0, true, 32, 32);
}
