// The tools on the canvas: floating selections, the straight line, the eraser, flood fill and
// text, each checked against what the format holds before and after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "canvas/ucIconCanvas.h"
#include "engine/FormatPalette.h"
#include "engine/cUndo.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"

namespace {

using CanvasTesting::CanvasTest;

// An undo history of the canvas's one format, a snapshot on every IconChange as the window
// records it.
struct History {
    std::vector<FormatPalette> palettes{1};
    cUndo undo;
    explicit History(cIcon& icon, ucIconCanvas& canvas, int index) : undo(&icon, &palettes) {
        ok = undo.InitUndo();
        undo.ResetUndo();
        recording = QObject::connect(&canvas, &ucIconCanvas::IconChange, [this, index] { undo.SaveUndo(index); });
    }
    ~History() { QObject::disconnect(recording); }
    bool ok = false;
    QMetaObject::Connection recording;
};

cDIB Clone(const cDIB& dib) {
    cDIB copy;
    dib.CloneTo(copy);
    return copy;
}

bool SameBits(const cDIB& a, const cDIB& b) {
    return a.Size() == b.Size() && a.Width() == b.Width() &&
           std::equal(a.lpBits(), a.lpBits() + a.Size(), b.lpBits());
}

// Palette entry 0 of the 8-bit spectrum palette is white; black is another entry. A floating
// selection's transparent pixels must hold black, or they show and copy out as white.
TEST_F(CanvasTest, TransparentPixelsOfLiftedAndPastedSelectionsHoldTheEntryNearestBlack) {
    Make(32, 32, 8);
    const cDIB& x = icon.oXORDIB(index);
    std::vector<uint8_t> palette;
    x.GetPalette(palette);
    ASSERT_EQ(palette[0], 255);
    ASSERT_EQ(palette[1], 255);
    ASSERT_EQ(palette[2], 255);
    const int black = mSelection::BlackIndex(x);
    ASSERT_NE(black, 0);
    ASSERT_EQ(palette[size_t(black) * 4] | palette[size_t(black) * 4 + 1] | palette[size_t(black) * 4 + 2], 0);

    // Red at (2, 2) and (3, 2); the rest of the 3 x 2 frame at (2, 2) is transparent.
    Drag({At(2, 2), At(3, 2)});
    canvas->SetTool(ucIconCanvas::ToolSelection);
    canvas->Initialize();
    Drag({At(2, 2), At(4, 3)});
    const cDIB* sel = canvas->oFrameSelectionXOR();
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(canvas->oFrameSelectionAND()->PixelIndex(2, 1), 1);
    EXPECT_EQ(sel->PixelIndex(2, 1), black) << "lifted";
    EXPECT_EQ(sel->PixelIndex(0, 0), sel->PixelIndex(1, 0));  // the red pixels kept their entry

    // Floating over transparent pixels of the format it shows the screen colour there.
    Drag({At(3, 2), At(13, 12)});
    const uint32_t screen = ColorValue::ToARGB(canvas->CanvasEx().Get().ColorScreen, 0) & 0xFFFFFFu;
    EXPECT_EQ(canvas->Composite().PixelBGRA(14, 13) & 0xFFFFFFu, screen);
    EXPECT_EQ(canvas->Composite().PixelBGRA(12, 12) & 0xFFFFFFu, 0xFF0000u);

    // Copied out, the transparent pixels are black.
    canvas->Copy();
    const QImage out = QApplication::clipboard()->image();
    ASSERT_EQ(out.size(), QSize(3, 2));
    EXPECT_EQ(out.pixel(2, 1) & 0xFFFFFFu, 0u);

    // Pasted from the private copy, they still are.
    canvas->Initialize();
    canvas->Paste();
    ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(canvas->oFrameSelectionAND()->PixelIndex(2, 1), 1);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->PixelIndex(2, 1), black) << "pasted";
}

