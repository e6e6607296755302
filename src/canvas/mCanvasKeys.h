#pragma once
// The canvas by keyboard: the single keys that choose the tools while the canvas has the
// focus, and the keyboard pointer (one image pixel moved by the arrow keys, shown at its
// pixel's centre, with the view scrolled to keep it visible). Widget-free: the canvas and
// the window only apply what these answer.
#include <QPoint>
#include <QSize>
#include <QString>

#include <Qt>
#include <vector>

#include "canvas/mCanvasView.h"

namespace mCanvasKeys {

// One tool and the letter that chooses it (a Qt::Key_*, pressed without modifiers).
struct ToolKey {
    int tool;
    int key;
};
// Every tool once, in tool order.
const std::vector<ToolKey>& ToolKeys();
// The tool a key press chooses, or 0. Shift, Ctrl, Alt and Meta leave the letters to the menus
// and the Shift+letter effects.
int ToolForKey(int key, Qt::KeyboardModifiers modifiers);
// The letter of a tool ("P"), empty for a tool without one.
QString KeyName(int tool);
// A tool button's tooltip naming its key on a line of its own, so that the caption stays the
// button's accessible name: "Pencil\nKey: P".
QString ToolTip(const QString& caption, int tool);

// The letter that swaps colours A and B (X, as in other editors), pressed without modifiers
// while the canvas has the focus; so the keyboard, whose Space is the left button, draws with
// either colour.
int SwapColorsKey();
bool IsSwapColorsKey(int key, Qt::KeyboardModifiers modifiers);

// An arrow key without Ctrl or Alt moves the pointer.
bool IsPointerKey(int key, Qt::KeyboardModifiers modifiers);
// The pointer after key, kept on the image; a pointer off the image comes back onto it.
QPoint MovePointer(QPoint pixel, int key, QSize image);
QPoint ClampPointer(QPoint pixel, QSize image);
// Where the pointer of image pixel (x, y) sits on the surface: its block's centre, which the
// surface-to-pixel mapping takes back to the same pixel at every zoom.
QPoint PointerOnSurface(QPoint pixel, int zoom);
// The scroll that brings the pixel's block (with the frame's margin) into the view, moving as
// little as it can; the layout's own scroll when it is visible already.
QPoint ScrollToShow(const mCanvasView::Layout& layout, QPoint pixel);

// What Space does. With the canvas focused it is the held left button at the keyboard pointer,
// unless the mouse was moved over the picture since the arrow keys last moved the pointer:
// then, as without the focus, Space held with the mouse over the picture pans with the mouse.
enum class Space { Nothing, Press, Pan };
Space SpaceMeans(bool canvasFocused, bool keyboardPointer, bool mouseOverView);

}  // namespace mCanvasKeys
