#pragma once
// What the freehand tools and the line and shape tools share: the stroke redrawn from the
// backup at every move, on the colour image and (below 32 bits) on the mask; the screen
// colour applied at the release; the tool's own mark under the hovering pointer.
#include "canvas/tools/cTool.h"
#include "engine/PointF.h"

class cDIB;
class cIconCanvasEx;

class cPaintTool : public cTool {
public:
    using cTool::cTool;

    bool Press(cToolContext& context, int button) override;
    void Move(cToolContext& context, Qt::MouseButtons buttons, bool pressInside, int kind) override;
    void Release(cToolContext& context, int button) override;
    void PaintPointer(cToolContext& context) override;

protected:
    // The stroke so far onto a target of the given kind.
    virtual void Draw(cToolContext& context, cDIB& target, int kind) = 0;
    // The points of the stroke after a move with the button held.
    virtual void Follow(cToolContext& context) = 0;
    // The tool's mark at one point, onto a 32-bit layer.
    virtual void DrawMark(cIconCanvasEx& engine, cDIB& layer, PointF at) = 0;
    // The eraser paints in the secondary colour.
    virtual bool PaintsSecondary() const { return false; }

    PointList points_;

private:
    bool pvIsScreen(const cIconCanvasEx& engine) const;
};
