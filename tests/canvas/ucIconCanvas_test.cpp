#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <string>
#include <vector>

#include "canvas/ucIconCanvas.h"
#include "CanvasFixture.h"
#include "engine/cUndo.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"

namespace {

using CanvasTesting::CanvasTest;

TEST_F(CanvasTest, LayoutCentresTheZoomedFormat) {
    // A control too small for zoom 1 shows the format 1:1 with scroll bars, scrolled to its
    // middle: the view loses a bar's width and the rest of the 261 pixels is scrolled by half.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int middle = -(261 - (100 - bar)) / 2;
    struct Case { int w, h, cw, ch, zoom, left, top, side; bool bars; };
    const Case cases[] = {
        {16, 16, 300, 200, 12, 51, 1, 197, false},   // height limits
        {16, 16, 200, 200, 12, 1, 1, 197, false},    // tie: the width rule
        {256, 256, 100, 100, 1, middle, middle, 261, true},
    };
    for (const Case& c : cases) {
        Make(c.w, c.h, 8, c.cw, c.ch);
        EXPECT_EQ(canvas->Zoom(), c.zoom) << c.w << " in " << c.cw;
        EXPECT_TRUE(canvas->IsZoomFitted());
        const QRect g = canvas->Surface()->geometry();
        EXPECT_EQ(g.left(), c.left);
        EXPECT_EQ(g.top(), c.top);
        EXPECT_EQ(g.width(), c.side);
        EXPECT_EQ(g.height(), c.side);
        EXPECT_EQ(canvas->CanvasImage().size(), g.size());
        EXPECT_EQ(canvas->HorizontalBar()->isVisibleTo(canvas.get()), c.bars);
        EXPECT_EQ(canvas->VerticalBar()->isVisibleTo(canvas.get()), c.bars);
    }
}

TEST_F(CanvasTest, PictureShowsPixelsGridFrameAndEdge) {
    Make(16, 16, 32);
    cDIB& x = icon.oXORDIB(index);
    uint8_t* p = x.ScanLine(3) + 5 * 4;
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
    p[3] = 255;  // opaque red at (5, 3)
    canvas->SetShowGrid(true);
    canvas->Initialize();
    QImage img = canvas->CanvasImage();
    const int z = canvas->Zoom();
    EXPECT_EQ(img.pixel(2 + 5 * z + 3, 2 + 3 * z + 3), 0xFFFF0000u);
    // Transparent pixels show the screen colour.
    const uint32_t screen = canvas->CanvasEx().Get().ColorScreen;
    const QRgb screenRgb = 0xFF000000u | ((screen & 0xFF) << 16) | (screen & 0xFF00) | ((screen >> 16) & 0xFF);
    EXPECT_EQ(img.pixel(2 + z + 3, 2 + z + 3), screenRgb);
    // Grid lines on the first row and column of each block and one past the last, dotted.
    const QRgb a = img.pixel(2 + z, 2 + 5), b = img.pixel(2 + z, 2 + 6);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == 0xFF808080u || a == 0xFFC0C0C0u);
    EXPECT_TRUE(img.pixel(img.width() - 3, 10) == 0xFF808080u || img.pixel(img.width() - 3, 10) == 0xFFC0C0C0u);
    EXPECT_EQ(img.pixel(1, 10), 0xFFC0C0C0u);
    EXPECT_EQ(img.pixel(0, 10), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(img.width() - 1, 10), 0xFF808080u);
    // Switching the grid off shows nothing until the next repaint; then the last line is light grey.
    canvas->SetShowGrid(false);
    EXPECT_EQ(canvas->CanvasImage(), img);
    canvas->Refresh();
    img = canvas->CanvasImage();
    EXPECT_EQ(img.pixel(img.width() - 3, 10), 0xFFC0C0C0u);
    EXPECT_EQ(canvas->CanvasImage().pixel(2 + z, 2 + 5), screenRgb);
}

TEST_F(CanvasTest, PencilDragPaintsPassedPixelsAndRaisesEventsInOrder) {
    for (int bpp : {8, 32}) {
        Make(16, 16, bpp);
        Drag({At(2, 3), At(4, 3), At(6, 3)});
        for (int x = 2; x <= 6; ++x) {
            EXPECT_EQ(Rgb(x, 3), 0x0000FFu & 0 ? 0 : 0xFF0000u) << bpp << " x " << x;
            if (bpp < 32) EXPECT_EQ(MaskBit(x, 3), 0);
            else EXPECT_EQ(icon.oXORDIB(index).PixelBGRA(x, 3) >> 24, 255u);
        }
        EXPECT_NE(Rgb(7, 3), 0xFF0000u);
        EXPECT_NE(Rgb(2, 4), 0xFF0000u);
        // The press is handled as a move at the same position before MouseDown is raised.
        const std::vector<std::string> expected = {"MouseMove", "MouseDown", "MouseMove", "MouseMove",
                                                   "IconChange", "MouseUp"};
        EXPECT_EQ(Without("CanvasChange"), expected) << bpp;
        // Every repaint request ends with CanvasChange: one before MouseDown, one per move.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0], "CanvasChange");
        EXPECT_EQ(events[1], "MouseMove");
    }
}

