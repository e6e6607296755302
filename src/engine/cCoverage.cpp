/*
 * Fills a one-byte-per-pixel coverage layer that Create sizes. Each primitive clips to the layer,
 * keeps the larger of old and new coverage per pixel through Plot or Span, and widens the touched
 * box through Touch. Lines, capsules, rectangles and ellipses are rasterised here from
 * pixel-centre geometry. MergeAlpha8 folds in a whole QImage layer of the same size. Create must
 * come first: on a zero-sized layer every primitive clips everything away.
 */
#include "cCoverage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QImage>

namespace {

using ll = long long;

// Whole pixel index for a coordinate that may lie far outside any bitmap.
ll ClampIndex(double v) {
    // NaN fails this test and maps to the low bound, so the later conversion to long long is
    // always defined.
    if (!(v > -1e15)) return ll(-1e15);
    if (v > 1e15) return ll(1e15);
    return ll(v);
}

// x-interval of a row y inside the capsule of radius r around segment A-B.
bool CapsuleRowInterval(double ax, double ay, double bx, double by, double r, double y,
                        double& lo, double& hi) {
    // The capsule is convex, so its section with a row is one interval. It is the union of the two
    // end discs' chords and the strip along the segment, and taking the min and max of the parts
    // gives it exactly.
    bool any = false;
    auto add = [&](double a, double b) {
        if (a > b) std::swap(a, b);
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
    };
    for (int end = 0; end < 2; ++end) {
        const double cx = end ? bx : ax, cy = end ? by : ay;
        const double dy = y - cy;
        if (std::fabs(dy) <= r) {
            // Chord of the end disc at this row: with r = 2 and dy = 1, half = sqrt(3), about
            // 1.73.
            const double half = std::sqrt(r * r - dy * dy);
            add(cx - half, cx + half);
        }
    }
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 > 0.0) {
        // Along the segment: 0 <= (p - A).d <= len2, linear in x with slope dx.
        // Across it: |d x (p - A)| <= r |d|, linear in x with slope -dy.
        double xlo = -HUGE_VAL, xhi = HUGE_VAL;
        // Keeps slope * x + constant inside [low, high]. A zero slope makes the row wholly inside
        // or wholly outside; outside leaves xlo > xhi, so the strip adds nothing.
        auto limit = [&](double slope, double constant, double low, double high) {
            if (slope == 0.0) {
                if (constant < low || constant > high) {
                    xlo = HUGE_VAL;
                    xhi = -HUGE_VAL;
                }
                return;
            }
            double a = (low - constant) / slope, b = (high - constant) / slope;
            if (a > b) std::swap(a, b);
            xlo = std::max(xlo, a);
            xhi = std::min(xhi, b);
        };
        limit(dx, -ax * dx + (y - ay) * dy, 0.0, len2);
        const double across = r * std::sqrt(len2);
        limit(-dy, dx * (y - ay) + dy * ax, -across, across);
        if (xlo <= xhi) add(xlo, xhi);
    }
    return any;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    // t is the nearest point's place on the segment, clamped to the ends; a zero-length segment
    // measures the distance to A.
    if (len2 > 0.0) t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
    const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// The layer is emptied before the size check, so a failed Create leaves a 0 x 0 layer. The box
// starts inverted (x0 = width, x1 = 0), so IsEmpty holds until a pixel is touched.
bool cCoverage::Create(int width, int height) {
    cov_.clear();
    width_ = height_ = 0;
    boxX0_ = boxY0_ = boxX1_ = boxY1_ = 0;
    if (width <= 0 || height <= 0) return false;
    cov_.assign(size_t(width) * size_t(height), 0);
    width_ = width;
    height_ = height;
    boxX0_ = width;
    boxY0_ = height;
    return true;
}

void cCoverage::Touch(int x0, int y0, int x1, int y1) {
    boxX0_ = std::min(boxX0_, x0);
    boxY0_ = std::min(boxY0_, y0);
    boxX1_ = std::max(boxX1_, x1);
    boxY1_ = std::max(boxY1_, y1);
}

// A zero value returns before the box is touched, so zero coverage never widens it.
void cCoverage::Plot(ll x, ll y, uint8_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || value == 0) return;
    uint8_t& c = cov_[size_t(y) * size_t(width_) + size_t(x)];
    if (value > c) c = value;
    Touch(int(x), int(y), int(x) + 1, int(y) + 1);
}

