// The 3 x 3 filters against plain per-pixel versions of the same rules (full copies, bounds
// checked at every neighbour, the library's rounding), on pictures of many shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "effects/mARGBFilter.h"
#include "image/SurfaceView.h"
#include "image/cDIB.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A picture in the same byte order as a 32-bit cDIB, with rows in stored order, used by the
// reference filters.
struct Picture {
    int width, height;
    Bytes bits;  // stored rows, 4 bytes a pixel (no padding at 32 bits)
    uint8_t* At(int x, int row) { return bits.data() + (size_t(row) * size_t(width) + size_t(x)) * 4; }
};

// std::nearbyint uses the current rounding mode (round half to even by default, so 2.5 gives 2).
// The result is then clamped to 0..255.
uint8_t Round(double v) {
    const double r = std::nearbyint(v);
    return uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Reads from a copy, so every pixel sees its neighbours' original values. The centre counts weight
// times its colour whatever its alpha. Each in-bounds neighbour with nonzero alpha adds sign times
// its colour to the sums and sign to the count. Alpha is never written.
void RefConvolve(Picture& p, int64_t weight, const std::vector<std::pair<int, int>>& offsets, int sign) {
    Picture copy = p;
    for (int row = 0; row < p.height; ++row)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* centre = copy.At(x, row);
            int64_t sum[3] = {weight * centre[0], weight * centre[1], weight * centre[2]};
            int64_t count = weight;
            for (const auto& [dx, dRow] : offsets) {
                const int nx = x + dx, nr = row + dRow;
                if (nx < 0 || nx >= p.width || nr < 0 || nr >= p.height) continue;
                const uint8_t* n = copy.At(nx, nr);
                if (n[3] == 0) continue;
                for (int c = 0; c < 3; ++c) sum[c] += sign * int64_t(n[c]);
                count += sign;
            }
            // A zero count, such as Soften 101 with weight 0 and no usable neighbours, leaves the
            // pixel untouched instead of dividing by zero.
            if (count == 0) continue;
            for (int c = 0; c < 3; ++c) p.At(x, row)[c] = Round(double(sum[c]) / double(count));
        }
}

void RefSoften(Picture& p, int strength) {
    // Soften: centre weight 101 - strength over six neighbours; (-1,-1) and (1,1) are left out.
    // The int64 keeps INT_MIN from overflowing. Strength 75 gives weight 26, so a 100 between two
    // 0s becomes 2600 / 28 = 92.9, which rounds to 93.
    RefConvolve(p, 101 - int64_t(strength), {{-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}}, +1);
}

void RefSharpen(Picture& p, int strength) {
    // Sharpen: weight 109 - strength minus every usable pixel of the 3 x 3 block, the centre
    // itself included through {0,0}. Strength 75 gives weight 34: 3400 - 100 over 34 - 3 = 31 is
    // 106.5, which rounds to 106.
    RefConvolve(p, 109 - int64_t(strength),
                {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}, -1);
}

