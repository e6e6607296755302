// The canvas by keyboard only: Tab puts the pointer on the top-left pixel, the arrow keys move
// it a pixel at a time and keep it in view at every zoom, Space held is the left button, so
// that a line drawn by keys is the line the mouse draws; Space still pans after the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cstring>
#include <memory>
#include <vector>

#include "CanvasMouse.h"
#include "canvas/ucIconCanvas.h"
#include "image/cIcon.h"

namespace {

// A canvas on one format in a window after a button, shown and active.
struct KeyCanvas {
    explicit KeyCanvas(QSize size = QSize(64, 48), int bpp = 32, QSize control = QSize(220, 180)) {
        icon.SetResourceType(1);
        index = icon.AddFormat(size.width(), size.height(), bpp, true);
        host = std::make_unique<QWidget>();
        host->resize(control + QSize(0, 30));
        button = new QPushButton(QStringLiteral("before"), host.get());
        button->setGeometry(0, 0, 80, 26);
        canvas = new ucIconCanvas(host.get());
        canvas->setGeometry(QRect(QPoint(0, 30), control));
        canvas->SetIconSource(&icon);
        canvas->SetIconImageIndex(index);
        canvas->CanvasEx().Set().ColorLngA = 0x0000FF;
        canvas->Initialize();
    }
    bool Show() {
        host->show();
        host->activateWindow();
        return QTest::qWaitForWindowActive(host.get());
    }
    // Brought by the Tab key from the button (Shift+Tab wraps round to it as well).
    void TabIn(Qt::Key key = Qt::Key_Tab) {
        button->setFocus();
        QTest::keyClick(button, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(canvas->hasFocus());
    }
    void Key(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(canvas, key);
    }
    // The arrows from the pointer to pixel to, across first.
    void ArrowsTo(QPoint to) {
        const QPoint at = canvas->KeyboardPointer();
        Key(to.x() > at.x() ? Qt::Key_Right : Qt::Key_Left, std::abs(to.x() - at.x()));
        Key(to.y() > at.y() ? Qt::Key_Down : Qt::Key_Up, std::abs(to.y() - at.y()));
    }
    QPoint ReadOut() const {
        int xd = 0, yd = 0, x = 0, y = 0;
        canvas->GetMouseInfo(xd, yd, x, y);
        return QPoint(x, y);
    }
    bool SameXOR(const cDIB& other) const {
        const cDIB& mine = icon.oXORDIB(index);
        return mine.Size() == other.Size() && std::memcmp(mine.lpBits(), other.lpBits(), size_t(mine.Size())) == 0;
    }

    cIcon icon;
    int index = 0;
    std::unique_ptr<QWidget> host;
    QPushButton* button = nullptr;
    ucIconCanvas* canvas = nullptr;
};

TEST(CanvasKeys, TabPutsThePointerOnTheTopLeftPixelAndTheArrowsMoveIt) {
    KeyCanvas k;
    ASSERT_TRUE(k.Show());
    QSignalSpy moves(k.canvas, &ucIconCanvas::MouseMove);
    EXPECT_FALSE(k.canvas->KeyboardPointerShown());
    k.TabIn();
    EXPECT_TRUE(k.canvas->KeyboardPointerShown());
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(0, 0));
    EXPECT_EQ(k.ReadOut(), QPoint(0, 0));
    k.Key(Qt::Key_Right, 3);
    k.Key(Qt::Key_Down, 2);
    k.Key(Qt::Key_Left);
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(2, 2));
    EXPECT_EQ(k.ReadOut(), QPoint(2, 2));
    ASSERT_FALSE(moves.isEmpty());
    // The window's read-out hears of it as of a hovering mouse: no button, at (2, 2).
    const QList<QVariant> last = moves.last();
    EXPECT_EQ(last.at(0).toInt(), 0);
    EXPECT_EQ(last.at(2).toInt(), 2);
    EXPECT_EQ(last.at(3).toInt(), 2);
    // The pointer's pixel is framed in the inverse of the picture, and only while focused.
    const int z = k.canvas->Zoom();
    const QPoint corner = k.canvas->ImageToCanvas(2, 2) - QPoint(1, 1);
    const QRgb framed = k.canvas->CanvasImage().pixel(corner);
    k.button->setFocus();
    EXPECT_FALSE(k.canvas->KeyboardPointerShown());
    EXPECT_EQ(framed ^ 0x00FFFFFFu, k.canvas->CanvasImage().pixel(corner)) << "zoom " << z;
    // The edge of the image holds the pointer.
    k.TabIn(Qt::Key_Backtab);
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(0, 0));
    EXPECT_TRUE(k.canvas->KeyboardPointerShown());
    k.Key(Qt::Key_Up);
    k.Key(Qt::Key_Left);
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(0, 0));
}

