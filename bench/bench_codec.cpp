// Load and save of a seven-size 32-bit icon (16 to 256 pixels, the 256 x 256 format stored as
// PNG), in memory and through files, and the header-only listing of it; PNG encoding at each
// setting on a table of pictures (the counter "bytes" gives the size) and decoding of an
// icon-like picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/cIcon.h"
#include "image/mIconInfo.h"
#include "image/mPicture.h"
#include "image/mPngImage.h"

namespace {


// Bits that no compressor can predict: a hash of where they are (splitmix64's finaliser).
uint64_t Mix(uint64_t at) {
    at = (at ^ (at >> 30)) * 0xBF58476D1CE4E5B9ull;
    at = (at ^ (at >> 27)) * 0x94D049BB133111EBull;
    return at ^ (at >> 31);
}
int Grain(uint64_t at) { return int(Mix(at) & 7) - 3; }

enum class Grainy { None, Shared, PerChannel };

// What a 256 x 256 icon image looks like: a few soft-edged shapes with gradients on a
// transparent ground, with a drop of noise (as a rendered or photographic icon has: one value
// for the three channels from a simple generator, or each channel its own) or without (flat
// artwork).
cDIB IconPicture(Grainy grainy = Grainy::Shared) {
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
            const uint64_t at = (uint64_t(y) * 256 + uint64_t(x)) * 4;
            const auto grain = [&](int c) {
                return grainy == Grainy::None     ? 0
                       : grainy == Grainy::Shared ? int((noise >> 16) & 7) - 3
                                                  : Grain(at + uint64_t(c));
            };
            p[0] = uint8_t(std::clamp(bar ? 40 : 200 - y / 2 + grain(0), 0, 255));
            p[1] = uint8_t(std::clamp(bar ? 180 : 90 + x / 3 + grain(1), 0, 255));
            p[2] = uint8_t(std::clamp(bar ? 250 : 30 + (x + y) / 4 + grain(2), 0, 255));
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

// A picture of random bytes, as bench/compare.sh's icons hold: nothing to find for zlib.
cDIB NoisePicture() {
    cDIB d;
    d.Create(256, 256, 32);
    for (int k = 0; k < d.Size(); ++k) d.lpBits()[k] = uint8_t(Mix(uint64_t(k)));
    return d;
}

// A 640 x 480 opaque photograph: soft waves of colour with sensor grain, as a filter writes it.
cDIB PhotoPicture() {
    cDIB d;
    d.Create(640, 480, 32);
    for (int y = 0; y < 480; ++y) {
        uint8_t* row = d.ScanLine(y);
        for (int x = 0; x < 640; ++x) {
            const double u = x / 640.0, v = y / 480.0;
            const uint64_t at = (uint64_t(y) * 640 + uint64_t(x)) * 4;
            uint8_t* p = row + x * 4;
            p[0] = uint8_t(std::clamp(int(128 + 90 * std::sin(7 * u + 3 * v)) + Grain(at), 0, 255));
            p[1] = uint8_t(std::clamp(int(128 + 80 * std::sin(5 * v - 2 * u * u)) + Grain(at + 1), 0, 255));
            p[2] = uint8_t(std::clamp(int(120 + 100 * std::cos(4 * u * v + 9 * u)) + Grain(at + 2), 0, 255));
            p[3] = 255;
        }
    }
    return d;
}

// The pictures made here, then those PNG files TARNEK_BENCH_PNG names (paths separated by ':'),
// so that the choice can be checked on real icons and photographs too.
struct NamedPicture {
    std::string name;
    cDIB picture;
};
const std::vector<NamedPicture>& Pictures() {
    static const std::vector<NamedPicture> pictures = [] {
        std::vector<NamedPicture> out;
        out.push_back({"flat icon", IconPicture(Grainy::None)});
        out.push_back({"icon, shared grain", IconPicture(Grainy::Shared)});
        out.push_back({"icon, grain", IconPicture(Grainy::PerChannel)});
        out.push_back({"noise 256", NoisePicture()});
        out.push_back({"photo 640x480", PhotoPicture()});
        const char* files = std::getenv("TARNEK_BENCH_PNG");
        std::string list = files ? files : "";
        for (size_t start = 0; start < list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            const std::string path = list.substr(start, end - start);
            NamedPicture p{path.substr(path.rfind('/') + 1), cDIB()};
            std::string error;
            if (!path.empty() && mPicture::DecodeFile(path, p.picture, error)) out.push_back(std::move(p));
            start = end + 1;
        }
        return out;
    }();
    return pictures;
}

// The choices for written images: zlib level, strategy (0 default, 1 filtered, 3 run-length),
// row filters. The first is libpng's own default; mPngImage::RunLength and Artwork are the two
// the written images use, EncodePngChosen the choice between them.
struct Setting {
    const char* name;
    mPngImage::Compression how;
};
constexpr int kSub = 0x10, kUp = 0x20;
const Setting kSettings[] = {
    {"6 filtered, all filters", {6, 1, mPngImage::AllFilters}},
    {"6 default, all filters", {6, 0, mPngImage::AllFilters}},
    {"6 filtered, Paeth", {6, 1, mPngImage::PaethFilter}},
    {"6 filtered, up", {6, 1, kUp}},
    {"6 filtered, sub", {6, 1, kSub}},
    {"6 RLE, all filters", {6, 3, mPngImage::AllFilters}},
    {"6 RLE, Paeth", {6, 3, mPngImage::PaethFilter}},
    {"6 RLE, up", {6, 3, kUp}},
    {"1 default, all filters", {1, 0, mPngImage::AllFilters}},
    {"1 default, Paeth", {1, 0, mPngImage::PaethFilter}},
    {"3 filtered, all filters", {3, 1, mPngImage::AllFilters}},
    {"3 filtered, Paeth", {3, 1, mPngImage::PaethFilter}},
    {"9 filtered, all filters", {9, 1, mPngImage::AllFilters}},
};

// Each picture under each setting; the counter "bytes" gives the size, the label the setting.
void BM_EncodePng(benchmark::State& state) {
    const NamedPicture& picture = Pictures()[size_t(state.range(0))];
    const Setting& setting = kSettings[state.range(1)];
    std::vector<uint8_t> png;
    for (auto _ : state) benchmark::DoNotOptimize(mPngImage::Encode(picture.picture, png, setting.how));
    state.counters["bytes"] = double(png.size());
    state.SetLabel(picture.name + ": " + setting.name);
}

// What written images get: run-length, then level 6 as well on flat artwork.
void BM_EncodePngChosen(benchmark::State& state) {
    const NamedPicture& picture = Pictures()[size_t(state.range(0))];
    std::vector<uint8_t> png;
    for (auto _ : state) benchmark::DoNotOptimize(mPngImage::Encode(picture.picture, png));
    state.counters["bytes"] = double(png.size());
    state.SetLabel(picture.name);
}

// Registered by hand: the number of pictures is known only when the program runs.
const bool kRegistered = [] {
    const int pictures = int(Pictures().size());
    benchmark::RegisterBenchmark("BM_EncodePng", BM_EncodePng)
        ->ArgsProduct({benchmark::CreateDenseRange(0, pictures - 1, 1),
                       benchmark::CreateDenseRange(0, int(std::size(kSettings)) - 1, 1)})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EncodePngChosen", BM_EncodePngChosen)
        ->DenseRange(0, pictures - 1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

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