TEST_F(CanvasTest, RightButtonPaintsColourB) {
    Make(16, 16, 24);
    canvas->CanvasEx().Set().ColorLngB = 0x00FF00;
    Drag({At(1, 1), At(1, 2)}, Qt::RightButton);
    EXPECT_EQ(Rgb(1, 1), 0x00FF00u);
    EXPECT_EQ(Rgb(1, 2), 0x00FF00u);
}

TEST_F(CanvasTest, PressInTheMarginDoesNothing) {
    Make(16, 16, 8);
    Drag({QPoint(1, 1), At(3, 3)});
    EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"MouseMove"});
    EXPECT_EQ(MaskBit(3, 3), 1);
}

TEST_F(CanvasTest, LeavingWithoutButtonRaisesOneMouseOutAfterTheLastMove) {
    Make(16, 16, 8);
    Send(QEvent::MouseMove, At(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, QPoint(-5, 3), Qt::NoButton, Qt::NoButton);
    const std::vector<std::string> expected = {"MouseMove", "MouseMove", "MouseOut"};
    EXPECT_EQ(Without("CanvasChange"), expected);
}

TEST_F(CanvasTest, UndoAndRedoWalkTheHistoryOfStrokes) {
    Make(16, 16, 8);
    std::vector<FormatPalette> palettes(1);
    cUndo undo(&icon, &palettes);
    ASSERT_TRUE(undo.InitUndo());
    undo.ResetUndo();
    const QMetaObject::Connection recording =
        QObject::connect(canvas.get(), &ucIconCanvas::IconChange, [this, &undo] { undo.SaveUndo(index); });
    const uint32_t before = Rgb(1, 1);
    Drag({At(1, 1), At(1, 1)});
    canvas->CanvasEx().Set().ColorLngA = 0x00FF00;
    Drag({At(2, 2), At(2, 2)});
    ASSERT_EQ(Rgb(2, 2), 0x00FF00u);
    ASSERT_TRUE(undo.UndoFormat(index));
    canvas->Initialize();
    EXPECT_NE(Rgb(2, 2), 0x00FF00u);
    EXPECT_EQ(Rgb(1, 1), 0xFF0000u);
    ASSERT_TRUE(undo.UndoFormat(index));
    EXPECT_EQ(Rgb(1, 1), before);
    EXPECT_FALSE(undo.CanUndo(index));
    ASSERT_TRUE(undo.RedoFormat(index));
    ASSERT_TRUE(undo.RedoFormat(index));
    canvas->Initialize();
    EXPECT_EQ(Rgb(2, 2), 0x00FF00u);
    // The canvas paints what was restored.
    const int z = canvas->Zoom();
    EXPECT_EQ(canvas->CanvasImage().pixel(2 + 2 * z + 1, 2 + 2 * z + 1), 0xFF00FF00u);

    // Snapshots 0..2 exist; 47 more clicks fill the 50, the next one is the 51st: it drops the
    // oldest and marks the history truncated.
    EXPECT_FALSE(undo.IsHistoryTruncated());
    for (int i = 0; i < 47; ++i) Drag({At(i % 16, 5 + i / 16), At(i % 16, 5 + i / 16)});
    EXPECT_FALSE(undo.IsHistoryTruncated());
    Drag({At(0, 12), At(0, 12)});
    EXPECT_TRUE(undo.IsHistoryTruncated());
    EXPECT_EQ(undo.History(index).Position, 50);
    QObject::disconnect(recording);
}

TEST_F(CanvasTest, SelectionIsLiftedMovedAndMerged) {
    for (int bpp : {8, 32}) {
        Make(16, 16, bpp);
        // A 3 x 3 red block at (2, 2).
        canvas->SetTool(ucIconCanvas::ToolShape);
        canvas->CanvasEx().Set().Shape = 1;
        Drag({At(2, 2), At(4, 4)});
        ASSERT_EQ(Rgb(4, 4), 0xFF0000u) << bpp;
        canvas->SetTool(ucIconCanvas::ToolSelection);
        canvas->Initialize();
        events.clear();
        // Dragged from (4, 4) to (2, 2): both end pixels included.
        Drag({At(4, 4), At(3, 3), At(2, 2)});
        EXPECT_EQ(canvas->CurrentFrame().x1(), 2);
        EXPECT_EQ(canvas->CurrentFrame().y1(), 2);
        EXPECT_EQ(canvas->CurrentFrame().x2(), 5);
        EXPECT_EQ(canvas->CurrentFrame().y2(), 5);
        ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
        EXPECT_EQ(canvas->oFrameSelectionXOR()->Width(), 3);
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string("SelectionChange")), 2);
        // Move by (+8, +1): the format keeps its pixels until the merge.
        Drag({At(3, 3), At(7, 3), At(11, 4)});
        EXPECT_EQ(canvas->CurrentFrame().x1(), 10);
        EXPECT_EQ(canvas->CurrentFrame().y1(), 3);
        EXPECT_EQ(Rgb(3, 3), 0xFF0000u);
        EXPECT_NE(Rgb(11, 4), 0xFF0000u);
        // The origin shows the screen colour meanwhile.
        const uint32_t screen = canvas->CanvasEx().Get().ColorScreen;
        EXPECT_EQ(canvas->Composite().PixelBGRA(3, 3) & 0xFFFFFFu,
                  ColorValue::ToARGB(screen, 0) & 0xFFFFFFu);
        events.clear();
        canvas->MergeSelection();
        EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"IconChange"});
        for (int y = 3; y < 6; ++y)
            for (int x = 10; x < 13; ++x) EXPECT_EQ(Rgb(x, y), 0xFF0000u) << bpp << ' ' << x << ',' << y;
        EXPECT_TRUE(canvas->OriginFrame().IsEmpty());
        if (bpp < 32) EXPECT_EQ(MaskBit(3, 3), 1);  // the origin was cleared
        else EXPECT_EQ(icon.oXORDIB(index).PixelBGRA(3, 3) >> 24, 0u);
        // A left click outside the frame drops the selection and starts a new 1 x 1 frame.
        Drag({At(0, 15), At(0, 15)});
        EXPECT_EQ(canvas->CurrentFrame().x1(), 0);
        EXPECT_EQ(canvas->CurrentFrame().y1(), 15);
        EXPECT_EQ(canvas->CurrentFrame().x2(), 1);
        EXPECT_EQ(canvas->oFrameSelectionXOR()->Width(), 1);
    }
}

