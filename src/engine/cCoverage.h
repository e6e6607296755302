#pragma once
// Coverage layer of one drawing call: one byte per pixel of the target (0 untouched, 255 fully
// covered), plus the box of touched pixels so the compositor scans only that. The aliased
// figures whose pixels must be exact are rasterised here by hand; everything else comes from
// QPainter through MergeAlpha8.
//
// Coordinates are pixel-centre coordinates: pixel (i, j) is centred on the point (i, j).
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

class cCoverage {
public:
    bool Create(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint8_t At(int x, int y) const { return cov_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    const uint8_t* Row(int y) const { return cov_.data() + size_t(y) * size_t(width_); }
    // Touched box, x1 and y1 exclusive; empty when x0 >= x1.
    int BoxX0() const { return boxX0_; }
    int BoxY0() const { return boxY0_; }
    int BoxX1() const { return boxX1_; }
    int BoxY1() const { return boxY1_; }
    bool IsEmpty() const { return boxX0_ >= boxX1_ || boxY0_ >= boxY1_; }

    void Plot(long long x, long long y, uint8_t value = 255);
    // Pixels xa .. xb of row y, both included, clipped.
    void Span(long long y, long long xa, long long xb, uint8_t value = 255);

    // One-pixel digital line between two pixels (both painted), one pixel per step of the
    // longer axis, the other axis rounded half to even. Arguments are whole pixel indices.
    void Line1(double x0, double y0, double x1, double y1);
    // Every pixel whose centre lies within radius of the segment (round caps). Anti-aliased:
    // coverage falls from 1 to 0 over the pixel band around the edge.
    void Capsule(double ax, double ay, double bx, double by, double radius, bool antialias);
    // Pixel centres inside [left, right) x [top, bottom).
    void AxisRect(double left, double top, double right, double bottom);
    // Aliased one-pixel ellipse through the centres of the box's edge pixels; with fill, the
    // rows between its sides as well. Returns false when the box is too large to walk.
    bool Ellipse1(long long x0, long long y0, long long x1, long long y1, bool fill);
    // Takes the larger of both coverages per pixel; aliased layers count as covered from 128.
    void MergeAlpha8(const QImage& layer, bool aliased);

private:
    void Touch(int x0, int y0, int x1, int y1);

    std::vector<uint8_t> cov_;
    int width_ = 0;
    int height_ = 0;
    int boxX0_ = 0, boxY0_ = 0, boxX1_ = 0, boxY1_ = 0;
};
