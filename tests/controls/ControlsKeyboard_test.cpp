// Our controls by keyboard, as a person presses the keys: a toolbar is one Tab stop whose focus
// mark the arrows move and whose marked button Space or Enter clicks, exactly as the mouse
// does; the slider steps by the arrows and pages. A screen reader is told where the mark is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestPictures.h"
#include "controls/ucToolbar.h"
#include "controls/ucSlider.h"
#include "support/AccessibleEvents.h"
#include "support/TabWalk.h"

namespace {

using Events = std::vector<std::string>;

// A bar of two push, two check and three option buttons, the second disabled and the sixth (an
// option) checked, with its signals logged into events.
void BuildBar(ucToolbar& bar, int orientation, Events& events) {
    bar.SetBarStyle(2);
    bar.SetBarOrientation(orientation);
    bar.BuildToolbar(ControlsTestPictures::Strip(7, 16, 16), ControlsTestPictures::MaskColor, 16, 16,
                     QStringLiteral("BB|CC|OOO"));
    bar.SetTooltips(QStringLiteral("New|Load|Bold|Italic|Pencil|Brush|Line\nKey: L"));
    bar.EnableButton(2, false);
    bar.CheckButton(6, true);
    const auto text = [](const char* what, int i) { return std::string(what) + " " + std::to_string(i); };
    QObject::connect(&bar, &ucToolbar::ButtonClick, [&events, text](int i) { events.push_back(text("Click", i)); });
    QObject::connect(&bar, &ucToolbar::ButtonCheck, [&events, text](int i) { events.push_back(text("Check", i)); });
    QObject::connect(&bar, &ucToolbar::ButtonMouseDown, [&events, text](int i, int m) {
        events.push_back(text("Down", i) + " m" + std::to_string(m));
    });
    QObject::connect(&bar, &ucToolbar::ButtonMouseUp, [&events, text](int i, int m) {
        events.push_back(text("Up", i) + " m" + std::to_string(m));
    });
}

class ToolbarKeysTest : public ::testing::Test {
protected:
    // The bar for the keys, and its twin for the mouse; the twin is shown first, as a window
    // shown later would take the activation.
    void MakeBars(int orientation = 0) {
        BuildBar(twin, orientation, twinEvents);
        twin.show();
        BuildBar(bar, orientation, events);
        ASSERT_TRUE(TabWalk::Activate(&bar));
    }
    void ClickTwin(int index) {
        QTest::mouseClick(&twin, Qt::LeftButton, Qt::NoModifier, twin.ButtonRect(index).center());
    }
    // Whether the dotted focus ring is drawn around button index.
    bool RingOn(int index) {
        const QImage picture = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return picture.pixel(bar.ButtonRect(index).topLeft() + QPoint(3, 3)) == bar.palette().color(QPalette::WindowText).rgb();
    }
    Events twinEvents, events;
    ucToolbar twin, bar;
};

TEST_F(ToolbarKeysTest, ArrowsMoveTheMarkAndSpaceOrEnterClicksAsTheMouseDoes) {
    MakeBars();
    bar.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar.hasFocus());
    // The mark starts on the checked option.
    EXPECT_EQ(bar.FocusButton(), 6);
    EXPECT_TRUE(RingOn(6));
    struct Step { Qt::Key key; Qt::KeyboardModifiers mods; int mark; bool click; };
    const Step steps[] = {
        {Qt::Key_Home, Qt::NoModifier, 1, false},
        {Qt::Key_Space, Qt::NoModifier, 1, true},   // a push button
        {Qt::Key_Right, Qt::NoModifier, 3, false},  // over the disabled one
        {Qt::Key_Return, Qt::NoModifier, 3, true},  // a check button, on
        {Qt::Key_Enter, Qt::KeypadModifier, 3, true},  // and off
        {Qt::Key_Right, Qt::NoModifier, 4, false},
        {Qt::Key_Right, Qt::NoModifier, 5, false},
        {Qt::Key_Space, Qt::NoModifier, 5, true},   // an option: the sixth goes off
        {Qt::Key_End, Qt::NoModifier, 7, false},
        {Qt::Key_Right, Qt::NoModifier, 7, false},  // the end holds it
        {Qt::Key_Up, Qt::NoModifier, 7, false},     // across the bar: not the bar's key
        {Qt::Key_Space, Qt::ControlModifier, 7, false},
        {Qt::Key_Left, Qt::NoModifier, 6, false},
        {Qt::Key_Space, Qt::ShiftModifier, 6, true},
        {Qt::Key_Left, Qt::NoModifier, 5, false},
        {Qt::Key_Left, Qt::NoModifier, 4, false},
        {Qt::Key_Left, Qt::NoModifier, 3, false},
        {Qt::Key_Left, Qt::NoModifier, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("key " + std::to_string(s.key) + " to " + std::to_string(s.mark));
        QTest::keyClick(&bar, s.key, s.mods);
        EXPECT_EQ(bar.FocusButton(), s.mark);
        EXPECT_TRUE(RingOn(s.mark));
        if (s.click) ClickTwin(s.mark);
        EXPECT_EQ(events, twinEvents);
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(bar.IsButtonChecked(i), twin.IsButtonChecked(i)) << i;
    }
    // The ring goes with the focus; the mark is kept for the next visit.
    QWidget other;
    TabWalk::Activate(&other);
    EXPECT_FALSE(bar.hasFocus());
    EXPECT_FALSE(RingOn(1));
    TabWalk::Activate(&bar);
    bar.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar.FocusButton(), 1);
}

