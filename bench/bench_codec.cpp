// Load and save of a seven-size 32-bit icon (16 to 256 pixels, the 256 x 256 format stored as
// PNG), in memory and through files, and the header-only listing of it; PNG encoding at each
// zlib level (the counter "bytes" gives the size) and decoding of an icon-like picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"
#include "image/mPngImage.h"

namespace {


// What a 256 x 256 icon image looks like: a few soft-edged shapes with gradients on a
// transparent ground, with a drop of noise (as a rendered or photographic icon has) or
// without (flat artwork).
cDIB IconPicture(bool grainy = true) {
    cDIB d;
    d.Create(256, 256, 32);
    uint32_t noise = 99;
    for (int y = 0; y < 256; ++y) {
        uint8_t* row = d.ScanLine(y);
        for (int x = 0; x < 256; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double dx = x - 120.0, dy = y - 130.0;
            const double r = dx * dx / (110.0 * 110.0) + dy * dy / (100.0 * 100.0);
            const bool bar = x > 150 && x < 240 && y > 20 && y < 90;
            double a = r < 1 ? 1.0 : r < 1.04 ? (1.04 - r) / 0.04 : 0.0;
            if (bar) a = 1.0;
            uint8_t* p = row + x * 4;
            const int grain = grainy ? int((noise >> 16) & 7) - 3 : 0;
            p[0] = uint8_t(std::clamp(bar ? 40 : 200 - y / 2 + grain, 0, 255));
            p[1] = uint8_t(std::clamp(bar ? 180 : 90 + x / 3 + grain, 0, 255));
            p[2] = uint8_t(std::clamp(bar ? 250 : 30 + (x + y) / 4 + grain, 0, 255));
            p[3] = uint8_t(a * 255.0 + 0.5);
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        }
    }
    return d;
}

std::vector<uint8_t> SevenSizeIcon() {
    cIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const int i = icon.AddFormat(size, size, 32);
        cDIB& x = icon.oXORDIB(i);
        if (size == 256)
            IconPicture().CloneTo(x);
        else
            for (int k = 0; k < x.Size(); ++k) x.lpBits()[k] = uint8_t(k * 7 + size);
    }
    return icon.SaveToBytes();
}

// The level written files use is mPngImage::DefaultLevel; these runs show what each level
// costs and saves on icon-like pictures: arguments grainy (1) or flat (0), then the level.
void BM_EncodePngLevel(benchmark::State& state) {
    const cDIB picture = IconPicture(state.range(0) != 0);
    std::vector<uint8_t> png;
    for (auto _ : state) benchmark::DoNotOptimize(mPngImage::Encode(picture, png, int(state.range(1))));
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_EncodePngLevel)->ArgsProduct({{1, 0}, {1, 3, 5, 6, 7, 9}})->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    std::vector<uint8_t> png;
    mPngImage::Encode(IconPicture(), png);
    for (auto _ : state) {
        cDIB picture;
        std::string error;
        benchmark::DoNotOptimize(mPngImage::Decode(png.data(), png.size(), 256, picture, error));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 256 * 256 * 4);
}
BENCHMARK(BM_DecodePng);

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

// The 999-image icon of compare.sh (many small distinct 32-bit formats, as an icon library
// holds them): the salvaging open against the plain one, which it should match.
const std::vector<uint8_t>& ManyImageIcon() {
    static const std::vector<uint8_t> bytes = [] {
        cIcon icon;
        for (int i = 0; i < cIcon::MaxFormats; ++i) icon.AddFormat(16 + i % 33, 16 + (i / 33) % 33, 32, false);
        return icon.SaveToBytes(PngPolicy::None);
    }();
    return bytes;
}

void BM_OpenManyImages(benchmark::State& state) {
    const std::vector<uint8_t>& file = ManyImageIcon();
    for (auto _ : state) {
        cIcon icon;
        benchmark::DoNotOptimize(icon.LoadFromBytes(file.data(), file.size()));
    }
}
BENCHMARK(BM_OpenManyImages)->Unit(benchmark::kMillisecond);

void BM_SalvageOpenManyImages(benchmark::State& state) {
    const std::vector<uint8_t>& file = ManyImageIcon();
    std::vector<std::string> skipped;
    for (auto _ : state) {
        cIcon icon;
        benchmark::DoNotOptimize(icon.LoadReadable(file.data(), file.size(), skipped));
    }
}
BENCHMARK(BM_SalvageOpenManyImages)->Unit(benchmark::kMillisecond);

}  // namespace
