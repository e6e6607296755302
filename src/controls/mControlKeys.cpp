/*
 * Turns key presses into answers the controls apply: whether a key clicks or opens a context menu,
 * where a toolbar's focus mark goes, and a slider's next value. Toolbar buttons are counted from
 * 1, with 0 meaning none. MoveMark falls back on FirstMark when a step finds nothing, and both
 * scan through Seek and Pressable. Which widgets keep Space is read from a dynamic property or
 * from the widget's class.
 */
#include "controls/mControlKeys.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace mControlKeys {

namespace {

constexpr const char* TakesSpaceProperty = "tarnekTakesSpace";

// Shift is left out, so Shift+Space still counts as a press and Shift+F10 as the menu key.
constexpr Qt::KeyboardModifiers CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool Pressable(const std::vector<Button>& buttons, int index) {
    // Buttons are counted from 1, so index 0 or any index past the end is never pressable.
    return index >= 1 && index <= int(buttons.size()) && buttons[size_t(index - 1)].enabled;
}

// The first pressable button from index on in direction step (+1 or -1), or 0.
int Seek(const std::vector<Button>& buttons, int index, int step) {
    for (; index >= 1 && index <= int(buttons.size()); index += step)
        if (Pressable(buttons, index)) return index;
    return 0;
}

}  // namespace

bool IsPressKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & CommandModifiers) return false;
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsContextMenuKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & CommandModifiers) return false;
    if (key == Qt::Key_Menu) return true;
    return key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier);
}

void MarkTakesSpace(QWidget* widget) { widget->setProperty(TakesSpaceProperty, true); }

bool TakesSpace(const QWidget* widget) {
    if (!widget) return false;
    return widget->property(TakesSpaceProperty).toBool() || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

int FirstMark(int mark, const std::vector<Button>& buttons) {
    if (Pressable(buttons, mark)) return mark;
    for (int i = 1; i <= int(buttons.size()); ++i)
        if (Pressable(buttons, i) && buttons[size_t(i - 1)].checked) return i;
    return Seek(buttons, 1, 1);
}

int MoveMark(int mark, int key, bool vertical, const std::vector<Button>& buttons) {
    const int back = vertical ? Qt::Key_Up : Qt::Key_Left;
    const int on = vertical ? Qt::Key_Down : Qt::Key_Right;
    const int count = int(buttons.size());
    int to = 0;
    // Clamping lets a mark past the end step back to the last button, and a mark of 0 step on to
    // the first. With 3 buttons, Left from 5 seeks from 3, and Right from 0 seeks from 1.
    if (key == back) to = Seek(buttons, std::min(mark, count + 1) - 1, -1);
    else if (key == on) to = Seek(buttons, std::max(mark, 0) + 1, 1);
    else if (key == Qt::Key_Home) to = Seek(buttons, 1, 1);
    else if (key == Qt::Key_End) to = Seek(buttons, count, -1);
    else return -1;
    // At an end the mark stays where it is (or lands on the first it can, if it was on none).
    return to != 0 ? to : FirstMark(mark, buttons);
}

int SliderStep(int value, int key, int max) {
    // A negative max becomes 0, so the clamp below always gets a valid range.
    max = std::max(max, 0);
    // A page is a sixteenth of max + 1, but at least 1: max 255 gives 16, and max 10 gives 1.
    const int page = std::max(1, (max + 1) / 16);
    switch (key) {
        case Qt::Key_Left: case Qt::Key_Down: value -= 1; break;
        case Qt::Key_Right: case Qt::Key_Up: value += 1; break;
        case Qt::Key_PageDown: value -= page; break;
        case Qt::Key_PageUp: value += page; break;
        case Qt::Key_Home: value = 0; break;
        case Qt::Key_End: value = max; break;
        default: return -1;
    }
    return std::clamp(value, 0, max);
}

}  // namespace mControlKeys
