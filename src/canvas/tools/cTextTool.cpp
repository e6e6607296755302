/*
 * Draws the text tool's text into the format's bitmaps through the engine. Compose renders onto
 * the restored format, draws that onto the composite and restores the format again, so the text
 * shows without staying. Merge renders once more, with the engine's screen setting, and takes a
 * new backup so the text stays.
 */
#include "canvas/tools/cTextTool.h"

#include <cmath>

#include "canvas/cRect.h"
#include "canvas/tools/cToolContext.h"
#include "engine/cIconCanvasEx.h"
#include "image/cDIB.h"

void cTextTool::Compose(cToolContext& context) {
    context.RestoreBackup();
    pvRender(context, false);
    context.DrawIcon();
    context.RestoreBackup();
}

bool cTextTool::Merge(cToolContext& context) {
    context.RestoreBackup();
    pvRender(context, context.Engine().Get().IsAScreen);
    context.TakeBackup();
    return true;
}

void cTextTool::pvRender(cToolContext& context, bool screen) {
    cIconCanvasEx& engine = context.Engine();
    cRect& frame = context.Frame();
    float w = 0, h = 0;
    engine.MeasureText(context.XOR(), w, h);
    int x1 = frame.IsEmpty() ? 0 : frame.x1(), y1 = frame.IsEmpty() ? 0 : frame.y1();
    int x2 = int(std::lrint(double(x1) + w)), y2 = int(std::lrint(double(y1) + h));
    // A box lying wholly left of the picture is moved right until its right edge is at 1: x1 = -30
    // and w = 20 give x2 = -10, a shift of 11, so x1 = -19 and x2 = 1. Rows are treated the same
    // way.
    if (x2 <= 0 && x1 < 0) {
        const int shift = 1 - x2;
        x1 += shift;
        x2 += shift;
    }
    if (y2 <= 0 && y1 < 0) {
        const int shift = 1 - y2;
        y1 += shift;
        y2 += shift;
    }
    frame.SetCoords(x1, y1, x2, y2, false);
    engine.Set().SwapColors = false;
    const bool is32 = context.Is32();
    engine.RenderText(context.XOR(), float(x1), float(y1), w, h, is32 ? 1 : 0);
    if (!is32) engine.RenderText(context.AND(), float(x1), float(y1), w, h, 2);
    if (screen && is32) {
        cDIB layer;
        if (layer.Create(context.XOR().Width(), context.XOR().Height(), 32)) {
            engine.RenderText(layer, float(x1), float(y1), w, h, 1);
            engine.ApplyScreenStroke(context.XOR(), context.BackupXOR(), layer);
        }
    }
}
