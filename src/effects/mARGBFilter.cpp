#include "mARGBFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "image/ColorValue.h"
#include "image/SurfaceView.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace mARGBFilter {
namespace {

bool Usable(const cDIB& dib) { return dib.hDIB() && dib.BPP() == 32; }

inline uint8_t ClampedRound(double v) {
    const double r = std::nearbyint(v);
    return uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Scratch rows kept between calls, so a filter makes no fresh allocation (and touches no fresh
// pages) once a picture of that width has been filtered on this thread.
template <class T>
std::vector<T>& ScratchBuffer() {
    thread_local std::vector<T> buffer;
    return buffer;
}

template <class T>
T* Scratch(size_t count) {
    std::vector<T>& buffer = ScratchBuffer<T>();
    if (buffer.size() < count) buffer.resize(count);
    return buffer.data();
}

// Buffers of a picture far larger than an icon are not kept after the filter.
template <class T>
void TrimScratch() {
    constexpr size_t kKeepBytes = size_t(1) << 20;
    std::vector<T>& buffer = ScratchBuffer<T>();
    if (buffer.size() * sizeof(T) > kKeepBytes) std::vector<T>().swap(buffer);
}

// nearbyint of the default rounding mode (half to even) for |v| < 2^51, in two additions the
// compiler can vectorise where the library call would stop it.
inline uint8_t RoundClamped(double v) {
    const double r = (v + 0x1.8p52) - 0x1.8p52;
    return uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Neighbours of a 3 x 3 weighted mean: (dx, dRow) with dRow counted in stored rows.
struct Offset {
    int dx, dRow;
};

// One stored row of the weighted mean. rows[0..2] are copies of the stored rows before, at
// and after it, one transparent pixel wider on each side (and all transparent past the
// picture's edge), so that the pixels outside count like transparent ones: not at all.
// Sums stay exact in double (|weight| * 255 < 2^53), so the quotient is the one of the
// plain integer sums.
template <size_t N>
void ConvolveRow(const uint8_t* const rows[3], uint8_t* __restrict out, int width, double weight,
                 const std::array<Offset, N>& offsets, int sign) {
    const uint8_t* __restrict centreRow = rows[1] + 4;
    for (int x = 0; x < width; ++x) {
        const uint8_t* centre = centreRow + size_t(x) * 4;
        int n0 = 0, n1 = 0, n2 = 0, used = 0;
        for (const Offset& o : offsets) {
            const uint8_t* n = rows[o.dRow + 1] + size_t(x + 1 + o.dx) * 4;
            const int on = n[3] != 0;
            n0 += on * n[0];
            n1 += on * n[1];
            n2 += on * n[2];
            used += on;
        }
        const double count = weight + double(sign * used);
        // A strength that cancels the weight leaves nothing to divide by: keep the pixel
        // (chosen after the division, which keeps the loop free of branches).
        const bool keep = count == 0;
        const double divisor = keep ? 1.0 : count;
        uint8_t* p = out + size_t(x) * 4;
        const uint8_t b = RoundClamped((weight * centre[0] + double(sign * n0)) / divisor);
        const uint8_t g = RoundClamped((weight * centre[1] + double(sign * n1)) / divisor);
        const uint8_t r = RoundClamped((weight * centre[2] + double(sign * n2)) / divisor);
        p[0] = keep ? centre[0] : b;
        p[1] = keep ? centre[1] : g;
        p[2] = keep ? centre[2] : r;
    }
}

// Weighted mean of every pixel over a list of neighbour offsets (the centre counted weight
// times), neighbours only when inside and not transparent before the filter. sign is +1 for
// soften (neighbours add) and -1 for sharpen (they subtract). The rows before the filter live
// in a ring of three padded copies.
template <size_t N>
void Convolve(cDIB& dib, int64_t weight, const std::array<Offset, N>& offsets, int sign) {
    const int width = dib.Width(), height = dib.Height();
    const size_t stride = size_t(dib.BytesPerScanline());
    const size_t padded = (size_t(width) + 2) * 4;
    uint8_t* ring = Scratch<uint8_t>(3 * padded);
    const auto load = [&](uint8_t* slot, int row) {
        if (row < height) std::memcpy(slot + 4, dib.lpBits() + size_t(row) * stride, size_t(width) * 4);
        else std::memset(slot + 4, 0, size_t(width) * 4);
        std::memset(slot, 0, 4);
        std::memset(slot + padded - 4, 0, 4);
    };
    uint8_t* rows[3] = {ring, ring + padded, ring + 2 * padded};
    std::memset(ring, 0, padded);
    load(ring + padded, 0);
    load(ring + 2 * padded, 1);
    for (int row = 0; row < height; ++row) {
        ConvolveRow(rows, dib.lpBits() + size_t(row) * stride, width, double(weight), offsets, sign);
        // The oldest slot takes the row two ahead.
        uint8_t* oldest = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = oldest;
        load(oldest, row + 2);
    }
    TrimScratch<uint8_t>();
}

// Change of one despeckle step for a channel value with opposite neighbours that differ from
// it by db and dc. The rules move the value one step at a time, each against the value as
// the rules before left it: one step down when a neighbour lies two below, or both lie at or
// below and one strictly; one step up likewise. A step down needs a neighbour below the
// value, so it never leaves 0..255.
// Written without branches, in 16 bits, so that loops over it vectorise eight values wide.
inline int16_t DespeckleDelta(int16_t db, int16_t dc) {
    int16_t t = 0;
    t = int16_t(t - (db <= int16_t(t - 2)));
    t = int16_t(t - ((db < t) & (dc <= t)));
    t = int16_t(t - ((dc < t) & (db <= t)));
    t = int16_t(t - (dc <= int16_t(t - 2)));
    t = int16_t(t + (db >= int16_t(t + 2)));
    t = int16_t(t + ((db > t) & (dc >= t)));
    t = int16_t(t + ((dc > t) & (db >= t)));
    t = int16_t(t + (dc >= int16_t(t + 2)));
    return t;
}

// A pass whose neighbours lie in the rows before and after: the pixels of a row do not
// depend on each other, so the row goes as one loop over its bytes (alpha kept). b lies BX
// pixels to the right in its row, c as far to the left in its own.
template <int BX>
void DespeckleRow(uint8_t* __restrict a, const uint8_t* __restrict b, const uint8_t* __restrict c, int width) {
    for (int i = 4; i < (width - 1) * 4; ++i) {
        const int16_t v = a[i];
        const int16_t moved = int16_t(v + DespeckleDelta(int16_t(b[i + 4 * BX] - v), int16_t(c[i - 4 * BX] - v)));
        a[i] = uint8_t((i & 3) == 3 ? v : moved);
    }
}

// The same rules by table for the pass along a row, where each pixel takes its left
// neighbour as already changed. The change depends only on the differences limited to -7..7
// (the value moves by at most 4, tested within 2 of it).
struct DespeckleTable {
    int8_t delta[15 * 15];
    DespeckleTable() {
        for (int db = -7; db <= 7; ++db)
            for (int dc = -7; dc <= 7; ++dc) delta[(db + 7) * 15 + dc + 7] = int8_t(DespeckleDelta(int16_t(db), int16_t(dc)));
    }
};

inline int Limit7(int d) { return d < -7 ? -7 : (d > 7 ? 7 : d); }

// The pass along the rows for G rows at once: each row is one chain of dependent steps, so
// several rows (and their three channels) give the processor independent work. The changed
// left neighbour and the current value stay in registers.
template <int G>
void DespeckleAlongRows(uint8_t* const* rows, int width, const int8_t* delta) {
    int left[G][3], centre[G][3];
    for (int k = 0; k < G; ++k)
        for (int ch = 0; ch < 3; ++ch) {
            left[k][ch] = rows[k][ch];
            centre[k][ch] = rows[k][4 + ch];
        }
    for (int x = 1; x < width - 1; ++x)
        for (int k = 0; k < G; ++k)
            for (int ch = 0; ch < 3; ++ch) {
                const int v = centre[k][ch], right = rows[k][size_t(x + 1) * 4 + size_t(ch)];
                const int moved = v + delta[(Limit7(left[k][ch] - v) + 7) * 15 + Limit7(right - v) + 7];
                rows[k][size_t(x) * 4 + size_t(ch)] = uint8_t(moved);
                left[k][ch] = moved;
                centre[k][ch] = right;
            }
}

}  // namespace

void Soften(cDIB& dib, int strength) {
    if (!Usable(dib)) return;
    // The eight neighbours less lower left and upper right.
    static constexpr std::array<Offset, 6> kOffsets = {{{-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}}};
    Convolve(dib, 101 - int64_t(strength), kOffsets, +1);
}

void Sharpen(cDIB& dib, int strength) {
    if (!Usable(dib)) return;
    static constexpr std::array<Offset, 9> kOffsets = {
        {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    Convolve(dib, 109 - int64_t(strength), kOffsets, -1);
}

// Four in-place passes in this order, each over the interior in stored-row order:
// b below, b left, b lower left, b upper left (c opposite).
void Despeckle(cDIB& dib) {
    if (!Usable(dib)) return;
    const int width = dib.Width(), height = dib.Height();
    if (width < 3 || height < 3) return;
    const size_t stride = size_t(dib.BytesPerScanline());
    uint8_t* bits = dib.lpBits();
    const auto row = [&](int r) { return bits + size_t(r) * stride; };
    for (int r = 1; r < height - 1; ++r) DespeckleRow<0>(row(r), row(r - 1), row(r + 1), width);
    static const DespeckleTable table;
    constexpr int kGroup = 4;
    int r = 1;
    for (; r + kGroup <= height - 1; r += kGroup) {
        uint8_t* const rows[kGroup] = {row(r), row(r + 1), row(r + 2), row(r + 3)};
        DespeckleAlongRows<kGroup>(rows, width, table.delta);
    }
    for (; r < height - 1; ++r) {
        uint8_t* const rows[1] = {row(r)};
        DespeckleAlongRows<1>(rows, width, table.delta);
    }
    for (int r = 1; r < height - 1; ++r) DespeckleRow<-1>(row(r), row(r - 1), row(r + 1), width);
    for (int r = 1; r < height - 1; ++r) DespeckleRow<-1>(row(r), row(r + 1), row(r - 1), width);
}

void RGBToHSV(int r, int g, int b, int& hue, int& saturation, int& value) {
    cPalette::RGBToHSV(r, g, b, hue, saturation, value);
}

void HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b) {
    cPalette::HSVToRGB(hue, saturation, value, r, g, b);
}

void Colorize(cDIB& dib, uint32_t color) {
    if (!Usable(dib)) return;
    int hue = 0, saturation = 0, value = 0;
    RGBToHSV(ColorValue::Red(color), ColorValue::Green(color), ColorValue::Blue(color), hue, saturation, value);
    // Only 101 brightness levels exist: work them out once.
    std::array<std::array<uint8_t, 3>, 101> byLevel{};
    for (int level = 0; level <= 100; ++level) {
        uint8_t r = 0, g = 0, b = 0;
        HSVToRGB(hue, saturation, level, r, g, b);
        byLevel[size_t(level)] = {b, g, r};
    }
    const size_t stride = size_t(dib.BytesPerScanline());
    for (int row = 0; row < dib.Height(); ++row) {
        uint8_t* p = dib.lpBits() + size_t(row) * stride;
        for (int x = 0; x < dib.Width(); ++x, p += 4) {
            const int level = (299 * p[2] + 587 * p[1] + 114 * p[0]) / 2550;
            const auto& bgr = byLevel[size_t(level)];
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
    }
}

void GreyScale(cDIB& dib) {
    if (!Usable(dib)) return;
    const size_t stride = size_t(dib.BytesPerScanline());
    for (int row = 0; row < dib.Height(); ++row) {
        uint8_t* p = dib.lpBits() + size_t(row) * stride;
        for (int x = 0; x < dib.Width(); ++x, p += 4) p[0] = p[1] = p[2] = uint8_t(ColorValue::GreyLevel(p[2], p[1], p[0]));
    }
}

void Negative(cDIB& dib) {
    if (!Usable(dib)) return;
    const size_t stride = size_t(dib.BytesPerScanline());
    for (int row = 0; row < dib.Height(); ++row) {
        uint8_t* p = dib.lpBits() + size_t(row) * stride;
        for (int x = 0; x < dib.Width(); ++x, p += 4) {
            if (p[3] == 0) continue;
            p[0] = uint8_t(255 - p[0]);
            p[1] = uint8_t(255 - p[1]);
            p[2] = uint8_t(255 - p[2]);
        }
    }
}

void DropShadow(cDIB& dib, int offsetX, int offsetY, int opacity) {
    if (!Usable(dib)) return;
    const int width = dib.Width(), height = dib.Height();
    const size_t stride = size_t(dib.BytesPerScanline());
    const uint8_t* bits = dib.lpBits();
    // Shadow alpha per stored pixel: the mean of the 3 x 3 block's alphas inside the picture
    // with the centre counted twice, cut to an integer, then scaled by the opacity.
    const double scale = std::clamp(opacity, 0, 100) / 100.0;
    std::array<uint8_t, 256> scaled{};
    for (int q = 0; q < 256; ++q) scaled[size_t(q)] = ClampedRound(double(q) * scale);
    uint8_t* shadow = Scratch<uint8_t>(size_t(width) * size_t(height));
    int* column = Scratch<int>(size_t(width));
    // sum / count for sums up to 10 * 255 and counts up to 10, as a product and a shift.
    static constexpr auto kReciprocal = [] {
        std::array<uint32_t, 11> r{};
        for (uint32_t d = 1; d <= 10; ++d) r[d] = ((uint32_t(1) << 20) + d - 1) / d;
        return r;
    }();
    for (int row = 0; row < height; ++row) {
        const int r0 = std::max(row - 1, 0), r1 = std::min(row + 1, height - 1);
        const int rowsIn = r1 - r0 + 1;
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int r = r0; r <= r1; ++r) sum += bits[size_t(r) * stride + size_t(x) * 4 + 3];
            column[x] = sum;
        }
        const uint8_t* alpha = bits + size_t(row) * stride + 3;
        uint8_t* out = shadow + size_t(row) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int c0 = std::max(x - 1, 0), c1 = std::min(x + 1, width - 1);
            int sum = alpha[size_t(x) * 4];
            for (int c = c0; c <= c1; ++c) sum += column[c];
            const int count = 1 + rowsIn * (c1 - c0 + 1);
            out[x] = scaled[(uint32_t(sum) * kReciprocal[size_t(count)]) >> 20];
        }
    }
    static const uint8_t kBlack[4] = {0, 0, 0, 0};
    for (int y = 0; y < height; ++y) {
        // Shadow first, moved in picture coordinates; then the pixel itself over it.
        uint8_t* out = dib.ScanLine(y);
        const int64_t sy = int64_t(y) - offsetY;
        const uint8_t* shadowRow = sy >= 0 && sy < height ? shadow + size_t(height - 1 - sy) * size_t(width) : nullptr;
        const int64_t x0 = std::clamp<int64_t>(offsetX, 0, width);
        const int64_t x1 = std::clamp<int64_t>(int64_t(offsetX) + width, 0, width);
        for (int x = 0; x < width; ++x) {
            uint8_t picture[4], pixel[4] = {0, 0, 0, 0};
            std::memcpy(picture, out + size_t(x) * 4, 4);
            if (shadowRow && x >= x0 && x < x1) BlendOver(pixel, kBlack, shadowRow[x - offsetX], false);
            BlendOver(pixel, picture, picture[3], false);
            std::memcpy(out + size_t(x) * 4, pixel, 4);
        }
    }
    TrimScratch<uint8_t>();
    TrimScratch<int>();
}

void Fade(cDIB& dib) {
    if (!Usable(dib) || dib.Height() < 2) return;
    const int last = dib.Height() - 1;
    const size_t stride = size_t(dib.BytesPerScanline());
    for (int row = 0; row <= last; ++row) {
        uint8_t* p = dib.lpBits() + size_t(row) * stride;
        for (int x = 0; x < dib.Width(); ++x, p += 4) p[3] = uint8_t(p[3] * row / last);
    }
}

void ScanLines(cDIB& dib) {
    if (!Usable(dib)) return;
    const size_t stride = size_t(dib.BytesPerScanline());
    for (int row = 0; row < dib.Height(); row += 2) {
        uint8_t* p = dib.lpBits() + size_t(row) * stride;
        for (int x = 0; x < dib.Width(); ++x, p += 4) p[3] = uint8_t(p[3] / 2);
    }
}

}  // namespace mARGBFilter
