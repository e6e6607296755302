/*
 * Checks cRect's corner ordering and cropping, its scaled screen edges, coordinate read-out after
 * an offset, and the marching-ants outline. Each test first Inits the bounds rectangle, then sets
 * corners, and only then reads them back or draws, because cropping and the empty state depend on
 * those bounds.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "canvas/cRect.h"

TEST(cRect, CornersAreOrderedAndCroppedToBounds) {
    // e1, f1, e2 and f2 are the expected x1, y1, x2 and y2. crop asks SetCoords to clip to the
    // 0..16 bounds given to Init.
    struct Case { int x1, y1, x2, y2; bool crop; int e1, f1, e2, f2; bool empty; };
    const Case cases[] = {
        {5, 6, 2, 3, false, 2, 3, 5, 6, false},
        {-3, -3, 4, 20, true, 0, 0, 4, 16, false},
        {20, 20, 30, 30, true, 0, 0, 0, 0, true},
        {-4, 0, 1, 3, false, -4, 0, 1, 3, false},
    };
    // The first case swaps the corners so that x1 <= x2. In the second, (-3,-3)-(4,20) is cropped
    // to (0,0)-(4,16). The third lies wholly outside the bounds, so it is empty with zero corners.
    // The last keeps -4 because crop is off.
    for (const Case& c : cases) {
        cRect r;
        r.Init(0, 0, 16, 16);
        r.SetCoords(c.x1, c.y1, c.x2, c.y2, c.crop);
        EXPECT_EQ(r.IsEmpty(), c.empty);
        EXPECT_EQ(r.x1(), c.e1);
        EXPECT_EQ(r.y1(), c.f1);
        EXPECT_EQ(r.x2(), c.e2);
        EXPECT_EQ(r.y2(), c.f2);
    }
}

TEST(cRect, ScreenRectangleFollowsScaleWithHalvesToEven) {
    cRect r;
    r.Init(0, 0, 16, 16);
    r.SetCoords(1, 1, 3, 3, false);
    r.SetScaleFactor(2.5f);
    // 2.5 -> 2, 2.5 -> 2, 7.5 + 1 = 8.5 -> 8
    EXPECT_EQ(r.ScreenLeft(), 2);
    EXPECT_EQ(r.ScreenTop(), 2);
    EXPECT_EQ(r.ScreenRight(), 8);
    EXPECT_EQ(r.ScreenBottom(), 8);
    // A zero scale is raised to 0.001, as ScaleFactor then reports.
    r.SetScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(r.ScaleFactor(), 0.001f);
}

TEST(cRect, GetCoordsLeavesOutputsWhenEmpty) {
    cRect r;
    r.Init(0, 0, 8, 8);
    int a = 7, b = 7, c = 7, d = 7;
    // A fresh rectangle is empty, so GetCoords returns false and leaves all four outputs at 7,
    // which sum to 28.
    EXPECT_FALSE(r.GetCoords(a, b, c, d));
    EXPECT_EQ(a + b + c + d, 28);
    r.SetCoords(1, 2, 3, 4, true);
    // Offset by (-5, 1) moves (1,2)-(3,4) to (-4,3)-(-2,5), past the bounds, and GetCoords still
    // reports the moved corners.
    r.Offset(-5, 1);
    ASSERT_TRUE(r.GetCoords(a, b, c, d));
    EXPECT_EQ(a, -4);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(r.IsPointIn(-1, 3));
    EXPECT_TRUE(r.IsPointIn(-3, 4));
}

TEST(cRect, MarchingAntsCycleInEightStepsAndStayInsideTheImage) {
    cRect r;
    r.Init(0, 0, 8, 8);
    r.SetCoords(0, 0, 8, 8, false);
    r.SetScaleFactor(4.0f);
    r.CreatePatternBrushes();
    QImage image(20, 20, QImage::Format_RGB32);  // smaller than the outline: must clip
    image.fill(0xFF123456u);
    r.Draw(image, 2, 2);
    // The outline's top-left pixel at the draw offset (2, 2) takes brush 0's pattern bit there:
    // white if the bit is set, black if not. Pixel (10, 10) lies inside the 32-pixel outline, so
    // it keeps the fill.
    EXPECT_EQ(image.pixel(2, 2), cRect::PatternBit(0, 2, 2) ? 0xFFFFFFFFu : 0xFF000000u);
    EXPECT_EQ(image.pixel(10, 10), 0xFF123456u);
    // Eight rotations bring the brush index back to 0.
    for (int i = 0; i < 8; ++i) r.RotatePatternBrushes();
    EXPECT_EQ(r.BrushIndex(), 0);
    // Each step shifts the stripes by one row.
    EXPECT_EQ(cRect::PatternBit(1, 3, 0), cRect::PatternBit(0, 3, 1));
}
