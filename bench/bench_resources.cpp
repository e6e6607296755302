// Listing the groups of a large library: a 30 MB DLL with 300 icon groups of six 32-bit
// bitmap sizes each, mapped and listed as the explorer and `tarnek-cli extract --list` do.
// Only the resource directories and the group directories are read, so the time stays far
// below the file's size (the goal: under 5 ms). Rebuilding one group is measured beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "image/FileIO.h"
#include "image/mResourceFile.h"
#include "support/ResourceFixtures.h"

namespace {

constexpr int kGroups = 300;

const std::string& LargeLibrary() {
    static const std::string path = [] {
        using namespace ResourceFixtures;
        std::vector<Resource> list;
        uint16_t id = 1;
        for (int g = 0; g < kGroups; ++g) {
            std::vector<GroupEntry> entries;
            for (const int side : {16, 24, 32, 48, 64, 128}) {
                list.push_back({3, "", id, 1033, BitmapImage(side, side, 32, id)});
                entries.push_back({side, side, 32, id, uint32_t(list.back().data.size())});
                ++id;
            }
            list.push_back({14, "", uint16_t(100 + g), 1033, GroupData(false, entries)});
        }
        const Bytes file = MakePE(list);
        const char* tmp = std::getenv("TMPDIR");
        const std::string out = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnek-bench-" + std::to_string(getpid()) + ".dll";
        std::string error;
        if (!WriteFileAtomic(out, file.data(), file.size(), &error, false)) std::fprintf(stderr, "%s\n", error.c_str());
        return out;
    }();
    return path;
}

void ListLargeLibrary(benchmark::State& state) {
    const std::string& path = LargeLibrary();
    size_t groups = 0, bytes = 0;
    for (auto _ : state) {
        cMappedFile file;
        std::string error;
        mResourceFile::Listing listing;
        if (!file.Open(path, size_t(1) << 32, &error) || !mResourceFile::List(file.Data(), file.Size(), listing, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        groups = listing.groups.size();
        bytes = file.Size();
        benchmark::DoNotOptimize(listing);
    }
    state.counters["groups"] = double(groups);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(ListLargeLibrary)->Unit(benchmark::kMillisecond);

void BuildOneGroup(benchmark::State& state) {
    cMappedFile file;
    std::string error;
    mResourceFile::Listing listing;
    if (!file.Open(LargeLibrary(), size_t(1) << 32, &error) || !mResourceFile::List(file.Data(), file.Size(), listing, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t g = 0;
    for (auto _ : state) {
        mResourceFile::Built built;
        mResourceFile::Build(file.Data(), file.Size(), listing, g++ % listing.groups.size(), built, error);
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BuildOneGroup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(LargeLibrary().c_str());
    return 0;
}
