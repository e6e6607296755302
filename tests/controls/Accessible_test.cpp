// Our controls through the accessibility interfaces a screen reader reaches them by: roles,
// names, states, values, and a press that does what a click does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestPictures.h"
#include "controls/mAccessible.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"

namespace {

using ControlsTestPictures::MaskColor;
using ControlsTestPictures::Strip;

// Every signal of a bar, in order, as text: what a click and a press must both give.
struct BarLog {
    // Each entry is the signal's kind followed by the button index, so a click on button 3 gives
    // "click3"; comparing two logs compares the order of signals as well as which ones came.
    std::vector<std::string> events;
    void Watch(ucToolbar& bar) {
        // add makes one slot per signal kind; the generic lambda takes the button index and
        // ignores any further arguments, so a single maker fits every signal whatever else it
        // carries.
        auto add = [this](const char* what) {
            return [this, what](int i, auto...) { events.push_back(what + std::to_string(i)); };
        };
        QObject::connect(&bar, &ucToolbar::ButtonClick, add("click"));
        QObject::connect(&bar, &ucToolbar::ButtonCheck, add("check"));
        QObject::connect(&bar, &ucToolbar::ButtonMouseDown, add("down"));
        QObject::connect(&bar, &ucToolbar::ButtonMouseUp, add("up"));
    }
};

// Builds a style-2 bar from a strip of six 16x16 pictures and names it "Tools" in the accessible
// tree; the bar is shown, so its buttons have the on-screen places that the rect, childAt and
// click checks use.
std::unique_ptr<ucToolbar> MakeBar(const QString& layout, const QString& tips) {
    auto bar = std::make_unique<ucToolbar>();
    bar->SetBarStyle(2);
    bar->BuildToolbar(Strip(6, 16, 16), MaskColor, 16, 16, layout);
    bar->SetTooltips(tips);
    bar->setAccessibleName(QStringLiteral("Tools"));
    bar->show();
    return bar;
}

// A missing child gives null here rather than a crash, so the ASSERT on it reports the fault and
// stops the test.
QAccessibleActionInterface* Actions(QAccessibleInterface* item) {
    return item ? item->actionInterface() : nullptr;
}

// "BB|CC|OO" gives two push, two check and two option buttons; bar calls count buttons from 1 and
// accessible children from 0, so EnableButton(2) is child 1 and CheckButton(6) is child 5. Only
// the two-line tip "Load\n(Ctrl+O)" gives a description, its first line being the name.
TEST(ToolbarAccessible, IsAToolBarOfNamedButtonsWithTheirKindAndState) {
    auto bar = MakeBar(QStringLiteral("BB|CC|OO"), QStringLiteral("New|Load\n(Ctrl+O)|Bold|Italic|Pencil|Brush"));
    bar->EnableButton(2, false);
    bar->CheckButton(3, true);
    bar->CheckButton(6, true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ToolBar);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Tools"));
    // Asserted rather than expected, as the loop below reads six children.
    ASSERT_EQ(iface->childCount(), 6);

    struct Row {
        const char* name;
        const char* description;
        QAccessible::Role role;
        bool checkable, checked, disabled;
    };
    const Row rows[] = {
        {"New", "", QAccessible::PushButton, false, false, false},
        {"Load", "Load\n(Ctrl+O)", QAccessible::PushButton, false, false, true},
        {"Bold", "", QAccessible::PushButton, true, true, false},
        {"Italic", "", QAccessible::PushButton, true, false, false},
        {"Pencil", "", QAccessible::RadioButton, true, false, false},
        {"Brush", "", QAccessible::RadioButton, true, true, false},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].name);
        QAccessibleInterface* button = iface->child(i);
        ASSERT_NE(button, nullptr);
        // Compares pointers: child(i) must hand back the same interface on each call, not a fresh
        // one.
        EXPECT_EQ(button, iface->child(i)) << "the same object every time";
        EXPECT_EQ(iface->indexOfChild(button), i);
        EXPECT_EQ(button->parent(), iface);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(rows[i].name));
        EXPECT_EQ(button->text(QAccessible::Description), QString::fromUtf8(rows[i].description));
        EXPECT_EQ(button->role(), rows[i].role);
        EXPECT_EQ(bool(button->state().checkable), rows[i].checkable);
        EXPECT_EQ(bool(button->state().checked), rows[i].checked);
        EXPECT_EQ(bool(button->state().disabled), rows[i].disabled);
        // ButtonRect is 1-based and in bar coordinates, while the accessible rect is in screen
        // coordinates, hence the top-left mapped to global.
        const QRect r = bar->ButtonRect(i + 1);
        EXPECT_EQ(button->rect(), QRect(bar->mapToGlobal(r.topLeft()), r.size()));
        // childAt also takes screen coordinates; the centre of each button must lead back to that
        // button.
        EXPECT_EQ(iface->childAt(button->rect().center().x(), button->rect().center().y()), button);
        ASSERT_NE(Actions(button), nullptr);
        EXPECT_EQ(Actions(button)->actionNames().isEmpty(), rows[i].disabled) << "a disabled button has no action";
    }
    // One past the last child gives null.
    EXPECT_EQ(iface->child(6), nullptr);
}

