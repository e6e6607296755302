/*
 * Tests how ucToolbar builds itself from an image strip and a layout string, how it holds
 * tooltips, and how pointer events change each button's hot state, look, checked state and
 * signals. The building tests compare the bar's rectangles with LayOut, which derives them from
 * the layout letters alone. The pointer tests use the shared fixture's synthetic events and read
 * the logged events in order. Buttons are numbered from 1 and tooltips from 0, so button i shows
 * tooltip i - 1.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestPictures.h"
#include "ToolbarFixture.h"
#include "controls/ucToolbar.h"

namespace {

using ControlsTestPictures::MaskColor;
using ControlsTestPictures::Strip;
using ToolbarTesting::Events;
using ToolbarTesting::ToolbarTest;

// Rectangles the way the bar lays them out, computed from the rule rather than the bar.
struct ExpectedLayout {
    // One rectangle for each button letter, in layout order; element 0 is button 1.
    std::vector<QRect> buttons;
    // The whole bar's size, one pixel past the last button's right and bottom edges.
    QSize size;
};

// Walks the letters with run as the length used so far along the bar. Each button adds the image
// size plus 9 and each separator adds 8; other letters are skipped. Example, horizontal at 16 by
// 16, "BB|B": buttons at x 1 and 26, then run 50 + 8 = 58, so the third button is at x 59.
ExpectedLayout LayOut(const std::string& layout, int iw, int ih, bool vertical) {
    ExpectedLayout out;
    const int w = iw + 9, h = ih + 9;
    int run = 0;
    bool separated = true;
    for (char c : layout) {
        // Letters count in either case; the unsigned char cast keeps toupper defined for negative
        // chars.
        c = char(std::toupper(static_cast<unsigned char>(c)));
        if (c == 'B' || c == 'C' || c == 'O') {
            run += vertical ? h : w;
            // On a horizontal bar a button is w wide and h - 1 tall, 1 pixel down, with its left
            // edge one past the previous run; a vertical bar swaps the two. The first 16 by 16
            // button is (1,1,25,24).
            out.buttons.push_back(vertical ? QRect(1, run - h + 1, w - 1, h)
                                           : QRect(run - w + 1, 1, w, h - 1));
            separated = false;
        } else if (c == '|' && !separated) {
            run += 8;
            separated = true;
        }
    }
    // Needs at least one button letter in the layout.
    const QRect& last = out.buttons.back();
    // For "BBB|BB|BBB|B" at 16: 9 x 25 + 3 x 8 = 249, the last right edge is 250, so the width is
    // 251 and the height is 1 + 24 + 1 = 26.
    out.size = QSize(last.x() + last.width() + 1, last.y() + last.height() + 1);
    return out;
}

// --- Building --------------------------------------------------------------------------

TEST_F(ToolbarTest, MainToolbarLayoutMatchesTheWorkedExample) {
    Make("BBB|BB|BBB|B");
    EXPECT_EQ(bar->ButtonsCount(), 9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(bar->ButtonRect(i).size(), QSize(25, 24)) << i;
    // The ninth button's right edge is the 1-pixel inset plus nine buttons and three separators.
    EXPECT_EQ(bar->ButtonRect(9).x() + bar->ButtonRect(9).width(), 3 * 8 + 9 * 25 + 1);
    EXPECT_EQ(bar->size(), QSize(251, 26));
    // sizeHint agrees with size, so a layout asks for exactly this room.
    EXPECT_EQ(bar->sizeHint(), QSize(251, 26));
}

TEST_F(ToolbarTest, ButtonsAndSeparatorsArePlacedByTheRule) {
    struct Case { const char* layout; int iw, ih; bool vertical; };
    // Covers both orientations, mixed-case letters, leading, doubled and trailing separators, and
    // stray letters that are skipped.
    const Case cases[] = {
        {"BBB|BB|BBB|B", 16, 16, false}, {"OOOOOOOOOO", 22, 18, false}, {"bc|o", 13, 13, false},
        {"BB|B", 16, 16, true},          {"O|O|O", 11, 13, true},      {"|B||B|", 16, 16, false},
        {"B x C-O", 18, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Built here rather than with Make, so the orientation is set before building.
        bar = std::make_unique<ucToolbar>();
        bar->SetBarOrientation(c.vertical ? 1 : 0);
        ASSERT_TRUE(bar->BuildToolbar(Strip(10, c.iw, c.ih), MaskColor, c.iw, c.ih, c.layout));
        const ExpectedLayout want = LayOut(c.layout, c.iw, c.ih, c.vertical);
        ASSERT_EQ(bar->ButtonsCount(), int(want.buttons.size()));
        for (int i = 1; i <= bar->ButtonsCount(); ++i) {
            EXPECT_EQ(bar->ButtonRect(i), want.buttons[size_t(i - 1)]) << "button " << i;
            EXPECT_TRUE(bar->IsButtonEnabled(i));
            EXPECT_FALSE(bar->IsButtonChecked(i));
            // A new button is enabled, unchecked and flat.
            EXPECT_EQ(bar->ButtonLook(i), ucToolbar::LookFlat);
        }
        EXPECT_EQ(bar->size(), want.size);
    }
}

TEST_F(ToolbarTest, SeparatorLineSitsFiveToSevenPixelsPastTheInnerRectangle) {
    for (bool vertical : {false, true}) {
        bar = std::make_unique<ucToolbar>();
        bar->SetBarOrientation(vertical ? 1 : 0);
        ASSERT_TRUE(bar->BuildToolbar(Strip(3, 16, 16), MaskColor, 16, 16, "B|BB"));
        const QRect inner = bar->ButtonRect(1).adjusted(2, 2, -2, -2);
        const QRect sep = bar->SeparatorRect(1);
        if (!vertical) {
            // At 16 by 16, button 1 is (1,1,25,24) and its inner rectangle (3,3,21,20), so the
            // line is (29,3,2,20), inside the gap before the next button at x 34.
            EXPECT_EQ(sep, QRect(inner.x() + inner.width() + 5, inner.y(), 2, inner.height()));
        } else {
            EXPECT_EQ(sep, QRect(inner.x(), inner.y() + inner.height() + 5, inner.width(), 2));
        }
        // SeparatorRect is indexed by button: only a button followed by a separator has one, and
        // the others get a null rectangle.
        EXPECT_TRUE(bar->SeparatorRect(2).isNull());
        EXPECT_TRUE(bar->SeparatorRect(3).isNull());
    }
}

TEST_F(ToolbarTest, KindsFollowTheLettersInAnyCase) {
    Make("bCo|B");
    EXPECT_EQ(bar->ButtonKind(1), ucToolbar::KindPush);
    EXPECT_EQ(bar->ButtonKind(2), ucToolbar::KindCheck);
    EXPECT_EQ(bar->ButtonKind(3), ucToolbar::KindOption);
    EXPECT_EQ(bar->ButtonKind(4), ucToolbar::KindPush);
}

TEST_F(ToolbarTest, EmptyLayoutGivesOnePushButtonPerImage) {
    bar = std::make_unique<ucToolbar>();
    // With no layout argument, every image of the strip becomes a push button.
    ASSERT_TRUE(bar->BuildToolbar(Strip(4, 18, 18), MaskColor, 18, 18));
    ASSERT_EQ(bar->ButtonsCount(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(bar->ButtonKind(i), ucToolbar::KindPush);
}

TEST_F(ToolbarTest, BuildingFailsWithoutPictureOrButtons) {
    bar = std::make_unique<ucToolbar>();
    // A null image fails and leaves no buttons.
    EXPECT_FALSE(bar->BuildToolbar(QImage(), MaskColor, 16, 16, "BB"));
    EXPECT_EQ(bar->ButtonsCount(), 0);
    EXPECT_FALSE(bar->BuildToolbar(Strip(1, 8, 8), MaskColor, 16, 16, "BB"));  // narrower than one image
    EXPECT_EQ(bar->ButtonsCount(), 0);
    // A layout with no button letters fails too.
    EXPECT_FALSE(bar->BuildToolbar(Strip(2, 16, 16), MaskColor, 16, 16, "xyz|"));
    EXPECT_EQ(bar->ButtonsCount(), 0);
    // A rebuild replaces the old buttons.
    EXPECT_TRUE(bar->BuildToolbar(Strip(2, 16, 16), MaskColor, 16, 16, "BBB"));
    // The first build, three buttons from a two-image strip, succeeds; this second one leaves only
    // its single button.
    EXPECT_TRUE(bar->BuildToolbar(Strip(2, 16, 16), MaskColor, 16, 16, "C"));
    EXPECT_EQ(bar->ButtonsCount(), 1);
}

TEST_F(ToolbarTest, ImageSizesBelowOneCountAsOne) {
    bar = std::make_unique<ucToolbar>();
    QImage strip(3, 1, QImage::Format_RGB32);
    strip.fill(Qt::red);
    // Sizes 0 and -4 are taken as 1 by 1, so the 3 by 1 strip gives three buttons of 10 by 10, one
    // pixel shorter as LayOut places them.
    ASSERT_TRUE(bar->BuildToolbar(strip, MaskColor, 0, -4));
    EXPECT_EQ(bar->ButtonsCount(), 3);
    EXPECT_EQ(bar->ButtonRect(1), QRect(1, 1, 10, 9));
}

TEST_F(ToolbarTest, MaskColourPixelsAreTransparent) {
    // Mask colour as a colour value (red in the low byte) and as the system button face.
    Make("B", 2, 16, 16, 1);
    const QImage shot = Picture();
    // The image is drawn 4 pixels in from the button's top-left.
    const QPoint image = bar->ButtonRect(1).topLeft() + QPoint(4, 4);
    EXPECT_EQ(shot.pixel(image), Role(QPalette::Button)) << "magenta corner shows the face";
    EXPECT_EQ(shot.pixel(image + QPoint(5, 5)), ControlsTestPictures::ImageColor(0).rgb());

    // A system colour (0x80000000 | 5, the window colour) is looked up first.
    bar = std::make_unique<ucToolbar>();
    // The colour the system value resolves to here; it has to differ from the face, or a masked
    // pixel would show no change.
    const QColor window = bar->palette().color(QPalette::Base);
    ASSERT_NE(window.rgb(), Role(QPalette::Button));
    QImage strip = Strip(1, 16, 16);
    // One pixel of the strip is painted in that colour, so that it becomes transparent.
    strip.setPixelColor(8, 8, window);
    ASSERT_TRUE(bar->BuildToolbar(strip, 0x80000000u | 5u, 16, 16, "B"));
    const QImage shot2 = Picture();
    EXPECT_EQ(shot2.pixel(image + QPoint(8, 8)), Role(QPalette::Button));
    // With the window colour now the mask, the strip's magenta corner is drawn as it is.
    EXPECT_EQ(shot2.pixel(image), qRgb(255, 0, 255)) << "magenta is no longer the mask";
}

// --- Tooltips --------------------------------------------------------------------------

TEST_F(ToolbarTest, TooltipListIsSplitAndEditable) {
    Make("BBB");
    // The list is split on | into tooltips numbered from 0.
    bar->SetTooltips("New|Load|Save as...");
    EXPECT_EQ(bar->GetTooltip(0), "New");
    EXPECT_EQ(bar->GetTooltip(2), "Save as...");
    // Indices past the list, or negative ones, give an empty string.
    EXPECT_EQ(bar->GetTooltip(3), "");
    EXPECT_EQ(bar->GetTooltip(-1), "");
    bar->SetTooltip(1, "Open");
    EXPECT_EQ(bar->GetTooltip(1), "Open");
    // Setting past the end grows the list and fills the gap with empty tooltips.
    bar->SetTooltip(5, "Far");
    EXPECT_EQ(bar->GetTooltip(5), "Far");
    EXPECT_EQ(bar->GetTooltip(4), "");
    // A negative index is ignored.
    bar->SetTooltip(-2, "ignored");
    // A new list replaces the whole old one, edits included.
    bar->SetTooltips("Only");
    EXPECT_EQ(bar->GetTooltip(0), "Only");
    EXPECT_EQ(bar->GetTooltip(1), "");
}

TEST_F(ToolbarTest, HotButtonShowsItsTooltip) {
    Make("BB|B");
    bar->SetTooltips("Undo|Redo|Cut");
    // Shown and exposed so that QToolTip can open a real tooltip window.
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    for (int i : {2, 3}) {
        Move(Centre(i));
        // The help event asks the bar for the hot button's tip; button 3, after the separator,
        // still shows the third text.
        QHelpEvent help(QEvent::ToolTip, Centre(i), bar->mapToGlobal(Centre(i)));
        QApplication::sendEvent(bar.get(), &help);
        EXPECT_EQ(QToolTip::text(), bar->GetTooltip(i - 1));
    }
    // Hidden so that the tooltip does not carry over into later tests.
    QToolTip::hideText();
}

// --- Pointer and buttons ---------------------------------------------------------------

TEST_F(ToolbarTest, PushButtonPressAndReleaseInside) {
    Make("BB");
    Move(Centre(1));
    EXPECT_EQ(bar->HotButton(), 1);
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookRaised);
    // A button becoming hot starts the timer that watches for the pointer leaving the bar.
    EXPECT_TRUE(bar->IsLeaveTimerActive());
    Press(Centre(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown);
    Release(Centre(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookRaised);
    EXPECT_FALSE(bar->IsButtonChecked(1));
    // Down and Up come before Click, and a push button never checks.
    EXPECT_EQ(events, (Events{"Down 1 m1", "Up 1 m1", "Click 1"}));
}

TEST_F(ToolbarTest, DraggingOffAButtonCancelsTheClick) {
    Make("BB");
    // A point above and left of button 1, over no button.
    const QPoint outside = bar->ButtonRect(1).topLeft() - QPoint(5, 5);
    Move(Centre(1));
    Press(Centre(1));
    Move(outside, Qt::LeftButton);
    // Held and off its button, the pressed button goes flat but keeps the pointer.
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);
    // Passing over another button while held does not take the pointer from the first.
    Move(Centre(2), Qt::LeftButton);
    EXPECT_EQ(bar->HotButton(), 1);
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookFlat);
    Move(Centre(1), Qt::LeftButton);
    // Back over its own button while held, it shows down again.
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown);
    Move(Centre(2), Qt::LeftButton);
    Release(Centre(2));
    // Releasing over another button sends Up for the pressed one and no Click.
    EXPECT_EQ(events, (Events{"Down 1 m1", "Up 1 m1"}));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);
    // The next move finds the button under the pointer.
    Move(Centre(2));
    EXPECT_EQ(bar->HotButton(), 2);
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookRaised);
}

TEST_F(ToolbarTest, CheckButtonTogglesOnEachClick) {
    Make("CC");
    Click(1);
    EXPECT_TRUE(bar->IsButtonChecked(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown);
    Move(Centre(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown) << "a checked button is not raised";
    Click(1);
    EXPECT_FALSE(bar->IsButtonChecked(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);
    // Each toggle sends Check straight after Click.
    EXPECT_EQ(events, (Events{"Down 1 m1", "Up 1 m1", "Click 1", "Check 1", "Down 1 m1", "Up 1 m1",
                              "Click 1", "Check 1"}));
    EXPECT_FALSE(bar->IsButtonChecked(2));
}

TEST_F(ToolbarTest, OptionButtonsAreExclusiveWithinTheirGroup) {
    Make("OOO|OO|COB");
    // Separators split the options into groups: buttons 1 to 3, buttons 4 and 5, and 7 alone; 6 is
    // a check button and 8 a push button.
    struct Step { int click; std::vector<bool> checked; Events events; };
    const Step steps[] = {
        {2, {false, true, false, false, false, false, false, false}, {"Click 2", "Check 2"}},
        {1, {true, false, false, false, false, false, false, false}, {"Click 1", "Check 1"}},
        {5, {true, false, false, false, true, false, false, false}, {"Click 5", "Check 5"}},
        {4, {true, false, false, true, false, false, false, false}, {"Click 4", "Check 4"}},
        // A down option button clicked again stays down and only clicks.
        {4, {true, false, false, true, false, false, false, false}, {"Click 4"}},
        // Check and push buttons in a group leave its options alone.
        {6, {true, false, false, true, false, true, false, false}, {"Click 6", "Check 6"}},
        {7, {true, false, false, true, false, true, true, false}, {"Click 7", "Check 7"}},
        {8, {true, false, false, true, false, true, true, false}, {"Click 8"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        events.clear();
        Click(s.click);
        Events clicks;
        // Down and Up are dropped, so each step compares only Click and Check.
        for (const auto& e : events)
            if (e.rfind("Down", 0) != 0 && e.rfind("Up", 0) != 0) clicks.push_back(e);
        EXPECT_EQ(clicks, s.events);
        EXPECT_EQ(Checked(), s.checked);
        for (int i = 1; i <= bar->ButtonsCount(); ++i) {
            // Every button other than the clicked one, push buttons aside, must look down exactly
            // when it is checked.
            if (i == s.click || bar->ButtonKind(i) == ucToolbar::KindPush) continue;
            EXPECT_EQ(bar->ButtonLook(i), bar->IsButtonChecked(i) ? ucToolbar::LookDown : ucToolbar::LookFlat)
                << "button " << i;
        }
    }
}

TEST_F(ToolbarTest, HotTrackingMovesFromButtonToButton) {
    Make("CB|B");
    bar->CheckButton(1, true);
    // Drops the Check that CheckButton sent.
    events.clear();
    Move(Centre(1));
    // A checked button under the pointer stays down rather than raised.
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown);
    Move(Centre(2));
    EXPECT_EQ(bar->HotButton(), 2);
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookDown) << "left, but checked";
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookRaised);
    Move(Centre(3));
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookFlat);
    EXPECT_EQ(bar->ButtonLook(3), ucToolbar::LookRaised);
    // The gap of a separator belongs to no button.
    const QRect sep = bar->SeparatorRect(2);
    Move(sep.center());
    // Over the separator gap no button is hot, and the last hot one goes flat.
    EXPECT_EQ(bar->HotButton(), 0);
    EXPECT_EQ(bar->ButtonLook(3), ucToolbar::LookFlat);
    // Hot tracking on its own sends no signals.
    EXPECT_TRUE(events.empty());
}

TEST_F(ToolbarTest, OtherMouseButtonsReportButDoNotClick) {
    Make("BC");
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        events.clear();
        Move(Centre(1));
        Press(Centre(1), b);
        // A right or middle press raises the button instead of pushing it, and the release leaves
        // it flat.
        EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookRaised);
        Release(Centre(1), b);
        EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);
        const std::string m = " m" + std::to_string(int(b));
        // m is the button's Qt value, 2 for right and 4 for middle, and no Click follows.
        EXPECT_EQ(events, (Events{"Down 1" + m, "Up 1" + m}));
    }
    bar->CheckButton(2, true);
    events.clear();
    Move(Centre(2));
    Press(Centre(2), Qt::RightButton);
    Release(Centre(2), Qt::RightButton);
    // A right click leaves a checked button checked and down.
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookDown);
    EXPECT_TRUE(bar->IsButtonChecked(2));
}

TEST_F(ToolbarTest, DoubleClickCountsAsTwoClicks) {
    Make("BC");
    for (int i : {1, 2}) {
        events.clear();
        Move(Centre(i));
        Press(Centre(i));
        Release(Centre(i));
        // A double click arrives as press, release, double-click, release; the double-click event
        // acts as a second press, so two Clicks result.
        Send(QEvent::MouseButtonDblClick, Centre(i), Qt::LeftButton, Qt::LeftButton);
        Release(Centre(i));
        int clicks = 0;
        for (const auto& e : events) clicks += e == "Click " + std::to_string(i);
        EXPECT_EQ(clicks, 2) << i;
    }
    EXPECT_FALSE(bar->IsButtonChecked(2)) << "toggled twice";
    events.clear();
    // A double click while the right button is also held sends nothing.
    Send(QEvent::MouseButtonDblClick, Centre(1), Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_TRUE(events.empty());
}

TEST_F(ToolbarTest, CheckButtonCallFollowsItsGuards) {
    Make("OOB|OO|C");
    struct Case { int index; bool checked; std::vector<bool> after; Events events; };
    // Push buttons and indices outside 1..6 are ignored, and asking for a state the button already
    // has sends nothing. Checking an option unchecks only the others in its group (4 then 5), and
    // options and the check button can both be cleared.
    const Case cases[] = {
        {3, true, {false, false, false, false, false, false}, {}},  // push button
        {0, true, {false, false, false, false, false, false}, {}},
        {7, true, {false, false, false, false, false, false}, {}},
        {-1, true, {false, false, false, false, false, false}, {}},
        {1, false, {false, false, false, false, false, false}, {}},  // already so
        {1, true, {true, false, false, false, false, false}, {"Check 1"}},
        {1, true, {true, false, false, false, false, false}, {}},
        {2, true, {false, true, false, false, false, false}, {"Check 2"}},
        {4, true, {false, true, false, true, false, false}, {"Check 4"}},
        {5, true, {false, true, false, false, true, false}, {"Check 5"}},
        {6, true, {false, true, false, false, true, true}, {"Check 6"}},
        {6, false, {false, true, false, false, true, false}, {"Check 6"}},
        {2, false, {false, false, false, false, true, false}, {"Check 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.checked);
        events.clear();
        const int hotBefore = bar->HotButton();
        bar->CheckButton(c.index, c.checked);
        EXPECT_EQ(Checked(), c.after);
        EXPECT_EQ(events, c.events);
        // A call that sends Check also makes the changed button hot; an ignored call leaves the
        // hot button as it was.
        EXPECT_EQ(bar->HotButton(), c.events.empty() ? hotBefore : c.index);
        for (int i = 1; i <= bar->ButtonsCount(); ++i)
            EXPECT_EQ(bar->ButtonLook(i), bar->IsButtonChecked(i) ? ucToolbar::LookDown : ucToolbar::LookFlat);
    }
    ucToolbar empty;
    // A bar with no buttons ignores the call and reports button 1 unchecked.
    empty.CheckButton(1, true);
    EXPECT_FALSE(empty.IsButtonChecked(1));
}

TEST_F(ToolbarTest, DisabledButtonsTakeNoPointer) {
    Make("BCB");
    Move(Centre(1));
    ASSERT_EQ(bar->ButtonLook(1), ucToolbar::LookRaised);
    bar->EnableButton(1, false);
    EXPECT_FALSE(bar->IsButtonEnabled(1));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat) << "a disabled push button goes flat";
    bar->EnableButton(2, false);
    Click(1);
    Click(2);
    Press(Centre(1), Qt::RightButton);
    Release(Centre(1), Qt::RightButton);
    // Clicks and a right click on disabled buttons send nothing and leave button 2 unchecked.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(bar->IsButtonChecked(2));
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);
    Move(Centre(3));
    // A disabled neighbour does not stop the next button from becoming hot.
    EXPECT_EQ(bar->HotButton(), 3);

    // Guards: bad indices and unchanged flags do nothing.
    bar->EnableButton(0, false);
    bar->EnableButton(4, false);
    EXPECT_TRUE(bar->IsButtonEnabled(3));
    // Out-of-range indices report not enabled.
    EXPECT_FALSE(bar->IsButtonEnabled(0));
    EXPECT_FALSE(bar->IsButtonEnabled(4));

    bar->EnableButton(1, true);
    Click(1);
    // events was still empty before this click, so these three entries come from it alone.
    EXPECT_EQ(events, (Events{"Down 1 m1", "Up 1 m1", "Click 1"}));
}

TEST_F(ToolbarTest, EnabledPropertyReachesEveryButton) {
    Make("BC|O");
    EXPECT_TRUE(bar->Enabled());
    // Disabling the bar disables every button and swallows their clicks; enabling it again enables
    // them all.
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->Enabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(bar->IsButtonEnabled(i));
    for (int i = 1; i <= 3; ++i) Click(i);
    EXPECT_TRUE(events.empty());
    bar->SetEnabled(true);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(bar->IsButtonEnabled(i));
}

TEST_F(ToolbarTest, LeaveTimerLeavesTheHotButtonOncePointerIsOff) {
    Make("BC");
    // A real window and the real cursor are used because the leave timer follows where the pointer
    // actually is, not the sent events.
    bar->move(100, 100);
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    QCursor::setPos(bar->mapToGlobal(Centre(1)));
    // A short wait lets the cursor move take effect before the synthetic move.
    QTest::qWait(20);
    Move(Centre(1));
    ASSERT_TRUE(bar->IsLeaveTimerActive());
    // After 120 ms with the pointer still on the bar, the timer is still running and the button is
    // still raised.
    QTest::qWait(120);
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookRaised) << "pointer still on the bar";
    EXPECT_TRUE(bar->IsLeaveTimerActive());

    QCursor::setPos(bar->mapToGlobal(QPoint(-40, -40)));
    // Once the real cursor is off the bar, the timer stops on its own within the second allowed,
    // and the hot button goes flat.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->IsLeaveTimerActive(), 1000);
    EXPECT_EQ(bar->ButtonLook(1), ucToolbar::LookFlat);

    bar->CheckButton(2, true);
    QCursor::setPos(bar->mapToGlobal(Centre(2)));
    QTest::qWait(20);
    Move(Centre(2));
    QCursor::setPos(bar->mapToGlobal(QPoint(-40, -40)));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->IsLeaveTimerActive(), 1000);
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookDown) << "a checked button stays down";
}

TEST_F(ToolbarTest, LeavingTheBarLeavesTheHotButton) {
    Make("BB");
    Move(Centre(2));
    ASSERT_EQ(bar->ButtonLook(2), ucToolbar::LookRaised);
    QEvent leave(QEvent::Leave);
    // A Leave event clears the hot button at once and stops the leave timer.
    QApplication::sendEvent(bar.get(), &leave);
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookFlat);
    EXPECT_FALSE(bar->IsLeaveTimerActive());
    Move(Centre(2));
    EXPECT_EQ(bar->ButtonLook(2), ucToolbar::LookRaised) << "coming back makes it hot again";
}

}  // namespace
