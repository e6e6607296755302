#pragma once
// The colour selector: the canvas only shows its pointer; the main window reads the pixel at
// the release and returns to the last drawing tool.
#include "canvas/tools/cTool.h"

class cColorSelectorTool : public cTool {
public:
    using cTool::cTool;

    const char* CursorName() const override { return "CURSOR_COLORSELECTOR"; }
    bool IsDrawingTool() const override { return false; }
};
