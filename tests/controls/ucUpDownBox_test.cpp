/*
 * Tests drive a ucUpDownBox through its embedded text box, its spin button and its setters with Qt
 * Test, then check the shown text, the selection or caret, and the texts sent with Change. Make
 * builds a fresh box for each case and records the box's text on every Change. Setup steps happen
 * before connecting, or are followed by clearing changes, so only the action under test is
 * counted. Tests that click or measure geometry show the box and wait for it to be exposed first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/ucUpDownBox.h"

namespace {

class UpDownTest : public ::testing::Test {
protected:
    // Resetting the unique_ptr destroys the previous box and its connection, so looping cases
    // never see emissions from an earlier widget. SetValue(min) runs before connect, and the clear
    // drops texts left over from the previous case.
    void Make(int min, int max) {
        box = std::make_unique<ucUpDownBox>();
        box->resize(80, box->height());
        box->SetMin(min);
        box->SetMax(max);
        box->SetValue(min);
        // The lambda reads box->Text() when the signal fires, so each entry is the text as it
        // stands after that change.
        QObject::connect(box.get(), &ucUpDownBox::Change,
                         [this] { changes.push_back(box->Text().toStdString()); });
        changes.clear();
    }
    QLineEdit* Edit() const { return box->TextBox(); }
    void Type(const QString& keys) { QTest::keyClicks(Edit(), keys); }
    void Key(Qt::Key key) { QTest::keyClick(Edit(), key); }
    void SelectAll() { Edit()->selectAll(); }
    bool WholeSelected() const {
        return Edit()->selectionStart() == 0 && Edit()->selectedText() == Edit()->text();
    }

    std::unique_ptr<ucUpDownBox> box;
    std::vector<std::string> changes;
};

using Texts = std::vector<std::string>;

// A plain stack box, without Make, shows the default state: bounds 0 to 100, value 0, and integer
// codes for Alignment (0, left) and BorderStyle (1, framed).
TEST_F(UpDownTest, StartsAtMinWithDefaultBounds) {
    ucUpDownBox b;
    EXPECT_EQ(b.Min(), 0);
    EXPECT_EQ(b.Max(), 100);
    EXPECT_EQ(b.Text(), "0");
    EXPECT_EQ(b.Value(), 0);
    EXPECT_EQ(b.Alignment(), 0);
    EXPECT_EQ(b.BorderStyle(), 1);
    EXPECT_TRUE(b.Enabled());
}

// Selecting all first makes the first typed key replace the whole text. Whole means the box put a
// fallback in and selected it; AtEnd means the typed text, possibly clamped, stays with the caret
// after it. Trace for 0..64 typing "99": "9" is accepted, then "99" is above Max and becomes "64",
// so Change sends "9" and "64". Typing "abc" into a box already showing "1" leaves the text as it
// was and sends nothing. A leading zero as in "07" is kept.
TEST_F(UpDownTest, TypingKeepsDigitsAndMinusOnly) {
    enum Caret { Whole, AtEnd };
    struct Case { int min, max; const char* typed; const char* text; Texts changes; Caret caret; };
    const Case cases[] = {
        {1, 100, "abc", "1", {}, Whole},
        {0, 64, "99", "64", {"9", "64"}, AtEnd},
        {0, 1000, "1a2 .3", "123", {"1", "12", "123"}, AtEnd},
        {0, 100, "+5", "5", {"5"}, AtEnd},
        // A lone "-" is no number and falls back to Min.
        {-10, 10, "-", "-10", {"-10"}, Whole},
        {0, 100, "07", "07", {"0", "07"}, AtEnd},
        {5, 100, "2", "5", {"5"}, Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Make(c.min, c.max);
        SelectAll();
        Type(c.typed);
        EXPECT_EQ(box->Text(), c.text);
        EXPECT_EQ(changes, c.changes);
        if (c.caret == Whole) {
            EXPECT_TRUE(WholeSelected());
        } else {
            EXPECT_FALSE(Edit()->hasSelectedText());
            EXPECT_EQ(Edit()->cursorPosition(), box->Text().size());
        }
    }
}

// A minus is accepted in front of existing digits: "5", Home, then "-" gives "-5" and Value -5.
TEST_F(UpDownTest, NegativeNumbersCanBeTypedBehindTheMinus) {
    Make(-50, 50);
    SelectAll();
    Type("5");
    Key(Qt::Key_Home);
    Type("-");
    EXPECT_EQ(box->Text(), "-5");
    EXPECT_EQ(box->Value(), -5);
}

// The two backspaces go "42" to "4" to empty, and empty falls back to Min 3 with the whole text
// selected.
TEST_F(UpDownTest, BackspaceToEmptyFallsBackToMin) {
    Make(3, 100);
    SelectAll();
    Type("42");
    changes.clear();
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "4");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "3");
    EXPECT_TRUE(WholeSelected());
    EXPECT_EQ(changes, (Texts{"4", "3"}));
}

// Each case sets the text directly. Empty, non-numeric, decimal, below-Min and hugely negative
// texts become Min 5 and are selected. Above-Max and overflowing texts become Max 64 with the
// caret at the end. " 20" is kept exactly as set.
TEST_F(UpDownTest, ReplacedTextIsSelectedOrEndsWithTheCaret) {
    struct Case { const char* text; const char* shown; bool whole; };
    const Case cases[] = {
        {"abc", "5", true}, {"", "5", true},   {"3", "5", true},   {"-", "5", true},
        {"12.5", "5", true}, {"90", "64", false}, {"99999999999999999999999", "64", false},
        {"-99999999999999999999999", "5", true}, {" 20", " 20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Make(5, 64);
        Edit()->setText(c.text);  // as a paste would
        EXPECT_EQ(box->Text(), c.shown);
        if (c.whole) {
            EXPECT_TRUE(WholeSelected());
        } else if (QString(c.text) != c.shown) {
            EXPECT_FALSE(Edit()->hasSelectedText());
            EXPECT_EQ(Edit()->cursorPosition(), box->Text().size());
        }
        // Change is raised once, for the text that is left, never for the invalid one.
        EXPECT_EQ(changes, Texts{c.shown});
    }
}

// The caret is put at 0 so that a whole-text selection afterwards must come from the key. Up and
// Down move by one, stop at 0 and 10, and raise no Change when already at a bound.
TEST_F(UpDownTest, ArrowKeysStepWithinTheBounds) {
    struct Case { int start; Qt::Key key; int value; Texts changes; };
    const Case cases[] = {
        {5, Qt::Key_Up, 6, {"6"}},  {5, Qt::Key_Down, 4, {"4"}},
        {0, Qt::Key_Down, 0, {}},   {10, Qt::Key_Up, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Make(0, 10);
        box->SetValue(c.start);
        changes.clear();
        Edit()->setCursorPosition(0);
        Key(c.key);
        EXPECT_EQ(box->Value(), c.value);
        EXPECT_EQ(changes, c.changes);
        EXPECT_TRUE(WholeSelected());
    }
}

// The spin button is a QScrollBar. Clicks 2 px from its top and 3 px from its bottom step up and
// down. After each click its own value must be back at 0 so it can step either way again. Eight
// clicks give six Change texts, because the extra clicks at 3 and at 0 change nothing.
TEST_F(UpDownTest, SpinButtonStepsAndReturnsToTheMiddle) {
    Make(0, 3);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QScrollBar* spin = box->SpinButton();
    const QPoint up(spin->width() / 2, 2), down(spin->width() / 2, spin->height() - 3);
    struct Step { QPoint at; int value; };
    const Step steps[] = {{up, 1}, {up, 2}, {up, 3}, {up, 3}, {down, 2}, {down, 1}, {down, 0}, {down, 0}};
    for (const Step& s : steps) {
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, s.at);
        EXPECT_EQ(box->Value(), s.value);
        EXPECT_EQ(spin->value(), 0);
        EXPECT_TRUE(WholeSelected());
    }
    EXPECT_EQ(changes, (Texts{"1", "2", "3", "2", "1", "0"}));
}

// Out-of-range values clamp to the nearer bound (500 to 64, -3 to 5), and the text always matches
// the clamped number.
TEST_F(UpDownTest, ValueSetterClamps) {
    struct Case { int set; int value; };
    for (const Case& c : {Case{50, 50}, Case{500, 64}, Case{-3, 5}, Case{64, 64}}) {
        Make(5, 64);
        box->SetValue(c.set);
        EXPECT_EQ(box->Value(), c.value);
        EXPECT_EQ(box->Text(), QString::number(c.value));
    }
}

// New bounds clamp the current value. 50 fits 10..80, so no Change is sent. Max 20 pulls it to 20,
// and then Min 30, now above Max, moves it to 30.
TEST_F(UpDownTest, NewBoundsPullTheTextInside) {
    Make(0, 100);
    box->SetValue(50);
    changes.clear();
    box->SetMax(80);
    box->SetMin(10);
    EXPECT_TRUE(changes.empty()) << "50 still fits";
    box->SetMax(20);
    EXPECT_EQ(box->Text(), "20");
    box->SetMin(30);
    EXPECT_EQ(box->Text(), "30");
    // Bounds the wrong way round settle on Min rather than chase each other.
    EXPECT_EQ(box->Value(), 30);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(box->Value(), 30);
}

// The caret is placed at 1 and focus removed, so the click must itself select everything.
// QTRY_VERIFY polls because the selection may only appear after queued events run. The highlight
// colour must differ from BackColor so the selection stays visible.
TEST_F(UpDownTest, FocusSelectsTheWholeText) {
    Make(0, 1000);
    box->SetValue(123);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    Edit()->setCursorPosition(1);
    Edit()->clearFocus();
    QTest::mouseClick(Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(3, Edit()->height() / 2));
    QTRY_VERIFY(WholeSelected());
    EXPECT_TRUE(Edit()->hasFocus());
    EXPECT_NE(Edit()->palette().color(QPalette::Highlight), box->BackColor());
}

// The box is never shown or focused, so the grabbed image must contain no pixel of the
// application's highlight colour.
TEST_F(UpDownTest, SelectionIsHiddenWithoutTheFocus) {
    Make(0, 100);
    box->SetValue(42);
    ASSERT_TRUE(WholeSelected());
    const QImage shot = Edit()->grab().toImage();
    const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ASSERT_NE(shot.pixel(x, y), highlight) << x << "," << y;
}

// Layout follows the font: height is the font's line height plus 4, plus the frame on both sides,
// and the 10 passed to resize is ignored. The text box is inset 1 px left and 2 px top. The spin
// button is PM_ScrollBarExtent wide, at the right, across the full client height. Minimum width is
// two button widths plus both frames.
TEST_F(UpDownTest, LayoutFollowsTheFont) {
    for (int pointSize : {8, 14}) {
        SCOPED_TRACE(pointSize);
        Make(0, 100);
        QFont f = box->Font();
        f.setPointSize(pointSize);
        box->SetFont(f);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        box->resize(90, 10);
        const int frame = box->frameWidth();
        const int spinW = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box->SpinButton());
        const int clientH = QFontMetrics(f).height() + 4;
        const int clientW = 90 - 2 * frame;
        EXPECT_EQ(box->height(), clientH + 2 * frame);
        EXPECT_EQ(Edit()->geometry(), QRect(frame + 1, frame + 2, clientW - spinW - 1, clientH - 2));
        EXPECT_EQ(box->SpinButton()->geometry(), QRect(frame + clientW - spinW, frame, spinW, clientH));
        EXPECT_EQ(box->minimumWidth(), 2 * spinW + 2 * frame);
        EXPECT_EQ(Edit()->font().pointSize(), pointSize);
    }
}

// Alignment codes 0, 1 and 2 map to left, right and horizontal centre, and an out-of-range 7 is
// stored as 2. Colours land in the text box palette's Base and Text roles. BorderStyle 0 removes
// the frame. Disabling the box disables both child widgets.
TEST_F(UpDownTest, AppearancePropertiesReachTheTextBox) {
    Make(0, 100);
    struct Case { int alignment; Qt::Alignment want; };
    for (const Case& c : {Case{0, Qt::AlignLeft}, Case{1, Qt::AlignRight}, Case{2, Qt::AlignHCenter}}) {
        box->SetAlignment(c.alignment);
        EXPECT_EQ(box->Alignment(), c.alignment);
        EXPECT_EQ(Edit()->alignment() & Qt::AlignHorizontal_Mask, c.want);
    }
    box->SetAlignment(7);
    EXPECT_EQ(box->Alignment(), 2);
    box->SetBackColor(QColor(10, 20, 30));
    box->SetForeColor(QColor(200, 210, 220));
    EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(Edit()->palette().color(QPalette::Text), QColor(200, 210, 220));
    EXPECT_EQ(box->BackColor(), QColor(10, 20, 30));
    box->SetBorderStyle(0);
    EXPECT_EQ(box->frameWidth(), 0);
    box->SetBorderStyle(1);
    EXPECT_GT(box->frameWidth(), 0);
    box->SetEnabled(false);
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(Edit()->isEnabled());
    EXPECT_FALSE(box->SpinButton()->isEnabled());
}

}  // namespace
