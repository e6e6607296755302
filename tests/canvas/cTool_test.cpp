// The tool objects' traits per tool number: the pointer picture, the main window's options
// frame, what floats between presses, and the questions the window asks instead of comparing
// numbers. The table is the behaviour the editor had when tools were numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "canvas/tools/cTool.h"
#include "canvas/ucIconCanvas.h"
#include "support/ParamName.h"

namespace {

using Floating = cTool::Floating;

struct ToolCase {
    const char* name;
    int number;
    const char* cursor;  // null: the pointer picture stays as it was
    Floating keeps;
    bool showsPointer;
    bool drawing;
    bool effects;
    bool blinks;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.number << ' ' << c.name; }

const ToolCase kTools[] = {
    {"Selection", ucIconCanvas::ToolSelection, "CURSOR_FRAMESELECTION", Floating::Selection, false, true, true, false},
    {"Pencil", ucIconCanvas::ToolPencil, "CURSOR_PENCIL", Floating::None, true, true, true, false},
    {"Line", ucIconCanvas::ToolLine, "CURSOR_POINTER", Floating::None, true, true, true, false},
    {"Brush", ucIconCanvas::ToolBrush, "CURSOR_POINTER", Floating::None, true, true, true, false},
    {"Eraser", ucIconCanvas::ToolEraser, "CURSOR_POINTER", Floating::None, true, true, true, false},
    {"Shape", ucIconCanvas::ToolShape, "CURSOR_POINTER", Floating::None, true, true, true, false},
    {"FloodFill", ucIconCanvas::ToolFloodFill, "CURSOR_FLOODFILL", Floating::None, true, true, true, false},
    {"Text", ucIconCanvas::ToolText, "CURSOR_POINTER", Floating::TextBox, false, true, false, false},
    {"ColorSelector", ucIconCanvas::ToolColorSelector, "CURSOR_COLORSELECTOR", Floating::None, true, false, true, false},
    {"HotSpot", ucIconCanvas::ToolHotSpot, "CURSOR_POINTER", Floating::None, true, false, true, true},
    // A number from an old or damaged settings file: a tool that does nothing.
    {"Unknown", 0, nullptr, Floating::None, true, true, true, false},
    {"Unknown", 11, nullptr, Floating::None, true, true, true, false},
};

class ToolTraits : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolTraits, MatchTheToolNumber) {
    const ToolCase& c = GetParam();
    const auto tool = cTool::Make(c.number);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->Number(), c.number);
    // Each tool shows the options frame of its own number.
    EXPECT_EQ(tool->OptionsFrame(), c.number);
    if (c.cursor) {
        ASSERT_NE(tool->CursorName(), nullptr);
        EXPECT_STREQ(tool->CursorName(), c.cursor);
    } else {
        EXPECT_EQ(tool->CursorName(), nullptr);
    }
    EXPECT_EQ(tool->Keeps(), c.keeps);
    EXPECT_EQ(tool->ShowsPointer(), c.showsPointer);
    EXPECT_EQ(tool->IsDrawingTool(), c.drawing);
    EXPECT_EQ(tool->EnablesEffects(), c.effects);
    EXPECT_EQ(tool->BlinksPointer(), c.blinks);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolTraits, ::testing::ValuesIn(kTools), ParamName::Printed());

// The canvas hands out the object of the number it was given, and keeps one per number.
TEST(ToolTraits, TheCanvasAnswersWithTheCurrentTool) {
    ucIconCanvas canvas;
    EXPECT_EQ(canvas.CurrentTool().Number(), ucIconCanvas::ToolPencil);
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.number);
        canvas.SetTool(c.number);
        EXPECT_EQ(canvas.Tool(), c.number);
        EXPECT_EQ(canvas.CurrentTool().Number(), c.number);
    }
    canvas.SetTool(ucIconCanvas::ToolText);
    const cTool* text = &canvas.CurrentTool();
    canvas.SetTool(ucIconCanvas::ToolPencil);
    canvas.SetTool(ucIconCanvas::ToolText);
    EXPECT_EQ(&canvas.CurrentTool(), text);
}

}  // namespace
