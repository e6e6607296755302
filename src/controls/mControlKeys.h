#pragma once
// Our controls by keyboard: the key that presses what has the focus, the key that opens a
// context menu, the focus mark moving over a toolbar's buttons and the steps of a slider, all
// widget-free (the controls only apply what these answer); and which controls Space belongs to.
#include <vector>

#include <Qt>

class QWidget;

namespace mControlKeys {

// Space, Return or Enter (the keypad's too) without Ctrl, Alt or Meta: a click on what has
// the focus. Shift stays with the click, as a Shift+click.
bool IsPressKey(int key, Qt::KeyboardModifiers modifiers);

// The Menu key, or Shift+F10: the context menu of what has the focus, at its keyboard pointer.
bool IsContextMenuKey(int key, Qt::KeyboardModifiers modifiers);

// Space belongs to the focused control when it presses it (buttons, our toolbars, the wells, the
// palette), opens it (lists of choices) or is typed into it: Space held over the canvas pans only
// while the focus is elsewhere. Our controls mark themselves.
void MarkTakesSpace(QWidget* widget);
bool TakesSpace(const QWidget* widget);

// What the focus mark of a toolbar sees of a button.
struct Button {
    bool enabled = true;
    bool checked = false;
};

// The button (counted from 1) the mark is on as the bar takes the focus: the one it was on
// while that can still be pressed, else the first checked one that can, else the first that
// can; 0 when none can.
int FirstMark(int mark, const std::vector<Button>& buttons);

// The mark after key. Along the bar's length (Left and Right across, Up and Down down a
// vertical bar) it steps to the enabled button before or after, stopping at the ends; Home
// and End go to the first and last enabled one. -1 when the key is not the bar's, so that it
// goes on to the window.
int MoveMark(int mark, int key, bool vertical, const std::vector<Button>& buttons);

// The slider's value after key, within 0..max: the arrows step by one (Right and Up raise it),
// Page Up and Page Down by a sixteenth of the range, Home and End go to the ends. -1 when the
// key does not move the slider.
int SliderStep(int value, int key, int max);

}  // namespace mControlKeys