// Qt passes the focus of a control hidden by a click on with the Tab reason: without the Tab
// key that is no keyboard use, and shows no pointer.
TEST(CanvasKeys, FocusPassedOnWithoutTheTabKeyShowsNoPointer) {
    KeyCanvas k;
    ASSERT_TRUE(k.Show());
    k.button->setFocus();
    k.canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(k.canvas->hasFocus());
    EXPECT_FALSE(k.canvas->KeyboardPointerShown());
    // The first arrow shows it, from the top-left pixel.
    k.Key(Qt::Key_Right);
    EXPECT_TRUE(k.canvas->KeyboardPointerShown());
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(1, 0));
}

class CanvasKeysZoom : public ::testing::TestWithParam<int> {};

// Wherever the view stands, the pointer's pixel is the one the read-out names and the view
// shows it.
TEST_P(CanvasKeysZoom, ThePointerStaysExactAndInView) {
    KeyCanvas k(QSize(256, 256));
    ASSERT_TRUE(k.Show());
    k.canvas->SetZoom(GetParam());
    k.canvas->SetScroll(QPoint(GetParam() * 40, GetParam() * 70));
    k.TabIn();
    const std::vector<std::pair<Qt::Key, int>> walk = {
        {Qt::Key_Right, 30}, {Qt::Key_Down, 25}, {Qt::Key_Left, 12}, {Qt::Key_Up, 20}};
    for (const auto& [key, times] : walk)
        for (int i = 0; i < times; ++i) {
            k.Key(key);
            const QPoint p = k.canvas->KeyboardPointer();
            ASSERT_EQ(k.ReadOut(), p);
            const int z = k.canvas->Zoom();
            const QRect block(k.canvas->Surface()->mapTo(k.canvas->View(), k.canvas->ImageToCanvas(p.x(), p.y())),
                              QSize(std::min(z, k.canvas->View()->width()), std::min(z, k.canvas->View()->height())));
            ASSERT_TRUE(k.canvas->View()->rect().contains(block))
                << "pixel " << p.x() << "," << p.y() << " zoom " << z;
        }
    EXPECT_EQ(k.canvas->KeyboardPointer(), QPoint(18, 5));
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasKeysZoom, ::testing::Values(1, 3, 16, 64),
                         [](const ::testing::TestParamInfo<int>& info) { return "zoom" + std::to_string(info.param); });

struct DrawCase {
    const char* name;
    int tool;
    int bpp;
    int zoom;
    std::vector<QPoint> path;  // pixels the pointer passes, the button held from the first
};

class CanvasKeysDraw : public ::testing::TestWithParam<DrawCase> {};

// Space held while the arrows move is the left button dragged along the same pixels.
TEST_P(CanvasKeysDraw, SpaceAndArrowsDrawWhatTheMouseDraws) {
    const DrawCase& c = GetParam();
    KeyCanvas keys(QSize(32, 32), c.bpp), mouse(QSize(32, 32), c.bpp);
    for (KeyCanvas* k : {&keys, &mouse}) {
        k->canvas->SetTool(c.tool);
        k->canvas->SetZoom(c.zoom);
    }
    ASSERT_TRUE(keys.Show());
    int changes = 0;
    QObject::connect(keys.canvas, &ucIconCanvas::IconChange, [&] { ++changes; });
    keys.TabIn();
    keys.ArrowsTo(c.path.front());
    QTest::keyPress(keys.canvas, Qt::Key_Space);
    for (size_t i = 1; i < c.path.size(); ++i) keys.ArrowsTo(c.path[i]);
    QTest::keyRelease(keys.canvas, Qt::Key_Space);
    EXPECT_EQ(changes, 1);

    // The mouse visits every pixel the arrows passed through.
    std::vector<QPoint> visited = {CanvasMouse::At(*mouse.canvas, c.path.front().x(), c.path.front().y())};
    QPoint at = c.path.front();
    for (size_t i = 1; i < c.path.size(); ++i)
        while (at != c.path[i]) {
            if (at.x() != c.path[i].x()) at.rx() += c.path[i].x() > at.x() ? 1 : -1;
            else at.ry() += c.path[i].y() > at.y() ? 1 : -1;
            visited.push_back(CanvasMouse::At(*mouse.canvas, at.x(), at.y()));
        }
    CanvasMouse::Drag(*mouse.canvas, visited);
    EXPECT_TRUE(keys.SameXOR(mouse.icon.oXORDIB(mouse.index)));
    // And something was drawn.
    cIcon blank;
    blank.AddFormat(32, 32, c.bpp, true);
    EXPECT_FALSE(keys.SameXOR(blank.oXORDIB(0)));
}

