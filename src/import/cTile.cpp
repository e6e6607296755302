/*
 * Keeps one QBrush and the kind of fill it makes. Each Create call replaces both, DestroyPattern
 * clears both, and Tile paints a rectangle with whatever is set. Picture patterns are made opaque
 * first. Hatches are laid over a white fill, because Qt's hatch styles leave the gaps between
 * lines unpainted.
 */
#include "cTile.h"

#include <QApplication>
#include <QPainter>

#include <iterator>

#include "controls/mControlPaint.h"

namespace {

// Colour values are resolved through mControlPaint against the application's palette, so system
// colours take the palette's values.
QColor Translate(uint32_t color) {
    return mControlPaint::TranslateColor(color, QApplication::palette());
}

}  // namespace

bool cTile::CreatePatternFromStdPicture(const QImage& picture) {
    if (picture.isNull()) return false;
    // Patterns are opaque: an alpha channel in the picture would otherwise blend on fill.
    QImage opaque = picture.convertToFormat(QImage::Format_ARGB32);
    if (opaque.isNull()) return false;
    for (int y = 0; y < opaque.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000u;
    }
    opaque = opaque.convertToFormat(QImage::Format_RGB32);
    brush_ = QBrush(opaque);
    style_ = Picture;
    return true;
}

bool cTile::CreatePatternFromHatchBrush(int style, uint32_t color) {
    // The order follows HatchStyle, so HatchCross (4) picks Qt::CrossPattern.
    static constexpr Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,
                                                Qt::FDiagPattern, Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style < 0 || style >= int(std::size(styles))) return false;
    brush_ = QBrush(Translate(color), styles[style]);
    hatchBack_ = Qt::white;
    style_ = Hatch;
    return true;
}

bool cTile::CreatePatternFromSolidColor(uint32_t color) {
    brush_ = QBrush(Translate(color));
    style_ = Solid;
    return true;
}

void cTile::Tile(QPainter& painter, int x, int y, int width, int height, bool resetOrigin) const {
    if (style_ == None || width <= 0 || height <= 0) return;
    const QRect area(x, y, width, height);
    // Saving and restoring keeps the caller's painter hints and brush origin as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrushOrigin(resetOrigin ? QPoint(x, y) : QPoint(0, 0));
    if (style_ == Hatch) painter.fillRect(area, hatchBack_);
    painter.fillRect(area, brush_);
    painter.restore();
}

// A painter is opened on the image only for this fill and ends on return.
void cTile::Tile(QImage& target, int x, int y, int width, int height, bool resetOrigin) const {
    if (target.isNull() || style_ == None) return;
    QPainter painter(&target);
    Tile(painter, x, y, width, height, resetOrigin);
}

void cTile::DestroyPattern() {
    brush_ = QBrush();
    style_ = None;
}
