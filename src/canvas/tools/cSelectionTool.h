#pragma once
// The selection frame: a drag draws a rubber band; at the release the pixels inside are lifted
// out of the format and float over it until they are merged or dropped.
#include "canvas/tools/cFrameTool.h"

class cSelectionTool : public cFrameTool {
public:
    using cFrameTool::cFrameTool;

    const char* CursorName() const override { return "CURSOR_FRAMESELECTION"; }
    Floating Keeps() const override { return Floating::Selection; }

    bool Press(cToolContext& context, int button) override;
    void Release(cToolContext& context, int button) override;
    void PaintFloating(cToolContext& context) override;
    void PaintPointer(cToolContext& context) override;
    bool Merge(cToolContext& context) override;

protected:
    void DragOutside(cToolContext& context) override;
    const char* IdleCursor() const override { return "CURSOR_FRAMESELECTION"; }
};
