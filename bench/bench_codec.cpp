// Load and save of a seven-size 32-bit icon (16 to 256 pixels), in memory and through files,
// and the header-only listing of it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace {

std::vector<uint8_t> SevenSizeIcon() {
    cIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const int i = icon.AddFormat(size, size, 32);
        cDIB& x = icon.oXORDIB(i);
        for (int k = 0; k < x.Size(); ++k) x.lpBits()[k] = uint8_t(k * 7 + size);
    }
    return icon.SaveToBytes();
}

std::string TempPath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/tarnek-bench-" + std::to_string(::getpid()) + ".ico";
}

void BM_LoadFromBytes(benchmark::State& state) {
    const std::vector<uint8_t> file = SevenSizeIcon();
    for (auto _ : state) {
        cIcon icon;
        benchmark::DoNotOptimize(icon.LoadFromBytes(file.data(), file.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LoadFromBytes);

void BM_SaveToBytes(benchmark::State& state) {
    const std::vector<uint8_t> file = SevenSizeIcon();
    cIcon icon;
    icon.LoadFromBytes(file.data(), file.size());
    for (auto _ : state) benchmark::DoNotOptimize(icon.SaveToBytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_SaveToBytes);

// The seven-size icon in a temporary file, removed again with the object.
struct SevenSizeFile {
    std::string path = TempPath();
    SevenSizeFile() {
        const std::vector<uint8_t> file = SevenSizeIcon();
        cIcon writer;
        writer.LoadFromBytes(file.data(), file.size());
        writer.SaveToFile(path);
    }
    ~SevenSizeFile() { ::unlink(path.c_str()); }
};

void BM_LoadFile(benchmark::State& state) {
    const SevenSizeFile file;
    for (auto _ : state) {
        cIcon icon;
        benchmark::DoNotOptimize(icon.LoadFromFile(file.path));
    }
}
BENCHMARK(BM_LoadFile);

// What `tarnek-cli info` does: directory and headers only.
void BM_InspectFile(benchmark::State& state) {
    const SevenSizeFile file;
    for (auto _ : state) {
        mIconInfo::ResourceInfo info;
        std::string error;
        benchmark::DoNotOptimize(mIconInfo::InspectFile(file.path, info, error));
    }
}
BENCHMARK(BM_InspectFile);

void BM_SaveFile(benchmark::State& state) {
    const std::vector<uint8_t> file = SevenSizeIcon();
    cIcon icon;
    icon.LoadFromBytes(file.data(), file.size());
    const std::string path = TempPath();
    for (auto _ : state) benchmark::DoNotOptimize(icon.SaveToFile(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_SaveFile);

}  // namespace
