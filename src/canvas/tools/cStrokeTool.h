#pragma once
// The freehand tools: pencil, brush and eraser. The whole stroke through every point the
// pointer passed is drawn again from the backup at each move.
#include "canvas/tools/cPaintTool.h"
#include "engine/cEraserRegion.h"

class cStrokeTool : public cPaintTool {
public:
    using cPaintTool::cPaintTool;
    ~cStrokeTool() override;

    const char* CursorName() const override;
    bool Press(cToolContext& context, int button) override;

protected:
    void Draw(cToolContext& context, cDIB& target, int kind) override;
    void Follow(cToolContext& context) override;
    void DrawMark(cIconCanvasEx& engine, cDIB& layer, PointF at) override;
    bool PaintsSecondary() const override;

private:
    // The pixels the eraser may change, fixed at the press.
    cEraserRegion eraserRegion_;
};
