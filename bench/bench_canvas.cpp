// Repaint of the canvas and the undo snapshot round trip on the largest format.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <vector>

#include "canvas/ucIconCanvas.h"
#include "engine/cUndo.h"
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

// A 256 x 256 32-bit format at zoom 16 with grid: the enlarged picture is 4101 pixels square.
struct Zoom16Canvas {
    cIcon icon;
    int index = 0;
    ucIconCanvas* canvas = nullptr;
    QWidget window;

    explicit Zoom16Canvas(benchmark::State& state, int windowW, int windowH) {
        icon.SetResourceType(1);
        index = icon.AddFormat(256, 256, 32);
        FillPattern(icon.oXORDIB(index));
        // The canvas is as large as zoom 16 needs; the window shows the part a screen can.
        window.resize(windowW, windowH);
        canvas = new ucIconCanvas(&window);
        canvas->setGeometry(0, 0, 256 * 16 + 5, 256 * 16 + 5);
        canvas->SetIconSource(&icon);
        canvas->SetIconImageIndex(index);
        canvas->SetShowGrid(true);
        canvas->Initialize();
        if (canvas->Zoom() != 16) state.SkipWithError("zoom is not 16");
    }
};

// What the user waits for: the repaint request and the paint of what the window shows.
void BM_Repaint256At16WithGrid(benchmark::State& state) {
    Zoom16Canvas c(state, 1280, 1024);
    c.window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        c.canvas->Refresh();
        c.canvas->Surface()->repaint();
    }
}
BENCHMARK(BM_Repaint256At16WithGrid)->Unit(benchmark::kMillisecond);

// The worst case: the whole 4101 x 4101 picture enlarged into a buffer kept between calls.
void BM_Repaint256At16WithGridWholePicture(benchmark::State& state) {
    Zoom16Canvas c(state, 1280, 1024);
    const QRect all(0, 0, 256 * 16 + 5, 256 * 16 + 5);
    std::vector<QRgb> buffer(size_t(all.width()) * size_t(all.height()));
    for (auto _ : state) {
        c.canvas->Refresh();
        c.canvas->RenderCanvasArea(buffer.data(), all.width(), all);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_Repaint256At16WithGridWholePicture)->Unit(benchmark::kMillisecond);

// The editor's view of a 256 x 256 format at a chosen zoom of 16 in a 1600 x 1000 canvas,
// scrolled to the middle: only the visible part of the 4101-pixel surface is painted.
struct ZoomedView {
    cIcon icon;
    ucIconCanvas canvas;

    explicit ZoomedView(benchmark::State& state) {
        icon.SetResourceType(1);
        const int index = icon.AddFormat(256, 256, 32);
        FillPattern(icon.oXORDIB(index));
        canvas.resize(1600, 1000);
        canvas.SetIconSource(&icon);
        canvas.SetIconImageIndex(index);
        canvas.SetShowGrid(true);
        canvas.Initialize();
        canvas.show();
        QApplication::processEvents();
        canvas.SetZoom(16);
        canvas.SetScroll(canvas.ViewLayout().maxScroll / 2);
        QApplication::processEvents();
        if (canvas.Zoom() != 16) state.SkipWithError("zoom is not 16");
    }
};

void BM_Repaint256At16In1600x1000View(benchmark::State& state) {
    ZoomedView v(state);
    for (auto _ : state) {
        v.canvas.Refresh();
        v.canvas.View()->repaint();
    }
}
BENCHMARK(BM_Repaint256At16In1600x1000View)->Unit(benchmark::kMillisecond);

// One Ctrl+wheel notch about a point of the view, with the repaint it brings: 16 -> 24 and back.
void BM_ZoomStep256In1600x1000View(benchmark::State& state) {
    ZoomedView v(state);
    const QPoint pointer(700, 400);
    bool in = true;
    for (auto _ : state) {
        v.canvas.SetZoom(mCanvasView::StepZoom(v.canvas.Zoom(), in ? 1 : -1), pointer);
        v.canvas.View()->repaint();
        in = !in;
    }
}
BENCHMARK(BM_ZoomStep256In1600x1000View)->Unit(benchmark::kMillisecond);

void BM_SnapshotWriteRead256x32(benchmark::State& state) {
    cIcon icon;
    icon.SetResourceType(1);
    const int index = icon.AddFormat(256, 256, 32);
    FillPattern(icon.oXORDIB(index));
    std::vector<FormatPalette> palettes(1);
    palettes[0].Palette.assign(1024, 0);
    cUndo undo(&icon, &palettes);
    if (!undo.InitUndo()) state.SkipWithError("no undo directory");
    for (auto _ : state) {
        if (!undo.pvWriteSnapshot(index, 0) || !undo.pvReadSnapshot(index, 0))
            state.SkipWithError("snapshot failed");
    }
    undo.EndUndo();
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
