#pragma once
// Button pictures made in code: a strip of images on the magenta mask colour, each a
// coloured square with a black outline and a distinct colour, so tests can find where
// and how an image was drawn.
#include <QColor>
#include <QImage>
#include <QPainter>

namespace ControlsTestPictures {

constexpr uint32_t MaskColor = 0xFF00FF;  // colour value of magenta

inline QColor ImageColor(int k) {
    static const QColor colors[] = {QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 60, 200),
                                    QColor(220, 160, 0), QColor(150, 0, 150), QColor(0, 150, 150)};
    return colors[k % 6];
}

inline QImage Strip(int count, int w, int h) {
    QImage strip(count * w, h, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    for (int k = 0; k < count; ++k) {
        const QRect square(k * w + 2, 2, w - 4, h - 4);
        p.fillRect(square, ImageColor(k));
        p.setPen(Qt::black);
        p.drawRect(square.adjusted(0, 0, -1, -1));
    }
    return strip;
}

}  // namespace ControlsTestPictures