TEST_F(ToolbarKeysTest, AVerticalBarMovesWithUpAndDown) {
    MakeBars(1);
    bar.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(bar.FocusButton(), 7);
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_EQ(bar.FocusButton(), 7);
    QTest::keyClick(&bar, Qt::Key_Up);
    QTest::keyClick(&bar, Qt::Key_Up);
    EXPECT_EQ(bar.FocusButton(), 5);
}

TEST_F(ToolbarKeysTest, TheMarkIsTheFocusAScreenReaderIsToldOf) {
    MakeBars();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(iface, nullptr);
    // The activation gave the bar the focus: it starts without.
    bar.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(iface->focusChild(), nullptr) << "no focus, no focused button";
    AccessibleEventLog log;
    bar.setFocus(Qt::TabFocusReason);
    // Told once the toolkit has told of the bar itself.
    QApplication::processEvents();
    EXPECT_EQ(log.Children(QAccessible::Focus, &bar), std::vector<int>{5});
    EXPECT_EQ(iface->focusChild(), iface->child(5));
    EXPECT_TRUE(iface->child(5)->state().focused);
    EXPECT_TRUE(iface->child(5)->state().focusable);
    EXPECT_FALSE(iface->child(4)->state().focused);
    log.Clear();
    QTest::keyClick(&bar, Qt::Key_Right);
    const std::vector<AccessibleEvent> told = log.Of(QAccessible::Focus, &bar);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].child, 6);
    EXPECT_EQ(told[0].name, QStringLiteral("Line"));
    EXPECT_EQ(iface->focusChild(), iface->child(6));
    // A key that does not move the mark tells nothing.
    log.Clear();
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_TRUE(log.Of(QAccessible::Focus, &bar).empty());
}

class SliderKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider.resize(87, 21);
        slider.SetMax(255);
        slider.SetValue(100);
        QObject::connect(&slider, &ucSlider::Change, [this](int v) { events.push_back("Change " + std::to_string(v)); });
        ASSERT_TRUE(TabWalk::Activate(&slider));
        slider.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(slider.hasFocus());
    }
    ucSlider slider;
    Events events;
};

TEST_F(SliderKeysTest, KeysStepThroughTheSameStoreAsADrag) {
    struct Step { Qt::Key key; int value; };
    const Step steps[] = {{Qt::Key_Right, 101}, {Qt::Key_Up, 102},      {Qt::Key_Left, 101},   {Qt::Key_Down, 100},
                          {Qt::Key_PageUp, 116}, {Qt::Key_PageDown, 100}, {Qt::Key_End, 255}, {Qt::Key_Right, 255},
                          {Qt::Key_Home, 0},     {Qt::Key_Left, 0}};
    Events expected;
    ucSlider placed;
    placed.resize(slider.size());
    placed.SetMax(255);
    for (const Step& s : steps) {
        SCOPED_TRACE("key " + std::to_string(s.key));
        const int before = slider.Value();
        QTest::keyClick(&slider, s.key);
        EXPECT_EQ(slider.Value(), s.value);
        if (s.value != before) expected.push_back("Change " + std::to_string(s.value));
        EXPECT_EQ(events, expected) << "raised once per change, as a drag raises it";
        placed.SetValue(s.value);
        EXPECT_EQ(slider.ThumbLeft(), placed.ThumbLeft()) << "the thumb where the value puts it";
    }
}

TEST_F(SliderKeysTest, AGreyedSliderIsNoTabStopAndTakesNoKeys) {
    slider.SetEnabled(false);
    EXPECT_EQ(slider.focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_TRUE(events.empty());
    slider.SetEnabled(true);
    EXPECT_EQ(slider.focusPolicy(), Qt::TabFocus);
}

}  // namespace
