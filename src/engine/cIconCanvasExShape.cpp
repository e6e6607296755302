/*
 * Straight lines, rectangles, ellipses and text. Each call builds a cCoverage layer the size of
 * the target and applies it once through pvComposite in the colour the target kind resolves to.
 * Aliased geometry is first snapped to whole pixels and drawn with Line1 or axis rectangles, while
 * wide or anti-aliased pens use Capsule. Ellipses that Ellipse1 does not draw, and all text, are
 * painted by QPainter in white on an alpha layer and then merged into the coverage. Before
 * drawing, each call sets offset1_ and offset2_, which place a single click.
 */
#include "cIconCanvasEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFontMetricsF>
#include <QPainter>

#include "cCoverage.h"
#include "engine/mDrawLimits.h"
#include "image/cDIB.h"

using namespace mDrawLimits;

// ---------------------------------------------------------------------------------------------
// Lines, shapes, text

void cIconCanvasEx::DrawStraightLine(cDIB& dib, float x1, float y1, float x2, float y2,
                                     int kind) {
    // Bad kinds, kind 1 on a bitmap that is not 32-bit, and non-finite coordinates all leave the
    // bitmap untouched.
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (!AllFinite({x1, y1, x2, y2})) return;
    // Anti-aliasing applies only to 32-bit targets (kind 1); the other kinds are always aliased.
    const bool aa = kind == 1 && settings_.Antialias;
    const int32_t width = settings_.StraightLineWidth;
    // These offsets move a click off the exact pixel corner. They are tiny when anti-aliased and
    // just under half a pixel when aliased.
    offset1_ = aa ? 0.001f : 0.448f;
    offset2_ = aa ? 0.002f : 0.449f;
    if (!aa) {
        x1 = std::floor(x1);
        y1 = std::floor(y1);
        x2 = std::floor(x2);
        y2 = std::floor(y2);
    }
    bool halfPixel = aa;
    // A click has identical ends. Only wider pens get a second, slightly different end, which
    // gives the capsule a length.
    if (x1 == x2 && y1 == y2) {
        x1 += offset1_;
        y1 += offset1_;
        if (width > 1) {
            x2 += offset2_;
            y2 += offset2_;
        }
        halfPixel = true;
    }

    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;
    // A 1-pixel aliased line runs between whole pixel indices.
    if (!aa && width <= 1) {
        // Aliased: every coordinate here is a whole pixel index, or one plus a click's offset
        // under half-pixel placement, whose floor is the same pixel.
        coverage.Line1(std::floor(double(x1)), std::floor(double(y1)), std::floor(double(x2)),
                       std::floor(double(y2)));
    } else {
        // Half-pixel placement moves pixel centres onto whole coordinates. For example, an aliased
        // width-3 click at (4.7, 2.2) floors to (4, 2), is offset to (4.448, 2.448) and (4.449,
        // 2.449), then shifted to about (3.95, 1.95). The capsule radius is half of PenWidth(3).
        const double shift = halfPixel ? 0.5 : 0.0;
        coverage.Capsule(double(x1) - shift, double(y1) - shift, double(x2) - shift,
                         double(y2) - shift, PenWidth(width) / 2.0, aa);
    }
    pvComposite(dib, coverage, kind, pvResolveColor(kind, 0, settings_.Alpha), nullptr);
}

