#include "canvas/mCanvasView.h"

#include <algorithm>
#include <cmath>

namespace mCanvasView {

const std::vector<int>& Steps() {
    static const std::vector<int> steps = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
    return steps;
}

int ClampZoom(int zoom) { return std::clamp(zoom, MinZoom, MaxZoom); }

int StepZoom(int zoom, int steps) {
    zoom = ClampZoom(zoom);
    const std::vector<int>& s = Steps();
    for (; steps > 0; --steps) {
        const auto next = std::upper_bound(s.begin(), s.end(), zoom);
        if (next == s.end()) break;
        zoom = *next;
    }
    for (; steps < 0; ++steps) {
        const auto at = std::lower_bound(s.begin(), s.end(), zoom);
        if (at == s.begin()) break;
        zoom = *std::prev(at);
    }
    return zoom;
}

int FitZoom(QSize image, QSize control) {
    const int w = image.width(), h = image.height(), sw = control.width(), sh = control.height();
    if (w < 1 || h < 1) return MinZoom;
    // The height limits when it leaves the smaller ratio; on a tie the width rule is taken.
    const int zoom = double(sh + 5) / h < double(sw + 5) / w ? (sh - 5) / h : (sw - 5) / w;
    // A control smaller than the format: 1:1, scrolled, rather than zoom 0.
    return ClampZoom(zoom);
}

QSize SurfaceSize(QSize image, int zoom) {
    return QSize(image.width() * zoom + Frame, image.height() * zoom + Frame);
}

namespace {

// One axis: the surface's place in a view of the given length.
void PlaceAxis(int surface, int view, int wanted, int& scroll, int& max, int& start) {
    max = std::max(surface - view, 0);
    if (max == 0) {
        // Centred; a frame one pixel larger than the view rounds towards the left as before.
        scroll = 0;
        start = (view - surface) / 2;
    } else {
        scroll = std::clamp(wanted, 0, max);
        start = -scroll;
    }
}

}  // namespace

Layout MakeLayout(QSize image, int zoom, QSize control, int barExtent, QPoint scroll) {
    Layout l;
    l.zoom = ClampZoom(zoom);
    const QSize s = SurfaceSize(image, l.zoom);
    const int cw = std::max(control.width(), 0), ch = std::max(control.height(), 0);
    // A bar takes room from the other axis, which may then need its own bar.
    bool h = s.width() > cw, v = s.height() > ch;
    for (int pass = 0; pass < 2; ++pass) {
        if (h) v = v || s.height() > ch - barExtent;
        if (v) h = h || s.width() > cw - barExtent;
    }
    l.hBar = h;
    l.vBar = v;
    l.view = QRect(0, 0, std::max(cw - (v ? barExtent : 0), 0), std::max(ch - (h ? barExtent : 0), 0));
    int sx = 0, sy = 0, mx = 0, my = 0, x = 0, y = 0;
    PlaceAxis(s.width(), l.view.width(), scroll.x(), sx, mx, x);
    PlaceAxis(s.height(), l.view.height(), scroll.y(), sy, my, y);
    l.scroll = QPoint(sx, sy);
    l.maxScroll = QPoint(mx, my);
    l.surface = QRect(QPoint(x, y), s);
    return l;
}

QPoint ScrollAbout(const Layout& before, int zoom, QPoint anchor) {
    zoom = ClampZoom(zoom);
    // The image point under the anchor, before.
    const PointF at = SurfaceToImage(ViewToSurface(before, anchor), before.zoom);
    // Where that point lands on the new surface, put under the anchor.
    const double x = Margin + double(at.x) * zoom, y = Margin + double(at.y) * zoom;
    return QPoint(int(std::lrint(x - anchor.x())), int(std::lrint(y - anchor.y())));
}

QPoint CentredScroll(QSize image, int zoom, QSize control, int barExtent) {
    const Layout l = MakeLayout(image, zoom, control, barExtent, QPoint(0, 0));
    return QPoint(l.maxScroll.x() / 2, l.maxScroll.y() / 2);
}

namespace {
int EdgeStep(int pos, int first, int last, bool bar, int scroll, int maxScroll) {
    if (!bar) return 0;
    int step = 0;
    if (pos < first) step = -std::clamp(first - pos, EdgeScrollMin, EdgeScrollMax);
    else if (pos > last) step = std::clamp(pos - last, EdgeScrollMin, EdgeScrollMax);
    return std::clamp(scroll + step, 0, maxScroll) - scroll;
}
}  // namespace

QPoint EdgeScroll(const Layout& layout, QPoint pointer) {
    const QRect& v = layout.view;
    return QPoint(EdgeStep(pointer.x(), v.left(), v.right(), layout.hBar, layout.scroll.x(), layout.maxScroll.x()),
                  EdgeStep(pointer.y(), v.top(), v.bottom(), layout.vBar, layout.scroll.y(), layout.maxScroll.y()));
}

PointF SurfaceToImage(QPoint surface, int zoom) {
    const float z = float(std::max(zoom, 1));
    return PointF{float(surface.x() - Margin) / z, float(surface.y() - Margin) / z};
}

QPoint ImageToSurface(int x, int y, int zoom) { return QPoint(Margin + x * zoom, Margin + y * zoom); }

QString Percent(int zoom) { return QStringLiteral("%1%").arg(zoom * 100); }

int CheckerCell(int zoom) { return std::max(1, 8 / std::max(zoom, 1)); }

uint32_t CheckerAt(int x, int y, int zoom) {
    const int cell = CheckerCell(zoom);
    return ((x / cell + y / cell) & 1) ? CheckerDark : CheckerLight;
}

std::vector<QRect> HotSpotMarker(int x, int y, int zoom) {
    const int z = std::max(zoom, 1);
    const QPoint p = ImageToSurface(x, y, z);
    // A ring one pixel outside the pixel's block, and four arms from the middles of its sides.
    const int l = p.x() - 1, t = p.y() - 1, r = p.x() + z, b = p.y() + z;
    const int arm = std::max(4, z / 2);
    const int cx = p.x() + z / 2, cy = p.y() + z / 2;
    return {
        QRect(QPoint(l, t), QPoint(r, t)),
        QRect(QPoint(l, b), QPoint(r, b)),
        QRect(QPoint(l, t + 1), QPoint(l, b - 1)),
        QRect(QPoint(r, t + 1), QPoint(r, b - 1)),
        QRect(QPoint(l - arm, cy), QPoint(l - 1, cy)),
        QRect(QPoint(r + 1, cy), QPoint(r + arm, cy)),
        QRect(QPoint(cx, t - arm), QPoint(cx, t - 1)),
        QRect(QPoint(cx, b + 1), QPoint(cx, b + arm)),
    };
}

}  // namespace mCanvasView
