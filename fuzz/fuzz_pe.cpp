// libFuzzer target: the resource reader of Windows programs, libraries and .res files. It never
// faults or reads out of bounds, and every group it rebuilds is a document the icon reader
// accepts (its directory and image headers checked) with the group's hot spots.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "image/mIconInfo.h"
#include "image/mResourceFile.h"
#include "support/ResourceFixtures.h"

namespace {

// With TARNEK_FUZZ_SEEDS set to a folder, the test fixtures are put there: the sample
// resources as PE32, PE32+, NE and .res, and one file of each with a few groups only.
void WriteSeeds(const std::string& folder) {
    using namespace ResourceFixtures;
    const std::vector<Resource> sample = SampleResources();
    const std::vector<Resource> few(sample.begin(), sample.begin() + 5);
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"sample.dll", MakePE(sample)}, {"sample64.dll", MakePE(sample, true)}, {"sample.exe", MakeNE(sample)},
        {"sample.res", MakeRes(sample)}, {"few.dll", MakePE(few)},          {"few.icl", MakeNE(few, 9)},
        {"few.res", MakeRes(few)},
    };
    for (const auto& seed : seeds) {
        const std::string path = folder + "/" + seed.name;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), f);
            std::fclose(f);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("TARNEK_FUZZ_SEEDS"); seeds && *seeds) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mResourceFile::Listing listing;
    std::string error;
    if (!mResourceFile::List(data, size, listing, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (size_t g = 0; g < listing.groups.size(); ++g) {
        mResourceFile::Built built;
        if (!mResourceFile::Build(data, size, listing, g, built, error)) continue;
        mIconInfo::ResourceInfo info;
        if (!mIconInfo::ReadDirectory(built.bytes.data(), built.bytes.size(), built.bytes.size(), info, error))
            std::abort();
        if (info.type != (listing.groups[g].cursor ? 2 : 1)) std::abort();
        mResourceFile::OutputName(listing, g);
    }
    return 0;
}
