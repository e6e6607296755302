#pragma once
// The flood fill: a press fills the area around the pixel under the pointer.
#include "canvas/tools/cTool.h"

class cFloodFillTool : public cTool {
public:
    using cTool::cTool;

    const char* CursorName() const override { return "CURSOR_FLOODFILL"; }
    bool Press(cToolContext& context, int button) override;
};
