// Repaint of the canvas and the undo snapshot round trip on the largest format.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "canvas/ucIconCanvas.h"
#include "engine/mUndo.h"
#include "image/cIcon.h"

namespace {

void FillPattern(cDIB& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < dib.Width(); ++x, p += 4) {
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t((x + y) & 0xFF);
        }
    }
}

void BM_Repaint256At16WithGrid(benchmark::State& state) {
    cIcon icon;
    icon.SetResourceType(1);
    const int index = icon.AddFormat(256, 256, 32);
    FillPattern(icon.oXORDIB(index));
    ucIconCanvas canvas;
    canvas.resize(256 * 16 + 5, 256 * 16 + 5);
    canvas.SetIconSource(&icon);
    canvas.SetIconImageIndex(index);
    canvas.SetShowGrid(true);
    canvas.Initialize();
    if (canvas.Zoom() != 16) state.SkipWithError("zoom is not 16");
    for (auto _ : state) {
        canvas.Refresh();
        benchmark::DoNotOptimize(canvas.CanvasImage().constBits());
    }
}
BENCHMARK(BM_Repaint256At16WithGrid)->Unit(benchmark::kMillisecond);

void BM_SnapshotWriteRead256x32(benchmark::State& state) {
    cIcon icon;
    icon.SetResourceType(1);
    const int index = icon.AddFormat(256, 256, 32);
    FillPattern(icon.oXORDIB(index));
    std::vector<FormatPalette> palettes(1);
    palettes[0].Palette.assign(1024, 0);
    mUndo::SetSources(&icon, &palettes);
    if (!mUndo::InitUndo()) state.SkipWithError("no undo directory");
    for (auto _ : state) {
        if (!mUndo::pvWriteSnapshot(index, 0) || !mUndo::pvReadSnapshot(index, 0))
            state.SkipWithError("snapshot failed");
    }
    mUndo::EndUndo();
    mUndo::SetSources(nullptr, nullptr);
}
BENCHMARK(BM_SnapshotWriteRead256x32)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
