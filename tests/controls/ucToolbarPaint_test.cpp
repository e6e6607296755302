// How the toolbar draws: edges by look and style, the pressed and checked pictures, the greyed
// picture of a disabled button, separators and the bar's edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "ToolbarFixture.h"
#include "controls/ucToolbar.h"

namespace {

using ToolbarTesting::ToolbarTest;

// --- Drawing ---------------------------------------------------------------------------

TEST_F(ToolbarTest, EdgeFollowsLookAndStyle) {
    // Each ring names a pair of palette roles, the first for top and left and the second for
    // bottom and right; None stands for the face colour.
    enum Ring { None, RaisedOuter, RaisedInner, SunkenOuter, SunkenInner };
    struct Case { int style; int look; Ring outer; Ring inner; };
    // Style 0 draws two rings for every look and styles 1 and 2 draw one; only style 2 leaves a
    // flat button with no edge at all.
    const Case cases[] = {
        {0, ucToolbar::LookDown, SunkenOuter, SunkenInner}, {1, ucToolbar::LookDown, SunkenOuter, None},
        {2, ucToolbar::LookDown, SunkenOuter, None},        {0, ucToolbar::LookRaised, RaisedOuter, RaisedInner},
        {1, ucToolbar::LookRaised, RaisedInner, None},      {2, ucToolbar::LookRaised, RaisedInner, None},
        {0, ucToolbar::LookFlat, RaisedOuter, RaisedInner}, {1, ucToolbar::LookFlat, RaisedInner, None},
        {2, ucToolbar::LookFlat, None, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " look " << c.look);
        Make("BB", c.style);
        // Hovering makes button 1 raised and pressing makes it down; leaving it alone keeps it
        // flat.
        if (c.look == ucToolbar::LookRaised) Move(Centre(1));
        if (c.look == ucToolbar::LookDown) { Move(Centre(1)); Press(Centre(1)); }
        ASSERT_EQ(bar->ButtonLook(1), c.look);
        const QImage shot = Picture();
        const QRect r = bar->ButtonRect(1);
        auto colours = [&](Ring ring) -> std::pair<QRgb, QRgb> {
            switch (ring) {
            case RaisedOuter: return {Role(QPalette::Midlight), Role(QPalette::Shadow)};
            case RaisedInner: return {Role(QPalette::Light), Role(QPalette::Dark)};
            case SunkenOuter: return {Role(QPalette::Dark), Role(QPalette::Light)};
            case SunkenInner: return {Role(QPalette::Shadow), Role(QPalette::Midlight)};
            default: return {Role(QPalette::Button), Role(QPalette::Button)};
            }
        };
        const auto outer = colours(c.outer), inner = colours(c.inner);
        // Two pixels in from the left, so the top and bottom samples lie past both left ring
        // columns.
        const int midX = r.x() + 2, midY = r.y() + r.height() / 2;
        EXPECT_EQ(shot.pixel(midX, r.y()), outer.first) << "top";
        EXPECT_EQ(shot.pixel(r.x(), midY), outer.first) << "left";
        EXPECT_EQ(shot.pixel(midX, r.bottom()), outer.second) << "bottom";
        EXPECT_EQ(shot.pixel(r.right(), midY), outer.second) << "right";
        // The inner ring lies one pixel inside the outer one on each side.
        EXPECT_EQ(shot.pixel(r.x() + 1, midY), inner.first) << "inner left";
        EXPECT_EQ(shot.pixel(r.right() - 1, midY), inner.second) << "inner right";
    }
}

TEST_F(ToolbarTest, ImageShiftsByOnePixelWhenDown) {
    Make("B", 2, 16, 16, 1);
    const QRgb colour = ControlsTestPictures::ImageColor(0).rgb();
    // The square's black outline starts 2 pixels into the image.
    const QPoint outline = bar->ButtonRect(1).topLeft() + QPoint(2, 2);
    QImage shot = Picture();
    EXPECT_EQ(shot.pixel(outline + QPoint(4, 4)), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(outline + QPoint(5, 5)), colour);
    Move(Centre(1));
    Press(Centre(1));
    shot = Picture();
    // Pressed, the whole image shifts one pixel right and down: the black pixel moves from (4,4)
    // to (5,5), and the face shows where it was.
    EXPECT_EQ(shot.pixel(outline + QPoint(4, 4)), Role(QPalette::Button));
    EXPECT_EQ(shot.pixel(outline + QPoint(5, 5)), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(outline + QPoint(6, 6)), colour);
}

TEST_F(ToolbarTest, DownCheckedButtonShowsDotsUnlessPointerIsOnIt) {
    Make("CC", 2);
    bar->CheckButton(1, true);
    const QRect inner = bar->ButtonRect(1).adjusted(2, 2, -2, -2);
    auto dotted = [&](const QImage& shot) {
        // Sample a strip of the inner rectangle left of the image.
        for (int y = inner.y(); y < inner.y() + inner.height(); ++y) {
            // The checked face is a checkerboard of Light and Midlight chosen by the parity of x +
            // y, so the sampled column alternates row by row.
            const QRgb want = (inner.x() + y) % 2 == 0 ? Role(QPalette::Light) : Role(QPalette::Midlight);
            if (shot.pixel(inner.x(), y) != want) return false;
        }
        return true;
    };
    EXPECT_TRUE(dotted(Picture()));
    // Hovering a checked button replaces the dots with a plain face.
    Move(Centre(1));
    EXPECT_FALSE(dotted(Picture())) << "pointer on it";
    Move(Centre(2));
    EXPECT_TRUE(dotted(Picture()));
    // The unchecked neighbour has a plain face.
    const QRect inner2 = bar->ButtonRect(2).adjusted(2, 2, -2, -2);
    // (0,0) is on neither button, so nothing is hot while sampling.
    Move(QPoint(0, 0));
    const QImage shot = Picture();
    EXPECT_EQ(shot.pixel(inner2.x(), inner2.y()), Role(QPalette::Button));
    EXPECT_EQ(shot.pixel(inner2.x(), inner2.y() + 1), Role(QPalette::Button));
}

TEST_F(ToolbarTest, DisabledImageIsGreyed) {
    Make("BB", 2, 16, 16, 2);
    bar->EnableButton(2, false);
    const QImage shot = Picture();
    for (int i : {1, 2}) {
        // A 17 by 17 area from the image's corner covers the whole 16 by 16 image, even if it is
        // drawn one pixel off.
        const QRect area(bar->ButtonRect(i).topLeft() + QPoint(4, 4), QSize(17, 17));
        bool original = false, colourful = false;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                original |= p == ControlsTestPictures::ImageColor(i - 1).rgb();
                // Greyed means that every pixel has equal red, green and blue and that none keeps
                // the image's own colour.
                colourful |= !(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            }
        EXPECT_EQ(original, i == 1) << i;
        EXPECT_EQ(colourful, i == 1) << i;
    }
}

TEST_F(ToolbarTest, SeparatorsAndBarEdgeDrawnByStyle) {
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        Make("B|B", style);
        bar->SetBarEdge(true);
        const QImage shot = Picture();
        const QRect sep = bar->SeparatorRect(1);
        const int y = sep.y() + sep.height() / 2;
        // Only style 2 draws the separator as a Dark line and a Light line; the other styles leave
        // the gap in the face colour.
        if (style == 2) {
            EXPECT_EQ(shot.pixel(sep.x(), y), Role(QPalette::Dark));
            EXPECT_EQ(shot.pixel(sep.x() + 1, y), Role(QPalette::Light));
        } else {
            EXPECT_EQ(shot.pixel(sep.x(), y), Role(QPalette::Button));
            EXPECT_EQ(shot.pixel(sep.x() + 1, y), Role(QPalette::Button));
        }
        // The bar edge is raised, Light along the top and left and Dark along the bottom and
        // right, and it is sampled at the separator's x and y so that no button is in the way.
        EXPECT_EQ(shot.pixel(sep.x(), 0), Role(QPalette::Light)) << "bar edge top";
        EXPECT_EQ(shot.pixel(0, y), Role(QPalette::Light)) << "bar edge left";
        EXPECT_EQ(shot.pixel(sep.x(), bar->height() - 1), Role(QPalette::Dark)) << "bar edge bottom";
        EXPECT_EQ(shot.pixel(bar->width() - 1, y), Role(QPalette::Dark)) << "bar edge right";
    }
}

}  // namespace
