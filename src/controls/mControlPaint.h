#pragma once
// Drawing pieces shared by the toolbar, the slider and the up-down box: the classic
// two-tone edges, system colour values, the dot pattern of down check buttons and
// greyed button images.
#include <cstdint>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

class QPainter;
class QWidget;

namespace mControlPaint {

// The picture a self-painting control draws into: the widget's size in device pixels, filled
// with the button face. Null while the widget has no area.
QImage BackBuffer(const QWidget& widget, QImage::Format format = QImage::Format_RGB32);

// Edge parts, combinable.
enum Edge : unsigned {
    RaisedOuter = 0x1,
    SunkenOuter = 0x2,
    RaisedInner = 0x4,
    SunkenInner = 0x8,
    Raised = RaisedOuter | RaisedInner,
    Sunken = SunkenOuter | SunkenInner,
};

// Edges inside r: the outer ring on r's border, the inner ring one pixel further in
// (or on the border when there is no outer ring).
void DrawEdge(QPainter& p, const QRect& r, unsigned edge, const QPalette& pal);

// A colour value 0x00BBGGRR, or a system colour (0x80000000 | index) looked up in pal.
QColor TranslateColor(uint32_t color, const QPalette& pal);

// 8 x 8 checker, rows alternately 0xAA and 0x55: set bits in the light colour, clear
// bits in the midlight colour (the face itself is too close to white to show the dots). Painting it at brush origin (0, 0) keeps the dots aligned
// across neighbouring buttons.
QBrush DotPatternBrush(const QPalette& pal);

// The keyboard's focus mark: a one-pixel dotted rectangle on r's border, every other pixel in
// the text colour.
void DrawFocusRect(QPainter& p, const QRect& r, const QPalette& pal);

// The embossed look of a disabled picture: its darker opaque pixels as a light
// silhouette one pixel down-right under a shadow-coloured one.
QImage GreyedImage(const QImage& image, const QPalette& pal);

}  // namespace mControlPaint
