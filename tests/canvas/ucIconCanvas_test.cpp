#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <string>
#include <vector>

#include "canvas/ucIconCanvas.h"
#include "CanvasMouse.h"
#include "engine/cUndo.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"

namespace {

// A canvas of a given size on a one-format document; records its events in order.
class CanvasTest : public ::testing::Test {
protected:
    void Make(int w, int h, int bpp, int controlW = 300, int controlH = 200) {
        icon.Destroy();
        icon.SetResourceType(1);
        index = icon.AddFormat(w, h, bpp);
        canvas = std::make_unique<ucIconCanvas>();
        canvas->resize(controlW, controlH);
        canvas->SetIconSource(&icon);
        canvas->SetIconImageIndex(index);
        canvas->SetTool(ucIconCanvas::ToolPencil);
        canvas->CanvasEx().Set().ColorLngA = 0x0000FF;  // red
        canvas->Initialize();
        const char* names[] = {"MouseDown", "MouseMove", "MouseUp", "MouseOut", "IconChange",
                               "CanvasChange", "SelectionChange"};
        QObject::connect(canvas.get(), &ucIconCanvas::MouseDown, [this] { events.push_back(names_[0]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseMove, [this] { events.push_back(names_[1]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseUp, [this] { events.push_back(names_[2]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseOut, [this] { events.push_back(names_[3]); });
        QObject::connect(canvas.get(), &ucIconCanvas::IconChange, [this] { events.push_back(names_[4]); });
        QObject::connect(canvas.get(), &ucIconCanvas::CanvasChange, [this] { events.push_back(names_[5]); });
        QObject::connect(canvas.get(), &ucIconCanvas::SelectionChange, [this] { events.push_back(names_[6]); });
        (void)names;
        events.clear();
    }
    QPoint At(int x, int y) const { return CanvasMouse::At(*canvas, x, y); }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        CanvasMouse::Send(*canvas, type, pos, button, buttons);
    }
    void Drag(const std::vector<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        CanvasMouse::Drag(*canvas, path, button);
    }
    uint32_t Rgb(int x, int y) const { return icon.oXORDIB(index).PixelBGRA(x, y) & 0xFFFFFFu; }
    int MaskBit(int x, int y) const { return icon.oANDDIB(index).PixelIndex(x, y); }
    std::vector<std::string> Without(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e != name) out.push_back(e);
        return out;
    }

    cIcon icon;
    int index = 0;
    std::unique_ptr<ucIconCanvas> canvas;
    std::vector<std::string> events;
    const std::string names_[7] = {"MouseDown", "MouseMove", "MouseUp", "MouseOut", "IconChange",
                                   "CanvasChange", "SelectionChange"};
};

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

namespace {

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
                if (x.PixelBGRA(xx, y) != before.PixelBGRA(xx, y) && (bpp < 32 || (x.PixelBGRA(xx, y) >> 24) == 255))
                    ASSERT_EQ(canvas->Composite().PixelBGRA(xx, y) & 0xFFFFFFu, x.PixelBGRA(xx, y) & 0xFFFFFFu);
        events.clear();
        canvas->MergeSelection();
        EXPECT_TRUE(SameBits(icon.oXORDIB(index), x)) << bpp;
        if (bpp < 32) EXPECT_TRUE(SameBits(icon.oANDDIB(index), m));
        EXPECT_EQ(Without("CanvasChange"), std::vector<std::string>{"IconChange"});
        EXPECT_EQ(history.undo.History(index).Position, 2);
        EXPECT_FALSE(canvas->CurrentFrame().IsEmpty());  // the box stays for another stamp
    }
}

}  // namespace