INSTANTIATE_TEST_SUITE_P(Tools, CanvasKeysDraw,
    ::testing::Values(DrawCase{"line32", ucIconCanvas::ToolLine, 32, 8, {{2, 3}, {20, 3}, {20, 11}}},
                      DrawCase{"line8zoom1", ucIconCanvas::ToolLine, 8, 1, {{0, 0}, {31, 17}}},
                      DrawCase{"pencil32", ucIconCanvas::ToolPencil, 32, 5, {{4, 4}, {9, 4}, {9, 12}, {1, 12}}},
                      DrawCase{"brush24", ucIconCanvas::ToolBrush, 24, 12, {{10, 10}, {14, 16}}},
                      DrawCase{"shape32", ucIconCanvas::ToolShape, 32, 6, {{3, 3}, {12, 9}}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(CanvasKeys, SpacePansWhenTheMouseMovedLastAndDrawsWhenTheKeysDid) {
    KeyCanvas k(QSize(256, 256));
    ASSERT_TRUE(k.Show());
    k.canvas->SetTool(ucIconCanvas::ToolPencil);
    k.canvas->SetZoom(8);
    k.canvas->SetScroll(QPoint(300, 300));
    k.TabIn();
    cDIB before;
    k.icon.oXORDIB(k.index).CloneTo(before);
    // The mouse comes over the picture: Space with the left button pans, as without focus.
    QWindow* window = k.host->windowHandle();
    const QPoint over = k.canvas->View()->mapTo(k.host.get(), QPoint(100, 100));
    QCursor::setPos(k.host->mapToGlobal(over));
    QTest::mouseMove(window, over);
    EXPECT_FALSE(k.canvas->KeyboardPointerShown());
    const QPoint scroll = k.canvas->Scroll();
    QTest::keyPress(k.canvas, Qt::Key_Space);
    QTest::mousePress(window, Qt::LeftButton, {}, over);
    QTest::mouseMove(window, over - QPoint(10, 20));
    QTest::mouseRelease(window, Qt::LeftButton, {}, over - QPoint(10, 20));
    QTest::keyRelease(k.canvas, Qt::Key_Space);
    EXPECT_EQ(k.canvas->Scroll(), scroll + QPoint(10, 20));
    EXPECT_TRUE(k.SameXOR(before));
    // An arrow key takes the pointer back for the keys: Space paints, the mouse still over it.
    k.Key(Qt::Key_Right);
    EXPECT_TRUE(k.canvas->KeyboardPointerShown());
    QTest::keyPress(k.canvas, Qt::Key_Space);
    QTest::keyRelease(k.canvas, Qt::Key_Space);
    EXPECT_FALSE(k.SameXOR(before));
    const QPoint p = k.canvas->KeyboardPointer();
    EXPECT_EQ(k.icon.oXORDIB(k.index).PixelBGRA(p.x(), p.y()) & 0xFFFFFFu, 0xFF0000u);
}

TEST(CanvasKeys, ALetterAsksForItsToolOnlyWithoutShift) {
    KeyCanvas k;
    ASSERT_TRUE(k.Show());
    k.TabIn();
    QSignalSpy asked(k.canvas, &ucIconCanvas::ToolKey);
    k.Key(Qt::Key_L);
    QTest::keyClick(k.canvas, Qt::Key_S, Qt::ShiftModifier);
    QTest::keyClick(k.canvas, Qt::Key_Z, Qt::ControlModifier);
    k.Key(Qt::Key_H);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).at(0).toInt(), int(ucIconCanvas::ToolLine));
    EXPECT_EQ(asked.at(1).at(0).toInt(), int(ucIconCanvas::ToolHotSpot));
}

}  // namespace
