/*
 * Keeps a frame in image pixels, kept by pvNormalize with x1 <= x2 and y1 <= y2 and cropped to the
 * bounds Init sets when asked, and recomputes its outline in canvas pixels at scale_ whenever the
 * coordinates or the scale change. Draw paints that outline one pixel wide in one of eight
 * diagonal black and white patterns; RotatePatternBrushes steps brushIndex_ through them.
 */
#include "cRect.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
// Diagonal stripes four pixels wide; pattern k starts at row k.
constexpr uint8_t kAnts[8] = {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1};

int Nearest(double v) { return int(std::lrint(v)); }
}  // namespace

bool cRect::PatternBit(int k, int x, int y) {
    // Adding 8 before the second modulo wraps negative coordinates: y = -1 picks row 7; k then
    // shifts the row, moving the stripes.
    const uint8_t row = kAnts[((y % 8 + 8) % 8 + k) % 8];
    // Bit 7 of a row is its leftmost pixel.
    return (row >> (7 - ((x % 8 + 8) % 8))) & 1;
}

void cRect::Init(int x1, int y1, int x2, int y2) {
    bx1_ = x1;
    by1_ = y1;
    bx2_ = x2;
    by2_ = y2;
    Clear();
}

void cRect::Clear() {
    x1_ = y1_ = x2_ = y2_ = 0;
    sl_ = st_ = sr_ = sb_ = 0;
}

void cRect::SetCoords(int x1, int y1, int x2, int y2, bool cropMain) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // Swapped corners are put in order before cropping, so crop limits apply to the right sides.
    pvNormalize();
    if (cropMain)
        Crop();
    else
        pvUpdateScreenRect();
}

bool cRect::GetCoords(int& x1, int& y1, int& x2, int& y2) const {
    if (IsEmpty()) return false;
    x1 = x1_;
    y1 = y1_;
    x2 = x2_;
    y2 = y2_;
    return true;
}

void cRect::Crop() {
    x1_ = std::max(x1_, bx1_);
    y1_ = std::max(y1_, by1_);
    x2_ = std::min(x2_, bx2_);
    y2_ = std::min(y2_, by2_);
    if (IsEmpty())
        Clear();
    else
        pvUpdateScreenRect();
}

void cRect::Offset(int dx, int dy) {
    x1_ += dx;
    x2_ += dx;
    y1_ += dy;
    y2_ += dy;
    pvUpdateScreenRect();
}

void cRect::CloneTo(cRect& target) const {
    // The target is reset first, so its pattern state goes back to the defaults: no patterns,
    // index 0.
    target = cRect();
    target.bx1_ = bx1_;
    target.by1_ = by1_;
    target.bx2_ = bx2_;
    target.by2_ = by2_;
    target.x1_ = x1_;
    target.y1_ = y1_;
    target.x2_ = x2_;
    target.y2_ = y2_;
    target.scale_ = scale_;
    target.pvUpdateScreenRect();
}

void cRect::SetScaleFactor(float value) {
    // The scale is kept positive, at 0.001 or more.
    scale_ = std::max(value, 0.001f);
    pvUpdateScreenRect();
}

void cRect::pvNormalize() {
    if (y2_ < y1_) std::swap(y1_, y2_);
    if (x2_ < x1_) std::swap(x1_, x2_);
}

void cRect::pvUpdateScreenRect() {
    const double s = scale_;
    sl_ = Nearest(x1_ * s);
    st_ = Nearest(y1_ * s);
    // Example: x1 = 1 and x2 = 4 at scale 2 give sl_ = 2 and sr_ = 9.
    sr_ = Nearest(x2_ * s + 1);
    sb_ = Nearest(y2_ * s + 1);
}

void cRect::Draw(QImage& target, int xOffset, int yOffset, int originX, int originY) const {
    if (IsEmpty() || !hasBrushes_ || target.isNull()) return;
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32) return;
    // r and b are the last painted column and row, one less than the exclusive right and bottom
    // edges.
    const int l = sl_ + xOffset, t = st_ + yOffset, r = sr_ + xOffset - 1, b = sb_ + yOffset - 1;
    const int w = target.width(), h = target.height();
    auto plot = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        reinterpret_cast<QRgb*>(target.scanLine(y))[x] =
            PatternBit(brushIndex_, x + originX, y + originY) ? 0xFFFFFFFFu : 0xFF000000u;
    };
    // The loops stay within the image, but plot still checks each point, as l, r, t and b may lie
    // outside it.
    for (int x = std::max(l, 0); x <= std::min(r, w - 1); ++x) {
        plot(x, t);
        plot(x, b);
    }
    for (int y = std::max(t, 0); y <= std::min(b, h - 1); ++y) {
        plot(l, y);
        plot(r, y);
    }
}
