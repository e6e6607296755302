// The canvas zoomed and scrolled: the pointer, routed by the platform to whatever is under it
// in the view, lands on the pixel the view shows there, for every tool, the grid, the ants, the
// text box and the read-out; the wheel, the middle button and Space pan and zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <memory>

#include "canvas/ucIconCanvas.h"
#include "image/cIcon.h"

namespace {

constexpr QRgb LightGrey = 0xFFC0C0C0u, DarkGrey = 0xFF808080u;

class CanvasZoomTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        icon.SetResourceType(1);
        index = icon.AddFormat(256, 256, 32);
        cDIB& x = icon.oXORDIB(index);
        // Every pixel its own opaque colour, so a picture shifted by one shows.
        for (int y = 0; y < 256; ++y)
            for (int i = 0; i < 256; ++i) {
                uint8_t* p = x.ScanLine(y) + i * 4;
                p[0] = uint8_t(i);
                p[1] = uint8_t(y);
                p[2] = uint8_t(i * 7 + y * 3);
                p[3] = 255;
            }
        canvas = std::make_unique<ucIconCanvas>();
        canvas->resize(220, 180);
        canvas->SetIconSource(&icon);
        canvas->SetIconImageIndex(index);
        canvas->CanvasEx().Set().ColorLngA = 0x0000FF;
        canvas->Initialize();
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    }
    void TearDown() override { QTest::mouseRelease(Window(), Qt::LeftButton); }

    QWindow* Window() const { return canvas->windowHandle(); }
    QRgb Colour(int x, int y) const { return 0xFF000000u | (icon.oXORDIB(index).PixelBGRA(x, y) & 0xFFFFFFu); }
    int Z() const { return canvas->Zoom(); }
    // The view position of offset (dx, dy) inside image pixel (x, y), from the scroll offset.
    QPoint ViewAt(int x, int y, int dx, int dy) const {
        return QPoint(2 + x * Z() + dx, 2 + y * Z() + dy) - canvas->Scroll();
    }
    // Into the window, which hands it to whatever is under that point.
    QPoint InWindow(QPoint view) const { return canvas->View()->mapTo(canvas.get(), view); }
    // The image pixel under a view position, as a user reads it off the screen.
    QPoint PixelUnder(QPoint view) const {
        const QPoint s = view + canvas->Scroll();
        return QPoint(int(std::floor((s.x() - 2) / double(Z()))), int(std::floor((s.y() - 2) / double(Z()))));
    }
    QImage ViewShot() const {
        QApplication::processEvents();
        return canvas->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void ZoomAndScroll(QPoint scroll) {
        canvas->SetZoom(GetParam());
        canvas->SetScroll(scroll);
        ASSERT_EQ(Z(), GetParam());
        ASSERT_EQ(canvas->Scroll(), scroll);
    }

    cIcon icon;
    int index = 0;
    std::unique_ptr<ucIconCanvas> canvas;
};

TEST_P(CanvasZoomTest, TheSurfaceSitsWhereTheScrollSaysAndTheBarsAgree) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 40 + 13, z * 30 + 7));
    EXPECT_FALSE(canvas->IsZoomFitted());
    EXPECT_EQ(canvas->Surface()->pos(), -canvas->Scroll());
    EXPECT_EQ(canvas->Surface()->size(), QSize(256 * z + 5, 256 * z + 5));
    EXPECT_TRUE(canvas->HorizontalBar()->isVisible());
    EXPECT_TRUE(canvas->VerticalBar()->isVisible());
    EXPECT_EQ(canvas->HorizontalBar()->value(), canvas->Scroll().x());
    EXPECT_EQ(canvas->VerticalBar()->value(), canvas->Scroll().y());
    EXPECT_EQ(canvas->HorizontalBar()->maximum(), 256 * z + 5 - canvas->View()->width());
    // Moving a bar scrolls.
    canvas->VerticalBar()->setValue(canvas->VerticalBar()->value() + 5);
    EXPECT_EQ(canvas->Scroll().y(), z * 30 + 12);
    EXPECT_EQ(canvas->Surface()->pos().y(), -(z * 30 + 12));
}