TEST_F(CanvasTest, CopyAndPasteRoundTripThroughTheSystemClipboard) {
    Make(8, 8, 32);
    cDIB& x = icon.oXORDIB(index);
    for (int y = 0; y < 8; ++y)
        for (int xx = 0; xx < 8; ++xx) {
            uint8_t* p = x.ScanLine(y) + xx * 4;
            p[0] = uint8_t(xx * 30);
            p[1] = uint8_t(y * 30);
            p[2] = 77;
            p[3] = 255;
        }
    canvas->Initialize();
    canvas->Copy();
    EXPECT_TRUE(canvas->IsPrivateClipboardAvailable());
    const QImage onClipboard = QApplication::clipboard()->image();
    ASSERT_FALSE(onClipboard.isNull());
    EXPECT_EQ(onClipboard.size(), QSize(8, 8));
    EXPECT_EQ(onClipboard.pixel(3, 2) & 0xFFFFFFu, (77u << 16) | (60u << 8) | 90u);

    // The notice of our own copy keeps the private copy; the next one drops it.
    canvas->DestroyPrivateClipboard();
    EXPECT_TRUE(canvas->IsPrivateClipboardAvailable());
    canvas->DestroyPrivateClipboard();
    EXPECT_FALSE(canvas->IsPrivateClipboardAvailable());

    // Paste from the system clipboard into a fresh format: same pixels, tool 1, frame set.
    x.Cls(0);
    canvas->Initialize();
    events.clear();
    canvas->Paste();
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_EQ(canvas->CurrentFrame().x2(), 8);
    EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"SelectionChange"});
    canvas->MergeSelection();
    for (int y = 0; y < 8; ++y)
        for (int xx = 0; xx < 8; ++xx)
            ASSERT_EQ(x.PixelBGRA(xx, y), 0xFF000000u | (77u << 16) | (uint32_t(y * 30) << 8) | uint32_t(xx * 30));
}

