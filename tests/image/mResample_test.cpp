// Bicubic scaling: the rows filtered across are kept in a ring of a few rows, which must give
// exactly what filtering the whole rectangle first gives, whichever way and however far it
// scales and wherever the rectangle lies in its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "image/mResample.h"
#include "support/ParamName.h"

namespace {

double Cubic(double x) {
    x = std::fabs(x);
    if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

// Normalised weights of the taps lo.. of output sample i, as the scaler makes them.
std::vector<double> Weights(int n, int m, int i, int& lo) {
    const double scale = double(n) / m, widen = std::max(1.0, scale), support = 2.0 * widen;
    const int maxTaps = int(std::ceil(support * 2.0)) + 1;
    const double centre = (i + 0.5) * scale - 0.5;
    lo = int(std::floor(centre - support)) + 1;
    const int hi = std::min(int(std::floor(centre + support)), lo + maxTaps - 1);
    std::vector<double> w;
    double sum = 0;
    for (int k = lo; k <= hi; ++k) sum += w.emplace_back(Cubic((k - centre) / widen));
    if (sum != 0)
        for (double& v : w) v /= sum;
    return w;
}

uint8_t Byte(double v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

// The whole rectangle filtered across first, then down: the plain form of the same filter.
std::vector<uint8_t> Whole(const std::vector<uint8_t>& src, int stride, int sx, int sy, int sw, int sh, int dw, int dh) {
    std::vector<double> across(size_t(sh) * dw * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < dw; ++x) {
            int lo = 0;
            const std::vector<double> w = Weights(sw, dw, x, lo);
            double b = 0, g = 0, r = 0, a = 0;
            for (size_t k = 0; k < w.size(); ++k) {
                const uint8_t* s = &src[size_t((sy + y) * stride + (sx + std::clamp(lo + int(k), 0, sw - 1)) * 4)];
                const double wa = w[k] * s[3];
                b += wa * s[0], g += wa * s[1], r += wa * s[2], a += wa;
            }
            double* t = &across[(size_t(y) * dw + x) * 4];
            t[0] = b, t[1] = g, t[2] = r, t[3] = a;
        }
    std::vector<uint8_t> out(size_t(dw) * dh * 4, 0);
    for (int y = 0; y < dh; ++y) {
        int lo = 0;
        const std::vector<double> w = Weights(sh, dh, y, lo);
        for (int x = 0; x < dw; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < w.size(); ++k)
                for (int c = 0; c < 4; ++c)
                    sum[c] += w[k] * across[(size_t(std::clamp(lo + int(k), 0, sh - 1)) * dw + x) * 4 + c];
            uint8_t* d = &out[(size_t(y) * dw + x) * 4];
            d[3] = Byte(sum[3]);
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) d[c] = Byte(sum[c] / sum[3]);
        }
    }
    return out;
}

struct Scaling {
    const char* name;
    int width, height;          // of the source rows
    int sx, sy, sw, sh;         // the rectangle scaled
    int dw, dh;
};
void PrintTo(const Scaling& s, std::ostream* os) { *os << s.name; }

class Bicubic : public ::testing::TestWithParam<Scaling> {};

TEST_P(Bicubic, GivesWhatFilteringTheWholeRectangleGives) {
    const Scaling& s = GetParam();
    std::mt19937 rng(uint32_t(s.width * 31 + s.dh));
    std::vector<uint8_t> src(size_t(s.width) * s.height * 4);
    for (uint8_t& v : src) v = uint8_t(rng());
    // Some fully transparent pixels and some opaque ones, so that alpha weighs the colours.
    for (size_t i = 3; i < src.size(); i += 4) src[i] = rng() % 4 == 0 ? 0 : (rng() % 2 ? 255 : src[i]);
    std::vector<uint8_t> out;
    mResample::ScaleBGRA(src.data(), s.width * 4, s.sx, s.sy, s.sw, s.sh, s.dw, s.dh, true, out);
    EXPECT_EQ(out, Whole(src, s.width * 4, s.sx, s.sy, s.sw, s.sh, s.dw, s.dh));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, Bicubic,
    ::testing::Values(Scaling{"photo into the preview", 640, 480, 0, 0, 640, 480, 256, 192},
                      Scaling{"far down to 16", 300, 200, 0, 0, 300, 200, 16, 16},
                      Scaling{"up 16 to 256", 16, 16, 0, 0, 16, 16, 256, 256},
                      Scaling{"down across, up down", 90, 7, 0, 0, 90, 7, 20, 61},
                      Scaling{"rectangle inside wider rows", 50, 40, 7, 5, 31, 29, 13, 47},
                      Scaling{"one row", 40, 1, 0, 0, 40, 1, 9, 5}, Scaling{"to one pixel", 33, 17, 0, 0, 33, 17, 1, 1},
                      Scaling{"same size", 24, 24, 0, 0, 24, 24, 24, 24}),
    ParamName::Printed());

TEST(Bicubic, AFlatColourStaysAndTransparencyBleedsNoColour) {
    // Opaque blue beside fully transparent red: the red must not tint the edge.
    std::vector<uint8_t> src(size_t(20) * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = &src[size_t(y * 20 + x) * 4];
            if (x < 10) p[0] = 200, p[1] = 10, p[2] = 0, p[3] = 255;
            else p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 0;
        }
    std::vector<uint8_t> out;
    mResample::ScaleBGRA(src.data(), 20 * 4, 0, 0, 20, 10, 7, 3, true, out);
    for (size_t i = 0; i < out.size(); i += 4) {
        if (out[i + 3] == 0) continue;
        EXPECT_EQ(out[i + 0], 200) << i / 4;
        EXPECT_EQ(out[i + 1], 10) << i / 4;
        EXPECT_EQ(out[i + 2], 0) << i / 4;
    }
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[6 * 4 + 3], 0);
}

}  // namespace