// Each of the eight tests moves a by at most one and sees the a left by the tests before it. The
// first four pull a down toward b and c, the last four push it up, and 0 and 255 are never
// crossed.
uint8_t RefDespeckleValue(int a, int b, int c) {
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

// Four in-place passes, each pairing opposite neighbours: vertical, horizontal and two diagonals.
// Later pixels in a pass already see updated ones. Border rows and columns, alpha, and pictures
// under 3 x 3 are left alone.
void RefDespeckle(Picture& p) {
    const int passes[4][2] = {{0, -1}, {-1, 0}, {-1, -1}, {-1, 1}};
    for (const auto& pass : passes)
        for (int row = 1; row < p.height - 1; ++row)
            for (int x = 1; x < p.width - 1; ++x) {
                uint8_t* a = p.At(x, row);
                const uint8_t* b = p.At(x + pass[0], row + pass[1]);
                const uint8_t* c = p.At(x - pass[0], row - pass[1]);
                for (int ch = 0; ch < 3; ++ch) a[ch] = RefDespeckleValue(a[ch], b[ch], c[ch]);
            }
}

// The shadow alpha of a pixel is the integer mean of its own alpha plus its in-bounds 3 x 3 block
// (so the centre counts twice), scaled by the opacity clamped to 0..100 and then rounded. The
// picture is cleared, the black shadow is blended in at the offset, and each row of the original
// is blended over it.
void RefDropShadow(Picture& p, int offsetX, int offsetY, int opacity) {
    const Picture picture = p;
    const int w = p.width, h = p.height;
    const double scale = std::clamp(opacity, 0, 100) / 100.0;
    const auto alpha = [&](int x, int row) { return int(picture.bits[(size_t(row) * size_t(w) + size_t(x)) * 4 + 3]); };
    std::vector<uint8_t> shadow(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            int sum = alpha(x, row), count = 1;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (x + dx < 0 || x + dx >= w || row + dr < 0 || row + dr >= h) continue;
                    sum += alpha(x + dx, row + dr);
                    ++count;
                }
            // The division is integer before scaling: 255 / 7 = 36, and at opacity 50, 36 × 0.5 =
            // 18.
            shadow[size_t(row) * size_t(w) + size_t(x)] = Round(double(sum / count) * scale);
        }
    std::fill(p.bits.begin(), p.bits.end(), uint8_t(0));
    static const uint8_t kBlack[4] = {0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        // Offsets are in picture coordinates with y counted from the top, so y is turned into a
        // stored row. sx and sy are int64 so that INT_MIN and INT_MAX offsets cannot overflow.
        const int row = h - 1 - y;
        const int64_t sy = int64_t(y) - offsetY;
        for (int x = 0; x < w; ++x) {
            const int64_t sx = int64_t(x) - offsetX;
            if (sy >= 0 && sy < h && sx >= 0 && sx < w)
                BlendOver(p.At(x, row), kBlack, shadow[size_t(h - 1 - sy) * size_t(w) + size_t(sx)], false);
        }
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = picture.bits.data() + (size_t(row) * size_t(w) + size_t(x)) * 4;
            BlendOver(p.At(x, row), s, s[3], false);
        }
    }
}

// Kinds of picture: noise with every alpha; smooth ramps with small steps (where the
// despeckle rules fire) and a mix of transparent, half and opaque pixels.
enum class Kind { Noise, Smooth };

// A seeded mt19937 makes every picture repeatable. Smooth pixels follow a ramp with ±3 of noise,
// and their alpha is drawn from a list where 0, 255, half and near-edge values all appear.
Picture Make(int width, int height, Kind kind, unsigned seed) {
    Picture p{width, height, Bytes(size_t(width) * size_t(height) * 4)};
    std::mt19937 rng(seed);
    const uint8_t alphas[] = {0, 0, 255, 255, 255, 128, 1, 254};
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.At(x, row);
            for (int c = 0; c < 3; ++c)
                px[c] = kind == Kind::Noise ? uint8_t(rng())
                                            : uint8_t(std::clamp(int(60 + 3 * x + 2 * row + c * 40) + int(rng() % 7) - 3, 0, 255));
            px[3] = kind == Kind::Noise ? uint8_t(rng()) : alphas[rng() % 8];
        }
    return p;
}

// A straight copy, matching the DIB only because 32-bit rows carry no padding.
cDIB ToDIB(const Picture& p) {
    cDIB dib;
    dib.Create(p.width, p.height, 32);
    std::copy(p.bits.begin(), p.bits.end(), dib.lpBits());
    return dib;
}

Bytes BytesOf(const cDIB& dib) { return {dib.lpBits(), dib.lpBits() + dib.Size()}; }

struct FilterCase {
    std::string name;
    std::function<void(cDIB&)> filter;
    std::function<void(Picture&)> reference;
};

