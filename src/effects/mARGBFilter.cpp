#include "mARGBFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Pixel x of stored row row; no range check.
inline uint8_t* At(uint8_t* bits, size_t stride, int x, int row) { return bits + size_t(row) * stride + size_t(x) * 4; }

struct HSVTables {
    std::array<int, 256> percent{};
    std::array<float, 256> reciprocal{};  // entry 0 unused
    HSVTables() {
        for (int i = 0; i < 256; ++i) percent[size_t(i)] = int(std::nearbyint(i * 100.0 / 255.0));
        for (int d = 1; d < 256; ++d) reciprocal[size_t(d)] = 60.0f / float(d);
    }
};

const HSVTables& Tables() {
    static const HSVTables tables;
    return tables;
}

// Weighted mean of one pixel over a list of neighbour offsets (the centre counted weight
// times), neighbours only when inside and not transparent in the copy. sign is +1 for
// soften (neighbours add) and -1 for sharpen (they subtract).
struct Offset {
    int dx, dRow;
};

template <size_t N>
void Convolve(cDIB& dib, int64_t weight, const std::array<Offset, N>& offsets, int sign) {
    const int width = dib.Width(), height = dib.Height();
    const size_t stride = size_t(dib.BytesPerScanline());
    std::vector<uint8_t> copy(dib.lpBits(), dib.lpBits() + size_t(dib.Size()));
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* centre = At(copy.data(), stride, x, row);
            int64_t sum[3] = {weight * centre[0], weight * centre[1], weight * centre[2]};
            int64_t count = weight;
            for (const Offset& o : offsets) {
                const int nx = x + o.dx, nr = row + o.dRow;
                if (nx < 0 || nx >= width || nr < 0 || nr >= height) continue;
                const uint8_t* n = At(copy.data(), stride, nx, nr);
                if (n[3] == 0) continue;
                for (int c = 0; c < 3; ++c) sum[c] += sign * int64_t(n[c]);
                count += sign;
            }
            // A strength that cancels the weight leaves nothing to divide by: keep the pixel.
            if (count == 0) continue;
            uint8_t* out = At(dib.lpBits(), stride, x, row);
            for (int c = 0; c < 3; ++c) out[c] = ClampedRound(double(sum[c]) / double(count));
        }
    }
}

// The eight rules of one despeckle step on channel value a with opposite neighbours b and c.
inline uint8_t DespeckleValue(int a, int b, int c) {
    if (b <= a - 2 && a > 0) --a;
    if (b < a && c <= a && a > 0) --a;
    if (c < a && b <= a && a > 0) --a;
    if (c <= a - 2 && a > 0) --a;
    if (b >= a + 2 && a < 255) ++a;
    if (b > a && c >= a && a < 255) ++a;
    if (c > a && b >= a && a < 255) ++a;
    if (c >= a + 2 && a < 255) ++a;
    return uint8_t(a);
}

// The rules only ever compare b and c with a moved by at most 4, against thresholds within
// 2 of it, and cannot push a outside 0..255 (a step down needs a neighbour below a, a step up
// one above it). So the change depends only on b - a and c - a limited to -7..7.
struct DespeckleTable {
    int8_t delta[15][15];
    DespeckleTable() {
        for (int db = -7; db <= 7; ++db)
            for (int dc = -7; dc <= 7; ++dc) delta[db + 7][dc + 7] = int8_t(DespeckleValue(128, 128 + db, 128 + dc) - 128);
    }
};

inline int Limit7(int d) { return d < -7 ? -7 : (d > 7 ? 7 : d); }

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

void Despeckle(cDIB& dib) {
    if (!Usable(dib)) return;
    const int width = dib.Width(), height = dib.Height();
    const size_t stride = size_t(dib.BytesPerScanline());
    uint8_t* bits = dib.lpBits();
    static const DespeckleTable table;
    // (dx, dRow) of b; c is the opposite position.
    static constexpr Offset kPasses[4] = {{0, -1}, {-1, 0}, {-1, -1}, {-1, 1}};
    for (const Offset& pass : kPasses) {
        for (int row = 1; row < height - 1; ++row) {
            for (int x = 1; x < width - 1; ++x) {
                uint8_t* a = At(bits, stride, x, row);
                const uint8_t* b = At(bits, stride, x + pass.dx, row + pass.dRow);
                const uint8_t* c = At(bits, stride, x - pass.dx, row - pass.dRow);
                for (int ch = 0; ch < 3; ++ch)
                    a[ch] = uint8_t(a[ch] + table.delta[Limit7(b[ch] - a[ch]) + 7][Limit7(c[ch] - a[ch]) + 7]);
            }
        }
    }
}

void RGBToHSV(int r, int g, int b, int& hue, int& saturation, int& value) {
    const HSVTables& t = Tables();
    const int maxValue = std::max({r, g, b}), minValue = std::min({r, g, b});
    value = t.percent[size_t(maxValue)];
    if (maxValue == minValue) return;
    saturation = int(std::nearbyint((maxValue - minValue) * 100.0 / maxValue));
    const float k = t.reciprocal[size_t(maxValue - minValue)];
    float h;
    if (r == maxValue) {
        h = k * float(g - b);
        if (g < b) h += 360.0f;
    } else if (g == maxValue) {
        h = k * float(b - r) + 120.0f;
    } else {
        h = k * float(r - g) + 240.0f;
    }
    hue = int(std::nearbyint(h));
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
    std::vector<uint8_t> picture(dib.lpBits(), dib.lpBits() + size_t(dib.Size()));
    const auto alphaAt = [&](int x, int row) { return int(picture[size_t(row) * stride + size_t(x) * 4 + 3]); };
    // Shadow alpha per stored pixel, already scaled by the opacity.
    const double scale = std::clamp(opacity, 0, 100) / 100.0;
    std::vector<uint8_t> shadow(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            int sum = alphaAt(x, row), count = 1;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, nr = row + dr;
                    if (nx < 0 || nx >= width || nr < 0 || nr >= height) continue;
                    sum += alphaAt(nx, nr);
                    ++count;
                }
            shadow[size_t(row) * size_t(width) + size_t(x)] = ClampedRound(double(sum / count) * scale);
        }
    }
    std::fill(dib.lpBits(), dib.lpBits() + dib.Size(), uint8_t(0));
    static const uint8_t kBlack[4] = {0, 0, 0, 0};
    for (int y = 0; y < height; ++y) {
        // Shadow first, moved in picture coordinates; then the picture over it.
        const int64_t sy = int64_t(y) - offsetY;
        uint8_t* out = dib.ScanLine(y);
        if (sy >= 0 && sy < height) {
            const size_t shadowRow = size_t(height - 1 - sy) * size_t(width);
            for (int x = 0; x < width; ++x) {
                const int64_t sx = int64_t(x) - offsetX;
                if (sx < 0 || sx >= width) continue;
                BlendOver(out + x * 4, kBlack, shadow[shadowRow + size_t(sx)], false);
            }
        }
        const uint8_t* src = picture.data() + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) BlendOver(out + x * 4, src + x * 4, src[x * 4 + 3], false);
    }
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