void cIconCanvasEx::DrawShape(cDIB& dib, float x1, float y1, float x2, float y2, int kind) {
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (settings_.Shape < 0 || settings_.Shape > 3) return;
    if (!AllFinite({x1, y1, x2, y2})) return;
    // Shape 0 and 1 are rectangles and 2 and 3 are ellipses; the odd values (1 and 3) are filled.
    const bool ellipse = settings_.Shape >= 2;
    const bool solid = settings_.Shape == 1 || settings_.Shape == 3;
    const bool a = kind == 1 && settings_.Antialias;
    const bool smooth = ellipse && a;  // rectangles are always aliased
    const int32_t width = settings_.ShapeLineWidth;
    const double radius = PenWidth(width) / 2.0;
    if (smooth) {
        offset1_ = 0.001f;
        offset2_ = 0.002f;
    } else {
        // Aliased shapes snap to whole pixels, and a click is offset by just under half a pixel.
        offset1_ = 0.498f;
        offset2_ = 0.499f;
        x1 = std::floor(x1);
        y1 = std::floor(y1);
        x2 = std::floor(x2);
        y2 = std::floor(y2);
    }

    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;

    // One stroke of the pen: square caps for rectangles, round caps for ellipses.
    auto penLine = [&](double ax, double ay, double bx, double by, bool halfPixel) {
        const double shift = halfPixel ? 0.5 : 0.0;
        ax -= shift;
        ay -= shift;
        bx -= shift;
        by -= shift;
        // A rectangle's pen line is the axis rectangle around both ends, grown by the radius on
        // every side. This gives it square caps.
        if (!ellipse) {
            coverage.AxisRect(std::min(ax, bx) - radius, std::min(ay, by) - radius,
                              std::max(ax, bx) + radius, std::max(ay, by) + radius);
        } else if (!smooth && width <= 1) {
            // The pixel a point falls in: under half-pixel placement pixel i spans i - 0.5 ..
            // i + 0.5 here, otherwise the points are whole pixel centres already.
            auto pixel = [&](double v) { return halfPixel ? std::floor(v + 0.5) : std::nearbyint(v); };
            coverage.Line1(pixel(ax), pixel(ay), pixel(bx), pixel(by));
        } else {
            coverage.Capsule(ax, ay, bx, by, radius, smooth);
        }
    };

    // A click draws one dot of the pen. Half-pixel placement is used only for ellipses.
    if (x1 == x2 && y1 == y2) {
        x1 += offset1_;
        y1 += offset1_;
        if (width > 1) {
            x2 += offset2_;
            y2 += offset1_;
        }
        penLine(x1, y1, x2, y2, ellipse);
    } else if (x1 == x2 || y1 == y2) {
        penLine(x1, y1, x2, y2, smooth);
    } else {
        // The corners are ordered so that x1 <= x2 and y1 <= y2, which the rectangle and ellipse
        // code below rely on.
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        if (!ellipse) {
            // A filled rectangle covers the span between the corners, and its four edges are then
            // drawn over it with the pen.
            if (solid) coverage.AxisRect(x1, y1, x2, y2);
            penLine(x1, y1, x2, y1, false);
            penLine(x1, y1, x1, y2, false);
            penLine(x2, y1, x2, y2, false);
            penLine(x1, y2, x2, y2, false);
        } else if (!smooth && width <= 1 &&
                   coverage.Ellipse1((long long)x1, (long long)y1, (long long)x2, (long long)y2,
                                     solid)) {
            // drawn by hand
        } else if (Within(x1, MaxPainterCoordinate) && Within(y1, MaxPainterCoordinate) &&
                   Within(x2, MaxPainterCoordinate) && Within(y2, MaxPainterCoordinate)) {
            // The QPainter path is used only when Ellipse1 did not draw the ellipse and all
            // corners lie within MaxPainterCoordinate. Otherwise the ellipse is left out of the
            // coverage.
            QImage layer = NewAlphaLayer(dib.Width(), dib.Height());
            if (layer.isNull()) return;
            {
                QPainter painter(&layer);
                painter.setRenderHint(QPainter::Antialiasing, smooth);
                // The translation makes whole coordinates fall on pixel centres.
                if (!smooth) painter.translate(0.5, 0.5);  // pixel centres on whole coordinates
                QPen pen(QColor(255, 255, 255));
                pen.setWidthF(PenWidth(width));
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.setBrush(solid ? QBrush(QColor(255, 255, 255)) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QRectF(x1, y1, double(x2) - x1, double(y2) - y1));
            }
            coverage.MergeAlpha8(layer, !smooth);
        }
    }
    // The shape is one layer at full opacity, scaled by Alpha once as a whole.
    uint32_t argb = pvResolveColor(kind, 0, 255);
    // Overlapping edges of the shape therefore never pile up extra opacity. Kinds 0 and 2 keep the
    // full 255.
    if (kind == 1) argb = (argb & 0x00FFFFFF) | (uint32_t(settings_.Alpha) << 24);
    pvComposite(dib, coverage, kind, argb, nullptr);
}

void cIconCanvasEx::MeasureText(const cDIB& dib, float& width, float& height) const {
    // Both outputs start at 0 and stay 0 when no fonts are available.
    width = 0.0f;
    height = 0.0f;
    if (!HaveFonts()) return;
    const bool aa = dib.BPP() == 32 && settings_.Antialias;
    QFont font = settings_.Font;
    font.setStyleStrategy(aa ? QFont::PreferAntialias : QFont::NoAntialias);
    // The 1x1 layer only serves as the paint device for the metrics.
    QImage probe = NewAlphaLayer(1, 1);
    const QFontMetricsF metrics(font, &probe);
    // One extra pixel is added to the advance. For example, an advance of 40.0 gives a width of
    // 41.
    width = float(metrics.horizontalAdvance(settings_.Text) + 1.0);
    height = float(metrics.height());
}

void cIconCanvasEx::RenderText(cDIB& dib, float x, float y, float width, float height, int kind) {
    // Empty text, a bad kind or missing fonts draw nothing.
    if (!dib.hDIB() || kind < 0 || kind > 2 || settings_.Text.isEmpty() || !HaveFonts()) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (!AllFinite({x, y, width, height})) return;
    // Text positioned or sized beyond MaxPainterCoordinate is not drawn.
    if (!Within(x, MaxPainterCoordinate) || !Within(y, MaxPainterCoordinate) ||
        !Within(width, MaxPainterCoordinate) || !Within(height, MaxPainterCoordinate))
        return;
    const bool aa = kind == 1 && settings_.Antialias;
    QFont font = settings_.Font;
    font.setStyleStrategy(aa ? QFont::PreferAntialias : QFont::NoAntialias);
    // The text is drawn in white; the layer's alpha becomes the coverage, and pvComposite supplies
    // the real colour.
    QImage layer = NewAlphaLayer(dib.Width(), dib.Height());
    if (layer.isNull()) return;
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, aa);
        painter.setRenderHint(QPainter::TextAntialiasing, aa);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QRectF(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, settings_.Text);
    }
    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;
    coverage.MergeAlpha8(layer, !aa);
    pvComposite(dib, coverage, kind, pvResolveColor(kind, 0, settings_.Alpha), nullptr);
}