TEST_P(CanvasZoomTest, TheViewShowsEachPixelAndTheGridWhereThePointerFindsThem) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 40 + 13, z * 30 + 7));
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "no grid");
        canvas->SetShowGrid(grid);
        canvas->Refresh();
        const QImage shot = ViewShot();
        int wrong = 0;
        for (int vy = 0; vy < shot.height(); vy += 7)
            for (int vx = 0; vx < shot.width(); vx += 5) {
                const QPoint p = PixelUnder(QPoint(vx, vy));
                if (p.x() >= 256 || p.y() >= 256) continue;  // the frame on the right and bottom
                const QPoint s = QPoint(vx, vy) + canvas->Scroll();
                const bool line = grid && ((s.x() - 2) % z == 0 || (s.y() - 2) % z == 0);
                const QRgb c = shot.pixel(vx, vy);
                const bool ok = line ? (c == LightGrey || c == DarkGrey) : c == Colour(p.x(), p.y());
                if (!ok && ++wrong < 4) ADD_FAILURE() << "view " << vx << "," << vy << " pixel " << p.x() << "," << p.y();
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(CanvasZoomTest, ThePencilAndTheReadOutTakeThePixelUnderThePointer) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 40 + 13, z * 30 + 7));
    canvas->SetTool(ucIconCanvas::ToolPencil);
    // A pixel whose block and neighbours are in view even at zoom 64.
    const QPoint target = PixelUnder(QPoint(100, 80));
    QPoint read(-1, -1);
    QObject::connect(canvas.get(), &ucIconCanvas::MouseMove, [&](int, int, int x, int y, bool) { read = QPoint(x, y); });
    // The first and the last screen pixel of the pixel's block.
    for (QPoint d : {QPoint(0, 0), QPoint(z - 1, z - 1), QPoint(z - 1, 0)}) {
        SCOPED_TRACE(testing::Message() << "offset " << d.x() << "," << d.y());
        QTest::mouseMove(Window(), InWindow(ViewAt(target.x(), target.y(), d.x(), d.y())));
        EXPECT_EQ(read, target);
    }
    // Just left of and above the block: the neighbours.
    QTest::mouseMove(Window(), InWindow(ViewAt(target.x(), target.y(), -1, -1)));
    EXPECT_EQ(read, target - QPoint(1, 1));

    const QPoint at = InWindow(ViewAt(target.x(), target.y(), z - 1, z - 1));
    QTest::mousePress(Window(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
    int changed = 0;
    for (int y = target.y() - 2; y <= target.y() + 2; ++y)
        for (int x = target.x() - 2; x <= target.x() + 2; ++x) {
            const bool painted = (icon.oXORDIB(index).PixelBGRA(x, y) & 0xFFFFFFu) == 0xFF0000u;
            changed += painted;
            EXPECT_EQ(painted, x == target.x() && y == target.y()) << x << "," << y;
        }
    EXPECT_EQ(changed, 1);
}

TEST_P(CanvasZoomTest, AFrameDraggedOnTheScrolledViewCoversThePixelsAndItsAntsAreWhereTheyShow) {
    const int z = GetParam();
    // Pixel (40, 30) starts one screen pixel into the view, so three of them fit even at zoom 64.
    ZoomAndScroll(QPoint(z * 40 + 1, z * 30 + 1));
    canvas->SetTool(ucIconCanvas::ToolSelection);
    canvas->Initialize();
    const QPoint a(40, 30);
    const QPoint b = a + QPoint(2, 1);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(ViewAt(a.x(), a.y(), 0, 0)));
    QTest::mouseMove(Window(), InWindow(ViewAt(b.x(), b.y(), z - 1, z - 1)));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(ViewAt(b.x(), b.y(), z - 1, z - 1)));
    const cRect& f = canvas->CurrentFrame();
    EXPECT_EQ(QRect(QPoint(f.x1(), f.y1()), QPoint(f.x2() - 1, f.y2() - 1)), QRect(a, b));
    // The outline runs through the first screen pixel of the frame's first pixel and the first
    // of the pixel after its last, in the pattern of the whole surface.
    canvas->Refresh();
    const QImage shot = ViewShot();
    const QPoint tl = ViewAt(a.x(), a.y(), 0, 0), br = ViewAt(b.x() + 1, b.y() + 1, 0, 0);
    for (int vx = tl.x(); vx <= br.x(); ++vx)
        for (int vy : {tl.y(), br.y()}) {
            const QPoint s = QPoint(vx, vy) + canvas->Scroll();
            const QRgb ant = cRect::PatternBit(f.BrushIndex(), s.x(), s.y()) ? 0xFFFFFFFFu : 0xFF000000u;
            ASSERT_EQ(shot.pixel(vx, vy), ant) << "view " << vx << "," << vy;
        }
    // Inside the outline the selection shows.
    const QPoint inside = tl + QPoint(1, 1) + QPoint(z / 2, z / 2);
    EXPECT_EQ(shot.pixel(inside), Colour(PixelUnder(inside).x(), PixelUnder(inside).y()));
}

