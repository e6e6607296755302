/*
 * Builds the tool object for a tool number and gives the base class's Compose.
 */
#include "canvas/tools/cTool.h"

#include "canvas/tools/cColorSelectorTool.h"
#include "canvas/tools/cFloodFillTool.h"
#include "canvas/tools/cHotSpotTool.h"
#include "canvas/tools/cSelectionTool.h"
#include "canvas/tools/cShapeTool.h"
#include "canvas/tools/cStrokeTool.h"
#include "canvas/tools/cTextTool.h"
#include "canvas/tools/cToolContext.h"
#include "canvas/ucIconCanvas.h"

// Pencil, brush and eraser share the stroke class, and line and shape share the shape class; each
// object keeps its number, which tells them apart. Any number not listed, such as 0 or one past
// ToolHotSpot, gets the base cTool, whose handlers do nothing.
std::unique_ptr<cTool> cTool::Make(int number) {
    switch (number) {
        case ucIconCanvas::ToolSelection: return std::make_unique<cSelectionTool>(number);
        case ucIconCanvas::ToolPencil:
        case ucIconCanvas::ToolBrush:
        case ucIconCanvas::ToolEraser: return std::make_unique<cStrokeTool>(number);
        case ucIconCanvas::ToolLine:
        case ucIconCanvas::ToolShape: return std::make_unique<cShapeTool>(number);
        case ucIconCanvas::ToolFloodFill: return std::make_unique<cFloodFillTool>(number);
        case ucIconCanvas::ToolText: return std::make_unique<cTextTool>(number);
        case ucIconCanvas::ToolColorSelector: return std::make_unique<cColorSelectorTool>(number);
        case ucIconCanvas::ToolHotSpot: return std::make_unique<cHotSpotTool>(number);
        default: return std::make_unique<cTool>(number);
    }
}

// The default composite is just the format as it stands; a tool that shows something not yet in
// the format overrides this.
void cTool::Compose(cToolContext& context) { context.DrawIcon(); }
