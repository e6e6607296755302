// Animated cursors and cursor themes: open of a 60-frame .ani with four sizes per frame, in
// process (target: under 20 ms), and the export of a whole Windows cursor set to a theme by
// tarnek-cli as a process of its own (target: under 1 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "image/cAniCursor.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<cIcon> Frame(int seed) {
    auto icon = std::make_unique<cIcon>();
    icon->SetResourceType(2);
    for (int side : {24, 32, 48, 64}) {
        const int i = icon->AddFormat(side, side, 32);
        cDIB& c = icon->oXORDIB(i);
        for (int k = 0; k < c.Size(); ++k) c.lpBits()[k] = uint8_t(k * 31 + seed * 7);
        icon->SetHotSpotX(i, side / 3);
    }
    return icon;
}

std::vector<uint8_t> Animation(int frames) {
    cAniCursor ani;
    for (int f = 0; f < frames; ++f) ani.AddFrame(Frame(f));
    ani.SetPlainSequence();
    return ani.SaveToBytes();
}

void BM_LoadAni60x4(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Animation(60);
    for (auto _ : state) {
        cAniCursor ani;
        if (!ani.LoadFromBytes(bytes.data(), bytes.size())) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(ani.FrameCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadAni60x4)->Unit(benchmark::kMillisecond);

void BM_OpenAniFile60x4(benchmark::State& state) {
    const std::string path = (fs::temp_directory_path() / "tarnek_bench_60.ani").string();
    cAniCursor made;
    {
        const std::vector<uint8_t> bytes = Animation(60);
        made.LoadFromBytes(bytes.data(), bytes.size());
        made.SaveToFile(path);
    }
    for (auto _ : state) {
        cAniCursor ani;
        if (!ani.LoadFromFile(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(ani.FrameCount());
    }
    fs::remove(path);
}
BENCHMARK(BM_OpenAniFile60x4)->Unit(benchmark::kMillisecond);

// A set of 30 cursor files over the whole role table: 13 roles given both as .cur and .ani (the
// animation is the one written) and 4 as .cur alone, each of four sizes, animations of 8 frames.
// 17 Xcursor files and their links are written.
void BM_ThemeExportProcess(benchmark::State& state) {
    const char* cli = std::getenv("TARNEK_CLI");
    const std::string program = cli ? cli : "build/src/cli/tarnek-cli";
    if (!fs::exists(program)) {
        state.SkipWithError("set TARNEK_CLI to tarnek-cli");
        return;
    }
    const fs::path root = fs::temp_directory_path() / "tarnek_bench_theme";
    fs::remove_all(root);
    fs::create_directories(root / "set");
    const char* roles[] = {"Arrow", "Help", "AppStarting", "Wait", "Crosshair", "IBeam", "NWPen", "No", "SizeNS",
                           "SizeWE", "SizeNWSE", "SizeNESW", "SizeAll", "UpArrow", "Hand", "Pin", "Person"};
    const std::vector<uint8_t> eight = Animation(8);
    int files = 0;
    for (int r = 0; r < 17; ++r) {
        Frame(r)->SaveToFile((root / "set" / (std::string(roles[r]) + ".cur")).string());
        ++files;
        if (r < 13) {
            cAniCursor ani;
            ani.LoadFromBytes(eight.data(), eight.size());
            ani.SaveToFile((root / "set" / (std::string(roles[r]) + ".ani")).string());
            ++files;
        }
    }
    state.counters["files"] = files;
    const std::string command = program + " theme " + (root / "set").string() + " " + (root / "out").string() +
                                " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("theme failed");
    fs::remove_all(root);
}
BENCHMARK(BM_ThemeExportProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
