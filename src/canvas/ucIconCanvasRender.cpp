#include "canvas/ucIconCanvas.h"

#include <algorithm>
#include <cstring>

#include "image/cIcon.h"

namespace {

constexpr QRgb kLightGrey = 0xFFC0C0C0u;
constexpr QRgb kDarkGrey = 0xFF808080u;
constexpr QRgb kHighlight = 0xFFFFFFFFu;

}  // namespace

QImage ucIconCanvas::CanvasImage() const {
    if (!composite_.hDIB()) return QImage();
    const int cw = composite_.Width() * zoom_ + 5, ch = composite_.Height() * zoom_ + 5;
    QImage image(cw, ch, QImage::Format_RGB32);
    RenderCanvasArea(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, QRect(0, 0, cw, ch));
    return image;
}

void ucIconCanvas::RenderCanvasArea(QRgb* out, qsizetype stride, const QRect& area) const {
    if (area.isEmpty()) return;
    const int w = composite_.hDIB() ? composite_.Width() : 0, h = composite_.hDIB() ? composite_.Height() : 0;
    const int z = std::max(zoom_, 1);
    const int cw = w * z + 5, ch = h * z + 5;
    const int r = cw - 3, b = ch - 3;  // last grid column and row
    const bool grid = gridShown_;
    const int ax0 = area.left(), ax1 = area.left() + area.width();
    auto dotted = [](int x, int y) { return ((x + y) & 1) ? kLightGrey : kDarkGrey; };
    // The image pixels of the area's columns, enlarged, for the image row last built.
    const int sx0 = std::clamp(ax0, 2, r), sx1 = std::clamp(ax1, 2, r);
    if (line_.size() < size_t(std::max(sx1 - sx0, 0))) line_.resize(size_t(sx1 - sx0));
    int lineRow = -1;
    for (int y = area.top(); y < area.top() + area.height(); ++y) {
        QRgb* row = out + qsizetype(y - area.top()) * stride - ax0;  // indexed by canvas x
        if (w == 0 || y < 0 || y >= ch) {
            std::fill(row + ax0, row + ax1, kLightGrey);
            continue;
        }
        auto put = [&](int x, QRgb c) {
            if (x >= ax0 && x < ax1) row[x] = c;
        };
        // Columns outside the canvas (a surface larger than the picture) stay background.
        for (int x = ax0; x < std::min(ax1, 0); ++x) row[x] = kLightGrey;
        for (int x = std::max(ax0, cw); x < ax1; ++x) row[x] = kLightGrey;
        const int lx0 = std::max(ax0, 0), lx1 = std::min(ax1, cw);
        if (y == 0 || y == ch - 1 || y == 1 || y == ch - 2) {
            for (int x = lx0; x < lx1; ++x) {
                if (x == cw - 1 || y == ch - 1) row[x] = kDarkGrey;
                else if (x == 0 || y == 0) row[x] = kHighlight;
                else row[x] = kLightGrey;
            }
            continue;
        }
        put(0, kHighlight);
        put(1, kLightGrey);
        put(cw - 2, kLightGrey);
        put(cw - 1, kDarkGrey);
        const bool gridRow = grid && (y - 2) % z == 0;
        if (y == b || gridRow) {
            // The last row is a grid line with the grid and light grey without.
            for (int x = std::max(lx0, 2); x <= std::min(lx1 - 1, r); ++x)
                row[x] = grid ? dotted(x, y) : kLightGrey;
            continue;
        }
        const int iy = (y - 2) / z;
        if (sx1 > sx0) {
            if (iy != lineRow) {
                const uint8_t* src = composite_.ScanLine(iy);
                QRgb* l = line_.data() - sx0;
                for (int x = sx0; x < sx1;) {
                    const int ix = (x - 2) / z;
                    const int end = std::min(sx1, 2 + (ix + 1) * z);
                    const QRgb px = 0xFF000000u | (QRgb(src[ix * 4 + 2]) << 16) |
                                    (QRgb(src[ix * 4 + 1]) << 8) | QRgb(src[ix * 4]);
                    std::fill(l + x, l + end, px);
                    x = end;
                }
                lineRow = iy;
            }
            std::memcpy(row + sx0, line_.data(), size_t(sx1 - sx0) * sizeof(QRgb));
            if (grid)
                for (int x = 2 + ((sx0 - 2 + z - 1) / z) * z; x < sx1; x += z) row[x] = dotted(x, y);
        }
        put(r, grid ? dotted(r, y) : kLightGrey);
    }
    // The marching ants over everything, in the pattern's phase of the whole canvas, and
    // like everything else only on the picture.
    const QRect part = area.intersected(QRect(0, 0, cw, ch));
    if (w == 0 || part.isEmpty()) return;
    QRgb* first = out + qsizetype(part.top() - area.top()) * stride + (part.left() - area.left());
    QImage view(reinterpret_cast<uchar*>(first), part.width(), part.height(), stride * qsizetype(sizeof(QRgb)),
                QImage::Format_RGB32);
    frame_.Draw(view, 2 - part.left(), 2 - part.top(), part.left(), part.top());
    pvDrawHotSpot(out, stride, area);
    pvDrawKeyPointer(out, stride, area);
}

void ucIconCanvas::pvDrawHotSpot(QRgb* out, qsizetype stride, const QRect& area) const {
    // A cursor's hot spot, whatever the tool: a crosshair in the inverse of what is under it,
    // so that it shows on any colour, drawn over the view and never into the image.
    if (!pvReady() || icon_->ResourceType() != 2 || !composite_.hDIB()) return;
    const QRect picture(2, 2, composite_.Width() * zoom_, composite_.Height() * zoom_);
    for (const QRect& line : mCanvasView::HotSpotMarker(icon_->HotSpotX(index_), icon_->HotSpotY(index_), zoom_)) {
        const QRect part = line.intersected(area).intersected(picture.adjusted(-1, -1, 1, 1));
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = out + qsizetype(y - area.top()) * stride - area.left();
            for (int x = part.left(); x <= part.right(); ++x) row[x] ^= 0x00FFFFFFu;
        }
    }
}

void ucIconCanvas::PaintCanvas(QImage& target, int x, int y) const {
    if (!pvReady() || !composite_.hDIB()) return;
    composite_.Paint(target, x, y, RasterOp::SrcCopy);
}
