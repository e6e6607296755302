/*
 * Holds the screen as an RGB32 copy and shows it as a frameless window that stays on top, with the
 * pointer hidden. Outlines are XOR-ed into that copy, so repeating the same call restores the
 * pixels. Mouse events go out as signals with whole-pixel positions, and Esc becomes Cancel
 * instead of reaching the base class.
 */
#include "ucCaptureOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/mMouseValues.h"

namespace {

// Floor rather than truncation: a position of -0.5 maps to -1, not 0.
QPoint PixelOf(const QMouseEvent* e) {
    return QPoint(int(std::floor(e->position().x())), int(std::floor(e->position().y())));
}

}  // namespace

ucCaptureOverlay::ucCaptureOverlay(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    setWindowTitle(tr("屏幕捕获"));
}

void ucCaptureOverlay::SetScreen(const QImage& screen) {
    // RGB32 makes every pixel one QRgb that pvInvertPixel can XOR in place.
    screen_ = screen.convertToFormat(QImage::Format_RGB32);
    update();
}

void ucCaptureOverlay::pvInvertPixel(int x, int y) {
    // Points off the image are skipped, so an outline may run past the screen edges.
    if (x < 0 || y < 0 || x >= screen_.width() || y >= screen_.height()) return;
    QRgb* p = reinterpret_cast<QRgb*>(screen_.scanLine(y)) + x;
    *p ^= 0x00FFFFFFu;
}

void ucCaptureOverlay::InvertLine(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        const int step = x2 >= x1 ? 1 : -1;
        // The end point is excluded, so a zero-length line inverts nothing. A line that is neither
        // horizontal nor vertical inverts nothing either.
        for (int x = x1; x != x2; x += step) pvInvertPixel(x, y1);
        update(QRect(QPoint(std::min(x1, x2), y1), QPoint(std::max(x1, x2), y1)));
    } else if (x1 == x2) {
        const int step = y2 >= y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step) pvInvertPixel(x1, y);
        update(QRect(QPoint(x1, std::min(y1, y2)), QPoint(x1, std::max(y1, y2))));
    }
}

void ucCaptureOverlay::InvertRectangle(int x1, int y1, int x2, int y2) {
    // Right and bottom are exclusive: corners (0,0) and (3,2) outline columns 0 to 2 and rows 0 to
    // 1. A side that coincides with its opposite is inverted only once, since a second XOR would
    // undo it.
    const int left = std::min(x1, x2), right = std::max(x1, x2) - 1;
    const int top = std::min(y1, y2), bottom = std::max(y1, y2) - 1;
    if (right < left || bottom < top) return;
    // Every border pixel once, also where the sides meet or coincide.
    for (int x = left; x <= right; ++x) {
        pvInvertPixel(x, top);
        if (bottom != top) pvInvertPixel(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        pvInvertPixel(left, y);
        if (right != left) pvInvertPixel(right, y);
    }
    update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void ucCaptureOverlay::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Black shows wherever the screen image does not reach.
    p.fillRect(event->rect(), Qt::black);
    p.drawImage(event->rect().topLeft(), screen_, event->rect());
}

void ucCaptureOverlay::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(mMouseValues::ButtonValue(event->button()), PixelOf(event));
}

void ucCaptureOverlay::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(mMouseValues::ButtonValue(event->button()), PixelOf(event));
}

void ucCaptureOverlay::mouseDoubleClickEvent(QMouseEvent* event) { emit DblClick(PixelOf(event)); }

void ucCaptureOverlay::mouseMoveEvent(QMouseEvent* event) { emit PointerMove(PixelOf(event)); }

void ucCaptureOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}