TEST_F(CanvasTest, PasteOfASmallPictureIsCentred) {
    Make(32, 32, 8);
    QImage picture(10, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QApplication::clipboard()->setImage(picture);
    canvas->Paste();
    EXPECT_EQ(canvas->CurrentFrame().x1(), 11);
    EXPECT_EQ(canvas->CurrentFrame().y1(), 6);
    EXPECT_EQ(canvas->CurrentFrame().x2(), 21);
}

TEST_F(CanvasTest, RotatingANonSquareFormatFollowsItsNewSize) {
    Make(16, 32, 32);
    cDIB& x = icon.oXORDIB(index);
    x.ScanLine(0)[15 * 4 + 3] = 200;  // top-right pixel
    canvas->Initialize();
    const int zoomBefore = canvas->Zoom();
    events.clear();
    ASSERT_TRUE(canvas->RotateLeft());
    EXPECT_EQ(icon.Width(index), 32);
    EXPECT_EQ(icon.Height(index), 16);
    EXPECT_EQ(icon.oANDDIB(index).Width(), 32);
    EXPECT_EQ(icon.oANDDIB(index).Height(), 16);
    EXPECT_EQ(icon.Key(index), "03201632");
    EXPECT_EQ(icon.DirEntry(index).width, 32);
    EXPECT_EQ(icon.oXORDIB(index).ScanLine(0)[3], 200);
    EXPECT_NE(canvas->Zoom(), zoomBefore);
    EXPECT_EQ(canvas->CanvasImage().width(), 32 * canvas->Zoom() + 5);
    EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"IconChange"});

    // Refused when the turned size exists already.
    icon.AddFormat(16, 32, 32);
    index = icon.GetFormatIndex(32, 16, 32);
    canvas->SetIconImageIndex(index);
    canvas->Initialize();
    EXPECT_FALSE(canvas->RotateRight());
    EXPECT_EQ(icon.Width(index), 32);
}

TEST_F(CanvasTest, RotatingAFloatingSelectionKeepsItsCorner) {
    Make(16, 16, 8);
    canvas->SetTool(ucIconCanvas::ToolSelection);
    canvas->Initialize();
    Drag({At(0, 0), At(2, 4)});  // 3 x 5 at (0, 0)
    Drag({At(1, 1), At(0, 1)});  // one pixel left
    Drag({At(0, 1), At(0, 1)});
    // Move further left by sending a move with the held button past the edge is clamped; use Offset.
    ASSERT_EQ(canvas->CurrentFrame().x1(), -1);
    ASSERT_TRUE(canvas->RotateLeft());
    EXPECT_EQ(canvas->CurrentFrame().x1(), -1);
    EXPECT_EQ(canvas->CurrentFrame().x2(), 4);
    EXPECT_EQ(canvas->CurrentFrame().y2(), 3);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->Width(), 5);
    EXPECT_EQ(icon.Width(index), 16);
}

TEST_F(CanvasTest, HotSpotOutsideTheImageIsNotDrawn) {
    Make(16, 16, 8);
    icon.SetHotSpotX(index, 40000);
    icon.SetHotSpotY(index, 3);
    canvas->SetTool(ucIconCanvas::ToolHotSpot);
    Send(QEvent::MouseMove, At(3, 3), Qt::NoButton, Qt::NoButton);
    canvas->Refresh(true);
    canvas->Refresh(true);
    EXPECT_EQ(canvas->Composite().Width(), 16);
}

}  // namespace

