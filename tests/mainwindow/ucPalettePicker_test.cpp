/*
 * Drives a ucPalettePicker, a grid of 256 cells eight to a row fed a palette of 4-byte blue,
 * green, red, pad entries. The checks cover how it cuts its size to whole cells, hit tests, the
 * drawn picture, the blinking cursor frame, and the signals raised by pointer moves, leaves,
 * releases and double clicks. The fixture places it at 88 x 384, giving 11 x 12 cells. Pictures
 * come from grabbing the widget, and new palettes show only after Refresh.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controls/mControlPaint.h"
#include "mainwindow/ucPalettePicker.h"

namespace {

// Entry i of a made-up palette: distinct in every channel, never grey.
uint8_t R(int i) { return uint8_t(i * 7 + 3); }
uint8_t G(int i) { return uint8_t(255 - i); }
uint8_t B(int i) { return uint8_t(i * 13 + 1); }

// Entries are stored blue, green, red, then a zero pad byte. extraBytes adds a tail shorter than
// an entry, which the picker does not count.
std::vector<uint8_t> MakePalette(int entries, int extraBytes = 0) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < entries; ++i) bytes.insert(bytes.end(), {B(i), G(i), R(i), 0});
    for (int k = 0; k < extraBytes; ++k) bytes.push_back(0x77);
    return bytes;
}

class PalettePickerTest : public ::testing::Test {
protected:
    // 88 / 8 = 11 pixels a column and 384 / 32 rows = 12 pixels a row.
    PalettePickerTest() : picker_(new ucPalettePicker(&host_)) {
        host_.resize(300, 800);
        picker_->setGeometry(10, 10, 88, 384);  // cells 11 x 12
        host_.show();
    }

    // RGB32 pixels carry alpha 255, as qRgb does, so they compare directly.
    QImage Shot() const { return picker_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint CellCentre(int index) const { return picker_->CellRect(index).center(); }
    QRgb Role(QPalette::ColorRole role) const { return picker_->palette().color(role).rgb(); }

    // Sending events by hand lets a move carry a held button and a release land outside the
    // control, which QTest's helpers do not set.
    void SendMouse(QEvent::Type type, QPoint local, Qt::MouseButton button,
                   Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(picker_->mapToGlobal(local)), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(picker_, &event);
    }

    // Turns one recorded signal's arguments into ints for a single comparison.
    static std::vector<int> Args(const QList<QVariant>& call) {
        std::vector<int> values;
        for (const QVariant& v : call) values.push_back(v.toInt());
        return values;
    }

    QWidget host_;
    ucPalettePicker* picker_;
};

// Cell height is the asked height over 32 rows, rounded down and at least 5, and the height kept
// is 32 times that; width is always 8 * 11 = 88. For example 400 / 32 = 12.5 gives 12 and 384,
// while 159 / 32 = 4 rises to 5 and 160.
TEST_F(PalettePickerTest, SizesItselfToWholeCells) {
    struct Case {
        QSize asked;
        int cellHeight;
        QSize kept;
    };
    const Case cases[] = {
        {{88, 640}, 20, {88, 640}},
        {{88, 100}, 5, {88, 160}},   // never below five pixels a row
        {{88, 400}, 12, {88, 384}},  // the rest of a row is given back
        {{200, 1000}, 31, {88, 992}},
        {{30, 159}, 5, {88, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << " x " << c.asked.height());
        picker_->setGeometry(QRect(QPoint(10, 10), c.asked));
        EXPECT_EQ(picker_->CellHeight(), c.cellHeight);
        EXPECT_EQ(picker_->size(), c.kept);
        EXPECT_EQ(picker_->CellRect(0), QRect(0, 0, 11, c.cellHeight));
        EXPECT_EQ(picker_->CellRect(255), QRect(77, 31 * c.cellHeight, 11, c.cellHeight));
    }
}

// Cell i sits at column i % 8 and row i / 8: 13 gives (5 * 11, 1 * 12) = (55, 12). Indexes outside
// 0..255 give a null rect.
TEST_F(PalettePickerTest, CellsRunEightToARow) {
    struct Case {
        int index;
        QRect cell;
    };
    const Case cases[] = {
        {0, {0, 0, 11, 12}},    {7, {77, 0, 11, 12}}, {8, {0, 12, 11, 12}},
        {13, {55, 12, 11, 12}}, {255, {77, 372, 11, 12}},
        {-1, {}},               {256, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(picker_->CellRect(c.index), c.cell) << c.index;
}

// (10, 11) is the last pixel of cell 0 and (87, 23) of cell 15. Points over cells past the
// palette, and points outside the control, give -1.
TEST_F(PalettePickerTest, HitTestNamesOnlyEntriesInsideTheGrid) {
    picker_->SetPalette(MakePalette(16, 3));  // a trailing partial entry is no entry
    ASSERT_EQ(picker_->EntryCount(), 16);
    struct Case {
        QPoint point;
        int index;
    };
    const Case cases[] = {
        {{0, 0}, 0},     {{10, 11}, 0},  {{11, 0}, 1},   {{87, 0}, 7},   {{0, 12}, 8},
        {{87, 23}, 15},  {{0, 24}, -1},  {{50, 300}, -1},               // beyond the palette
        {{-1, 0}, -1},   {{-10, 5}, -1}, {{88, 0}, -1},  {{0, -1}, -1}, {{0, 384}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picker_->HitTest(c.point), c.index) << c.point.x() << "," << c.point.y();

    picker_->SetPalette(MakePalette(256));
    EXPECT_EQ(picker_->HitTest({87, 383}), 255);
    picker_->SetPalette({});
    EXPECT_EQ(picker_->HitTest({0, 0}), -1);
}

// An entry's cell is filled with its colour inside a sunken edge: Dark along the top and left,
// Light along the bottom and right.
TEST_F(PalettePickerTest, DrawsEntriesDotsBeyondAndSunkenCellEdges) {
    picker_->SetPalette(MakePalette(16));
    picker_->Refresh();
    const QImage shot = Shot();
    for (int i : {0, 5, 15}) {
        SCOPED_TRACE(i);
        const QRect cell = picker_->CellRect(i);
        EXPECT_EQ(shot.pixel(cell.center()), qRgb(R(i), G(i), B(i)));
        EXPECT_EQ(shot.pixel(cell.left() + 1, cell.top() + 1), qRgb(R(i), G(i), B(i)));
        EXPECT_EQ(shot.pixel(cell.topLeft()), Role(QPalette::Dark));
        EXPECT_EQ(shot.pixel(cell.left() + 5, cell.top()), Role(QPalette::Dark));
        EXPECT_EQ(shot.pixel(cell.bottomRight()), Role(QPalette::Light));
        EXPECT_EQ(shot.pixel(cell.right(), cell.top() + 5), Role(QPalette::Light));
    }
    // Beyond the palette: a 50 % dot pattern of the fore and back colours, aligned to the control.
    for (int i : {16, 100, 255}) {
        SCOPED_TRACE(i);
        const QRect cell = picker_->CellRect(i);
        // The dot pattern follows x + y in control coordinates: even pixels take Button, odd ones
        // ButtonText.
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                ASSERT_EQ(shot.pixel(x, y), (x + y) % 2 == 0 ? Role(QPalette::Button)
                                                             : Role(QPalette::ButtonText))
                    << x << "," << y;
    }
}

// With no palette the whole control is the Button colour. SetPalette alone leaves the picture as
// it was; GetPalette hands back the bytes as given.
TEST_F(PalettePickerTest, EmptyPaletteDrawsNothingAndKeepsThePictureUntilRefresh) {
    picker_->Refresh();
    QImage shot = Shot();
    for (QPoint p : {QPoint(0, 0), CellCentre(0), CellCentre(200)})
        EXPECT_EQ(shot.pixel(p), Role(QPalette::Button));

    picker_->SetPalette(MakePalette(4));
    shot = Shot();
    EXPECT_EQ(shot.pixel(CellCentre(0)), Role(QPalette::Button)) << "set without Refresh";
    picker_->Refresh();
    shot = Shot();
    EXPECT_EQ(shot.pixel(CellCentre(0)), qRgb(R(0), G(0), B(0)));

    std::vector<uint8_t> out;
    picker_->GetPalette(out);
    EXPECT_EQ(out, MakePalette(4));
}

// The cursor frame is the cell inset by one pixel, drawn in white over the entry colour, whose
// centre stays visible.
TEST_F(PalettePickerTest, CursorFramesTheCellAndBlinks) {
    picker_->SetPalette(MakePalette(64));
    picker_->Refresh();
    EXPECT_FALSE(picker_->CursorVisible()) << "hidden when made";

    picker_->SetCursor(13, true);
    ASSERT_TRUE(picker_->CursorVisible());
    const QRect frame = picker_->CursorRect();
    EXPECT_EQ(frame, picker_->CellRect(13).adjusted(1, 1, -1, -1));
    EXPECT_EQ(picker_->CursorColor(), 0xFFFFFFu);
    QImage shot = Shot();
    for (QPoint p : {frame.topLeft(), frame.bottomRight(), QPoint(frame.center().x(), frame.top())})
        EXPECT_EQ(shot.pixel(p), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(frame.center()), qRgb(R(13), G(13), B(13)));

    // The timer flips the border to black and back.
    QTRY_COMPARE_WITH_TIMEOUT(picker_->CursorColor(), 0u, 1500);
    EXPECT_EQ(Shot().pixel(frame.topLeft()), qRgb(0, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(picker_->CursorColor(), 0xFFFFFFu, 1500);

    // Moving it starts white again.
    QTRY_COMPARE_WITH_TIMEOUT(picker_->CursorColor(), 0u, 1500);
    picker_->SetCursor(2, true);
    EXPECT_EQ(picker_->CursorColor(), 0xFFFFFFu);
    shot = Shot();
    // The old frame's pixel is back to entry 13's colour, as the cell was drawn.
    EXPECT_EQ(shot.pixel(frame.topLeft()), qRgb(R(13), G(13), B(13))) << "old frame gone";
    EXPECT_EQ(shot.pixel(picker_->CursorRect().topLeft()), qRgb(255, 255, 255));

    struct Case {
        int index;
        bool show;
        bool visible;
    };
    // Hiding, or naming an index outside 0..255, leaves no visible cursor and a null frame rect.
    const Case cases[] = {{5, false, false}, {255, true, true}, {-1, true, false}, {256, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        picker_->SetCursor(c.index, c.show);
        EXPECT_EQ(picker_->CursorVisible(), c.visible);
        if (!c.visible) {
            EXPECT_TRUE(picker_->CursorRect().isNull());
        }
    }
}

// Hiding the cursor repaints its frame pixels in the entry colour.
TEST_F(PalettePickerTest, HiddenCursorLeavesTheCellAsDrawn) {
    picker_->SetPalette(MakePalette(64));
    picker_->Refresh();
    picker_->SetCursor(20, true);
    picker_->SetCursor(20, false);
    const QRect cell = picker_->CellRect(20);
    EXPECT_EQ(Shot().pixel(cell.left() + 1, cell.top() + 1), qRgb(R(20), G(20), B(20)));
}

// A move over an entry raises ColorOver with red, green, blue and the index; a move over a cell
// past the palette raises ColorOut every time.
TEST_F(PalettePickerTest, PointerOverEntriesAndBeyond) {
    picker_->SetPalette(MakePalette(16));
    QSignalSpy over(picker_, &ucPalettePicker::ColorOver);
    QSignalSpy out(picker_, &ucPalettePicker::ColorOut);

    SendMouse(QEvent::MouseMove, CellCentre(5), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(Args(over.takeFirst()), (std::vector<int>{R(5), G(5), B(5), 5}));
    EXPECT_EQ(out.count(), 0);

    // Every move over a cell beyond the palette says the pointer is out of the palette.
    SendMouse(QEvent::MouseMove, CellCentre(16), Qt::NoButton, Qt::NoButton);
    SendMouse(QEvent::MouseMove, CellCentre(200), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(over.count(), 0);
    EXPECT_EQ(out.count(), 2);

    SendMouse(QEvent::MouseMove, CellCentre(15), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(Args(over.takeFirst()), (std::vector<int>{R(15), G(15), B(15), 15}));
    out.clear();

    // Leaving the control says so once.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picker_, &leave);
    QApplication::sendEvent(picker_, &leave);
    EXPECT_EQ(out.count(), 1);
}

// While the left button is held, five moves outside the control raise ColorOut once. A move back
// over cell 9 raises ColorOver, and the next move out, x = 100 past the width of 88, raises
// ColorOut again.
TEST_F(PalettePickerTest, DraggingOutsideSaysOutOnceUntilTheControlIsEnteredAgain) {
    picker_->SetPalette(MakePalette(256));
    QSignalSpy over(picker_, &ucPalettePicker::ColorOver);
    QSignalSpy out(picker_, &ucPalettePicker::ColorOut);
    SendMouse(QEvent::MouseButtonPress, CellCentre(3), Qt::LeftButton, Qt::LeftButton);
    for (QPoint p : {QPoint(-1, 5), QPoint(-30, 5), QPoint(88, 5), QPoint(5, 384), QPoint(5, -2)})
        SendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(over.count(), 0);

    SendMouse(QEvent::MouseMove, CellCentre(9), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(over.count(), 1);
    SendMouse(QEvent::MouseMove, QPoint(100, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(out.count(), 2);
}

// Releasing the left button over an entry raises ColorASelected and the right one ColorBSelected,
// both with red, green, blue and index. The middle button and cells past the palette raise
// neither.
TEST_F(PalettePickerTest, ReleasesPickColoursAByLeftAndBByRight) {
    picker_->SetPalette(MakePalette(16));
    QSignalSpy a(picker_, &ucPalettePicker::ColorASelected);
    QSignalSpy b(picker_, &ucPalettePicker::ColorBSelected);
    struct Case {
        Qt::MouseButton button;
        int index;     // cell clicked
        int aCalls, bCalls;
    };
    const Case cases[] = {
        {Qt::LeftButton, 5, 1, 0},   {Qt::RightButton, 9, 0, 1}, {Qt::MiddleButton, 5, 0, 0},
        {Qt::LeftButton, 16, 0, 0},  {Qt::RightButton, 255, 0, 0}, {Qt::LeftButton, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on " << c.index);
        a.clear();
        b.clear();
        QTest::mouseClick(picker_, c.button, Qt::NoModifier, CellCentre(c.index));
        ASSERT_EQ(a.count(), c.aCalls);
        ASSERT_EQ(b.count(), c.bCalls);
        const std::vector<int> expected{R(c.index), G(c.index), B(c.index), c.index};
        if (c.aCalls) {
            EXPECT_EQ(Args(a.first()), expected);
        }
        if (c.bCalls) {
            EXPECT_EQ(Args(b.first()), expected);
        }
    }

    // A release outside the control, after a press inside, picks nothing.
    a.clear();
    SendMouse(QEvent::MouseButtonPress, CellCentre(2), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPoint(-5, 3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(a.count(), 0);
}

// ColorDblClick carries a button code (1 left, 2 right), then red, green, blue and index of the
// entry of the last release, not of entry 3 passed over first. Middle clicks and cells past the
// palette raise nothing.
TEST_F(PalettePickerTest, DoubleClickEditsTheEntryOfTheLastRelease) {
    picker_->SetPalette(MakePalette(16));
    QSignalSpy dbl(picker_, &ucPalettePicker::ColorDblClick);
    struct Case {
        Qt::MouseButton button;
        int index;
        int expectedButton;  // 0: no event
    };
    const Case cases[] = {
        {Qt::LeftButton, 5, 1},
        {Qt::RightButton, 12, 2},
        {Qt::MiddleButton, 7, 0},
        {Qt::LeftButton, 20, 0},  // beyond the palette
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on " << c.index);
        dbl.clear();
        // What a person does: pass over entry 3 on the way, then double-click the target.
        SendMouse(QEvent::MouseMove, CellCentre(3), Qt::NoButton, Qt::NoButton);
        // A double click reaches a widget as press, release, double click, release.
        QTest::mouseClick(picker_, c.button, Qt::NoModifier, CellCentre(c.index));
        QTest::mouseDClick(picker_, c.button, Qt::NoModifier, CellCentre(c.index));
        QTest::mouseRelease(picker_, c.button, Qt::NoModifier, CellCentre(c.index));
        if (c.expectedButton == 0) {
            EXPECT_EQ(dbl.count(), 0);
            continue;
        }
        ASSERT_EQ(dbl.count(), 1);
        EXPECT_EQ(Args(dbl.first()),
                  (std::vector<int>{c.expectedButton, R(c.index), G(c.index), B(c.index), c.index}));
    }
}

// The release picks entry 10; after the palette shrinks to 4 entries, a double click naming 10 is
// dropped.
TEST_F(PalettePickerTest, DoubleClickAfterThePaletteShrankIsIgnored) {
    picker_->SetPalette(MakePalette(16));
    QSignalSpy dbl(picker_, &ucPalettePicker::ColorDblClick);
    QTest::mouseClick(picker_, Qt::LeftButton, Qt::NoModifier, CellCentre(10));
    picker_->SetPalette(MakePalette(4));
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(CellCentre(10)),
                      QPointF(picker_->mapToGlobal(CellCentre(10))), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker_, &event);
    EXPECT_EQ(dbl.count(), 0);
}

// The pointer over the control is a bitmap cursor, not a standard shape.
TEST_F(PalettePickerTest, ShowsTheColourSelectorPointer) {
    EXPECT_EQ(picker_->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace

namespace {

// The main window places the picker with a height that is not whole rows before it is shown;
// the cut to whole rows then happens without a resize event of its own.
TEST(PalettePickerPlacement, PlacedBeforeShowDrawsEveryRow) {
    // 350 is not whole rows: 350 / 32 = 10 gives 320. The palette is set and drawn before placing
    // and showing, and processEvents lets the show take effect before the grab. Entries 0, 128 and
    // 255 sit in the first, middle and last rows; each centre is first asserted to lie inside the
    // grab.
    QWidget host;
    host.resize(300, 800);
    auto* picker = new ucPalettePicker(&host);
    picker->SetPalette(MakePalette(256));
    picker->Refresh();
    picker->setGeometry(10, 10, 88, 350);
    host.show();
    QCoreApplication::processEvents();
    const QImage shot = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int index : {0, 128, 255}) {
        const QPoint centre = picker->CellRect(index).center();
        ASSERT_TRUE(shot.rect().contains(centre)) << index;
        EXPECT_EQ(shot.pixel(centre), qRgb(R(index), G(index), B(index))) << "entry " << index;
    }
}

}  // namespace
