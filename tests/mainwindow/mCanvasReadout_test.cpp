// The status bar's read-out of the pointer over the canvas, and what a colour pick takes.
#include <gtest/gtest.h>

#include "canvas/ucIconCanvas.h"
#include "mainwindow/mCanvasReadout.h"

namespace {

using mCanvasReadout::Pixel;
using mCanvasReadout::Pointer;

// One row of the position table: the tool and button, whether the pointer is inside the selection
// or text box, the press and current pixel, and the text expected back.
struct PositionCase {
    const char* name;
    int tool, button;
    bool inSelection;
    int xDown, yDown, xCur, yCur;
    const char* text;
};

class PositionText : public ::testing::TestWithParam<PositionCase> {};

// Every case shares a 16 x 16 image and a frame at 2,3 of 5 x 4, so a case expecting "2,3 5x4" is
// reporting that frame and not the pointer. The pointer's x and y are always set to the current
// pixel.
TEST_P(PositionText, FollowsTheToolAndButton) {
    const PositionCase& c = GetParam();
    Pointer p;
    p.tool = c.tool;
    p.button = c.button;
    p.inSelection = c.inSelection;
    p.xDown = c.xDown, p.yDown = c.yDown, p.xCur = c.xCur, p.yCur = c.yCur;
    p.x = c.xCur, p.y = c.yCur;
    p.width = 16, p.height = 16;
    p.frameX = 2, p.frameY = 3, p.frameW = 5, p.frameH = 4;
    EXPECT_EQ(mCanvasReadout::PositionText(p), QString::fromLatin1(c.text));
}

using T = ucIconCanvas::Tools;
// Traced: a drag from 3,4 to 12,9 gives 10x6, counting both end pixels (12-3+1 by 9-4+1). From 5,5
// back up to 2,3 the text keeps the press point and still gives 4x3. A pixel at x 16 or y -1 lies
// outside the 16 x 16 image and gives an empty text, as does the text tool away from its box.
INSTANTIATE_TEST_SUITE_P(
    Tools, PositionText,
    ::testing::Values(PositionCase{"PencilAtAPixel", T::ToolPencil, 0, false, 0, 0, 12, 7, "12,7"},
                      PositionCase{"FrameDraggedDownRight", T::ToolSelection, 1, false, 3, 4, 12, 9, "3,4 10x6"},
                      PositionCase{"FrameDraggedUpLeft", T::ToolSelection, 1, false, 5, 5, 2, 3, "5,5 4x3"},
                      PositionCase{"OverTheSelection", T::ToolSelection, 0, true, 0, 0, 4, 4, "2,3 5x4"},
                      PositionCase{"SelectionToolHovering", T::ToolSelection, 0, false, 0, 0, 9, 1, "9,1"},
                      PositionCase{"LineDragged", T::ToolLine, 2, false, 1, 2, 8, 9, "1,2 8,9"},
                      PositionCase{"LineHovering", T::ToolLine, 0, false, 1, 2, 8, 9, "8,9"},
                      PositionCase{"ShapeDragged", T::ToolShape, 1, false, 4, 4, 1, 1, "4,4 4x4"},
                      PositionCase{"TextOverItsBox", T::ToolText, 0, true, 0, 0, 3, 3, "2,3 5x4"},
                      PositionCase{"TextElsewhere", T::ToolText, 0, false, 0, 0, 3, 3, ""},
                      PositionCase{"ColourSelector", T::ToolColorSelector, 0, false, 0, 0, 15, 15, "15,15"},
                      PositionCase{"OffTheRightEdge", T::ToolPencil, 1, false, 0, 0, 16, 3, ""},
                      PositionCase{"AboveTheTop", T::ToolShape, 1, false, 0, 0, 3, -1, ""}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// Each case lists the pixel's fields, then the text, whether an entry is shown and whether a pick
// takes the screen. Only the 1- and 8-bit rows show an entry. The 24- and 32-bit rows show RGB,
// with alpha added only at 32. The flagged 4-bit pixel reads as Screen.
TEST(ColorText, NamesTheScreenOrTheColourWithEntryOrAlpha) {
    struct Case {
        Pixel pixel;
        const char* text;
        bool entry;
        bool picksScreen;
    };
    const Case cases[] = {
        {{8, 255, 0, 0, 255, 9, false}, "RGB: 255,0,0 Entry: 9", true, false},
        {{1, 0, 0, 0, 255, 0, false}, "RGB: 0,0,0 Entry: 0", true, false},
        {{24, 1, 2, 3, 255, 0, false}, "RGB: 1,2,3", false, false},
        {{32, 0, 128, 255, 200, 0, false}, "RGB: 0,128,255 Alpha: 200", false, false},
        // Fully transparent at 32 bits reads as a colour but picks as the screen.
        {{32, 10, 20, 30, 0, 0, false}, "RGB: 10,20,30 Alpha: 0", false, true},
        {{4, 0, 0, 0, 255, 3, true}, "Screen", false, true},
    };
    // The pick rule differs from the text: the clear 32-bit pixel still names its colour, yet a
    // pick of it takes the screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mCanvasReadout::ColorText(c.pixel), QString::fromLatin1(c.text));
        EXPECT_EQ(mCanvasReadout::ShowsEntry(c.pixel), c.entry);
        EXPECT_EQ(mCanvasReadout::PicksScreen(c.pixel), c.picksScreen);
    }
}

}  // namespace

// The text is empty when nothing floats. Otherwise the hint names Enter, quotes the command name
// exactly as it was passed in any script, and says that another tool drops the floating part.
TEST(CanvasReadout, FloatingHintNamesTheWaysToKeepAndToDrop) {
    EXPECT_TRUE(mCanvasReadout::FloatingHint(false, QStringLiteral("合并")).isEmpty());
    const QString hint = mCanvasReadout::FloatingHint(true, QStringLiteral("合并"));
    EXPECT_TRUE(hint.contains(QStringLiteral("Enter")));
    EXPECT_TRUE(hint.contains(QStringLiteral("\"合并\"")));
    EXPECT_TRUE(hint.contains(QStringLiteral("another tool drops it")));
    EXPECT_TRUE(mCanvasReadout::FloatingHint(true, QStringLiteral("Merge")).contains(QStringLiteral("\"Merge\"")));
}