TEST_P(CanvasZoomTest, TheTextBoxFollowsADragOnTheScrolledView) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z / 2 + 1, z / 2 + 1));
    canvas->SetTool(ucIconCanvas::ToolText);
    canvas->CanvasEx().Set().Text = QStringLiteral("Ab");
    canvas->Initialize();
    canvas->Refresh();
    ASSERT_EQ(canvas->CurrentFrame().x1(), 0);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(ViewAt(0, 0, z - 1, z - 1)));
    QTest::mouseMove(Window(), InWindow(ViewAt(2, 1, 0, 0)));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(ViewAt(2, 1, 0, 0)));
    EXPECT_EQ(canvas->CurrentFrame().x1(), 2);
    EXPECT_EQ(canvas->CurrentFrame().y1(), 1);
}

TEST_P(CanvasZoomTest, CtrlWheelZoomsAboutThePointerAndTheMiddleButtonPans) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 40 + 13, z * 30 + 7));
    const QPoint pointer(70, 60);
    const QPoint under = PixelUnder(pointer);
    for (int notches : {1, -1}) {
        const int before = Z();
        QWheelEvent wheel(QPointF(pointer), QPointF(canvas->View()->mapToGlobal(pointer)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas->View(), &wheel);
        EXPECT_EQ(Z(), mCanvasView::StepZoom(before, notches));
        // Unless the picture now fits (centred) the same pixel is under the pointer.
        if (canvas->Scroll() != QPoint(0, 0)) {
            EXPECT_EQ(PixelUnder(pointer), under) << "zoom " << Z();
        }
    }
    ZoomAndScroll(QPoint(z * 20 + 13, z * 30 + 7));
    // Panning moves the picture with the pointer and paints nothing.
    const cDIB before = [&] {
        cDIB copy;
        icon.oXORDIB(index).CloneTo(copy);
        return copy;
    }();
    QTest::mousePress(Window(), Qt::MiddleButton, {}, InWindow(QPoint(100, 100)));
    QTest::mouseMove(Window(), InWindow(QPoint(90, 80)));
    QTest::mouseRelease(Window(), Qt::MiddleButton, {}, InWindow(QPoint(90, 80)));
    EXPECT_EQ(canvas->Scroll(), QPoint(z * 20 + 23, z * 30 + 27));
    EXPECT_EQ(std::memcmp(before.lpBits(), icon.oXORDIB(index).lpBits(), size_t(before.Size())), 0);
    // A plain wheel scrolls down.
    const QPoint scrolled = canvas->Scroll();
    QWheelEvent down(QPointF(pointer), QPointF(canvas->View()->mapToGlobal(pointer)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas->Surface(), &down);
    EXPECT_EQ(canvas->Scroll().x(), scrolled.x());
    EXPECT_GT(canvas->Scroll().y(), scrolled.y());
}

TEST_P(CanvasZoomTest, SpaceWithTheLeftButtonPansInsteadOfPainting) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 20 + 13, z * 30 + 7));
    canvas->SetTool(ucIconCanvas::ToolPencil);
    cDIB before;
    icon.oXORDIB(index).CloneTo(before);
    QCursor::setPos(canvas->View()->mapToGlobal(QPoint(100, 100)));
    QTest::keyPress(canvas.get(), Qt::Key_Space);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(QPoint(100, 100)));
    QTest::mouseMove(Window(), InWindow(QPoint(90, 80)));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(QPoint(90, 80)));
    QTest::keyRelease(canvas.get(), Qt::Key_Space);
    EXPECT_EQ(canvas->Scroll(), QPoint(z * 20 + 23, z * 30 + 27));
    EXPECT_EQ(std::memcmp(before.lpBits(), icon.oXORDIB(index).lpBits(), size_t(before.Size())), 0);
    // Without Space the left button paints again.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(QPoint(100, 100)));
    EXPECT_NE(std::memcmp(before.lpBits(), icon.oXORDIB(index).lpBits(), size_t(before.Size())), 0);
}

