/*
 * Checks the canvas view's pure arithmetic: zoom steps, the fitted zoom, the layout of view,
 * surface, bars and scroll, the mapping between surface and image pixels, zooming about a point,
 * centring, edge scrolling during drags, and the checker and hot-spot helpers. Every test passes
 * sizes and positions in and compares returned values, so no widget is needed. Many expected
 * numbers follow from the surface being the image size times the zoom plus 5, with image pixel x
 * starting at 2 + x * zoom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/mCanvasView.h"

namespace {

using namespace mCanvasView;

// StepZoom walks the list of steps. A zoom between steps, such as 13, goes to the next step in the
// chosen direction (16 or 12). An out-of-range zoom comes back in (0 up to 2, 100 down to 48), a
// walk past an end stops there, and zero steps returns the zoom as given, even 7.
TEST(CanvasView, ZoomStepsGoToTheNeighbouringStepAndStopAtTheEnds) {
    struct Case { int zoom, steps, expected; };
    const Case cases[] = {
        {1, 1, 2},    {2, 1, 3},    {4, 1, 6},     {12, 1, 16},  {13, 1, 16}, {13, -1, 12},
        {5, -1, 4},   {5, 1, 6},    {64, 1, 64},   {1, -1, 1},   {1, 3, 4},   {64, -2, 32},
        {0, 1, 2},    {100, -1, 48}, {7, 0, 7},    {48, 1, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepZoom(c.zoom, c.steps), c.expected) << c.zoom << " by " << c.steps;
    EXPECT_EQ(Steps().front(), MinZoom);
    EXPECT_EQ(Steps().back(), MaxZoom);
}

// FitZoom is the largest zoom at which the surface fits the control in both directions, never
// below 1. For 16 x 16 in 300 x 200, 16*12+5 = 197 fits 200 but 16*13+5 = 213 does not, so the
// answer is 12. For 128 in 1000 it is 7, which shows the result need not be a step.
TEST(CanvasView, FittedZoomIsTheLargestThatShowsTheWholeFormat) {
    struct Case { int w, h, cw, ch, zoom; };
    const Case cases[] = {
        {16, 16, 300, 200, 12},   // the height limits
        {16, 16, 200, 200, 12},   // tie: the width rule
        {32, 16, 200, 400, 6},    // the width limits
        {256, 256, 100, 100, 1},  // too small even for 1:1
        {256, 256, 1600, 1000, 3},
        {16, 16, 4, 4, 1},
        {256, 256, 261, 261, 1},
        {128, 128, 1000, 1000, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitZoom(QSize(c.w, c.h), QSize(c.cw, c.ch)), c.zoom) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
    // At the fitted zoom the surface fits; one step more it would not (unless at 1 already).
    for (const Case& c : cases) {
        const QSize s = SurfaceSize(QSize(c.w, c.h), c.zoom);
        const QSize more = SurfaceSize(QSize(c.w, c.h), c.zoom + 1);
        // At zoom 1 the surface may still overflow, as 256 x 256 does in 100 x 100, so fitting is
        // checked only above zoom 1 or where it does fit.
        if (c.zoom > 1 || (s.width() <= c.cw && s.height() <= c.ch)) {
            EXPECT_LE(s.width(), c.cw);
            EXPECT_LE(s.height(), c.ch);
        }
        EXPECT_TRUE(more.width() > c.cw || more.height() > c.ch) << c.w << " in " << c.cw;
    }
}

TEST(CanvasView, LayoutCentresWhatFitsAndScrollsWhatDoesNot) {
    constexpr int bar = 15;
    struct Case {
        const char* name;
        int w, h, zoom, cw, ch, sx, sy;
        bool hBar, vBar;
        QRect view, surface;
        QPoint scroll, max;
    };
    // When both axes scroll, 256*16+5 = 4101 faces a view of 1600-15 = 1585 by 1000-15 = 985, so
    // maxScroll is (2516, 3116) and the surface sits at minus the scroll. In the wide-only case,
    // the 261-wide surface needs a bar, which leaves 185 high for the 37-high surface, centred at
    // 74.
    const Case cases[] = {
        {"fits, centred", 16, 16, 12, 300, 200, 50, 50, false, false, QRect(0, 0, 300, 200),
         QRect(51, 1, 197, 197), QPoint(0, 0), QPoint(0, 0)},
        {"both axes scroll", 256, 256, 16, 1600, 1000, 100, 200, true, true, QRect(0, 0, 1585, 985),
         QRect(-100, -200, 4101, 4101), QPoint(100, 200), QPoint(4101 - 1585, 4101 - 985)},
        {"scroll clamped at the end", 256, 256, 16, 1600, 1000, 99999, 99999, true, true, QRect(0, 0, 1585, 985),
         QRect(-(4101 - 1585), -(4101 - 985), 4101, 4101), QPoint(4101 - 1585, 4101 - 985),
         QPoint(4101 - 1585, 4101 - 985)},
        {"scroll clamped at the start", 256, 256, 16, 1600, 1000, -7, -7, true, true, QRect(0, 0, 1585, 985),
         QRect(0, 0, 4101, 4101), QPoint(0, 0), QPoint(4101 - 1585, 4101 - 985)},
        // 32 x 2 + 5 = 69 wide fits 80, but the vertical bar leaves 65: both bars.
        {"one bar brings the other", 32, 64, 2, 80, 100, 0, 0, true, true, QRect(0, 0, 65, 85),
         QRect(0, 0, 69, 133), QPoint(0, 0), QPoint(4, 48)},
        {"only wide", 64, 8, 4, 200, 200, 30, 30, true, false, QRect(0, 0, 200, 185),
         QRect(-30, (185 - 37) / 2, 261, 37), QPoint(30, 0), QPoint(61, 0)},
    };
    // An axis that fits is centred and its scroll forced to 0, so in the first case (300-197)/2
    // rounds down to 51 and the requested (50, 50) scroll becomes (0, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout l = MakeLayout(QSize(c.w, c.h), c.zoom, QSize(c.cw, c.ch), bar, QPoint(c.sx, c.sy));
        EXPECT_EQ(l.zoom, c.zoom);
        EXPECT_EQ(l.hBar, c.hBar);
        EXPECT_EQ(l.vBar, c.vBar);
        EXPECT_EQ(l.view, c.view);
        EXPECT_EQ(l.surface, c.surface);
        EXPECT_EQ(l.scroll, c.scroll);
        EXPECT_EQ(l.maxScroll, c.max);
    }
}

// ImageToSurface puts pixel x at 2 + x * zoom, and SurfaceToImage inverts it, so offsets 0 through
// zoom-1 inside a block all floor to the same pixel.
TEST(CanvasView, SurfacePixelsMapToTheImagePixelTheyShow) {
    for (int zoom : {1, 3, 17, 64}) {
        for (int x : {0, 1, 5, 255}) {
            const QPoint first = ImageToSurface(x, x, zoom);
            EXPECT_EQ(first, QPoint(2 + x * zoom, 2 + x * zoom));
            // Every surface pixel of the block floors to x; the next one to x + 1.
            for (int d : {0, zoom / 2, zoom - 1}) {
                const PointF p = SurfaceToImage(first + QPoint(d, d), zoom);
                EXPECT_EQ(int(std::floor(p.x)), x) << "zoom " << zoom << " +" << d;
                EXPECT_EQ(int(std::floor(p.y)), x);
            }
            EXPECT_EQ(int(std::floor(SurfaceToImage(first + QPoint(zoom, 0), zoom).x)), x + 1);
        }
        // The frame is left of pixel 0.
        EXPECT_LT(SurfaceToImage(QPoint(1, 1), zoom).x, 0.0f);
    }
}

// ScrollAbout gives the scroll at the new zoom that keeps the image point under the anchor. The
// tolerance of 1.0 / to image units is one surface pixel at the new zoom.
TEST(CanvasView, ZoomingAboutAPointKeepsThePointUnderIt) {
    const QSize image(256, 256), control(1600, 1000);
    constexpr int bar = 15;
    struct Case { int from, to; QPoint scroll, anchor; };
    const Case cases[] = {
        {16, 17, QPoint(1000, 1000), QPoint(700, 400)},
        {17, 64, QPoint(1200, 900), QPoint(10, 900)},
        {64, 3, QPoint(8000, 8000), QPoint(300, 300)},
        {3, 64, QPoint(0, 0), QPoint(700, 500)},
        {1, 3, QPoint(0, 0), QPoint(100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Layout before = MakeLayout(image, c.from, control, bar, c.scroll);
        const PointF was = SurfaceToImage(ViewToSurface(before, c.anchor), c.from);
        const Layout after = MakeLayout(image, c.to, control, bar, ScrollAbout(before, c.to, c.anchor));
        const PointF now = SurfaceToImage(ViewToSurface(after, c.anchor), c.to);
        // Unless a clamp or the centring moved the picture, the image point stays within a
        // screen pixel of where it was.
        const bool centred = after.maxScroll.x() == 0;
        if (!centred) {
            EXPECT_NEAR(now.x, was.x, 1.0 / c.to);
            EXPECT_NEAR(now.y, was.y, 1.0 / c.to);
        } else {
            EXPECT_EQ(after.scroll, QPoint(0, 0));
        }
    }
}

// Half the maximum scroll on each axis: (4101-1585)/2 = 1258 and (4101-985)/2 = 1558. A 37 x 37
// surface that fits 300 x 300 needs no scroll.
TEST(CanvasView, CentredScrollShowsTheMiddle) {
    const QPoint s = CentredScroll(QSize(256, 256), 16, QSize(1600, 1000), 15);
    EXPECT_EQ(s, QPoint((4101 - 1585) / 2, (4101 - 985) / 2));
    EXPECT_EQ(CentredScroll(QSize(16, 16), 2, QSize(300, 300), 15), QPoint(0, 0));
}

TEST(CanvasView, ADragBeyondTheEdgeScrollsTowardsThePointerUntilTheEnd) {
    // A 100 x 100 format at zoom 4 in a 200 x 150 control: both bars, scroll (50, 50).
    const Layout l = MakeLayout(QSize(100, 100), 4, QSize(200, 150), 15, QPoint(50, 50));
    // The 405 x 405 surface exceeds the 185 x 135 view, so both axes can move.
    ASSERT_TRUE(l.hBar && l.vBar);
    struct Case {
        const char* what;
        QPoint pointer;
        QPoint step;
    };
    const QRect v = l.view;
    const Case cases[] = {
        {"inside", v.center(), {0, 0}},
        {"on the edge", v.topLeft(), {0, 0}},
        {"just left: the least step", QPoint(v.left() - 1, v.center().y()), {-EdgeScrollMin, 0}},
        {"further right: faster", QPoint(v.right() + 20, v.center().y()), {20, 0}},
        {"far below: the most", QPoint(v.center().x(), v.bottom() + 500), {0, EdgeScrollMax}},
        {"up and left: no further than the start", QPoint(-100, -100), {-50, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step is zero inside the view or on its edge and at least EdgeScrollMin just outside.
        // It grows with distance (20 past the right edge gives 20), is capped at EdgeScrollMax,
        // and never goes beyond scroll 0, so from (50, 50) the most it can go back is (-50, -50).
        EXPECT_EQ(EdgeScroll(l, c.pointer), c.step);
    }
    // At the end of an axis, or on one without a bar, nothing moves.
    const Layout end = MakeLayout(QSize(100, 100), 4, QSize(200, 150), 15, l.maxScroll);
    // At maxScroll no step can go further right or down.
    EXPECT_EQ(EdgeScroll(end, QPoint(v.right() + 30, v.bottom() + 30)), QPoint(0, 0));
    // 10 high at zoom 4 is 45, which fits the view, so there is no vertical bar and the vertical
    // step stays 0.
    const Layout wide = MakeLayout(QSize(100, 10), 4, QSize(200, 150), 15, QPoint(50, 0));
    ASSERT_FALSE(wide.vBar);
    EXPECT_EQ(EdgeScroll(wide, QPoint(-30, -30)).y(), 0);
}

// Percent writes the zoom times 100 followed by a percent sign. CheckerCell shrinks as the zoom
// grows (8 at 1, 4 at 2, 2 at 3 and 4, 1 from 8 up), and CheckerAt starts light at (0, 0) and
// flips at each cell boundary.
TEST(CanvasView, PercentAndChecker) {
    EXPECT_EQ(Percent(1), QStringLiteral("100%"));
    EXPECT_EQ(Percent(4), QStringLiteral("400%"));
    EXPECT_EQ(Percent(64), QStringLiteral("6400%"));
    struct Case { int zoom, cell; };
    for (const Case& c : {Case{1, 8}, Case{2, 4}, Case{3, 2}, Case{4, 2}, Case{8, 1}, Case{17, 1}, Case{64, 1}}) {
        EXPECT_EQ(CheckerCell(c.zoom), c.cell) << c.zoom;
        // Cells of the size, alternating along both axes.
        EXPECT_EQ(CheckerAt(0, 0, c.zoom), CheckerLight);
        EXPECT_EQ(CheckerAt(c.cell - 1, c.cell - 1, c.zoom), CheckerLight);
        EXPECT_EQ(CheckerAt(c.cell, 0, c.zoom), CheckerDark);
        EXPECT_EQ(CheckerAt(0, c.cell, c.zoom), CheckerDark);
        EXPECT_EQ(CheckerAt(c.cell, c.cell, c.zoom), CheckerLight);
    }
}

// HotSpotMarker returns one-pixel-thick rectangles around pixel (5, 7) that never cover its block,
// reach more than one pixel past it on every side, and are centred on it.
TEST(CanvasView, HotSpotMarkerSurroundsThePixelAndLeavesItClear) {
    for (int zoom : {1, 3, 17, 64}) {
        SCOPED_TRACE(zoom);
        const QRect block(ImageToSurface(5, 7, zoom), QSize(zoom, zoom));
        QRect all;
        for (const QRect& r : HotSpotMarker(5, 7, zoom)) {
            EXPECT_FALSE(r.intersects(block));
            EXPECT_TRUE(r.width() == 1 || r.height() == 1);
            all = all.united(r);
        }
        // The ring touches the block on every side and the arms reach beyond it.
        EXPECT_LT(all.left(), block.left() - 1);
        EXPECT_GT(all.right(), block.right() + 1);
        EXPECT_LT(all.top(), block.top() - 1);
        EXPECT_GT(all.bottom(), block.bottom() + 1);
        // Centred on the block.
        EXPECT_EQ(all.center(), block.center());
    }
}

}  // namespace