// Each tool reaches the engine as the stroke protocol says: the canvas's result equals the
// engine's operations applied to a copy of the format in that order, and one committed change
// is one undo snapshot.
TEST_F(CanvasTest, StraightLineFollowsThePointerAndCommitsTheLastLineOnly) {
    Make(16, 16, 8);
    History history(icon, *canvas, index);
    ASSERT_TRUE(history.ok);
    canvas->SetTool(ucIconCanvas::ToolLine);
    canvas->CanvasEx().Set().StraightLineWidth = 3;
    cDIB x = Clone(icon.oXORDIB(index)), m = Clone(icon.oANDDIB(index));
    events.clear();
    Drag({At(1, 1), At(12, 3), At(6, 12)});
    const float z = float(canvas->Zoom());
    auto image = [z](QPoint p) { return PointF{float(p.x() - 2) / z, float(p.y() - 2) / z}; };
    const PointF a = image(At(1, 1)), b = image(At(6, 12));
    canvas->CanvasEx().DrawStraightLine(x, a.x, a.y, b.x, b.y, 0);
    canvas->CanvasEx().DrawStraightLine(m, a.x, a.y, b.x, b.y, 2);
    EXPECT_TRUE(SameBits(icon.oXORDIB(index), x));
    EXPECT_TRUE(SameBits(icon.oANDDIB(index), m));
    EXPECT_EQ(MaskBit(12, 3), 1);  // the rubber band left nothing at the intermediate point
    EXPECT_EQ(MaskBit(6, 12), 0);
    const std::vector<std::string> expected = {"MouseMove", "MouseDown", "MouseMove", "MouseMove",
                                               "IconChange", "MouseUp"};
    EXPECT_EQ(Without("CanvasChange"), expected);
    EXPECT_EQ(history.undo.History(index).Position, 2);
}

TEST_F(CanvasTest, EraserUsesTheRegionOfThePressAndDrawsTheWholeStrokeOnce) {
    Make(16, 16, 32);
    History history(icon, *canvas, index);
    ASSERT_TRUE(history.ok);
    cDIB& fmt = icon.oXORDIB(index);
    for (int xx = 0; xx < 12; ++xx) {
        uint8_t* p = fmt.ScanLine(5) + xx * 4;
        p[0] = xx % 2 ? 255 : 0;  // blue at odd x, red (colour A) at even x
        p[2] = xx % 2 ? 0 : 255;
        p[3] = 255;
    }
    canvas->Initialize();
    canvas->SetTool(ucIconCanvas::ToolEraser);
    canvas->CanvasEx().Set().ColorLngB = 0x00FF00;
    canvas->CanvasEx().Set().Alpha = 128;  // a second pass over a pixel would show
    const cDIB before = Clone(fmt);
    cEraserRegion region;
    canvas->CanvasEx().BuildEraserMask(before, icon.oANDDIB(index), region);
    events.clear();
    const std::vector<QPoint> path = {At(0, 5), At(11, 5), At(0, 5), At(11, 5)};
    Drag(path);
    const float z = float(canvas->Zoom());
    PointList points;
    for (size_t i = 0; i < path.size(); ++i) {
        const PointF p{float(path[i].x() - 2) / z, float(path[i].y() - 2) / z};
        points.push_back(p);
        if (i == 0) points.push_back(p);  // the press is handled as a move at the same place
    }
    cDIB once = Clone(before);
    canvas->CanvasEx().DrawEraser(once, points, 1, &region);
    EXPECT_TRUE(SameBits(fmt, once));
    for (int xx = 0; xx < 12; ++xx) {
        const uint32_t got = fmt.PixelBGRA(xx, 5);
        if (xx % 2) EXPECT_EQ(got, before.PixelBGRA(xx, 5)) << xx;  // not colour A: kept
        else EXPECT_NE(got, before.PixelBGRA(xx, 5)) << xx;
    }
    // Drawn twice the red pixels would differ: the case tells the protocols apart.
    cDIB twice = Clone(once);
    canvas->CanvasEx().DrawEraser(twice, points, 1, &region);
    EXPECT_NE(twice.PixelBGRA(0, 5), once.PixelBGRA(0, 5));
    const std::vector<std::string> expected = {"MouseMove", "MouseDown", "MouseMove", "MouseMove", "MouseMove",
                                               "IconChange", "MouseUp"};
    EXPECT_EQ(Without("CanvasChange"), expected);
    EXPECT_EQ(history.undo.History(index).Position, 2);
    region.Destroy();
}

