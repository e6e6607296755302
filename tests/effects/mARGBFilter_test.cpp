/*
 * Checks mARGBFilter's filters against hand-worked results on tiny 32-bit cDIBs, with the
 * arithmetic written in each case's name, and checks properties on seeded random pictures. Stored,
 * Flat and Random build pictures with rows in storage order, and At reads a pixel by stored row,
 * so the expected values do not depend on the filters. 24-bit and empty DIBs must pass through
 * every filter unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "effects/mARGBFilter.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"

namespace {

using BGRA = std::array<int, 4>;

// Rows listed in storage order (the first is the bottom row of the picture).
cDIB Stored(const std::vector<std::vector<BGRA>>& rows) {
    // Width comes from the first row, so rows must be non-empty and all the same length. Writing
    // through BytesPerScanline places each row at the DIB's own row start.
    cDIB dib;
    dib.Create(int(rows[0].size()), int(rows.size()), 32);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x)
            for (int c = 0; c < 4; ++c)
                dib.lpBits()[r * size_t(dib.BytesPerScanline()) + x * 4 + size_t(c)] = uint8_t(rows[r][x][size_t(c)]);
    return dib;
}

cDIB Flat(int width, int height, BGRA pixel) {
    return Stored(std::vector<std::vector<BGRA>>(size_t(height), std::vector<BGRA>(size_t(width), pixel)));
}

// Every byte is random, alpha included, so some pixels are transparent.
cDIB Random(int width, int height, unsigned seed) {
    cDIB dib;
    dib.Create(width, height, 32);
    std::mt19937 rng(seed);
    for (int i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = uint8_t(rng());
    return dib;
}

BGRA At(const cDIB& dib, int x, int storedRow) {
    const uint8_t* p = dib.lpBits() + size_t(storedRow) * size_t(dib.BytesPerScanline()) + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

BGRA Grey(int v, int a = 255) { return {v, v, v, a}; }

std::vector<uint8_t> Bytes(const cDIB& dib) { return {dib.lpBits(), dib.lpBits() + dib.Size()}; }

// Strength 75 gives centre weight 26. Alpha is expected to stay as it came in.
TEST(Soften, WeightedMeanOfOpaqueNeighbours) {
    const struct {
        const char* what;
        int strength;
        std::vector<BGRA> row;
        int x;
        int expected;
    } cases[] = {
        {"middle: 2600 / 28", 75, {Grey(0), Grey(100), Grey(0)}, 1, 93},
        {"end: 100 / 27", 75, {Grey(0), Grey(100), Grey(0)}, 0, 4},
        {"transparent neighbour left out: 2600 / 27", 75, {Grey(0), Grey(100), Grey(0, 0)}, 1, 96},
        {"strength 100: centre weight 1", 100, {Grey(0), Grey(100), Grey(0)}, 1, 33},
    };
    for (const auto& c : cases) {
        cDIB dib = Stored({c.row});
        mARGBFilter::Soften(dib, c.strength);
        EXPECT_EQ(At(dib, c.x, 0), Grey(c.expected, c.row[size_t(c.x)][3])) << c.what;
    }
}

TEST(Soften, UsesSixOfTheEightNeighbours) {
    // Lower left and upper right are not neighbours: a bright pixel there changes nothing.
    cDIB dib = Stored({{Grey(255), Grey(0)}, {Grey(0), Grey(0)}});
    mARGBFilter::Soften(dib, 75);
    EXPECT_EQ(At(dib, 1, 1), Grey(0));                 // its lower left is the bright pixel
    EXPECT_EQ(At(dib, 0, 1), Grey(9));                 // directly above it: 255 / 29 = 8.79
    EXPECT_EQ(At(dib, 1, 0), Grey(9));                 // beside it
}

// A flat opaque picture averages to its own colour. A fully transparent one counts no neighbours,
// so weight × colour / weight returns the colour.
TEST(Soften, FlatOrTransparentPicturesKeepTheirColours) {
    for (int alpha : {0, 255}) {
        cDIB dib = Flat(5, 4, {10, 20, 30, alpha});
        const auto before = Bytes(dib);
        mARGBFilter::Soften(dib, 75);
        EXPECT_EQ(Bytes(dib), before) << alpha;
    }
}

// Strength 75 gives weight 34. At the left end the two block pixels leave 0 - 100 over 32, which
// is clamped to 0. A lone pixel gives 34c - c over 33, that is c. A flat 4 x 4 picture must come
// out byte for byte the same.
TEST(Sharpen, CentreAgainstTheBlock) {
    const struct {
        const char* what;
        std::vector<BGRA> row;
        int x;
        int expected;
    } cases[] = {
        {"middle: (3400 - 100) / 31", {Grey(0), Grey(100), Grey(0)}, 1, 106},
        {"end goes below 0 and is clamped", {Grey(0), Grey(100), Grey(0)}, 0, 0},
        {"1 x 1: 33 c / 33", {Grey(77)}, 0, 77},
        {"transparent neighbours left out", {Grey(50, 0), Grey(100), Grey(50, 0)}, 1, 100},
    };
    for (const auto& c : cases) {
        cDIB dib = Stored({c.row});
        mARGBFilter::Sharpen(dib, 75);
        EXPECT_EQ(At(dib, c.x, 0), Grey(c.expected, c.row[size_t(c.x)][3])) << c.what;
    }
    cDIB flat = Flat(4, 4, {10, 200, 30, 255});
    const auto before = Bytes(flat);
    mARGBFilter::Sharpen(flat, 75);
    EXPECT_EQ(Bytes(flat), before);
}

TEST(Sharpen, StrengthThatCancelsTheWeightLeavesPixels) {
    // Strength 108 gives centre weight 1, and a lone opaque pixel subtracts itself: 0 / 0.
    cDIB dib = Stored({{Grey(77)}});
    mARGBFilter::Sharpen(dib, 108);
    EXPECT_EQ(At(dib, 0, 0), Grey(77));
    cDIB soft = Stored({{Grey(77)}});
    // Strength 101 gives Soften a centre weight of 0. With no neighbours the count is 0 as well,
    // and the pixel must stay.
    mARGBFilter::Soften(soft, 101);
    EXPECT_EQ(At(soft, 0, 0), Grey(77));
}

// Trace for the bright speck: the vertical pass takes 110 down to 106, the horizontal to 102, the
// first diagonal to 100. On the ramp, the one step down toward 90 and the one step up toward 110
// cancel. Alpha 7 stays.
TEST(Despeckle, CentreOfThreeByThree) {
    // Only the centre is interior; its neighbours are border pixels and never change.
    const struct {
        const char* what;
        int below, side, above, centre, expected;
    } cases[] = {
        {"bright speck", 100, 100, 100, 110, 100},
        {"dark speck", 100, 100, 100, 90, 100},
        {"one step", 100, 100, 100, 101, 100},
        {"on a ramp", 90, 100, 110, 100, 100},
    };
    for (const auto& c : cases) {
        cDIB dib = Stored({{Grey(c.below), Grey(c.below), Grey(c.below)},
                           {Grey(c.side), Grey(c.centre, 7), Grey(c.side)},
                           {Grey(c.above), Grey(c.above), Grey(c.above)}});
        mARGBFilter::Despeckle(dib);
        EXPECT_EQ(At(dib, 1, 1), Grey(c.expected, 7)) << c.what;
    }
}

// Alpha is forced to 255 and one interior pixel set to white. The four passes move it by at most 4
// each, so it stays at or above 239.
TEST(Despeckle, BorderUntouchedAndSpeckFallsAtMostFourPerPass) {
    cDIB dib = Random(9, 7, 5);
    for (int i = 3; i < dib.Size(); i += 4) dib.lpBits()[i] = 255;
    uint8_t* speck = dib.lpBits() + 3 * dib.BytesPerScanline() + 4 * 4;
    speck[0] = speck[1] = speck[2] = 255;
    // A clone is taken before filtering so borders can be compared with the original.
    const cDIB before = [&] {
        cDIB copy;
        dib.CloneTo(copy);
        return copy;
    }();
    mARGBFilter::Despeckle(dib);
    for (int row = 0; row < 7; ++row)
        for (int x = 0; x < 9; ++x) {
            if (row == 0 || row == 6 || x == 0 || x == 8) {
                EXPECT_EQ(At(dib, x, row), At(before, x, row));
            }
            EXPECT_EQ(At(dib, x, row)[3], 255);
        }
    for (int c = 0; c < 3; ++c) EXPECT_GE(speck[c], 255 - 16);
}

// The hue and saturation come from the colour and the brightness from the pixel. Alpha is kept,
// and transparent pixels are coloured too. The expected values are in B, G, R, A order, so {0, 0,
// 255} is red.
TEST(Colorize, TakesHueAndSaturationKeepsBrightness) {
    const struct {
        const char* what;
        uint32_t color;
        BGRA in, out;
    } cases[] = {
        {"white with red", ColorValue::RGB(255, 0, 0), Grey(255), {0, 0, 255, 255}},
        {"grey 128 with red", ColorValue::RGB(255, 0, 0), Grey(128), {0, 0, 128, 255}},
        {"transparent pixel too", ColorValue::RGB(255, 0, 0), Grey(128, 0), {0, 0, 128, 0}},
        {"grey colour gives greys", ColorValue::RGB(90, 90, 90), {0, 0, 255, 200}, Grey(74, 200)},
        {"green", ColorValue::RGB(0, 255, 0), Grey(255), {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        cDIB dib = Stored({{c.in}});
        mARGBFilter::Colorize(dib, c.color);
        EXPECT_EQ(At(dib, 0, 0), c.out) << c.what;
    }
}

// Hue is in degrees and saturation and value in percent, all rounded. For (10, 20, 30): value 30 /
// 255 is 12, saturation 20 / 30 is 67, hue 210. For a grey, hue and saturation are not written, so
// the caller's values stay.
TEST(RGBToHSV, Table) {
    const struct {
        int r, g, b, hue, saturation, value;
    } cases[] = {
        {255, 0, 0, 0, 100, 100},   {0, 255, 0, 120, 100, 100}, {0, 0, 255, 240, 100, 100},
        {255, 0, 128, 330, 100, 100}, {255, 255, 0, 60, 100, 100}, {128, 64, 64, 0, 50, 50},
        {10, 20, 30, 210, 67, 12},
    };
    for (const auto& c : cases) {
        int hue = -1, saturation = -1, value = -1;
        mARGBFilter::RGBToHSV(c.r, c.g, c.b, hue, saturation, value);
        EXPECT_EQ(hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(saturation, c.saturation);
        EXPECT_EQ(value, c.value);
    }
    int hue = 17, saturation = 18, value = 0;
    mARGBFilter::RGBToHSV(50, 50, 50, hue, saturation, value);
    EXPECT_EQ(hue, 17) << "grey keeps the caller's hue";
    EXPECT_EQ(saturation, 18);
    EXPECT_EQ(value, 20);
}

// GreyScale keeps alpha. Negative inverts B, G and R of every pixel with nonzero alpha, even alpha
// 1, and skips alpha 0. Fade scales alpha from 0 on stored row 0 up to full on the last stored
// row, and leaves a single row as it is. ScanLines halves alpha on even stored rows.
TEST(PointFilters, GreyNegativeFadeScanLines) {
    cDIB grey = Stored({{{90, 60, 30, 33}}});
    mARGBFilter::GreyScale(grey);
    EXPECT_EQ(At(grey, 0, 0), Grey(54, 33));

    cDIB neg = Stored({{{1, 2, 3, 255}, {1, 2, 3, 0}, {250, 0, 128, 1}}});
    mARGBFilter::Negative(neg);
    EXPECT_EQ(At(neg, 0, 0), (BGRA{254, 253, 252, 255}));
    EXPECT_EQ(At(neg, 1, 0), (BGRA{1, 2, 3, 0}));
    EXPECT_EQ(At(neg, 2, 0), (BGRA{5, 255, 127, 1}));

    const struct {
        const char* what;
        void (*filter)(cDIB&);
        int height;
        std::vector<int> alphas;  // per stored row, from 200
    } cases[] = {
        {"fade 2 rows", mARGBFilter::Fade, 2, {0, 200}},
        {"fade 3 rows", mARGBFilter::Fade, 3, {0, 100, 200}},
        {"fade 1 row leaves it", mARGBFilter::Fade, 1, {200}},
        {"scan lines 1 row", mARGBFilter::ScanLines, 1, {100}},
        {"scan lines 4 rows", mARGBFilter::ScanLines, 4, {100, 200, 100, 200}},
    };
    for (const auto& c : cases) {
        cDIB dib = Flat(3, c.height, {10, 20, 30, 200});
        c.filter(dib);
        for (int row = 0; row < c.height; ++row)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(At(dib, x, row), (BGRA{10, 20, 30, c.alphas[size_t(row)]})) << c.what;
    }
}

// Random bytes include transparent pixels, which are skipped both times, so two passes must
// restore every byte.
TEST(PointFilters, NegativeTwiceRestores) {
    cDIB dib = Random(13, 11, 1);
    const auto before = Bytes(dib);
    mARGBFilter::Negative(dib);
    EXPECT_NE(Bytes(dib), before);
    mARGBFilter::Negative(dib);
    EXPECT_EQ(Bytes(dib), before);
}

// An opaque picture blended at full alpha over its own unshifted shadow hides the shadow entirely.
TEST(DropShadow, OpaquePictureWithoutOffsetIsUnchanged) {
    cDIB dib = Random(7, 5, 2);
    for (int i = 3; i < dib.Size(); i += 4) dib.lpBits()[i] = 255;
    const auto before = Bytes(dib);
    mARGBFilter::DropShadow(dib, 0, 0, 100);
    EXPECT_EQ(Bytes(dib), before);
}

TEST(DropShadow, SoftShadowMovedInPictureCoordinates) {
    // One opaque red pixel in the middle of a transparent 3 x 3. Shadow alphas: centre
    // 510 div 10 = 51, corner 255 div 5 = 51, edge 255 div 7 = 36. Moved right and down by 1.
    const struct {
        int opacity;
        int corner;  // shadow of the picture's centre, at picture (2, 2)
        int edge;    // shadow of picture (0, 1), at picture (1, 2)
    } cases[] = {{100, 51, 36}, {50, 26, 18}, {0, 0, 0}};
    for (const auto& c : cases) {
        cDIB dib = Flat(3, 3, {0, 0, 0, 0});
        uint8_t* centre = dib.ScanLine(1) + 4;
        centre[2] = 255;
        centre[3] = 255;
        mARGBFilter::DropShadow(dib, 1, 1, c.opacity);
        const auto pixel = [&](int x, int y) {
            const uint8_t* p = dib.ScanLine(y) + x * 4;
            return BGRA{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(1, 1), (BGRA{0, 0, 255, 255})) << "picture over the shadow";
        EXPECT_EQ(pixel(2, 2), (BGRA{0, 0, 0, c.corner})) << c.opacity;
        EXPECT_EQ(pixel(1, 2), (BGRA{0, 0, 0, c.edge})) << c.opacity;
        EXPECT_EQ(pixel(0, 0), (BGRA{0, 0, 0, 0})) << "nothing moved into the first column and row";
    }
}

// An offset far outside the picture leaves no shadow. The cleared background turns the transparent
// pixel into all zeros, while the half-transparent pixel keeps its bytes.
TEST(DropShadow, OffsetBeyondThePictureLosesTheShadow) {
    cDIB dib = Stored({{Grey(100, 0), Grey(200, 128)}});
    mARGBFilter::DropShadow(dib, 1000000, -1000000, 100);
    EXPECT_EQ(At(dib, 0, 0), (BGRA{0, 0, 0, 0}));
    EXPECT_EQ(At(dib, 1, 0), Grey(200, 128));
}

// Only 32-bit pictures are filtered: a 24-bit DIB keeps its bytes and an empty cDIB is accepted by
// every call.
TEST(Filters, LeaveOtherSurfacesAlone) {
    cDIB dib24;
    dib24.Create(3, 3, 24);
    std::fill(dib24.lpBits(), dib24.lpBits() + dib24.Size(), uint8_t(100));
    const auto before = Bytes(dib24);
    cDIB empty;
    for (cDIB* d : {&dib24, &empty}) {
        mARGBFilter::Soften(*d, 75);
        mARGBFilter::Sharpen(*d, 75);
        mARGBFilter::Despeckle(*d);
        mARGBFilter::Colorize(*d, 255);
        mARGBFilter::GreyScale(*d);
        mARGBFilter::Negative(*d);
        mARGBFilter::DropShadow(*d, 1, 1, 75);
        mARGBFilter::Fade(*d);
        mARGBFilter::ScanLines(*d);
    }
    EXPECT_EQ(Bytes(dib24), before);
}

}  // namespace