// gtest prints this name in failure messages instead of the std::function members.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Strengths sit around the points where the centre weight reaches 0 or turns negative (Soften 101
// and 102, Sharpen 108 to 110), plus the int extremes. Shadow cases cover negative offsets,
// opacity above 100 and at 0, and extreme offsets.
std::vector<FilterCase> Cases() {
    std::vector<FilterCase> cases;
    for (int s : {0, 75, 100, 101, 102, 150, -40, INT_MIN})
        cases.push_back({"Soften" + std::to_string(s), [s](cDIB& d) { mARGBFilter::Soften(d, s); },
                         [s](Picture& p) { RefSoften(p, s); }});
    for (int s : {0, 75, 100, 104, 108, 109, 110, 300, INT_MAX})
        cases.push_back({"Sharpen" + std::to_string(s), [s](cDIB& d) { mARGBFilter::Sharpen(d, s); },
                         [s](Picture& p) { RefSharpen(p, s); }});
    cases.push_back({"Despeckle", [](cDIB& d) { mARGBFilter::Despeckle(d); }, [](Picture& p) { RefDespeckle(p); }});
    const struct {
        int x, y, opacity;
    } shadows[] = {{0, 0, 100}, {1, 1, 75}, {-3, 2, 50}, {5, -7, 100}, {2, 0, 130}, {0, 1, 0}, {INT_MIN, INT_MAX, 100}};
    for (const auto& s : shadows)
        cases.push_back({"DropShadow" + std::to_string(s.x) + "_" + std::to_string(s.y) + "_" + std::to_string(s.opacity),
                         [s](cDIB& d) { mARGBFilter::DropShadow(d, s.x, s.y, s.opacity); },
                         [s](Picture& p) { RefDropShadow(p, s.x, s.y, s.opacity); }});
    return cases;
}

class FilterAgainstReference : public testing::TestWithParam<FilterCase> {};

// Each shape is run with both kinds and a fresh seed. One-pixel-wide and one-pixel-high shapes
// make every pixel a border pixel.
TEST_P(FilterAgainstReference, SameBytesOnEveryShape) {
    const FilterCase& fc = GetParam();
    const int shapes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {4, 3}, {7, 5}, {33, 17}, {64, 64}, {256, 9}};
    unsigned seed = 1;
    for (const auto& shape : shapes)
        for (Kind kind : {Kind::Noise, Kind::Smooth}) {
            Picture p = Make(shape[0], shape[1], kind, seed++);
            cDIB dib = ToDIB(p);
            fc.filter(dib);
            fc.reference(p);
            EXPECT_EQ(BytesOf(dib), p.bits) << shape[0] << " x " << shape[1] << (kind == Kind::Noise ? " noise" : " smooth");
        }
}

// Test names allow only letters, digits and underscores, so each '-' of a negative number becomes
// 'm', as in "Softenm40".
INSTANTIATE_TEST_SUITE_P(Filters, FilterAgainstReference, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FilterCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = 'm';
                             return name;
                         });

// Filters keep buffers between calls: a narrow picture after a wide one (and the other way)
// must not see rows of the earlier picture.
TEST(FilterAgainstReference, BuffersKeptBetweenCallsDoNotLeak) {
    // 600 x 500 passes the size of the buffers that are kept.
    for (const auto& shape : {std::pair{40, 30}, std::pair{5, 4}, std::pair{600, 500}, std::pair{70, 3}, std::pair{3, 70}}) {
        // Each filter's output feeds the next, on the DIB and on the reference alike, so both
        // chains must match at every step.
        Picture p = Make(shape.first, shape.second, Kind::Smooth, unsigned(shape.first));
        cDIB dib = ToDIB(p);
        mARGBFilter::Soften(dib, 50);
        mARGBFilter::DropShadow(dib, 2, 3, 60);
        mARGBFilter::Sharpen(dib, 80);
        RefSoften(p, 50);
        RefDropShadow(p, 2, 3, 60);
        RefSharpen(p, 80);
        EXPECT_EQ(BytesOf(dib), p.bits) << shape.first << " x " << shape.second;
    }
}

}  // namespace
