/*
 * Drives a ucIconList inside a shown host widget through its setters and through mouse, key and
 * wheel events, then checks its row geometry, scroll bar, selection, signals and drawn picture.
 * Place sets the thumbnail height, geometry, items and Refresh in that order, so each case starts
 * from a freshly laid-out list. Expected rectangles and scroll values are derived from a row
 * height of thumbnail height plus 20. The painting fixture adds a five-format icon as the
 * thumbnail source and reads pixels back from the list's own Picture rather than from a screen
 * grab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "image/ColorValue.h"
#include "image/cIcon.h"
#include "mainwindow/ucIconList.h"

namespace {

// Width given to the list by every Place call; row rectangles end here, or at the scroll bar's
// left edge when the bar shows.
constexpr int kWidth = 132;

// Pixels read by At are masked to 24 bits, so the colour value is turned into a QRgb with its
// alpha byte cleared as well, letting the two compare equal.
QRgb Rgb(uint32_t colorValue) {
    return qRgb(ColorValue::Red(colorValue), ColorValue::Green(colorValue),
                ColorValue::Blue(colorValue)) & 0xFFFFFFu;
}

// Every pixel of a format opaque in one colour (a colour value).
void MakeSolid(cIcon& icon, int index, uint32_t colorValue) {
    // The XOR image carries the colour and the AND image the mask; both must be set for a format
    // to draw as one solid colour.
    cDIB& xorDib = icon.oXORDIB(index);
    xorDib.Cls(colorValue);
    // On 32 bpp formats the fourth byte of each pixel is the alpha, set to 255 after Cls so every
    // pixel counts as opaque.
    if (xorDib.BPP() == 32) {
        for (int y = 0; y < xorDib.Height(); ++y) {
            uint8_t* p = xorDib.ScanLine(y);
            for (int x = 0; x < xorDib.Width(); ++x) p[4 * x + 3] = 255;
        }
    }
    // An all-zero AND mask marks no pixel as transparent, as in the icon format.
    icon.oANDDIB(index).Cls(0);
}

// A list in a shown host, as the main window holds it.
class IconListTest : public ::testing::Test {
protected:
    // host_ is declared before list_, so it exists when the list is parented to it; the host then
    // owns and deletes the list. The host must be shown for the list to lay out and draw.
    IconListTest() : list_(new ucIconList(&host_)) {
        host_.resize(400, 800);
        host_.show();
    }

    // The thumbnail height goes first because it fixes the row height, and with it the least
    // height that setGeometry can give. Clear drops the previous case's items, selection and part
    // wheel notch. Each item's data is ten times its index (item 2 holds 20). Nothing is drawn
    // until Refresh.
    void Place(int height, int thumbnailHeight, int items) {
        list_->SetThumbnailHeight(thumbnailHeight);
        list_->setGeometry(0, 0, kWidth, height);
        list_->Clear();
        for (int i = 0; i < items; ++i) list_->AddItem(QStringLiteral("item %1").arg(i), i * 10);
        list_->Refresh();
    }

    // Font line height t; the caption band of a row is t + 1 pixels high.
    int LineHeight() const { return QFontMetrics(list_->font()).height(); }
    // Reads the list's back buffer, so the scroll bar and any widget on top play no part.
    QRgb At(int x, int y) const { return list_->Picture().pixel(x, y) & 0xFFFFFFu; }
    QRgb Face() const { return list_->palette().color(QPalette::Button).rgb() & 0xFFFFFFu; }
    QRgb Border() const { return list_->palette().color(QPalette::Shadow).rgb() & 0xFFFFFFu; }
    // Centre of row's area under the caption, clear of the thumbnail's box (x = 2).
    QPoint HighlightPoint(int row) const { return {2, list_->ThumbnailRect(row).center().y()}; }

    // QRect's right() and bottom() are inclusive, hence the <= bounds.
    bool AllFace(const QRect& area) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(x, y) != Face()) return false;
        return true;
    }

    // One notch is 120 in angleDelta; a negative value is a turn towards the user. The point (10,
    // 10) lies inside the list's first row.
    void Wheel(int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, list_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list_, &event);
    }

    QWidget host_;
    ucIconList* list_;
};

// Each case sets height, thumbnail height and item count, then expects the rows shown, whether
// they fit exactly, the whole rows, the bar and its maximum. For 300 high and thumbnail 64, r = 84
// and 300 / 84 = 3.57, giving 3 whole rows plus a part (4 visible); with 5 items the maximum is 5
// - 3 = 2. With fewer items than whole rows the maximum is 0 and the bar is hidden.
TEST_F(IconListTest, RowsScrollBarAndRectanglesFollowTheSize) {
    struct Case {
        int height, thumbnail, items;
        int visible;
        bool perfect;
        int fully;
        bool bar;
        int maximum;
    };
    const Case cases[] = {
        {300, 64, 5, 4, false, 3, true, 2},   // row 84: three whole rows and a part
        {252, 64, 3, 3, true, 3, false, 0},   // exactly three rows
        {252, 64, 4, 3, true, 3, true, 1},
        {300, 64, 2, 4, false, 3, false, 0},  // fewer items than rows: nothing to scroll
        {300, 64, 0, 4, false, 3, false, 0},
        {92, 72, 1, 1, true, 1, false, 0},    // one row of the default height
        {50, 64, 2, 1, true, 1, true, 1},     // lower than a row: grows to one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " high, thumbnail " << c.thumbnail
                                        << ", " << c.items << " items");
        Place(c.height, c.thumbnail, c.items);
        // Row height, matching RowHeight in the next test.
        const int r = c.thumbnail + 20;
        const int h = list_->height();
        // The list's minimum height is one row, so a 50 high placement grows to 84.
        EXPECT_EQ(h, std::max(c.height, r));
        EXPECT_EQ(list_->ListCount(), c.items);
        EXPECT_EQ(list_->VisibleRows(), c.visible);
        EXPECT_EQ(list_->PerfectRowPad(), c.perfect);
        EXPECT_EQ(list_->FullyVisibleRows(), c.fully);
        EXPECT_EQ(!list_->ScrollBar()->isHidden(), c.bar);
        EXPECT_EQ(list_->ScrollBar()->maximum(), c.maximum);
        // A page of the scroll bar is the number of rows shown, part row included.
        EXPECT_EQ(list_->ScrollBar()->pageStep(), c.visible);

        // e is the rows' right edge: the bar takes the strip on the right, full height.
        const int e = c.bar ? kWidth - list_->ScrollBar()->width() : kWidth;
        if (c.bar) {
            EXPECT_EQ(list_->ScrollBar()->geometry(), QRect(e, 0, kWidth - e, h));
        }
        const int t = LineHeight();
        // Takes exclusive right and bottom edges and turns them into QRect width and height.
        const auto box = [](int l, int tp, int rt, int b) { return QRect(l, tp, rt - l, b - tp); };
        for (int i = 0; i < c.visible; ++i) {
            SCOPED_TRACE(i);
            // Nesting inside row i: the caption is inset one pixel and t + 1 high, the highlight
            // fills the rest down to one pixel above the row's bottom, and the thumbnail sits two
            // pixels inside the highlight.
            EXPECT_EQ(list_->RowRect(i), box(0, i * r, e, (i + 1) * r));
            EXPECT_EQ(list_->CaptionRect(i), box(1, i * r + 1, e - 1, i * r + t + 2));
            EXPECT_EQ(list_->HighlightRect(i), box(1, i * r + t + 2, e - 1, (i + 1) * r - 1));
            EXPECT_EQ(list_->ThumbnailRect(i), box(3, i * r + t + 4, e - 3, (i + 1) * r - 3));
        }
        // The part row is the last visible row cut off at the list's bottom, e.g. 252..300 for the
        // first case; when rows fit exactly it is the all-zero rect.
        EXPECT_EQ(list_->PartialRowRect(),
                  c.perfect ? QRect(0, 0, 0, 0) : box(0, (c.visible - 1) * r, e, h));
    }
}

// Default thumbnail 72 gives 92-pixel rows; the minimum height tracks the row height. A negative
// thumbnail height is clamped to 0, giving 20-pixel rows.
TEST_F(IconListTest, ThumbnailHeightSetsTheRowAndTheLeastHeight) {
    EXPECT_EQ(list_->ThumbnailHeight(), 72);
    EXPECT_EQ(list_->RowHeight(), 92);
    list_->SetThumbnailHeight(64);
    EXPECT_EQ(list_->RowHeight(), 84);
    EXPECT_EQ(list_->minimumHeight(), 84);
    // A negative height would leave rows of no height to count by.
    list_->SetThumbnailHeight(-30);
    EXPECT_EQ(list_->ThumbnailHeight(), 0);
    EXPECT_EQ(list_->RowHeight(), 20);
}

// With 300 high and 10 items, 3 rows are whole and the scroll maximum is 10 - 3 = 7. Selecting 4
// from top 0 scrolls to 4 - 3 + 1 = 2; selecting 1 above top 2 scrolls to 1; selecting 9 scrolls
// to 7. Every SetListIndex raises ItemSelect once, even when it keeps or clears the selection.
TEST_F(IconListTest, SelectingScrollsTheRowIntoView) {
    // Steps on one list of 10 items with 3 whole rows: index set, scroll value after.
    struct Step {
        int index;
        int listIndex;
        int top;
    };
    const Step steps[] = {
        {4, 4, 2},     // below: becomes the last whole row
        {3, 3, 2},     // in view: no scroll
        {2, 2, 2},
        {1, 1, 1},     // above: becomes the top row
        {9, 9, 7},
        {-1, -1, 7},   // no selection leaves the view alone
        {-5, -1, 7},
        {10, -1, 7},   // past the last item is no selection
        {0, 0, 0},
    };
    Place(300, 64, 10);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    int expectedSignals = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        list_->SetListIndex(s.index);
        EXPECT_EQ(list_->ListIndex(), s.listIndex);
        EXPECT_EQ(list_->TopIndex(), s.top);
        EXPECT_EQ(list_->ScrollBar()->value(), s.top);
        EXPECT_EQ(selects.count(), ++expectedSignals);
    }
}

// For 5 items and 3 whole rows the range is 0..2, so 3 and 100 give 2 and -4 gives 0.
TEST_F(IconListTest, TopIndexIsClampedToTheScrollRange) {
    Place(300, 64, 5);
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 2}, {100, 2}, {-4, 0}};
    for (const auto& [wanted, got] : cases) {
        list_->SetTopIndex(wanted);
        EXPECT_EQ(list_->TopIndex(), got) << wanted;
    }
    // An empty list cannot scroll at all.
    Place(300, 64, 0);
    list_->SetTopIndex(3);
    EXPECT_EQ(list_->TopIndex(), 0);
}

// An empty list turns any index into -1 yet still raises ItemSelect for the setter; a click raises
// neither signal and a wheel turn selects nothing.
TEST_F(IconListTest, EmptyListSelectsNothing) {
    Place(300, 64, 0);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy presses(list_, &ucIconList::ItemMouseDown);
    list_->SetListIndex(0);
    EXPECT_EQ(list_->ListIndex(), -1);
    EXPECT_EQ(selects.count(), 1);  // set by code: raised at once
    QTest::mouseClick(list_, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(selects.count(), 1);
    EXPECT_EQ(presses.count(), 0);
    Wheel(-120);
    EXPECT_EQ(list_->ListIndex(), -1);
    EXPECT_EQ(selects.count(), 1);
}

// SetListIndex(0) runs before the spies so its signal is not counted. A press on a whole row
// selects at once but raises ItemSelect only on release, even for the row already selected.
TEST_F(IconListTest, LeftClickSelectsAndRaisesItemSelectOnRelease) {
    Place(300, 64, 5);
    list_->SetListIndex(0);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy presses(list_, &ucIconList::ItemMouseDown);

    struct Case {
        const char* what;
        int y;
        int listIndex;     // after the press
        int pressedIndex;  // reported by ItemMouseDown
        int selectsAtPress;
        int selectsAtRelease;
        int top;
    };
    // y = 3 * 84 + 10 = 262 falls in row 3, which spans 252..300 and is cut off at 300: it selects
    // at the press, scrolls to top 3 - 3 + 1 = 1, and the release raises nothing more.
    const Case cases[] = {
        {"second row", 84 + 30, 1, 1, 0, 1, 0},
        {"same row again", 84 + 5, 1, 1, 0, 1, 0},
        {"first row's caption", 2, 0, 0, 0, 1, 0},
        // The partly shown row selects at once and scrolls it into view.
        {"partial bottom row", 3 * 84 + 10, 3, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selects.clear();
        presses.clear();
        QTest::mousePress(list_, Qt::LeftButton, Qt::NoModifier, QPoint(20, c.y));
        EXPECT_EQ(list_->ListIndex(), c.listIndex);
        EXPECT_EQ(selects.count(), c.selectsAtPress);
        ASSERT_EQ(presses.count(), 1);
        // ItemMouseDown gives a button code (1 for left) and the row under the pointer.
        EXPECT_EQ(presses[0][0].toInt(), 1);
        EXPECT_EQ(presses[0][1].toInt(), c.pressedIndex);
        QTest::mouseRelease(list_, Qt::LeftButton, Qt::NoModifier, QPoint(20, c.y));
        EXPECT_EQ(selects.count(), c.selectsAtPress + c.selectsAtRelease);
        EXPECT_EQ(list_->TopIndex(), c.top);
    }
}

// y = 3 * 84 + 5 = 257 lies in row 3 of a 400-high list holding 2 items: the selection stays at 1,
// ItemSelect still follows the release, and ItemMouseDown gives 3 though no such item exists.
TEST_F(IconListTest, ClickBelowTheLastItemKeepsTheSelectionButReportsIt) {
    Place(400, 64, 2);
    list_->SetListIndex(1);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy presses(list_, &ucIconList::ItemMouseDown);
    QTest::mouseClick(list_, Qt::LeftButton, Qt::NoModifier, QPoint(30, 3 * 84 + 5));
    EXPECT_EQ(list_->ListIndex(), 1);
    EXPECT_EQ(selects.count(), 1);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][1].toInt(), 3);  // the row under the pointer, past the items
}

// Right and middle buttons report codes 2 and 4 with row 1 (y = 124), leave the selection at 0 and
// raise no ItemSelect.
TEST_F(IconListTest, OtherButtonsReportThePressOnly) {
    Place(300, 64, 5);
    list_->SetListIndex(0);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy presses(list_, &ucIconList::ItemMouseDown);
    const std::pair<Qt::MouseButton, int> buttons[] = {{Qt::RightButton, 2}, {Qt::MiddleButton, 4}};
    for (const auto& [button, value] : buttons) {
        presses.clear();
        QTest::mouseClick(list_, button, Qt::NoModifier, QPoint(20, 84 + 40));
        EXPECT_EQ(list_->ListIndex(), 0);
        ASSERT_EQ(presses.count(), 1);
        EXPECT_EQ(presses[0][0].toInt(), value);
        EXPECT_EQ(presses[0][1].toInt(), 1);
    }
    EXPECT_EQ(selects.count(), 0);
}

// Whole rows are 3 here, so PageUp and PageDown move by 3: 5 to 2, 8 to 5, 4 to 7, 0 to 3. From 4
// PageUp goes to 0 and from 5 PageDown goes to 9, the ends. Keys other than the listed ones leave
// the selection alone. Up with nothing selected selects nothing; Down selects the first item.
TEST_F(IconListTest, KeysMoveTheSelection) {
    // 10 items, 4 rows of which 3 whole.
    struct Case {
        int from;
        Qt::Key key;
        int to;
        bool selects;
    };
    const Case cases[] = {
        {3, Qt::Key_Up, 2, true},      {0, Qt::Key_Up, 0, false},
        {3, Qt::Key_Down, 4, true},    {9, Qt::Key_Down, 9, false},
        {-1, Qt::Key_Down, 0, true},   {-1, Qt::Key_Up, -1, false},
        {5, Qt::Key_Home, 0, true},    {5, Qt::Key_End, 9, true},
        {5, Qt::Key_PageUp, 2, true},  {4, Qt::Key_PageUp, 0, true},   // 4 is not above 4 rows
        {8, Qt::Key_PageUp, 5, true},  {4, Qt::Key_PageDown, 7, true},
        {5, Qt::Key_PageDown, 9, true},  // 5 is not below 10 - 4 - 1
        {0, Qt::Key_PageDown, 3, true},
        {4, Qt::Key_A, 4, false},
    };
    Place(300, 64, 10);
    list_->setFocus();
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy keys(list_, &ucIconList::ItemKeyDown);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        list_->SetListIndex(c.from);
        selects.clear();
        keys.clear();
        QTest::keyClick(list_, c.key);
        EXPECT_EQ(list_->ListIndex(), c.to);
        // ItemSelect is raised only when a key changes the selection, while ItemKeyDown carries
        // the Qt key code for every key.
        EXPECT_EQ(selects.count(), c.selects ? 1 : 0);
        ASSERT_EQ(keys.count(), 1);
        EXPECT_EQ(keys[0][0].toInt(), int(c.key));
        // The selection is always in view after a key.
        if (c.to >= 0) {
            EXPECT_LE(list_->TopIndex(), c.to);
            EXPECT_GE(list_->TopIndex() + list_->FullyVisibleRows() - 1, c.to);
        }
    }
}

// With no items no key selects anything, yet each of the five keys is still reported.
TEST_F(IconListTest, KeysOnAnEmptyListOnlyReportTheKey) {
    Place(300, 64, 0);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    QSignalSpy keys(list_, &ucIconList::ItemKeyDown);
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Down})
        QTest::keyClick(list_, key);
    EXPECT_EQ(list_->ListIndex(), -1);
    EXPECT_EQ(selects.count(), 0);
    EXPECT_EQ(keys.count(), 5);
}

// Whole notches move one item each, towards the user meaning the next item. Part notches add up
// (-60 twice is one step) and a turn the other way drops the part. A turn of several notches, e.g.
// -480 from 1, stops at the last item and raises ItemSelect once.
TEST_F(IconListTest, WheelMovesTheSelectionOneItemPerNotch) {
    struct Case {
        int from;
        std::vector<int> deltas;
        int to;
        int selects;
    };
    const Case cases[] = {
        {0, {-120}, 1, 1},           // towards the user: next
        {2, {120}, 1, 1},            // away: previous
        {4, {-120}, 4, 0},           // at the last
        {0, {120}, 0, 0},            // at the first
        {1, {-60}, 1, 0},            // half a notch waits
        {1, {-60, -60}, 2, 1},
        {1, {-60, 60, -60}, 1, 0},   // a turn back starts over
        {0, {-240}, 2, 1},           // two notches at once
        {1, {-480}, 4, 1},           // stops at the last
        {-1, {-120}, 0, 1},
        {-1, {120}, -1, 0},
    };
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", " << c.deltas.size() << " turns");
        Place(300, 64, 5);  // also forgets a part notch
        list_->SetListIndex(c.from);
        selects.clear();
        for (int d : c.deltas) Wheel(d);
        EXPECT_EQ(list_->ListIndex(), c.to);
        EXPECT_EQ(selects.count(), c.selects);
    }
}

// The assert makes sure there is a scroll for Clear to undo. Clear resets selection and top, hides
// the bar and paints the whole picture in the face colour, without raising ItemSelect.
TEST_F(IconListTest, ClearEmptiesWithoutEvents) {
    Place(300, 64, 5);
    list_->SetListIndex(4);
    ASSERT_EQ(list_->TopIndex(), 2);
    QSignalSpy selects(list_, &ucIconList::ItemSelect);
    list_->Clear();
    EXPECT_EQ(list_->ListCount(), 0);
    EXPECT_EQ(list_->ListIndex(), -1);
    EXPECT_EQ(list_->TopIndex(), 0);
    EXPECT_TRUE(list_->ScrollBar()->isHidden());
    EXPECT_TRUE(AllFace(list_->rect()));
    EXPECT_EQ(selects.count(), 0);
}

// Setters given an index outside 0..count-1 are ignored; getters return an empty string or 0 and
// the count stays 3.
TEST_F(IconListTest, ItemTextAndDataReadBackAndIgnoreBadIndexes) {
    Place(300, 64, 3);
    EXPECT_EQ(list_->ItemText(1), QStringLiteral("item 1"));
    EXPECT_EQ(list_->ItemData(2), 20);
    list_->SetItemText(1, QStringLiteral("16x16 16 colors"));
    list_->SetItemData(1, -7);
    EXPECT_EQ(list_->ItemText(1), QStringLiteral("16x16 16 colors"));
    EXPECT_EQ(list_->ItemData(1), -7);
    list_->SetItemText(3, QStringLiteral("nowhere"));
    list_->SetItemData(-1, 5);
    EXPECT_EQ(list_->ItemText(3), QString());
    EXPECT_EQ(list_->ItemData(-1), 0);
    EXPECT_EQ(list_->ListCount(), 3);
}

// No Refresh is needed: DisplayedCaption is worked out from the text and the caption width. The
// assert makes sure the long text really is wider than the room, or the check would prove nothing.
// A too-wide caption keeps its start and ends in an ellipsis (U+2026), fitting inside the caption
// rect.
TEST_F(IconListTest, CaptionTooWideKeepsItsStart) {
    Place(300, 64, 0);
    const QString wide = QStringLiteral("128x128 ARGB color with a long tail");
    list_->AddItem(QStringLiteral("16x16 16 colors"));
    list_->AddItem(wide);
    const QFontMetrics metrics(list_->font());
    const int room = list_->CaptionRect(0).width();
    ASSERT_GT(metrics.horizontalAdvance(wide), room);
    EXPECT_EQ(list_->DisplayedCaption(0), QStringLiteral("16x16 16 colors"));
    const QString shown = list_->DisplayedCaption(1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("128x")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(shown), room);
}

// Enabling or disabling the list does the same to its scroll bar.
TEST_F(IconListTest, EnabledFollowsToTheScrollBar) {
    Place(300, 64, 5);
    list_->SetEnabled(false);
    EXPECT_FALSE(list_->Enabled());
    EXPECT_FALSE(list_->ScrollBar()->isEnabled());
    list_->SetEnabled(true);
    EXPECT_TRUE(list_->ScrollBar()->isEnabled());
}

// Painting, with a resource of five solid formats.
class IconListPaintTest : public IconListTest {
protected:
    // Format i is filled with colour i; a row's thumbnail shows the format at the item's index.
    static constexpr uint32_t kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

    IconListPaintTest() {
        // Formats alternate 32 and 24 bpp, so both paths of MakeSolid are drawn, and sizes run 16
        // to 48 in steps of 8.
        const int bpps[] = {32, 24, 32, 24, 32};
        for (int i = 0; i < 5; ++i) {
            const int index = icon_.AddFormat(16 + 8 * i, 16 + 8 * i, bpps[i], false);
            MakeSolid(icon_, index, kColors[i]);
        }
        // The list reads formats from icon_ when it draws.
        list_->SetIconSource(&icon_);
    }

    QPoint ThumbCentre(int row) const { return list_->ThumbnailRect(row).center(); }
    bool HasInk(const QRect& area) const { return !AllFace(area); }

    cIcon icon_;
};

// The highlight band of the selected row is filled with the screen colour and outlined in the
// Shadow colour; other rows keep the face colour. Row 3 is a part row, so its points are checked
// only when they fall inside the list.
TEST_F(IconListPaintTest, RowsShowCaptionThumbnailAndTheSelection) {
    Place(300, 64, 5);
    list_->SetColorScreen(0x00FFFF00);  // cyan
    list_->SetListIndex(1);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        if (ThumbCentre(row).y() < list_->height()) {
            EXPECT_EQ(At(ThumbCentre(row).x(), ThumbCentre(row).y()), Rgb(kColors[row]));
        }
        EXPECT_TRUE(HasInk(list_->CaptionRect(row) & list_->rect()));
        const QPoint p = HighlightPoint(row);
        if (p.y() < list_->height()) {
            EXPECT_EQ(At(p.x(), p.y()), row == 1 ? Rgb(0xFFFF00) : Face());
        }
    }
    const QRect highlight = list_->HighlightRect(1);
    EXPECT_EQ(At(highlight.left(), highlight.top()), Border());
    EXPECT_EQ(At(highlight.right(), highlight.bottom()), Border());
    EXPECT_EQ(At(highlight.left() + 1, highlight.top() + 1), Rgb(0xFFFF00));
    // The row's own edge and the caption stay in the face colour.
    EXPECT_EQ(At(0, list_->RowRect(1).top() + 10), Face());
    EXPECT_EQ(At(2, list_->CaptionRect(1).top()), Face());
    // The scroll bar's strip is not drawn on.
    EXPECT_TRUE(AllFace(QRect(list_->RowRect(0).right() + 1, 0, list_->ScrollBar()->width(), 300)));
}

// At top 0 the part row shows the top of item 3. Selecting 4 scrolls to the maximum, 2; then no
// item follows the last whole row, so the part row is left blank and row 2 shows item 4.
TEST_F(IconListPaintTest, ScrolledToTheEndThePartialRowIsBlank) {
    Place(300, 64, 5);
    const QRect partial = list_->PartialRowRect();
    ASSERT_FALSE(partial.isEmpty());
    // Not at the end: the partial row shows the start of the next item.
    EXPECT_TRUE(HasInk(partial));
    list_->SetListIndex(4);
    ASSERT_EQ(list_->TopIndex(), list_->ScrollBar()->maximum());
    EXPECT_TRUE(AllFace(partial));
    EXPECT_EQ(At(ThumbCentre(2).x(), ThumbCentre(2).y()), Rgb(kColors[4]));
}

// Adding an item and changing a format leave the picture untouched. RefreshItem(0) redraws row 0
// alone, so row 2 stays blank until Refresh draws the new item with format 2's colour.
TEST_F(IconListPaintTest, DrawingWaitsForRefresh) {
    Place(300, 64, 2);
    list_->SetListIndex(0);
    const QImage before = list_->Picture().copy();
    // A new item and a changed format show only when asked.
    list_->AddItem(QStringLiteral("third"), 0);
    MakeSolid(icon_, 0, 0x808080);
    EXPECT_EQ(list_->Picture(), before);
    list_->RefreshItem(0);
    EXPECT_EQ(At(ThumbCentre(0).x(), ThumbCentre(0).y()), Rgb(0x808080));
    EXPECT_TRUE(AllFace(list_->RowRect(2) & list_->rect()));
    list_->Refresh();
    EXPECT_EQ(At(ThumbCentre(2).x(), ThumbCentre(2).y()), Rgb(kColors[2]));
}

// Selecting 4 already scrolls back to 2, so SetTopIndex(top) asks for the value the bar holds; the
// rows must still show the refilled items, coloured by index rather than by their data of 0.
TEST_F(IconListPaintTest, RefillAtTheSameScrollValueRedraws) {
    // As the window rebuilds the list: remember the top, clear, add, select, restore.
    Place(300, 64, 5);
    list_->SetListIndex(4);
    const int top = list_->TopIndex();
    list_->hide();
    list_->Clear();
    for (int i = 0; i < 5; ++i) list_->AddItem(QStringLiteral("again %1").arg(i), 0);
    list_->SetListIndex(4);
    list_->SetTopIndex(top);
    list_->show();
    EXPECT_EQ(list_->TopIndex(), 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(At(ThumbCentre(row).x(), ThumbCentre(row).y()), Rgb(kColors[row + 2])) << row;
}

// Values with the top bit set name system colours, here the Base and Button palette roles.
// ColorScreen reads back with that bit clear in each case, so the system flag is not kept.
TEST_F(IconListPaintTest, ScreenColourTakesSystemColours) {
    Place(300, 64, 5);
    list_->SetListIndex(0);
    const QPoint p = HighlightPoint(0);
    const std::pair<uint32_t, QRgb> cases[] = {
        {0x000000FFu, Rgb(0x0000FF)},
        {0x80000005u, list_->palette().color(QPalette::Base).rgb() & 0xFFFFFFu},
        {0x8000000Fu, Face()},
    };
    for (const auto& [value, shown] : cases) {
        list_->SetColorScreen(value);
        EXPECT_EQ(At(p.x(), p.y()), shown) << std::hex << value;
        EXPECT_EQ(list_->ColorScreen() & 0x80000000u, 0u);
    }
}

// Moving the bar by code scrolls and redraws the rows without touching the selection.
TEST_F(IconListPaintTest, ScrollBarDragRedrawsTheRows) {
    Place(300, 64, 5);
    list_->ScrollBar()->setValue(1);
    EXPECT_EQ(list_->TopIndex(), 1);
    EXPECT_EQ(At(ThumbCentre(0).x(), ThumbCentre(0).y()), Rgb(kColors[1]));
    EXPECT_EQ(list_->ListIndex(), -1);
}

}  // namespace
