/*
 * Shared press, drag and release for framed tools: the press decides once whether the drag moves
 * the frame, a moving drag shifts it by whole pixels, and the pointer stays confined from press to
 * release.
 */
#include "canvas/tools/cFrameTool.h"

#include "canvas/cRect.h"
#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"

using mToolHelpers::FloorOf;

bool cFrameTool::Press(cToolContext& context, int) {
    const PointF down = context.Down();
    // Read by Move for the whole drag, so hitting the frame at the press is what counts.
    moving_ = context.Frame().IsPointIn(FloorOf(down.x), FloorOf(down.y));
    context.SetConfined(true);
    return false;
}

void cFrameTool::Move(cToolContext& context, Qt::MouseButtons buttons, bool pressInside, int) {
    if (buttons == Qt::LeftButton && pressInside) {
        if (moving_) {
            const PointF current = context.Current(), previous = context.Previous();
            // Differences of floored positions let sub-pixel motion add up: a move from x 3.9 to
            // 4.1 shifts the frame one pixel.
            context.Frame().Offset(FloorOf(current.x) - FloorOf(previous.x),
                                   FloorOf(current.y) - FloorOf(previous.y));
            context.Paint(false);
        } else {
            DragOutside(context);
        }
    } else {
        // With no left drag from inside, only the cursor changes.
        context.SetCursor(context.InSelection() ? "CURSOR_MOVE" : IdleCursor());
    }
}

void cFrameTool::Release(cToolContext& context, int) { context.SetConfined(false); }