namespace {

// The enlarged picture built the straightforward way, whole, pixel by pixel: the blocks, then
// the dotted grid, the light frame and the raised edge, then the marching ants.
QImage ReferencePicture(const cDIB& composite, int z, bool grid, const cRect& frame) {
    const int w = composite.Width(), h = composite.Height();
    const int cw = w * z + 5, ch = h * z + 5, r = cw - 3, b = ch - 3;
    QImage img(cw, ch, QImage::Format_RGB32);
    img.fill(0xFF123456u);  // anything left over shows up as a difference
    for (int y = 0; y < h * z; ++y)
        for (int x = 0; x < w * z; ++x)
            img.setPixel(2 + x, 2 + y, 0xFF000000u | (composite.PixelBGRA(x / z, y / z) & 0xFFFFFFu));
    auto dotted = [](int x, int y) { return ((x + y) & 1) ? 0xFFC0C0C0u : 0xFF808080u; };
    if (grid) {
        for (int y = 2; y <= b; y += z)
            for (int x = 2; x <= r; ++x) img.setPixel(x, y, dotted(x, y));
        for (int x = 2; x <= r; x += z)
            for (int y = 2; y <= b; ++y) img.setPixel(x, y, dotted(x, y));
    } else {
        for (int y = 1; y <= b; ++y) img.setPixel(r, y, 0xFFC0C0C0u);
        for (int x = 1; x <= r; ++x) img.setPixel(x, b, 0xFFC0C0C0u);
    }
    for (int x = 1; x <= r + 1; ++x) img.setPixel(x, 1, 0xFFC0C0C0u), img.setPixel(x, b + 1, 0xFFC0C0C0u);
    for (int y = 1; y <= b + 1; ++y) img.setPixel(1, y, 0xFFC0C0C0u), img.setPixel(r + 1, y, 0xFFC0C0C0u);
    for (int x = 0; x < cw; ++x) img.setPixel(x, 0, 0xFFFFFFFFu), img.setPixel(x, ch - 1, 0xFF808080u);
    for (int y = 0; y < ch; ++y) img.setPixel(0, y, 0xFFFFFFFFu), img.setPixel(cw - 1, y, 0xFF808080u);
    img.setPixel(0, ch - 1, 0xFF808080u);
    frame.Draw(img, 2, 2);
    return img;
}

TEST_F(CanvasTest, AnyAreaRendersExactlyAsTheWholePicture) {
    struct Case { int w, h, controlW, controlH; bool grid; bool frame; };
    const Case cases[] = {
        {16, 16, 300, 200, true, false},   // zoom 12
        {16, 16, 300, 200, false, true},
        {7, 5, 40, 40, true, true},        // zoom 5, odd sizes
        {3, 9, 22, 14, true, false},       // zoom 1: every row and column is a grid line
        {20, 10, 61, 61, false, false},    // zoom 2
        {32, 32, 100, 100, true, true},    // zoom 2 with the frame reaching the edge
    };
    for (const Case& c : cases) {
        Make(c.w, c.h, 32, c.controlW, c.controlH);
        cDIB& x = icon.oXORDIB(index);
        for (int yy = 0; yy < c.h; ++yy)
            for (int xx = 0; xx < c.w; ++xx) {
                uint8_t* p = x.ScanLine(yy) + xx * 4;
                p[0] = uint8_t(xx * 37 + yy);
                p[1] = uint8_t(yy * 53);
                p[2] = uint8_t(xx ^ yy);
                p[3] = uint8_t(255 - xx * 3);
            }
        canvas->SetShowGrid(c.grid);
        if (c.frame) {
            canvas->SelectAll();
            // Moved partly off the format so the outline crosses the frame and the edge.
            Drag({At(1, 1), At(0, 0)});
            canvas->Refresh();
        } else {
            canvas->Refresh();
        }
        const QImage expected = ReferencePicture(canvas->Composite(), canvas->Zoom(), c.grid,
                                                 canvas->CurrentFrame());
        const int cw = expected.width(), ch = expected.height();
        ASSERT_EQ(canvas->CanvasImage(), expected) << c.w << 'x' << c.h << " grid " << c.grid;
        const QRect areas[] = {
            {0, 0, cw, ch}, {0, 0, 1, 1}, {cw - 1, ch - 1, 1, 1}, {1, 1, 3, 3},
            {5, 3, cw / 2, ch / 3}, {cw / 3, ch / 2, cw - cw / 3, ch - ch / 2},
            {cw - 4, 0, 4, ch}, {0, ch - 4, cw, 4}, {2, 2, 1, ch - 4},
        };
        for (const QRect& area : areas) {
            std::vector<QRgb> got(size_t(area.width()) * size_t(area.height()), 0xDEADBEEFu);
            canvas->RenderCanvasArea(got.data(), area.width(), area);
            const QImage want = expected.copy(area);
            for (int yy = 0; yy < area.height(); ++yy)
                for (int xx = 0; xx < area.width(); ++xx)
                    ASSERT_EQ(got[size_t(yy) * size_t(area.width()) + size_t(xx)], want.pixel(xx, yy))
                        << c.w << 'x' << c.h << " area " << area.x() << ',' << area.y() << ' '
                        << area.width() << 'x' << area.height() << " at " << xx << ',' << yy;
        }
        // Beyond the picture the background colour, never a read outside the composite.
        const QRect beyond(cw - 2, ch - 2, 6, 6);
        std::vector<QRgb> got(36, 0);
        canvas->RenderCanvasArea(got.data(), 6, beyond);
        EXPECT_EQ(got[0], expected.pixel(cw - 2, ch - 2));
        EXPECT_EQ(got[35], 0xFFC0C0C0u);
        canvas->RenderCanvasArea(got.data(), 6, QRect(-3, -3, 6, 6));
        EXPECT_EQ(got[0], 0xFFC0C0C0u);
        EXPECT_EQ(got[3 * 6 + 3], expected.pixel(0, 0));
        EXPECT_EQ(got[5 * 6 + 5], expected.pixel(2, 2));
    }
}

}  // namespace
