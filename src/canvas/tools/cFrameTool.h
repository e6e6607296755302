#pragma once
// What the selection and the text tool share: a frame over the format that a drag from inside
// it moves, with the pointer held inside the picture while the button is down.
#include "canvas/tools/cTool.h"

class cFrameTool : public cTool {
public:
    using cTool::cTool;

    bool ShowsPointer() const override { return false; }
    bool Press(cToolContext& context, int button) override;
    void Move(cToolContext& context, Qt::MouseButtons buttons, bool pressInside, int kind) override;
    void Release(cToolContext& context, int button) override;

protected:
    // The press did not hit the frame: a drag draws a new one.
    bool Moving() const { return moving_; }
    // A drag with the left button that does not move the frame.
    virtual void DragOutside(cToolContext&) {}
    // The pointer picture while no button is down and the pointer is off the frame.
    virtual const char* IdleCursor() const = 0;

private:
    bool moving_ = false;
};
