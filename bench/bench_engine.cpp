// Speed of the engine operations the canvas repeats on every mouse move or click.
#include <cmath>

#include <benchmark/benchmark.h>
#include <QGuiApplication>

#include "engine/cIconCanvasEx.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace {

// A wandering stroke like a hand drag: 1,000 points a few pixels apart over a 256 x 256 format.
PointList HandStroke() {
    // t runs from 0 to 19.98, so x and y stay within 28..228 inside the 256 x 256 format; with
    // slopes of at most about 137 and 130 per unit of t, neighbouring points lie under 3 pixels
    // apart.
    PointList points;
    for (int i = 0; i < 1000; ++i) {
        const double t = i * 0.02;
        points.push_back({float(128.0 + 100.0 * std::sin(t) * std::cos(t * 0.37)),
                          float(128.0 + 100.0 * std::sin(t * 1.3 + 0.5))});
    }
    return points;
}

void BM_BrushStroke32Antialiased(benchmark::State& state) {
    cDIB image;
    image.Create(256, 256, 32);
    cIconCanvasEx engine;
    // These settings persist across iterations, and each pass draws the same stroke again over the
    // same image.
    engine.Set().BrushLineWidth = 9;
    engine.Set().Antialias = true;
    engine.Set().Alpha = 200;
    engine.Set().ColorLngA = 0x3366CC;
    const PointList points = HandStroke();
    for (auto _ : state) {
        engine.DrawBrush(image, points, 1);
        benchmark::DoNotOptimize(image.lpBits());
    }
}
BENCHMARK(BM_BrushStroke32Antialiased)->Unit(benchmark::kMillisecond);

void BM_BrushStroke8BitWithMask(benchmark::State& state) {
    cDIB image, mask;
    image.Create(256, 256, 8);
    cPalette palette;
    palette.CreateSpectrum();
    image.SetPalette(palette.Bytes(256));
    mask.Create(256, 256, 1);
    const uint8_t blackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    // The 1-bit mask gets its own two-entry palette of 8 bytes.
    mask.SetPalette(blackWhite, 8);
    cIconCanvasEx engine;
    engine.Set().BrushLineWidth = 9;
    engine.Set().ColorLngA = 0x3366CC;
    const PointList points = HandStroke();
    for (auto _ : state) {
        engine.DrawBrush(image, points, 0);
        // The mask stroke is drawn inside the timed loop too, so each iteration measures image and
        // mask together.
        engine.DrawBrush(mask, points, 2);
        benchmark::DoNotOptimize(image.lpBits());
    }
}
BENCHMARK(BM_BrushStroke8BitWithMask)->Unit(benchmark::kMillisecond);

void BM_FloodFill32WithTolerances(benchmark::State& state) {
    cDIB source;
    source.Create(256, 256, 32);
    // A smooth opaque gradient, so most of the format falls inside the tolerances.
    for (int y = 0; y < 256; ++y) {
        uint8_t* row = source.ScanLine(y);
        for (int x = 0; x < 256; ++x) {
            // First byte follows x, second follows y, third falls from 255 to 128 across the row;
            // no two neighbours differ by more than 1.
            row[x * 4 + 0] = uint8_t(x);
            row[x * 4 + 1] = uint8_t(y);
            row[x * 4 + 2] = uint8_t(255 - x / 2);
            row[x * 4 + 3] = 255;
        }
    }
    cIconCanvasEx engine;
    // Every pixel's alpha is 255, so the gradient varies only in colour, while hue, saturation and
    // lightness are given wide tolerances.
    engine.Set().FillToleranceA = 0;
    engine.Set().FillToleranceH = 360;
    engine.Set().FillToleranceS = 100;
    engine.Set().FillToleranceL = 100;
    engine.Set().Alpha = 180;
    cDIB image;
    for (auto _ : state) {
        // The clone is left out of the timing and gives each fill the untouched gradient to start
        // from.
        state.PauseTiming();
        source.CloneTo(image);
        state.ResumeTiming();
        // The same image serves as both arguments, and the fill starts from its centre.
        engine.FloodFillAt(image, image, 128, 128);
        benchmark::DoNotOptimize(image.lpBits());
    }
}
BENCHMARK(BM_FloodFill32WithTolerances)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object exists, so the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line flags end the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
