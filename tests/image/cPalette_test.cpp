/*
 * Tests palette building and lookup: grey ramps, the 16-colour EGA table, the 256-entry spectrum,
 * grey checks that look only at the entries in use, nearest-colour search against a snapshot that
 * BuildLogicalPalette takes, and the single-precision RGB to HSV conversion.
 */
#include <gtest/gtest.h>

#include <array>

#include "image/cPalette.h"

namespace {

using RGB = std::array<int, 3>;
// Gathers one entry into an array, so a whole colour can be compared and printed in one
// expectation.
RGB Entry(const cPalette& p, int i) { return {p.rgbR(i), p.rgbG(i), p.rgbB(i)}; }

TEST(cPalette, GreyScales) {
    // Selectors 0, 1 and 2 give 2, 16 and 256 greys. Entry i is i times the step, so the last
    // entry is 255 in each case (1 x 255, 15 x 17, 255 x 1).
    const struct {
        int selector, entries, step;
    } cases[] = {{0, 2, 255}, {1, 16, 17}, {2, 256, 1}};
    for (const auto& c : cases) {
        cPalette p;
        p.CreateGreyScale(c.selector);
        ASSERT_EQ(p.Entries(), c.entries);
        for (int i = 0; i < c.entries; ++i) EXPECT_EQ(Entry(p, i), (RGB{i * c.step, i * c.step, i * c.step}));
        EXPECT_TRUE(p.IsGreyScale());
    }
}

TEST(cPalette, EGA) {
    cPalette p;
    p.CreateEGA();
    ASSERT_EQ(p.Entries(), 16);
    EXPECT_EQ(Entry(p, 0), (RGB{0, 0, 0}));
    EXPECT_EQ(Entry(p, 3), (RGB{128, 128, 0}));
    EXPECT_EQ(Entry(p, 7), (RGB{192, 192, 192}));
    EXPECT_EQ(Entry(p, 8), (RGB{128, 128, 128}));
    EXPECT_EQ(Entry(p, 12), (RGB{0, 0, 255}));
    EXPECT_EQ(Entry(p, 15), (RGB{255, 255, 255}));
    EXPECT_FALSE(p.IsGreyScale());
}

TEST(cPalette, SpectrumEntries) {
    cPalette p;
    p.CreateSpectrum();
    ASSERT_EQ(p.Entries(), 256);
    // The cases sample both ends of the grey run (0 white, 15 black) and the ends of the first red
    // runs, from light at 16 through pure red at 24 to dark at 31.
    const struct {
        int index;
        RGB rgb;
    } cases[] = {{0, {255, 255, 255}}, {15, {0, 0, 0}},    {16, {255, 217, 217}}, {23, {255, 38, 38}},
                 {24, {255, 0, 0}},    {31, {76, 0, 0}},    {40, {255, 102, 0}},   {255, {76, 0, 30}}};
    for (const auto& c : cases) EXPECT_EQ(Entry(p, c.index), c.rgb) << "entry " << c.index;
}

TEST(cPalette, IsGreyScaleLooksOnlyAtEntriesInUse) {
    cPalette p;
    // With no entries there is nothing to call grey, so an empty table is not greyscale.
    p.Initialize(0);
    EXPECT_FALSE(p.IsGreyScale());
    p.Initialize(4);
    p.SetEntry(5, 255, 0, 0);  // beyond Entries
    // Only entries 0 to 3 are checked, and they are still grey.
    EXPECT_TRUE(p.IsGreyScale());
    p.SetEntry(3, 1, 2, 3);
    EXPECT_FALSE(p.IsGreyScale());
}

// Only the exact ramps may have their grey levels written as indices.
TEST(cPalette, IsGreyRampOnlyForTheExactRampOfTheDepth) {
    // Builds the ramp for a selector: 0 gives black and white, 1 gives sixteen greys and 2 gives
    // all 256.
    auto greys = [](int selector) {
        cPalette p;
        p.CreateGreyScale(selector);
        return p;
    };
    cPalette padded16 = greys(1);  // 16 greys, then black up to 256 as a loaded file gives
    padded16.SetEntries(256);
    cPalette broken = greys(2);
    // A blue of 129 against red and green of 128 makes this one entry no longer grey.
    broken.SetEntry(128, 128, 128, 129);
    cPalette short255 = greys(2);
    short255.SetEntries(255);
    cPalette empty;
    const struct {
        const char* what;
        cPalette palette;
        int depth;
        bool ramp;
    } cases[] = {
        {"256 greys at 8 bits", greys(2), 8, true},
        {"black and white at 1 bit", greys(0), 1, true},
        {"256 greys at 1 bit", greys(2), 1, false},
        {"black and white at 8 bits", greys(0), 8, false},
        {"16 greys at 4 bits", greys(1), 4, false},
        {"16 greys padded with black", padded16, 8, false},
        {"one entry off grey", broken, 8, false},
        {"255 of the 256", short255, 8, false},
        {"no table", empty, 8, false},
    };
    // Only 256 greys at 8 bits and black and white at 1 bit count as a ramp; even 16 greys at 4
    // bits do not.
    for (const auto& c : cases) EXPECT_EQ(c.palette.IsGreyRamp(c.depth), c.ramp) << c.what;
    // Padding with black leaves every entry grey, so IsGreyScale still holds where IsGreyRamp
    // fails.
    EXPECT_TRUE(padded16.IsGreyScale()) << "all grey, yet not the ramp";
}

TEST(cPalette, ClosestIndexFindsExactEntryAndUsesSnapshot) {
    cPalette p;
    p.Initialize(16);
    // Entries run from 1 to 16, so no entry is black until entry 12 is set to black.
    for (int i = 0; i < 16; ++i) p.SetEntry(i, uint8_t(1 + i), uint8_t(1 + i), uint8_t(1 + i));
    p.SetEntry(12, 0, 0, 0);
    p.BuildLogicalPalette();
    EXPECT_EQ(p.ClosestIndex(0, 0, 0), 12);
    // No entry reaches 250, so entry 15, which holds 16, is the nearest.
    EXPECT_EQ(p.ClosestIndex(250, 250, 250), 15);
    // Entries changed after the snapshot do not take part until it is rebuilt.
    p.SetEntry(3, 250, 250, 250);
    // Lookups use the snapshot from the last BuildLogicalPalette, so the new entry 3 is not seen
    // yet.
    EXPECT_EQ(p.ClosestIndex(250, 250, 250), 15);
    p.BuildLogicalPalette();
    EXPECT_EQ(p.ClosestIndex(250, 250, 250), 3);
    uint8_t r, g, b;
    // ClosestColor returns the colour of the chosen entry, here entry 3.
    p.ClosestColor(249, 251, 250, r, g, b);
    EXPECT_EQ((RGB{r, g, b}), (RGB{250, 250, 250}));
    // Only the first Entries take part.
    p.SetEntries(2);
    p.BuildLogicalPalette();
    // After SetEntries(2) and a rebuild, only entries 0 and 1 are searched.
    EXPECT_LT(p.ClosestIndex(250, 250, 250), 2);
}

}  // namespace

