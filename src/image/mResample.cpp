#include "image/mResample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mResample {

namespace {

// Keys cubic with a = -0.5 (Catmull-Rom).
inline double Cubic(double x) {
    x = std::fabs(x);
    if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

struct Taps {
    std::vector<int> first;      // first source index per output sample
    std::vector<int> count;      // taps per output sample
    std::vector<double> weight;  // count[i] weights per sample, packed with stride maxTaps
    int maxTaps = 0;
};

// Filter taps for scaling n source samples onto m; when shrinking, the kernel widens so every
// source sample contributes (a pre-filter, as high-quality bicubic does).
Taps MakeTaps(int n, int m) {
    Taps t;
    const double scale = double(n) / double(m);
    const double widen = std::max(1.0, scale);
    const double support = 2.0 * widen;
    t.maxTaps = int(std::ceil(support * 2.0)) + 1;
    t.first.resize(size_t(m));
    t.count.resize(size_t(m));
    t.weight.assign(size_t(m) * size_t(t.maxTaps), 0.0);
    for (int i = 0; i < m; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        int lo = int(std::floor(centre - support)) + 1;
        int hi = int(std::floor(centre + support));
        if (hi - lo + 1 > t.maxTaps) hi = lo + t.maxTaps - 1;
        double* w = &t.weight[size_t(i) * size_t(t.maxTaps)];
        double sum = 0.0;
        for (int k = lo; k <= hi; ++k) {
            w[k - lo] = Cubic((k - centre) / widen);
            sum += w[k - lo];
        }
        if (sum != 0.0)
            for (int k = 0; k <= hi - lo; ++k) w[k] /= sum;
        t.first[size_t(i)] = lo;
        t.count[size_t(i)] = hi - lo + 1;
    }
    return t;
}

inline uint8_t ClampByte(double v) {
    return uint8_t(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

}  // namespace

void ScaleBGRA(const uint8_t* srcTop, ptrdiff_t srcStride, int srcX, int srcY, int srcWidth,
               int srcHeight, int dstWidth, int dstHeight, bool interpolate,
               std::vector<uint8_t>& out) {
    out.assign(size_t(std::max(dstWidth, 0)) * size_t(std::max(dstHeight, 0)) * 4, 0);
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    const auto srcPixel = [&](int x, int y) {
        x = std::clamp(x, 0, srcWidth - 1);
        y = std::clamp(y, 0, srcHeight - 1);
        return srcTop + ptrdiff_t(srcY + y) * srcStride + ptrdiff_t(srcX + x) * 4;
    };
    if (!interpolate) {
        std::vector<int> cols(static_cast<size_t>(dstWidth));
        for (int x = 0; x < dstWidth; ++x)
            cols[size_t(x)] = int((int64_t(2 * x + 1) * srcWidth) / (int64_t(2) * dstWidth));
        for (int y = 0; y < dstHeight; ++y) {
            const int sy = int((int64_t(2 * y + 1) * srcHeight) / (int64_t(2) * dstHeight));
            uint8_t* d = out.data() + size_t(y) * size_t(dstWidth) * 4;
            for (int x = 0; x < dstWidth; ++x, d += 4) std::memcpy(d, srcPixel(cols[size_t(x)], sy), 4);
        }
        return;
    }
    // Premultiplied so that transparent pixels do not bleed their colour into the edges.
    const Taps hx = MakeTaps(srcWidth, dstWidth);
    const Taps vy = MakeTaps(srcHeight, dstHeight);
    // Where each horizontal tap reads, the edge repeated: no clamping inside the loops.
    std::vector<ptrdiff_t> from(size_t(dstWidth) * size_t(hx.maxTaps));
    for (int x = 0; x < dstWidth; ++x)
        for (int k = 0; k < hx.count[size_t(x)]; ++k)
            from[size_t(x) * size_t(hx.maxTaps) + size_t(k)] =
                ptrdiff_t(srcX + std::clamp(hx.first[size_t(x)] + k, 0, srcWidth - 1)) * 4;
    // Source rows filtered across, in a ring of as many rows as one output row reads: the rows
    // an output row needs are consecutive, so each is filtered once, and the ring stays in the
    // cache where a whole picture of doubles would not. A row is used before the next is asked
    // for, so a smaller ring would only filter rows again.
    const size_t rowLength = size_t(dstWidth) * 4;
    const int ringRows = vy.maxTaps;
    std::vector<double> ring(size_t(ringRows) * rowLength);
    std::vector<int> rowInSlot(size_t(ringRows), -1);
    const auto filtered = [&](int sy) -> const double* {
        const size_t slot = size_t(sy % ringRows);
        double* t = &ring[slot * rowLength];
        if (rowInSlot[slot] == sy) return t;
        rowInSlot[slot] = sy;
        const uint8_t* row = srcTop + ptrdiff_t(srcY + sy) * srcStride;
        for (int x = 0; x < dstWidth; ++x, t += 4) {
            const double* w = &hx.weight[size_t(x) * size_t(hx.maxTaps)];
            const ptrdiff_t* at = &from[size_t(x) * size_t(hx.maxTaps)];
            double b = 0, g = 0, r = 0, a = 0;
            for (int k = 0; k < hx.count[size_t(x)]; ++k) {
                const uint8_t* s = row + at[k];
                const double wa = w[k] * s[3];
                b += wa * s[0];
                g += wa * s[1];
                r += wa * s[2];
                a += wa;
            }
            t[0] = b;
            t[1] = g;
            t[2] = r;
            t[3] = a;
        }
        return &ring[slot * rowLength];
    };
    std::vector<double> acc(rowLength);
    for (int y = 0; y < dstHeight; ++y) {
        const double* w = &vy.weight[size_t(y) * size_t(vy.maxTaps)];
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int k = 0; k < vy.count[size_t(y)]; ++k) {
            const double* t = filtered(std::clamp(vy.first[size_t(y)] + k, 0, srcHeight - 1));
            const double wk = w[k];
            for (size_t i = 0; i < rowLength; ++i) acc[i] += wk * t[i];
        }
        uint8_t* d = out.data() + size_t(y) * rowLength;
        for (int x = 0; x < dstWidth; ++x, d += 4) {
            const double* sum = &acc[size_t(x) * 4];
            const uint8_t alpha = ClampByte(sum[3]);
            d[3] = alpha;
            if (sum[3] > 0.0) {
                for (int c = 0; c < 3; ++c) d[c] = ClampByte(sum[c] / sum[3]);
            }
        }
    }
}

}  // namespace mResample
