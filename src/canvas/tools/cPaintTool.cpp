/*
 * Runs a paint stroke. Each held move extends the points, restores the image from the backup and
 * redraws the whole stroke. The release adds the screen stroke when the active colour is the
 * screen, then backs up and reports. Hovering draws the tool's mark on a temporary 32-bit layer
 * over the composite.
 */
#include "canvas/tools/cPaintTool.h"

#include "canvas/tools/cToolContext.h"
#include "engine/cIconCanvasEx.h"
#include "image/cDIB.h"

bool cPaintTool::Press(cToolContext&, int) { return true; }

void cPaintTool::Move(cToolContext& context, Qt::MouseButtons buttons, bool pressInside, int kind) {
    const bool anyDown = buttons != Qt::NoButton;
    if (pressInside && anyDown) {
        Follow(context);
        // Restoring first stops each redraw from piling on top of the previous one.
        context.RestoreBackup();
        Draw(context, context.XOR(), kind);
        // For kind 0 the mask gets the same stroke, drawn as kind 2.
        if (kind == 0) Draw(context, context.AND(), 2);
    }
    context.Paint(!anyDown);
}

bool cPaintTool::pvIsScreen(const cIconCanvasEx& engine) const {
    const cIconCanvasEx::Settings& s = engine.Get();
    // Swapping exchanges the colours: unswapped, the eraser tests B and the other tools test A;
    // swapped, the reverse.
    if (PaintsSecondary()) return (s.IsBScreen && !s.SwapColors) || (s.IsAScreen && s.SwapColors);
    return (s.IsAScreen && !s.SwapColors) || (s.IsBScreen && s.SwapColors);
}

void cPaintTool::Release(cToolContext& context, int) {
    if (pvIsScreen(context.Engine())) {
        cDIB layer;
        if (layer.Create(context.XOR().Width(), context.XOR().Height(), 32)) {
            // The stroke as kind 1 on a blank layer, combined with the image and its backup; if
            // the layer can't be created, this step is skipped.
            Draw(context, layer, 1);
            context.Engine().ApplyScreenStroke(context.XOR(), context.BackupXOR(), layer);
        }
    }
    context.Paint(context.Is32());
    context.TakeBackup();
    context.IconChanged();
}

void cPaintTool::PaintPointer(cToolContext& context) {
    cIconCanvasEx& engine = context.Engine();
    cDIB& composite = context.Composite();
    const int w = composite.Width(), h = composite.Height();
    // Below 32 bits the mark shows as it will paint: opaque and aliased.
    const bool below32 = !context.Is32();
    const bool antialias = engine.Get().Antialias;
    const uint8_t alpha = engine.Get().Alpha;
    if (below32) {
        // These settings belong to the shared engine, so they are restored below on every path.
        engine.Set().Antialias = false;
        engine.Set().Alpha = 255;
    }
    cDIB layer;
    if (layer.Create(w, h, 32)) {
        DrawMark(engine, layer, context.Current());
        layer.Stretch32(composite, 0, 0, w, h, 0, 0, 0, 0, 255, true, false);
    }
    engine.Set().Antialias = antialias;
    engine.Set().Alpha = alpha;
}
