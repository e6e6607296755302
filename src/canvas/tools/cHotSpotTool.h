#pragma once
// The hot spot of a cursor: the present hot spot and the pixel under the pointer blink in
// opposite colours; the main window sets the hot spot at the press.
#include <cstdint>

#include "canvas/tools/cTool.h"

class cHotSpotTool : public cTool {
public:
    using cTool::cTool;

    const char* CursorName() const override { return "CURSOR_POINTER"; }
    bool IsDrawingTool() const override { return false; }
    bool BlinksPointer() const override { return true; }
    void PaintPointer(cToolContext& context) override;

private:
    uint32_t blinkColor_ = 0;
};