// One conversion for the colouriser and the flood fill's tolerances, single precision all the
// way: (255, 206, 199) is 7.5 degrees in single precision and rounds to 8, where doubles give
// 7.4999998 and 7.
TEST(cPalette, RGBToHSVIsSinglePrecision) {
    struct Case {
        int r, g, b;
        int hue, saturation, value;
    };
    // Hue is in degrees, and saturation and value are in percent, each rounded. (255, 0, 1) comes
    // to about 359.8 degrees, which rounds to 360 and is not wrapped to 0. (10, 20, 30) gives hue
    // 240 + 60 x (10 - 20) / 20 = 210, saturation 20 / 30 = 67 and value 30 / 255 = 12.
    const Case cases[] = {
        {255, 206, 199, 8, 22, 100}, {255, 0, 0, 0, 100, 100},  {0, 255, 0, 120, 100, 100},
        {0, 0, 255, 240, 100, 100},  {255, 0, 1, 360, 100, 100}, {10, 20, 30, 210, 67, 12},
    };
    for (const Case& c : cases) {
        int hue = -1, saturation = -1, value = -1;
        cPalette::RGBToHSV(c.r, c.g, c.b, hue, saturation, value);
        EXPECT_EQ(hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(saturation, c.saturation) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(value, c.value) << c.r << "," << c.g << "," << c.b;
    }
    // A grey leaves hue and saturation to the caller.
    int hue = 17, saturation = 5, value = 0;
    // 128 / 255 is 50.2 percent, which rounds to a value of 50.
    cPalette::RGBToHSV(128, 128, 128, hue, saturation, value);
    EXPECT_EQ(hue, 17);
    EXPECT_EQ(saturation, 5);
    EXPECT_EQ(value, 50);
}
