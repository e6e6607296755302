/*
 * Tests a widget that shows a 32-bit picture at an integer zoom, or scaled down in fit mode, over
 * a silver and white checker. The tests check where the picture lands and how far it can scroll.
 * They check that every pixel of the composed back buffer agrees with the picture point the mouse
 * mapping reports there. They also cover left-button dragging to scroll, signals for mouse and key
 * events carrying picture coordinates and flags, and cursor shapes per work mode. The fixture
 * fills the canvas's own DIB, then calls SetZoom, Resize and Repaint in that order before reading
 * any layout or frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "import/ucCanvas32.h"
#include "support/ParamName.h"

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// The checker is a 16-pixel tile of four 8 x 8 squares. It is silver where x and y fall in the
// same half, so the top-left square is silver.
QRgb CheckerAt(int x, int y) { return ((x % 16 < 8) == (y % 16 < 8)) ? kSilver : kWhite; }

// Opaque, every pixel distinct, except the transparent ones that fall on (x + y) % 11 == 0.
QRgb PictureColor(int x, int y) {
    // With alpha only 0 or 255, the frame check can expect either the exact picture colour or the
    // exact checker colour, with no blending.
    if ((x + y) % 11 == 0) return qRgba(0, 0, 0, 0);
    return qRgba(x * 3 % 256, y * 5 % 256, (x * y) % 200 + 20, 255);
}

// A failed Create ends only this helper, so the calling test continues and fails on later checks.
void FillPicture(cDIB& dib, int w, int h) {
    ASSERT_TRUE(dib.Create(w, h, 32));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = dib.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = PictureColor(x, y);
            row[x * 4] = uint8_t(qBlue(c));
            row[x * 4 + 1] = uint8_t(qGreen(c));
            row[x * 4 + 2] = uint8_t(qRed(c));
            row[x * 4 + 3] = uint8_t(qAlpha(c));
        }
    }
}

class Canvas32Test : public ::testing::Test {
protected:
    // The widget size is set before Resize lays the picture out, so the layout uses this client
    // size.
    void Make(int picW, int picH, int clientW, int clientH, int zoom = 1) {
        canvas = std::make_unique<ucCanvas32>();
        canvas->resize(clientW, clientH);
        FillPicture(canvas->DIB(), picW, picH);
        canvas->SetZoom(zoom);
        canvas->Resize();
        canvas->Repaint();
    }
    void ZoomTo(int zoom) {
        canvas->SetZoom(zoom);
        canvas->Resize();
        canvas->Repaint();
    }
    // button is the button that changes in this event, and buttons is the set held after it.
    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(pos), QPointF(canvas->mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(canvas.get(), &e);
    }
    // The press, a single move and the release make exactly one MouseMove signal per drag.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Every client pixel shows the picture pixel the mouse would report there, over the
    // checker, or the checker where there is no picture.
    void ExpectFrameMatchesMousePoints() {
        const QImage& frame = canvas->BackBuffer();
        ASSERT_EQ(frame.size(), canvas->size());
        const cDIB& dib = canvas->DIB();
        const QRect dst = canvas->Destination();
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QPoint p = canvas->PicturePoint(x, y);
                // A pixel counts as picture only inside the destination and when its mapped point
                // lies within the DIB. Elsewhere the checker is expected.
                const bool inside = dst.contains(x, y) && p.x() >= 0 && p.y() >= 0 &&
                                    p.x() < dib.Width() && p.y() < dib.Height();
                QRgb expected = CheckerAt(x, y);
                if (inside && qAlpha(PictureColor(p.x(), p.y())) == 255)
                    expected = PictureColor(p.x(), p.y());
                ASSERT_EQ(frame.pixel(x, y), expected) << "client " << x << "," << y;
            }
        }
    }

    std::unique_ptr<ucCanvas32> canvas;
};

// For each axis: where the destination starts, its extent, the scroll maximum, and the scroll
// position after layout.
struct LayoutCase {
    int picW, picH, clientW, clientH, zoom;
    int dstX, dstW, maxX, scrollX;
    int dstY, dstH, maxY, scrollY;
};

// gtest uses this to print a case's parameters.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.picW << 'x' << c.picH << " in " << c.clientW << 'x' << c.clientH << " at zoom " << c.zoom;
}

class Canvas32Layout : public Canvas32Test, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Canvas32Layout, PlacesScrollsAndPaintsThePicture) {
    const LayoutCase c = GetParam();
    Make(c.picW, c.picH, c.clientW, c.clientH, c.zoom);
    EXPECT_EQ(canvas->Destination(), QRect(c.dstX, c.dstY, c.dstW, c.dstH));
    EXPECT_EQ(canvas->ScrollMaxX(), c.maxX);
    EXPECT_EQ(canvas->ScrollX(), c.scrollX);
    EXPECT_EQ(canvas->ScrollMaxY(), c.maxY);
    EXPECT_EQ(canvas->ScrollY(), c.scrollY);
    ExpectFrameMatchesMousePoints();
}

// In the third case, 60 x 3 = 180 exceeds 100, giving maximum 80 and middle 40. The 30-pixel
// height is centred at (80 - 30) / 2 = 25. In the fifth case, 7 x 5 at zoom 1 in 20 x 20 sits at 6
// and 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, Canvas32Layout,
    ::testing::Values(
        // 40 x 40 at zoom 6 fits a 248-pixel control: 240 wide, centred at 4.
        LayoutCase{40, 40, 248, 248, 6, 4, 240, 0, 0, 4, 240, 0, 0},
        // At zoom 7 it scrolls: 280 - 248 = 32, starting in the middle.
        LayoutCase{40, 40, 248, 248, 7, 0, 248, 32, 16, 0, 248, 32, 16},
        // One axis scrolls, the other is centred.
        LayoutCase{60, 10, 100, 80, 3, 0, 100, 80, 40, 25, 30, 0, 0},
        // Odd leftover: (101 - 30) div 2.
        LayoutCase{10, 10, 101, 31, 3, 35, 30, 0, 0, 0, 30, 0, 0},
        LayoutCase{7, 5, 20, 20, 1, 6, 7, 0, 0, 7, 5, 0, 0},
        // Odd maximum: middle is 27 div 2.
        LayoutCase{25, 25, 73, 100, 4, 0, 73, 27, 13, 0, 100, 0, 0}),
    ParamName::Printed());

TEST_F(Canvas32Test, ZoomBelowOneIsStoredAsOne) {
    canvas = std::make_unique<ucCanvas32>();
    // Zero and negative zooms read back as 1.
    for (int z : {0, -3, 1}) {
        canvas->SetZoom(z);
        EXPECT_EQ(canvas->Zoom(), 1) << z;
    }
    canvas->SetZoom(6);
    EXPECT_EQ(canvas->Zoom(), 6);
}

TEST_F(Canvas32Test, ZoomingKeepsTheScrollPositionProportional) {
    Make(40, 40, 248, 248, 7);
    // Dragging right and down moves the picture with the pointer, so the scroll positions fall by
    // 10 and 3.
    Drag(QPoint(100, 100), QPoint(110, 103));  // scroll 16 -> 6, 16 -> 13
    ASSERT_EQ(canvas->ScrollX(), 6);
    ASSERT_EQ(canvas->ScrollY(), 13);
    ZoomTo(8);  // maximum 320 - 248 = 72
    EXPECT_EQ(canvas->ScrollMaxX(), 72);
    // The position is rescaled by the new maximum over the old one. With integer division, 6 * 72
    // / 32 = 13 and 13 * 72 / 32 = 29. Going back, 13 * 32 / 72 = 5.
    EXPECT_EQ(canvas->ScrollX(), 6 * 72 / 32);
    EXPECT_EQ(canvas->ScrollY(), 13 * 72 / 32);
    ExpectFrameMatchesMousePoints();
    ZoomTo(7);
    EXPECT_EQ(canvas->ScrollX(), (6 * 72 / 32) * 32 / 72);
    // Through a zoom that does not scroll, the position starts in the middle again.
    ZoomTo(6);
    EXPECT_EQ(canvas->ScrollX(), 0);
    EXPECT_EQ(canvas->ScrollMaxX(), 0);
    ZoomTo(7);
    // After a zoom with maximum 0, there is no old position to scale, so both positions restart at
    // the middle, 32 / 2.
    EXPECT_EQ(canvas->ScrollX(), 16);
    EXPECT_EQ(canvas->ScrollY(), 16);
}

struct DragCase {
    QPoint from, to;
    int scrollX, scrollY;
    bool scrolls;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.from.x() << ',' << c.from.y() << " to " << c.to.x() << ',' << c.to.y();
}

class Canvas32Drag : public Canvas32Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Canvas32Drag, PictureFollowsThePointerWithinItsLimits) {
    const DragCase c = GetParam();
    // Moving to 95,90 scrolls to 16 + 5 and 16 + 10. A drag of no distance emits no Scroll, but it
    // still reports its one move.
    Make(40, 40, 248, 248, 7);  // both maxima 32, both offsets 16
    QSignalSpy scrolls(canvas.get(), &ucCanvas32::Scroll);
    QSignalSpy moves(canvas.get(), &ucCanvas32::MouseMove);
    Drag(c.from, c.to);
    EXPECT_EQ(canvas->ScrollX(), c.scrollX);
    EXPECT_EQ(canvas->ScrollY(), c.scrollY);
    EXPECT_EQ(scrolls.count(), c.scrolls ? 1 : 0);
    EXPECT_EQ(moves.count(), 1);
    ExpectFrameMatchesMousePoints();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Canvas32Drag,
    ::testing::Values(DragCase{{100, 100}, {110, 100}, 6, 16, true},   // 10 right: 16 - 10
                      DragCase{{100, 100}, {95, 90}, 21, 26, true},
                      DragCase{{100, 100}, {200, 100}, 0, 16, true},   // clamped at 0
                      DragCase{{100, 100}, {0, 0}, 32, 32, true},      // clamped at the maximum
                      DragCase{{100, 100}, {100, 100}, 16, 16, false}),
    ParamName::Printed());

TEST_F(Canvas32Test, DraggingStopsWhenTheButtonIsReleased) {
    Make(40, 40, 248, 248, 7);
    Drag(QPoint(100, 100), QPoint(104, 100));
    // 16 - 4 = 12 after a 4-pixel drag to the right.
    ASSERT_EQ(canvas->ScrollX(), 12);
    // A move with no button held after the release leaves the position alone.
    Mouse(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(canvas->ScrollX(), 12);
    // A right-button drag does not scroll either.
    Mouse(QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(canvas->ScrollX(), 12);
}

TEST_F(Canvas32Test, ColourSelectorModeDoesNotScrollButReportsMoves) {
    Make(40, 40, 248, 248, 7);
    // In colour selector mode a left drag does not change the scroll positions. The move is still
    // reported with picture coordinates (scroll + client) / zoom.
    canvas->SetWorkMode(ucCanvas32::WorkModeColorSelector);
    QSignalSpy scrolls(canvas.get(), &ucCanvas32::Scroll);
    QSignalSpy moves(canvas.get(), &ucCanvas32::MouseMove);
    Drag(QPoint(100, 100), QPoint(130, 120));
    EXPECT_EQ(canvas->ScrollX(), 16);
    EXPECT_EQ(canvas->ScrollY(), 16);
    EXPECT_EQ(scrolls.count(), 0);
    ASSERT_EQ(moves.count(), 1);
    // (16 + 130) / 7 = 20.86, (16 + 120) / 7 = 19.4
    EXPECT_EQ(moves[0], (QList<QVariant>{1, 0, 20, 19}));
}

TEST_F(Canvas32Test, MouseEventsReportPicturePixelsButtonsAndShift) {
    // Reported values are buttons (left 1, right 2), then modifiers (shift 1, control 2, alt 4 in
    // these cases), then picture x and y. At zoom 6 from origin 4: the right press at 9,10 gives 5
    // / 6 = 0 and 6 / 6 = 1. The move to 3,243 gives floor(-1 / 6) = -1 and 239 / 6 = 39. The
    // release at 243,244 gives 39 and 240 / 6 = 40.
    Make(40, 40, 248, 248, 6);  // destination (4, 4), no scrolling
    QSignalSpy downs(canvas.get(), &ucCanvas32::MouseDown);
    QSignalSpy ups(canvas.get(), &ucCanvas32::MouseUp);
    QSignalSpy moves(canvas.get(), &ucCanvas32::MouseMove);
    Mouse(QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton,
          Qt::ShiftModifier);
    Mouse(QEvent::MouseMove, QPoint(3, 243), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, QPoint(243, 244), Qt::LeftButton, Qt::NoButton,
          Qt::AltModifier);
    Mouse(QEvent::MouseButtonPress, QPoint(9, 10), Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[0], (QList<QVariant>{1, 1, 0, 0}));
    EXPECT_EQ(downs[1], (QList<QVariant>{2, 0, 0, 1}));
    // Outside the picture the points go beyond it (floor, so -1 left of it).
    EXPECT_EQ(moves[0], (QList<QVariant>{1, 2, -1, 39}));
    EXPECT_EQ(ups[0], (QList<QVariant>{1, 4, 39, 40}));
}

// Mapping back divides by 0.62 and rounds down. 247 gives 398.4, so 398, and 185 - 62 = 123 gives
// 198. A point one row above the destination gives -1.6, so -2. The cursor is an arrow because
// nothing scrolls.
TEST_F(Canvas32Test, FitModeScalesDownOnlyAndMapsThePointerBack) {
    Make(400, 200, 248, 248);
    canvas->SetFitMode(true);
    canvas->Resize();
    canvas->Repaint();
    // 248 / 400 = 0.62: 248 x 124, centred at y 62.
    EXPECT_EQ(canvas->Destination(), QRect(0, 62, 248, 124));
    EXPECT_EQ(canvas->ScrollMaxX(), 0);
    EXPECT_EQ(canvas->PicturePoint(0, 62), QPoint(0, 0));
    EXPECT_EQ(canvas->PicturePoint(247, 185), QPoint(398, 198));
    EXPECT_EQ(canvas->PicturePoint(10, 61), QPoint(16, -2));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);

    FillPicture(canvas->DIB(), 30, 20);  // fits: shown 1:1, centred
    canvas->Resize();
    canvas->Repaint();
    // The 30 x 20 picture is not enlarged: it sits at ((248 - 30) / 2, (248 - 20) / 2).
    EXPECT_EQ(canvas->Destination(), QRect(109, 114, 30, 20));
    ExpectFrameMatchesMousePoints();
}

TEST_F(Canvas32Test, FitModeInAControlOfNoSizeReportsTheOrigin) {
    Make(50, 50, 0, 0);
    canvas->SetFitMode(true);
    canvas->Resize();
    canvas->Repaint();
    EXPECT_EQ(canvas->Destination().size(), QSize(0, 0));
    // With no room to fit into, every client point maps to the picture origin.
    EXPECT_EQ(canvas->PicturePoint(10, 10), QPoint(0, 0));
}

TEST_F(Canvas32Test, WithoutPixelsNothingIsPlacedAndTheBackgroundShows) {
    canvas = std::make_unique<ucCanvas32>();
    canvas->resize(60, 40);
    // The background is stored as 0x00BBGGRR: red is the low byte, as the grabbed pixel shows.
    // BackColor returns the stored value unchanged.
    canvas->SetBackColor(0x00204080u);
    canvas->Resize();
    canvas->Repaint();
    EXPECT_EQ(canvas->Destination(), QRect());
    EXPECT_EQ(canvas->PicturePoint(30, 30), QPoint(0, 0));
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixel(30, 20), qRgb(0x80, 0x40, 0x20));
    EXPECT_EQ(canvas->BackColor(), 0x00204080u);
}

TEST_F(Canvas32Test, TheControlShowsTheComposedFrame) {
    Make(40, 40, 120, 90, 5);
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    // The grab is converted to RGB32 so it can compare equal to the back buffer's format.
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, canvas->BackBuffer());
}

TEST_F(Canvas32Test, ResizingLaysOutRepaintsAndReports) {
    Make(40, 40, 248, 248, 6);
    canvas->show();  // a hidden widget gets its resize events only when shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    QSignalSpy sizes(canvas.get(), &ucCanvas32::SizeChange);
    // The picture is 40 x 6 = 240 wide, so the new maximum is 240 - 200 = 40 and the position is
    // set to its middle, 20. SizeChange is emitted once for the one resize.
    canvas->resize(200, 248);  // now 240 > 200: scrolls horizontally
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(canvas->ScrollMaxX(), 40);
    EXPECT_EQ(canvas->ScrollX(), 20);
    EXPECT_EQ(canvas->CanvasWidth(), 200);
    EXPECT_EQ(canvas->CanvasHeight(), 248);
    ExpectFrameMatchesMousePoints();
}

TEST_F(Canvas32Test, PointerFollowsModeAndScrolling) {
    Make(40, 40, 248, 248, 6);
    // The cursor is an arrow while nothing scrolls and a four-way arrow once zoom 7 makes the
    // picture scroll.
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
    ZoomTo(7);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // The user cursor appears only in colour selector mode, with its own hot spot. Switching back
    // to scroll mode restores the four-way arrow.
    canvas->SetUserIcon(QCursor(picture, 1, 2));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    canvas->SetWorkMode(ucCanvas32::WorkModeColorSelector);
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(canvas->cursor().hotSpot(), QPoint(1, 2));
    canvas->SetWorkMode(ucCanvas32::WorkModeScroll);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(Canvas32Test, KeysAreReported) {
    Make(4, 4, 20, 20);
    QSignalSpy downs(canvas.get(), &ucCanvas32::KeyDown);
    QSignalSpy ups(canvas.get(), &ucCanvas32::KeyUp);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::ControlModifier);
    QApplication::sendEvent(canvas.get(), &press);
    QApplication::sendEvent(canvas.get(), &release);
    ASSERT_EQ(downs.count(), 1);
    ASSERT_EQ(ups.count(), 1);
    // Keys are reported as the Qt key code and a modifier flag: shift 1, control 2.
    EXPECT_EQ(downs[0], (QList<QVariant>{int(Qt::Key_A), 1}));
    EXPECT_EQ(ups[0], (QList<QVariant>{int(Qt::Key_Left), 2}));
}

TEST(Canvas32Checker, TileIsFourSquaresSilverTopLeft) {
    // The tile must match CheckerAt pixel for pixel, which the frame comparisons assume.
    const QImage tile = ucCanvas32::CheckerPicture();
    ASSERT_EQ(tile.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(tile.pixel(x, y), CheckerAt(x, y));
}

}  // namespace
