/*
 * Line and shape strokes: the line stores only the press point and the current point, the other
 * shapes read both again at each draw, and the hover mark is the shape at zero size at the
 * pointer.
 */
#include "canvas/tools/cShapeTool.h"

#include "canvas/tools/cToolContext.h"
#include "canvas/ucIconCanvas.h"
#include "engine/cIconCanvasEx.h"

void cShapeTool::Follow(cToolContext& context) {
    if (Number() == ucIconCanvas::ToolLine) points_ = {context.Down(), context.Current()};
}

void cShapeTool::Draw(cToolContext& context, cDIB& target, int kind) {
    cIconCanvasEx& engine = context.Engine();
    if (Number() == ucIconCanvas::ToolLine) {
        // Fewer than two stored points draws no line.
        if (points_.size() >= 2)
            engine.DrawStraightLine(target, points_[0].x, points_[0].y, points_[1].x, points_[1].y, kind);
        return;
    }
    const PointF down = context.Down(), current = context.Current();
    // Shapes take the current pointer, not points_, so Follow leaves points_ alone for them.
    engine.DrawShape(target, down.x, down.y, current.x, current.y, kind);
}

void cShapeTool::DrawMark(cIconCanvasEx& engine, cDIB& layer, PointF at) {
    if (Number() == ucIconCanvas::ToolLine)
        engine.DrawStraightLine(layer, at.x, at.y, at.x, at.y, 1);
    else
        engine.DrawShape(layer, at.x, at.y, at.x, at.y, 1);
}
