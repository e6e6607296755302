/*
 * The selection on top of the shared frame handling. A left press off the frame empties the
 * frames. The release turns the drag into a frame and lifts its pixels into the backup images,
 * which then float over the composite at the frame until Merge writes them back.
 */
#include "canvas/tools/cSelectionTool.h"

#include <algorithm>

#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"
#include "engine/cIconCanvasEx.h"
#include "engine/mSelection.h"
#include "image/cDIB.h"

using mToolHelpers::FloorOf;
using mToolHelpers::FrameOf;

bool cSelectionTool::Press(cToolContext& context, int button) {
    // The base press runs first because it sets Moving().
    cFrameTool::Press(context, button);
    // A left press off the frame starts a new selection; a press on it keeps the frame for moving.
    if (button == 1 && !Moving()) {
        context.EmptyFrames();
        context.SelectionChanged();
    }
    return true;
}

void cSelectionTool::DragOutside(cToolContext& context) { context.Paint(true); }

void cSelectionTool::Release(cToolContext& context, int button) {
    cFrameTool::Release(context, button);
    cRect& frame = context.Frame();
    // Only a left release with no frame yet builds one; after a move the frame stays as it is.
    if (button != 1 || !frame.IsEmpty()) return;
    const int dx = FloorOf(context.Down().x), dy = FloorOf(context.Down().y);
    const int cx = FloorOf(context.Current().x), cy = FloorOf(context.Current().y);
    // Both ends are included whatever the drag direction: from (5,2) to (3,4) gives x 3 to 6 and y
    // 2 to 5, ends exclusive.
    frame.SetCoords(std::min(dx, cx), std::min(dy, cy), std::max(dx, cx) + 1, std::max(dy, cy) + 1, true);
    // The origin marks where the pixels were lifted from, for the hole painted under them and for
    // Merge's clear.
    frame.CloneTo(context.Origin());
    if (!frame.IsEmpty()) {
        // The backup is refreshed, then reworked by ExtractSelection; from here on it holds the
        // floating pixels.
        context.TakeBackup();
        mSelection::ExtractSelection(FrameOf(frame), context.BackupXOR(), context.BackupAND());
        context.Paint(false);
        context.SetCursor("CURSOR_MOVE");
    } else {
        context.Paint(false);
    }
    context.SelectionChanged();
}

void cSelectionTool::PaintFloating(cToolContext& context) {
    const cRect& frame = context.Frame();
    const cRect& origin = context.Origin();
    if (frame.IsEmpty()) return;
    cDIB& composite = context.Composite();
    cDIB& selXOR = context.BackupXOR();
    cDIB& selAND = context.BackupAND();
    // Where the selection was lifted from shows what transparent pixels show.
    if (!origin.IsEmpty())
        for (int y = std::max(origin.y1(), 0); y < std::min(origin.y2(), composite.Height()); ++y)
            for (int x = std::max(origin.x1(), 0); x < std::min(origin.x2(), composite.Width()); ++x)
                mToolHelpers::SetCompositePixel(composite, x, y, context.BackgroundAt(x, y));
    // A 32-bit selection is blended with the engine's alpha. Below that, the mask is ANDed and the
    // colours ORed in, then the composite is made opaque.
    if (selXOR.BPP() == 32) {
        selXOR.Stretch32(composite, frame.x1(), frame.y1(), selXOR.Width(), selXOR.Height(), 0, 0, 0, 0,
                         context.Engine().Get().Alpha, true, false);
    } else {
        selAND.Paint(composite, frame.x1(), frame.y1(), RasterOp::SrcAnd);
        selXOR.Paint(composite, frame.x1(), frame.y1(), RasterOp::SrcPaint);
        mToolHelpers::MakeOpaque(composite);
    }
}

void cSelectionTool::PaintPointer(cToolContext& context) {
    // Rubber band of a new frame, inverted, both end pixels included.
    cDIB& composite = context.Composite();
    const int w = composite.Width(), h = composite.Height();
    const PointF down = context.Down(), current = context.Current();
    // Floored and ordered ends give the same band for a drag in any direction.
    const int x0 = std::min(FloorOf(down.x), FloorOf(current.x));
    const int x1 = std::max(FloorOf(down.x), FloorOf(current.x));
    const int y0 = std::min(FloorOf(down.y), FloorOf(current.y));
    const int y1 = std::max(FloorOf(down.y), FloorOf(current.y));
    // Inverting the colour bytes keeps the band visible over any colour; pixels off the composite
    // are skipped.
    auto invert = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = composite.ScanLine(y) + x * 4;
        p[0] ^= 0xFF;
        p[1] ^= 0xFF;
        p[2] ^= 0xFF;
    };
    for (int x = x0; x <= x1; ++x) {
        invert(x, y0);
        // A band one row thick would otherwise invert its pixels twice and erase itself; the same
        // holds for a band one column wide.
        if (y1 != y0) invert(x, y1);
    }
    // The sides skip the top and bottom rows, so the corners are inverted only once.
    for (int y = y0 + 1; y < y1; ++y) {
        invert(x0, y);
        if (x1 != x0) invert(x1, y);
    }
}

bool cSelectionTool::Merge(cToolContext& context) {
    const cRect& frame = context.Frame();
    // Without a frame nothing floats, and false tells the caller nothing was merged.
    if (frame.IsEmpty()) return false;
    cDIB& selXOR = context.BackupXOR();
    // The origin is cleared before the selection is placed, so a selection dropped back over its
    // origin keeps its pixels.
    mSelection::ClearArea(FrameOf(context.Origin()), context.XOR(), context.AND());
    mSelection::PlaceSelection(FrameOf(frame), {0, 0, selXOR.Width(), selXOR.Height()}, context.XOR(),
                               context.AND(), selXOR, context.BackupAND(), context.Engine().Get().Alpha);
    // An empty origin stops the hole from being painted again.
    context.Origin().Clear();
    return true;
}
