/*
 * Builds the canvas's own mouse pointers from a pointer name. Each pointer is a small drawing
 * function that MakeCursor runs on a transparent 32 x 32 pixmap, and the QCursor is made from that
 * pixmap with a hot spot chosen per shape. A name that matches none of the cases gets the arrow
 * pointer.
 */
#include "canvas/ucIconCanvas.h"

#include <functional>

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// Our own pointer pictures, 32 x 32, black outline on white, hot spots where they bind.
QCursor MakeCursor(const std::function<void(QPainter&)>& draw, int hotX, int hotY) {
    // A new QPixmap holds no defined pixels, so it is filled transparent first; only the drawn
    // outline and fill then show.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    // The painter is ended before the pixmap is wrapped in the cursor, so all drawing is finished
    // on it.
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

}  // namespace

QCursor ucIconCanvas::CursorByName(const char* name) {
    const QString n = QString::fromLatin1(name);
    const QPen outline(Qt::black, 1);
    // Names are compared as exact, case-sensitive Latin-1 text.
    if (n == QLatin1String("CURSOR_PENCIL"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            // The hot spot (0, 16) is the pencil's tip, the polygon's first vertex.
            p.drawPolygon(QPolygon({QPoint(0, 16), QPoint(3, 10), QPoint(13, 0), QPoint(16, 3),
                                    QPoint(6, 13)}));
        }, 0, 16);
    if (n == QLatin1String("CURSOR_FLOODFILL"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(10, 2), QPoint(17, 9), QPoint(11, 15)}));
            p.drawLine(1, 14, 4, 8);
        }, 1, 14);
    if (n == QLatin1String("CURSOR_COLORSELECTOR"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(0, 17), QPoint(2, 12), QPoint(10, 4), QPoint(13, 7),
                                    QPoint(5, 15)}));
            p.drawEllipse(QPoint(13, 4), 3, 3);
        }, 0, 17);
    // Both names share one drawing function and the centre hot spot (8, 8); the lambda captures n
    // by reference to choose the shape.
    if (n == QLatin1String("CURSOR_MOVE") || n == QLatin1String("CURSOR_NODROP"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            if (n == QLatin1String("CURSOR_MOVE")) {
                p.drawLine(8, 0, 8, 16);
                p.drawLine(0, 8, 16, 8);
            } else {
                // No brush, so the no-drop circle stays hollow and only the slash crosses it.
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPoint(8, 8), 7, 7);
                p.drawLine(3, 13, 13, 3);
            }
        }, 8, 8);
    if (n == QLatin1String("CURSOR_FRAMESELECTION"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.drawLine(0, 0, 0, 12);
            p.drawLine(0, 0, 12, 0);
            // The dotted rectangle is offset by 4 from the solid corner lines, whose meeting point
            // at (0, 0) is the hot spot.
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(4, 4, 12, 12);
        }, 0, 0);
    // Any other name, CURSOR_POINTER included, gets the arrow with its tip as the hot spot.
    return MakeCursor([&](QPainter& p) {  // CURSOR_POINTER
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18),
                                QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)}));
    }, 0, 0);
}
