// Speed of the optimal palette, the reductions and the ARGB filters on a 256 x 256 picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/mARGBFilter.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace {

// A photograph-like 256 x 256 picture: overlapping smooth waves plus a little noise, opaque.
const cDIB& Picture() {
    // Built once on first call by an immediately invoked lambda; every benchmark shares this one
    // picture and takes a copy before working on it.
    static const cDIB picture = [] {
        cDIB dib;
        dib.Create(256, 256, 32);
        // A fixed seed with a linear congruential step gives the same noise on every run, so
        // timings compare across runs.
        uint32_t seed = 12345;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The top four bits of the seed give 0..15, so the noise lies in -8..7.
                const int noise = int(seed >> 28) - 8;
                uint8_t* p = dib.ScanLine(y) + x * 4;
                const double fx = x / 40.0, fy = y / 33.0;
                // Maps a wave value in [-1, 1] to 127.5 ± 120 before the noise; for example v = 1
                // gives int(247.5) = 247, and noise 7 makes 254, so only the noise can reach the
                // clamp.
                const auto channel = [&](double v) { return uint8_t(std::clamp(int(127.5 + 120 * v) + noise, 0, 255)); };
                p[0] = channel(std::sin(fx + 0.5 * fy));
                p[1] = channel(std::cos(fy - 0.3 * fx) * std::sin(0.7 * fx));
                p[2] = channel(std::sin(0.5 * (fx + fy)) * std::cos(0.2 * fy));
                p[3] = 255;
            }
        return dib;
    }();
    return picture;
}

void OptimalPaletteAndDiffusion(benchmark::State& state) {
    const int colors = int(state.range(0));
    // 255 colours need an 8-bit target and 16 colours fit a 4-bit one; the output is sized once,
    // outside the timed loop.
    const int depth = colors > 16 ? 8 : 4;
    cDIB out;
    out.Create(256, 256, depth);
    for (auto _ : state) {
        cDIB work;
        // A fresh copy each iteration, so every pass starts from the same picture.
        Picture().CloneTo(work);
        cPalette palette;
        palette.CreateOptimal(work, colors, 8);
        // Sets the entry count to the target's full table size: 256 for 8 bits, 16 for 4 bits.
        palette.SetEntries(1 << depth);
        palette.SortPalette();
        palette.BuildLogicalPalette();
        cDIBDither().DitherToColorPalette(palette, work, out, true);
        // Keeps the dithered result observable, so the work is not discarded as unused.
        benchmark::DoNotOptimize(out.lpBits());
    }
}
// Each Arg becomes state.range(0), so the pipeline is timed once for 255 colours and once for 16.
BENCHMARK(OptimalPaletteAndDiffusion)->Arg(255)->Arg(16)->Unit(benchmark::kMillisecond);

void OptimalPaletteOnly(benchmark::State& state) {
    for (auto _ : state) {
        cPalette palette;
        palette.CreateOptimal(Picture(), 255, 8);
        benchmark::DoNotOptimize(palette.lpPalette());
    }
}
BENCHMARK(OptimalPaletteOnly)->Unit(benchmark::kMillisecond);

void GreyDiffusionOneBit(benchmark::State& state) {
    cDIB out;
    out.Create(256, 256, 1);
    for (auto _ : state) {
        cDIB work;
        Picture().CloneTo(work);
        cDIBDither().DitherToGreyScale(work, out, true);
        benchmark::DoNotOptimize(out.lpBits());
    }
}
BENCHMARK(GreyDiffusionOneBit)->Unit(benchmark::kMillisecond);

template <class Filter>
void RunFilter(benchmark::State& state, Filter filter) {
    cDIB work;
    for (auto _ : state) {
        // The copy is left out of the timing, so only the filter is measured.
        state.PauseTiming();
        Picture().CloneTo(work);
        state.ResumeTiming();
        filter(work);
        benchmark::DoNotOptimize(work.lpBits());
    }
}

// BENCHMARK_CAPTURE hands each lambda to RunFilter as filter and names the run after the second
// argument.
BENCHMARK_CAPTURE(RunFilter, Soften, [](cDIB& d) { mARGBFilter::Soften(d, 75); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, Sharpen, [](cDIB& d) { mARGBFilter::Sharpen(d, 75); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, Despeckle, [](cDIB& d) { mARGBFilter::Despeckle(d); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, Colorize, [](cDIB& d) { mARGBFilter::Colorize(d, 0x2080FF); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, GreyScale, [](cDIB& d) { mARGBFilter::GreyScale(d); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, Negative, [](cDIB& d) { mARGBFilter::Negative(d); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, DropShadow, [](cDIB& d) { mARGBFilter::DropShadow(d, 1, 1, 75); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, Fade, [](cDIB& d) { mARGBFilter::Fade(d); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFilter, ScanLines, [](cDIB& d) { mARGBFilter::ScanLines(d); })->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