TEST_P(CanvasZoomTest, ADragHeldBeyondTheViewsEdgeScrollsAndTheToolFollows) {
    const int z = GetParam();
    ZoomAndScroll(QPoint(z * 40 + 1, z * 30 + 1));
    canvas->SetTool(ucIconCanvas::ToolPencil);
    cDIB before;
    icon.oXORDIB(index).CloneTo(before);
    const QRect view = canvas->ViewLayout().view;
    const QPoint start = ViewAt(41, 31, 0, 0);
    // Over the vertical scroll bar, beside the view.
    const QPoint beyond(view.right() + 6, start.y());
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(start));
    QTest::mouseMove(Window(), InWindow(beyond));
    const QPoint scrolled = canvas->Scroll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->Scroll().x() >= scrolled.x() + Z() + mCanvasView::EdgeScrollMin; }, 3000));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(beyond));
    EXPECT_GT(canvas->Scroll().x(), scrolled.x());
    EXPECT_EQ(canvas->Scroll().y(), scrolled.y());
    // The pencil followed the picture moving under the still pointer, up to the pixel beside it
    // (or the last column, when the scroll reached the end).
    const QPoint reached(std::min(PixelUnder(beyond).x(), 255), PixelUnder(beyond).y());
    // It lay beyond the view before the drag began.
    ASSERT_GT(reached.x(), (view.right() + scrolled.x() - 2) / Z());
    EXPECT_NE(before.PixelBGRA(reached.x(), reached.y()), icon.oXORDIB(index).PixelBGRA(reached.x(), reached.y()));
    // Released, the view stays put.
    const QPoint after = canvas->Scroll();
    QTest::qWait(100);
    EXPECT_EQ(canvas->Scroll(), after);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasZoomTest, ::testing::Values(1, 3, 17, 64),
                         [](const ::testing::TestParamInfo<int>& info) { return "zoom" + std::to_string(info.param); });

TEST(CanvasZoom, FitIsTheDefaultAndCtrl0ComesBackToIt) {
    cIcon icon;
    icon.SetResourceType(1);
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(16, 16, 8);
    const int a = icon.Width(0) == 32 ? 0 : 1, b = 1 - a;
    ucIconCanvas canvas;
    canvas.resize(300, 200);
    canvas.SetIconSource(&icon);
    canvas.SetIconImageIndex(a);
    int told = 0;
    QObject::connect(&canvas, &ucIconCanvas::ZoomChange, [&] { ++told; });
    canvas.Initialize();
    const int fitted = canvas.Zoom();
    EXPECT_EQ(fitted, mCanvasView::FitZoom(QSize(32, 32), QSize(300, 200)));
    EXPECT_EQ(told, 1);
    canvas.ZoomIn();
    EXPECT_EQ(canvas.Zoom(), mCanvasView::StepZoom(fitted, 1));
    EXPECT_EQ(told, 2);
    // A chosen zoom survives a resize and a new Initialize of the same format (tool change, undo).
    canvas.resize(400, 300);
    canvas.Initialize();
    EXPECT_EQ(canvas.Zoom(), mCanvasView::StepZoom(fitted, 1));
    canvas.FitZoom();
    EXPECT_TRUE(canvas.IsZoomFitted());
    EXPECT_EQ(canvas.Zoom(), mCanvasView::FitZoom(QSize(32, 32), QSize(400, 300)));
    // Another size of format starts fitted again.
    canvas.SetZoom(64);
    canvas.SetIconImageIndex(b);
    canvas.Initialize();
    EXPECT_TRUE(canvas.IsZoomFitted());
    EXPECT_EQ(canvas.Zoom(), mCanvasView::FitZoom(QSize(16, 16), QSize(400, 300)));
    // Limits.
    canvas.SetZoom(500);
    EXPECT_EQ(canvas.Zoom(), 64);
    canvas.ZoomIn();
    EXPECT_EQ(canvas.Zoom(), 64);
    canvas.SetZoom(1);
    canvas.ZoomOut();
    EXPECT_EQ(canvas.Zoom(), 1);
}

}  // namespace
