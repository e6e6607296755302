#pragma once
// Mouse buttons and modifier keys as the controls report them in their events:
// buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
#include <cmath>

#include <QPoint>
#include <QPointF>
#include <Qt>

namespace mMouseValues {

inline int ButtonValue(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

inline int ButtonsValue(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

inline int ShiftValue(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// The widget pixel under the pointer. On a scaled screen a position falls between whole
// pixels; rounding it would take the next pixel for the right or lower half of this one.
inline QPoint PixelAt(const QPointF& position) {
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}

}  // namespace mMouseValues
