#pragma once
// The straight line and the shapes (rectangles and ellipses, outlined or solid): drawn from
// the press to the pointer, again from the backup at each move.
#include "canvas/tools/cPaintTool.h"

class cShapeTool : public cPaintTool {
public:
    using cPaintTool::cPaintTool;

    const char* CursorName() const override { return "CURSOR_POINTER"; }

protected:
    void Draw(cToolContext& context, cDIB& target, int kind) override;
    void Follow(cToolContext& context) override;
    void DrawMark(cIconCanvasEx& engine, cDIB& layer, PointF at) override;
};