TEST_F(CanvasTest, FloodFillActsAtThePressAndCommitsBeforeMouseDown) {
    Make(16, 16, 24);
    History history(icon, *canvas, index);
    ASSERT_TRUE(history.ok);
    canvas->SetTool(ucIconCanvas::ToolShape);
    canvas->CanvasEx().Set().Shape = 0;
    Drag({At(2, 2), At(9, 9)});  // a red outline
    ASSERT_EQ(history.undo.History(index).Position, 2);
    canvas->SetTool(ucIconCanvas::ToolFloodFill);
    canvas->Initialize();
    canvas->CanvasEx().Set().ColorLngA = 0xFF0000;  // blue
    cDIB x = Clone(icon.oXORDIB(index)), m = Clone(icon.oANDDIB(index));
    canvas->CanvasEx().FloodFillAt(x, m, 5, 5);
    const cDIB original = Clone(icon.oXORDIB(index));
    events.clear();
    Drag({At(5, 5), At(5, 5)});
    EXPECT_TRUE(SameBits(icon.oXORDIB(index), x));
    EXPECT_TRUE(SameBits(icon.oANDDIB(index), m));
    EXPECT_EQ(Rgb(5, 5), 0x0000FFu);
    EXPECT_EQ(Rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(12, 12), original.PixelBGRA(12, 12) & 0xFFFFFFu);  // outside the outline
    // No move is handled at the press: the fill comes first, committed, then MouseDown.
    const std::vector<std::string> expected = {"IconChange", "MouseDown", "MouseMove", "MouseUp"};
    EXPECT_EQ(Without("CanvasChange"), expected);
    EXPECT_EQ(history.undo.History(index).Position, 3);
    ASSERT_TRUE(history.undo.UndoFormat(index));
    EXPECT_TRUE(SameBits(icon.oXORDIB(index), original));
}

TEST_F(CanvasTest, TextIsShownInItsBoxAndKeptOnlyWhenMerged) {
    for (int bpp : {8, 32}) {
        Make(32, 32, bpp);
        History history(icon, *canvas, index);
        ASSERT_TRUE(history.ok);
        canvas->SetTool(ucIconCanvas::ToolText);
        canvas->CanvasEx().Set().Text = QStringLiteral("Ab");
        canvas->Initialize();
        const cDIB before = Clone(icon.oXORDIB(index));
        // Dragging the box moves it; the format stays as it was.
        canvas->Refresh();
        ASSERT_FALSE(canvas->CurrentFrame().IsEmpty());
        Drag({At(0, 0), At(3, 4)});
        EXPECT_EQ(canvas->CurrentFrame().x1(), 3);
        EXPECT_EQ(canvas->CurrentFrame().y1(), 4);
        EXPECT_TRUE(SameBits(icon.oXORDIB(index), before));
        EXPECT_EQ(history.undo.History(index).Position, 1);

        float w = 0, h = 0;
        canvas->CanvasEx().MeasureText(before, w, h);
        cDIB x = Clone(before), m = Clone(icon.oANDDIB(index));
        const int kind = bpp == 32 ? 1 : 0;
        canvas->CanvasEx().RenderText(x, 3.0f, 4.0f, w, h, kind);
        if (bpp < 32) canvas->CanvasEx().RenderText(m, 3.0f, 4.0f, w, h, 2);
        ASSERT_FALSE(SameBits(x, before)) << bpp;
        // The preview on the canvas is what the commit will write.
        for (int y = 0; y < 32; ++y)
            for (int xx = 0; xx < 32; ++xx)
                if (x.PixelBGRA(xx, y) != before.PixelBGRA(xx, y) && (bpp < 32 || (x.PixelBGRA(xx, y) >> 24) == 255)) {
                    ASSERT_EQ(canvas->Composite().PixelBGRA(xx, y) & 0xFFFFFFu, x.PixelBGRA(xx, y) & 0xFFFFFFu);
                }
        events.clear();
        canvas->MergeSelection();
        EXPECT_TRUE(SameBits(icon.oXORDIB(index), x)) << bpp;
        if (bpp < 32) {
            EXPECT_TRUE(SameBits(icon.oANDDIB(index), m));
        }
        EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"IconChange"});
        EXPECT_EQ(history.undo.History(index).Position, 2);
        EXPECT_FALSE(canvas->CurrentFrame().IsEmpty());  // the box stays for another stamp
    }
}

}  // namespace
