/*
 * Freehand strokes: the press starts the points at the press point, and each move appends the
 * current point. Drawing dispatches on the tool number; any tool that is not the pencil or the
 * brush draws as the eraser, which is limited to a region built from the backup at the press.
 */
#include "canvas/tools/cStrokeTool.h"

#include "canvas/tools/cToolContext.h"
#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"

cStrokeTool::~cStrokeTool() { eraserRegion_.Destroy(); }

const char* cStrokeTool::CursorName() const {
    return Number() == ucIconCanvas::ToolPencil ? "CURSOR_PENCIL" : "CURSOR_POINTER";
}

bool cStrokeTool::PaintsSecondary() const { return Number() == ucIconCanvas::ToolEraser; }

bool cStrokeTool::Press(cToolContext& context, int button) {
    points_.assign(1, context.Down());
    if (Number() == ucIconCanvas::ToolEraser) {
        // The old region is dropped and rebuilt from the backup, so it matches the image as the
        // stroke began.
        eraserRegion_.Destroy();
        context.Engine().BuildEraserMask(context.BackupXOR(), context.BackupAND(), eraserRegion_);
    }
    // The base press is called after the points are reset; it returns true.
    return cPaintTool::Press(context, button);
}

void cStrokeTool::Follow(cToolContext& context) { points_.push_back(context.Current()); }

void cStrokeTool::Draw(cToolContext& context, cDIB& target, int kind) {
    cIconCanvasEx& engine = context.Engine();
    switch (Number()) {
        case ucIconCanvas::ToolPencil: engine.DrawPencil(target, points_, kind); break;
        case ucIconCanvas::ToolBrush: engine.DrawBrush(target, points_, kind); break;
        default: engine.DrawEraser(target, points_, kind, &eraserRegion_); break;
    }
}

void cStrokeTool::DrawMark(cIconCanvasEx& engine, cDIB& layer, PointF at) {
    // One point given twice, so the mark is the tool's tip at the pointer; the eraser's mark uses
    // no region.
    const PointList two{at, at};
    switch (Number()) {
        case ucIconCanvas::ToolPencil: engine.DrawPencil(layer, two, 1); break;
        case ucIconCanvas::ToolBrush: engine.DrawBrush(layer, two, 1); break;
        default: engine.DrawEraser(layer, two, 1, nullptr); break;
    }
}