TEST(ToolbarAccessible, PressingEqualsClicking) {
    // Each button of each kind, twice, pressed on one bar and clicked on a twin: same signals,
    // same states.
    const QString layout = QStringLiteral("BB|CC|OOO");
    // Seven tips for seven buttons: two push, two check and three options.
    const QString tips = QStringLiteral("a|b|c|d|e|f|g");
    auto pressed = MakeBar(layout, tips);
    auto clicked = MakeBar(layout, tips);
    BarLog pressLog, clickLog;
    pressLog.Watch(*pressed);
    clickLog.Watch(*clicked);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pressed.get());
    // Two rounds, so each check button is seen going on and then off, and each option is pressed
    // again while already checked.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            // Click on the twin, then press on this bar, then compare whole logs: they stay equal
            // only if each press adds exactly what its click added.
            QTest::mouseClick(clicked.get(), Qt::LeftButton, Qt::NoModifier, clicked->ButtonRect(i).center());
            Actions(iface->child(i - 1))->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(pressLog.events, clickLog.events);
            // All seven states are compared, so pressing an option must clear its checked sibling
            // just as a click does.
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(pressed->IsButtonChecked(k), clicked->IsButtonChecked(k)) << k;
        }
    }
    // Toggling a check button is a click too.
    Actions(iface->child(2))->doAction(QAccessibleActionInterface::toggleAction());
    // Button 3 is child 2, the first check button.
    QTest::mouseClick(clicked.get(), Qt::LeftButton, Qt::NoModifier, clicked->ButtonRect(3).center());
    EXPECT_EQ(pressLog.events, clickLog.events);
    EXPECT_EQ(pressed->IsButtonChecked(3), clicked->IsButtonChecked(3));

    // A disabled button takes neither.
    pressed->EnableButton(1, false);
    // Button 1 is child 0; its size is taken after disabling, so only a press may change it.
    const size_t before = pressLog.events.size();
    Actions(iface->child(0))->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressLog.events.size(), before);
}

// A child interface lives only as long as the button it stands for, and all of them go when the
// bar is destroyed.
TEST(ToolbarAccessible, ButtonsLeaveWithTheBar) {
    auto bar = MakeBar(QStringLiteral("BB"), QStringLiteral("a|b"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(bar.get())->child(1);
    // The id is kept because the interface pointer may not be touched once the bar is gone; only
    // the id is looked up afterwards.
    const QAccessible::Id id = QAccessible::uniqueId(button);
    EXPECT_TRUE(button->isValid());
    // Rebuilding with one button leaves no second button, so child 1 must become invalid.
    bar->BuildToolbar(Strip(1, 16, 16), MaskColor, 16, 16, QStringLiteral("B"));
    EXPECT_FALSE(button->isValid()) << "a button the bar no longer has";
    bar.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// The minimum is never set, so the expected 0 is the slider's default.
TEST(RangeAccessible, SliderHasItsValueAndRange) {
    ucSlider slider;
    slider.resize(87, 21);
    slider.SetMax(255);
    slider.SetValue(200);
    slider.setAccessibleName(QStringLiteral("Alpha"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Alpha"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("200"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 255);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    EXPECT_EQ(value->currentValue().toInt(), 200);
    int changed = -1;
    // Holds the last value Change carried; -1 means it was never raised.
    QObject::connect(&slider, &ucSlider::Change, [&](int v) { changed = v; });
    value->setCurrentValue(17);
    EXPECT_EQ(slider.Value(), 17);
    EXPECT_EQ(changed, 17) << "as a drag tells it";
    // 999 is beyond the maximum and is clamped to 255.
    value->setCurrentValue(999);
    EXPECT_EQ(slider.Value(), 255);
    slider.SetEnabled(false);
    EXPECT_TRUE(iface->state().disabled);
    // A disabled slider ignores the value interface too, keeping 255.
    value->setCurrentValue(3);
    EXPECT_EQ(slider.Value(), 255) << "a greyed slider takes nothing";
}

// The label, not the group title, must name the box, because setBuddy ties the two together.
TEST(RangeAccessible, UpDownBoxIsASpinBoxNamedByItsLabel) {
    // In a group, as the new-format dialog has them: the label names the box, not the group.
    QGroupBox group(QStringLiteral("Size"));
    // The layout, label and box belong to the group on the stack, which deletes them when the test
    // ends.
    auto* layout = new QVBoxLayout(&group);
    // The ampersand marks a mnemonic and is dropped from the accessible name, giving "Width".
    auto* label = new QLabel(QStringLiteral("&Width"), &group);
    auto* box = new ucUpDownBox(&group);
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
    box->SetMin(1);
    box->SetMax(64);
    box->SetValue(16);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Width"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("16"));
    EXPECT_EQ(iface->childCount(), 0) << "no step-only scroll bar of -1..1";
    // Labelled by the label, and the label labels it.
    bool byLabel = false;
    // relations returns pairs of interface and relation kind; any pair whose object is the label
    // passes.
    for (const auto& relation : iface->relations(QAccessible::Label)) byLabel |= relation.first->object() == label;
    EXPECT_TRUE(byLabel);
    // The relation holds the other way as well: the label labels exactly one interface, the box.
    const auto labelled = QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.first().first, iface);

    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 64);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    int changes = 0;
    QObject::connect(box, &ucUpDownBox::Change, [&] { ++changes; });
    value->setCurrentValue(40);
    EXPECT_EQ(box->Value(), 40);
    // At least one Change, since a single set may raise it more than once.
    EXPECT_GE(changes, 1);
    // 100 is above the maximum and is clamped to 64.
    value->setCurrentValue(100);
    EXPECT_EQ(box->Value(), 64);
    EXPECT_EQ(value->currentValue().toInt(), 64);
}

}  // namespace