// The ends may come in either order and are clipped: xa = -3, xb = 5 on a width of 4 paints 0 ..
// 3.
void cCoverage::Span(ll y, ll xa, ll xb, uint8_t value) {
    if (y < 0 || y >= height_ || value == 0) return;
    if (xa > xb) std::swap(xa, xb);
    xa = std::max<ll>(xa, 0);
    xb = std::min<ll>(xb, width_ - 1);
    if (xa > xb) return;
    uint8_t* row = cov_.data() + size_t(y) * size_t(width_);
    for (ll x = xa; x <= xb; ++x) row[x] = std::max(row[x], value);
    Touch(int(xa), int(y), int(xb) + 1, int(y) + 1);
}

// Steps one pixel along the longer axis and rounds the other with nearbyint, which in the default
// rounding mode goes half to even. From (0,0) to (4,1), x = 2 gives y = 0.5, which rounds to 0.
// The step range is clipped to the layer, and points off the other axis are skipped. Equal ends
// plot one pixel, and the else branch always has dy != 0.
void cCoverage::Line1(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    if (std::fabs(dx) >= std::fabs(dy)) {
        if (dx == 0.0) {
            Plot(ClampIndex(x0), ClampIndex(y0));
            return;
        }
        const ll from = std::max<ll>(ClampIndex(std::min(x0, x1)), 0);
        const ll to = std::min<ll>(ClampIndex(std::max(x0, x1)), width_ - 1);
        for (ll x = from; x <= to; ++x) {
            const double y = std::nearbyint(y0 + (double(x) - x0) * dy / dx);
            if (y >= 0.0 && y < height_) Plot(x, ll(y));
        }
    } else {
        const ll from = std::max<ll>(ClampIndex(std::min(y0, y1)), 0);
        const ll to = std::min<ll>(ClampIndex(std::max(y0, y1)), height_ - 1);
        for (ll y = from; y <= to; ++y) {
            const double x = std::nearbyint(x0 + (double(y) - y0) * dx / dy);
            if (x >= 0.0 && x < width_) Plot(ll(x), y);
        }
    }
}

// With antialias, each pixel's coverage is reach minus its distance, clamped to 0..1. For radius
// 2, a centre at distance 2 lies at reach - 0.5, giving c = 0.5 and 128 after lrint. Row ends are
// rounded inwards, so only centres inside the reach are visited.
void cCoverage::Capsule(double ax, double ay, double bx, double by, double radius,
                        bool antialias) {
    if (radius <= 0.0) return;
    // Anti-aliased pixels fade over one pixel centred on the edge.
    const double reach = antialias ? radius + 0.5 : radius;
    const double top = std::max(std::ceil(std::min(ay, by) - reach), 0.0);
    const double bottom = std::min(std::floor(std::max(ay, by) + reach), double(height_ - 1));
    for (double y = top; y <= bottom; y += 1.0) {
        double lo, hi;
        if (!CapsuleRowInterval(ax, ay, bx, by, reach, y, lo, hi)) continue;
        lo = std::max(std::ceil(lo), 0.0);
        hi = std::min(std::floor(hi), double(width_ - 1));
        if (lo > hi) continue;
        if (!antialias) {
            Span(ll(y), ll(lo), ll(hi));
            continue;
        }
        for (double x = lo; x <= hi; x += 1.0) {
            const double d = SegmentDistance(x, y, ax, ay, bx, by);
            const double c = std::clamp(reach - d, 0.0, 1.0);
            Plot(ll(x), ll(y), uint8_t(std::lrint(c * 255.0)));
        }
    }
}

