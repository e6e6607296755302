#pragma once
// Drives a canvas with mouse events at image pixels, as a user's hand would.
#include <QApplication>
#include <QMouseEvent>
#include <QPoint>

#include <vector>

#include "canvas/ucIconCanvas.h"

namespace CanvasMouse {

// Centre of image pixel (x, y) in canvas pixels.
inline QPoint At(const ucIconCanvas& canvas, int x, int y) {
    const int z = canvas.Zoom();
    return QPoint(2 + x * z + z / 2, 2 + y * z + z / 2);
}

inline void Send(ucIconCanvas& canvas, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    QWidget* s = canvas.Surface();
    QMouseEvent e(type, QPointF(pos), QPointF(s->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(s, &e);
}

inline void Drag(ucIconCanvas& canvas, const std::vector<QPoint>& path,
                 Qt::MouseButton button = Qt::LeftButton) {
    Send(canvas, QEvent::MouseButtonPress, path.front(), button, button);
    for (size_t i = 1; i < path.size(); ++i) Send(canvas, QEvent::MouseMove, path[i], Qt::NoButton, button);
    Send(canvas, QEvent::MouseButtonRelease, path.back(), button, Qt::NoButton);
}

}  // namespace CanvasMouse
