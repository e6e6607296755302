/*
 * Maps plain letter keys to canvas tools and back, for tooltips, and moves a keyboard pointer over
 * the image's pixels with the arrow keys, clamped to the image. ScrollToShow finds the scroll that
 * brings the pointed pixel's zoomed block into view, and SpaceMeans decides whether the space bar
 * presses, pans or does nothing.
 */
#include "canvas/mCanvasKeys.h"

#include <algorithm>

#include "canvas/ucIconCanvas.h"

namespace mCanvasKeys {

const std::vector<ToolKey>& ToolKeys() {
    // The letters people know from other editors where they fit; R for shapes (rectangle),
    // I for the colour selector (eyedropper).
    static const std::vector<ToolKey> keys = {
        {ucIconCanvas::ToolSelection, Qt::Key_S},     {ucIconCanvas::ToolPencil, Qt::Key_P},
        {ucIconCanvas::ToolLine, Qt::Key_L},          {ucIconCanvas::ToolBrush, Qt::Key_B},
        {ucIconCanvas::ToolEraser, Qt::Key_E},        {ucIconCanvas::ToolShape, Qt::Key_R},
        {ucIconCanvas::ToolFloodFill, Qt::Key_F},     {ucIconCanvas::ToolText, Qt::Key_T},
        {ucIconCanvas::ToolColorSelector, Qt::Key_I}, {ucIconCanvas::ToolHotSpot, Qt::Key_H},
    };
    return keys;
}

int ToolForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Any modifier means no tool; 0 also stands for a key with no tool.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    for (const ToolKey& k : ToolKeys())
        if (k.key == key) return k.tool;
    return 0;
}

QString KeyName(int tool) {
    for (const ToolKey& k : ToolKeys())
        if (k.tool == tool) return QString(QChar(k.key));
    return QString();
}

QString ToolTip(const QString& caption, int tool) {
    const QString key = KeyName(tool);
    // Example: a caption "Pencil" for the pencil tool gives "Pencil", a line break and "Key: P".
    return key.isEmpty() ? caption : QStringLiteral("%1\nKey: %2").arg(caption, key);
}

int SwapColorsKey() { return Qt::Key_X; }

bool IsSwapColorsKey(int key, Qt::KeyboardModifiers modifiers) {
    // The same modifiers as a tool's letter: Shift+X, Ctrl+X belong to the menus.
    return key == SwapColorsKey() && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                    Qt::MetaModifier));
}

bool IsPointerKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift is allowed with the arrows, unlike with a tool's letter.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

QPoint ClampPointer(QPoint pixel, QSize image) {
    // For an empty image the upper bound is held at 0, keeping clamp valid and giving (0, 0).
    return QPoint(std::clamp(pixel.x(), 0, std::max(image.width() - 1, 0)),
                  std::clamp(pixel.y(), 0, std::max(image.height() - 1, 0)));
}

QPoint MovePointer(QPoint pixel, int key, QSize image) {
    switch (key) {
        case Qt::Key_Left: pixel.rx() -= 1; break;
        case Qt::Key_Right: pixel.rx() += 1; break;
        case Qt::Key_Up: pixel.ry() -= 1; break;
        case Qt::Key_Down: pixel.ry() += 1; break;
        default: break;
    }
    return ClampPointer(pixel, image);
}

QPoint PointerOnSurface(QPoint pixel, int zoom) {
    const int z = std::max(zoom, 1);
    // The pointer sits at the middle of the pixel's block: at zoom 8 it is 4 surface pixels right
    // and down from the block's corner.
    return mCanvasView::ImageToSurface(pixel.x(), pixel.y(), z) + QPoint(z / 2, z / 2);
}

namespace {

// One axis: the block [start, end) of the surface shown in a view of length view.
int ShowAxis(int scroll, int max, int view, int start, int end) {
    // Without a scroll range the view cannot move.
    if (max <= 0) return scroll;
    start -= mCanvasView::Margin;
    end += mCanvasView::Margin;
    // A block larger than the view shows its start.
    if (end - start > view || start < scroll) scroll = start;
    else if (end > scroll + view) scroll = end - view;
    return std::clamp(scroll, 0, max);
}

}  // namespace

QPoint ScrollToShow(const mCanvasView::Layout& layout, QPoint pixel) {
    const int z = std::max(layout.zoom, 1);
    const QPoint block = mCanvasView::ImageToSurface(pixel.x(), pixel.y(), z);
    return QPoint(ShowAxis(layout.scroll.x(), layout.maxScroll.x(), layout.view.width(), block.x(), block.x() + z),
                  ShowAxis(layout.scroll.y(), layout.maxScroll.y(), layout.view.height(), block.y(), block.y() + z));
}

Space SpaceMeans(bool canvasFocused, bool keyboardPointer, bool mouseOverView) {
    // Space presses when the canvas has focus and either the keyboard pointer is in use or the
    // mouse is away from the view; otherwise it pans only over the view.
    if (canvasFocused && (keyboardPointer || !mouseOverView)) return Space::Press;
    return mouseOverView ? Space::Pan : Space::Nothing;
}

}  // namespace mCanvasKeys