// ceil(left) is the first centre at or after left, and ceil(right) - 1 is the last one before
// right. For left 0.5 and right 3.0 that is columns 1 and 2.
void cCoverage::AxisRect(double left, double top, double right, double bottom) {
    const double x0 = std::max(std::ceil(left), 0.0);
    const double x1 = std::min(std::ceil(right) - 1.0, double(width_ - 1));
    const double y0 = std::max(std::ceil(top), 0.0);
    const double y1 = std::min(std::ceil(bottom) - 1.0, double(height_ - 1));
    if (x0 > x1 || y0 > y1) return;
    for (double y = y0; y <= y1; y += 1.0) Span(ll(y), ll(x0), ll(x1));
}

// A box wholly off the layer returns true with nothing drawn. Only axes longer than 65536 pixels
// give false, and they do so before any pixel. The walk runs in unclipped coordinates, and put
// clips each point. With fill, each row's leftmost and rightmost outline x are gathered and then
// spanned, sides included.
bool cCoverage::Ellipse1(ll x0, ll y0, ll x1, ll y1, bool fill) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return true;  // wholly outside
    ll a = x1 - x0, b = y1 - y0;
    if (a > 65536 || b > 65536) return false;

    std::vector<ll> rowMin, rowMax;
    if (fill) {
        rowMin.assign(size_t(height_), LLONG_MAX);
        rowMax.assign(size_t(height_), LLONG_MIN);
    }
    auto put = [&](ll x, ll y) {
        if (!fill) {
            Plot(x, y);
        } else if (y >= 0 && y < height_) {
            rowMin[size_t(y)] = std::min(rowMin[size_t(y)], x);
            rowMax[size_t(y)] = std::max(rowMax[size_t(y)], x);
        }
    };

    // Integer midpoint walk over the four quadrants, from the widest rows outwards; it handles
    // even and odd box sizes, so the box's edge pixels are always on the outline.
    const ll b1 = b & 1;
    double dx = 4.0 * (1.0 - double(a)) * double(b) * double(b);
    double dy = 4.0 * double(b1 + 1) * double(a) * double(a);
    double err = dx + dy + double(b1) * double(a) * double(a);
    // The walk starts at the middle row or rows and moves outwards. Rows 0 .. 3 give b = 3 and b1
    // = 1, so y0 = 2 and y1 = 1. Rows 0 .. 4 give b = 4 and b1 = 0, so y0 = y1 = 2.
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    const double a8 = 8.0 * double(a) * double(a);
    const double b8 = 8.0 * double(b) * double(b);
    do {
        put(x1, y0);
        put(x0, y0);
        put(x0, y1);
        put(x1, y1);
        const double e2 = 2.0 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a8;
        }
        if (e2 >= dx || 2.0 * err > dy) {
            ++x0;
            --x1;
            err += dx += b8;
        }
    } while (x0 <= x1);
    while (y0 - y1 <= b) {  // flat ellipses stop early: finish the tips
        // The tips sit one column beyond where x0 and x1 crossed.
        put(x0 - 1, y0);
        put(x1 + 1, y0++);
        put(x0 - 1, y1);
        put(x1 + 1, y1--);
    }

    // Rows that the outline never reached keep min > max and are skipped.
    if (fill) {
        for (int y = 0; y < height_; ++y) {
            if (rowMin[size_t(y)] <= rowMax[size_t(y)]) Span(y, rowMin[size_t(y)], rowMax[size_t(y)]);
        }
    }
    return true;
}

// A layer of another format or size is ignored without notice. Each row's touched range runs from
// its first to its last nonzero pixel.
void cCoverage::MergeAlpha8(const QImage& layer, bool aliased) {
    if (layer.format() != QImage::Format_Alpha8 || layer.width() != width_ ||
        layer.height() != height_)
        return;
    for (int y = 0; y < height_; ++y) {
        const uchar* src = layer.constScanLine(y);
        uint8_t* row = cov_.data() + size_t(y) * size_t(width_);
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x) {
            uint8_t c = src[x];
            // With aliased, 128 and above count as full cover and anything less as none.
            if (aliased) c = c >= 128 ? 255 : 0;
            if (c == 0) continue;
            if (c > row[x]) row[x] = c;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) Touch(first, y, last + 1, y + 1);
    }
}
