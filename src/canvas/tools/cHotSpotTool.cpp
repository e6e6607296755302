/*
 * Paints the blinking hot-spot marks into the composite on each call.
 */
#include "canvas/tools/cHotSpotTool.h"

#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"

void cHotSpotTool::PaintPointer(cToolContext& context) {
    using mToolHelpers::FloorOf;
    // Flips between 0 and 0xFFFFFF each call, so the hot spot and the pixel under the pointer
    // always take opposite values.
    blinkColor_ ^= 0xFFFFFF;
    mToolHelpers::SetCompositePixel(context.Composite(), context.HotSpotX(), context.HotSpotY(), blinkColor_);
    mToolHelpers::SetCompositePixel(context.Composite(), FloorOf(context.Current().x), FloorOf(context.Current().y),
                                    blinkColor_ ^ 0xFFFFFF);
}
