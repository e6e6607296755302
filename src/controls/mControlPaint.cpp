/*
 * Paints the classic look of the self-drawn controls with QPainter from palette colours: a back
 * buffer sized in device pixels, two-tone edge rings, a dotted focus ring, an 8 x 8 dot brush and
 * an embossed copy of a disabled image. DrawEdge draws an outer and an inner ring, each through
 * Ring. TranslateColor maps stored colour values to palette colours. Each function stands alone
 * and keeps no state.
 */
#include "controls/mControlPaint.h"

#include <QPainter>
#include <QWidget>

#include "image/ColorValueQt.h"

namespace mControlPaint {

QImage BackBuffer(const QWidget& widget, QImage::Format format) {
    const qreal ratio = widget.devicePixelRatio();
    // The size in device pixels: a 100 x 20 widget at ratio 1.5 gives 150 x 30. The ratio set on
    // the picture lets a painter draw on it in widget coordinates.
    const QSize pixels = widget.size() * ratio;
    if (pixels.isEmpty()) return {};
    QImage picture(pixels, format);
    picture.setDevicePixelRatio(ratio);
    picture.fill(widget.palette().color(QPalette::Button));
    return picture;
}

namespace {

void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    // Bottom and right own their corners, as the classic edges do.
    p.fillRect(QRect(l, t, r.width() - 1, 1), topLeft);
    p.fillRect(QRect(l, t, 1, r.height() - 1), topLeft);
    p.fillRect(QRect(l, b, r.width(), 1), bottomRight);
    p.fillRect(QRect(rt, t, 1, r.height()), bottomRight);
}

}  // namespace

void DrawEdge(QPainter& p, const QRect& r, unsigned edge, const QPalette& pal) {
    const QColor hilight = pal.color(QPalette::Light);
    const QColor light = pal.color(QPalette::Midlight);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor dkShadow = pal.color(QPalette::Shadow);
    if (edge & RaisedOuter) Ring(p, r, light, dkShadow);
    else if (edge & SunkenOuter) Ring(p, r, shadow, hilight);
    // A lone inner edge sits on the outermost ring, as the classic controls draw it.
    const QRect inner = (edge & (RaisedOuter | SunkenOuter)) ? r.adjusted(1, 1, -1, -1) : r;
    if (edge & RaisedInner) Ring(p, inner, hilight, shadow);
    else if (edge & SunkenInner) Ring(p, inner, dkShadow, light);
}

QColor TranslateColor(uint32_t color, const QPalette& pal) {
    if (!(color & 0x80000000u))
        return ColorValue::ToQColor(color);
    // With the top bit set, the low byte picks a palette role; any index not listed falls back to
    // the window colour.
    switch (color & 0xFFu) {
    case 5: return pal.color(QPalette::Base);
    case 8: return pal.color(QPalette::Text);
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Dark);
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);
    case 21: return pal.color(QPalette::Shadow);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
    }
}

QBrush DotPatternBrush(const QPalette& pal) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    const QRgb on = pal.color(QPalette::Light).rgb();
    const QRgb off = pal.color(QPalette::Midlight).rgb();
    for (int y = 0; y < 8; ++y) {
        const unsigned row = (y % 2 == 0) ? 0xAAu : 0x55u;
        // Bit 7 - x of the row picks the colour, so a 0xAA row starts with the light colour and a
        // 0x55 row with the midlight one.
        for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, (row >> (7 - x)) & 1u ? on : off);
    }
    return QBrush(pattern);
}

void DrawFocusRect(QPainter& p, const QRect& r, const QPalette& pal) {
    if (r.width() < 1 || r.height() < 1) return;
    const QColor ink = pal.color(QPalette::WindowText);
    // Dots counted from the top-left corner, so the ring looks the same wherever it is drawn.
    int k = 0;
    // k runs on across all four sides, so the dots alternate without a break around the ring.
    const auto dot = [&](int x, int y) {
        if (k++ % 2 == 0) p.fillRect(x, y, 1, 1, ink);
    };
    for (int x = r.left(); x <= r.right(); ++x) dot(x, r.top());
    // Each side starts one pixel past the corner where the previous side ended, and the left side
    // stops short of the top-left corner, so no pixel is visited twice.
    for (int y = r.top() + 1; y <= r.bottom(); ++y) dot(r.right(), y);
    for (int x = r.right() - 1; x >= r.left(); --x) dot(x, r.bottom());
    for (int y = r.bottom() - 1; y > r.top(); --y) dot(r.left(), y);
}

QImage GreyedImage(const QImage& image, const QPalette& pal) {
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage shape(src.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    const QRgb dark = pal.color(QPalette::Dark).rgb();
    const QRgb light = pal.color(QPalette::Light).rgb();
    // One pixel wider and taller than the source, so the light copy shifted down-right still fits.
    // The result stays transparent wherever neither copy lands.
    QImage lit(src.width() + 1, src.height() + 1, QImage::Format_ARGB32);
    lit.fill(Qt::transparent);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Near-white pixels vanish, as they would on a light button face.
            if (qAlpha(row[x]) < 128) continue;
            if (ColorValue::GreyLevel(qRed(row[x]), qGreen(row[x]), qBlue(row[x])) >= 192) continue;
            // Pixels less than half opaque, or with a grey level of 192 or more, leave no mark in
            // either copy.
            shape.setPixel(x, y, dark);
            lit.setPixel(x + 1, y + 1, light);
        }
    }
    QPainter p(&lit);
    // The dark shape is drawn over the shifted light one, so light shows only where no dark pixel
    // covers it, along the lower and right sides of the shapes.
    p.drawImage(0, 0, shape);
    p.end();
    return lit;
}

}  // namespace mControlPaint
