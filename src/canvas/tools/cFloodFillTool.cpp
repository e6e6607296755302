/*
 * A press fills from the pixel under the pointer, on the colour image and the mask in one engine
 * call, using floored pixel coordinates.
 */
#include "canvas/tools/cFloodFillTool.h"

#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"
#include "engine/cIconCanvasEx.h"

bool cFloodFillTool::Press(cToolContext& context, int) {
    const PointF at = context.Current();
    context.Engine().FloodFillAt(context.XOR(), context.AND(), mToolHelpers::FloorOf(at.x),
                                 mToolHelpers::FloorOf(at.y));
    context.Paint(false);
    // The backup is taken after the fill, so the next stroke restores the filled picture.
    context.TakeBackup();
    context.IconChanged();
    return false;
}
