// The canvas's keyboard rules: the tools' keys, the keyboard pointer on the image and in the
// view at every zoom and scroll, and what Space means.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "canvas/mCanvasKeys.h"
#include "canvas/mCanvasView.h"
#include "canvas/ucIconCanvas.h"

namespace {

using namespace mCanvasKeys;

// Every ToolKeys entry must name a distinct tool and a distinct letter from A to Z. Every integer
// from ToolSelection to ToolHotSpot is treated as a tool that needs exactly one key.
TEST(CanvasKeys, EveryToolHasOneLetterOfItsOwn) {
    std::set<int> tools, keys;
    for (const ToolKey& k : ToolKeys()) {
        // insert returns false in second for a value already in the set, which flags a duplicate.
        EXPECT_TRUE(tools.insert(k.tool).second) << "tool " << k.tool << " twice";
        EXPECT_TRUE(keys.insert(k.key).second) << "key " << k.key << " twice";
        EXPECT_GE(k.key, int(Qt::Key_A));
        EXPECT_LE(k.key, int(Qt::Key_Z));
    }
    for (int tool = ucIconCanvas::ToolSelection; tool <= ucIconCanvas::ToolHotSpot; ++tool)
        EXPECT_EQ(tools.count(tool), 1u) << "tool " << tool << " has no key";
}

// ToolForKey returns 0 when the key chooses no tool. The only modifier accepted is the keypad one,
// so Shift, Ctrl, Alt and Meta all give 0, as do an unmapped letter and Space.
TEST(CanvasKeys, ALetterChoosesItsToolOnlyWithoutModifiers) {
    struct Case { int key; Qt::KeyboardModifiers mods; int tool; };
    const Case cases[] = {
        {Qt::Key_S, Qt::NoModifier, ucIconCanvas::ToolSelection},
        {Qt::Key_P, Qt::NoModifier, ucIconCanvas::ToolPencil},
        {Qt::Key_L, Qt::NoModifier, ucIconCanvas::ToolLine},
        {Qt::Key_B, Qt::NoModifier, ucIconCanvas::ToolBrush},
        {Qt::Key_E, Qt::NoModifier, ucIconCanvas::ToolEraser},
        {Qt::Key_R, Qt::NoModifier, ucIconCanvas::ToolShape},
        {Qt::Key_F, Qt::NoModifier, ucIconCanvas::ToolFloodFill},
        {Qt::Key_T, Qt::NoModifier, ucIconCanvas::ToolText},
        {Qt::Key_I, Qt::NoModifier, ucIconCanvas::ToolColorSelector},
        {Qt::Key_H, Qt::NoModifier, ucIconCanvas::ToolHotSpot},
        // A key typed on the keypad is the same letter.
        {Qt::Key_P, Qt::KeypadModifier, ucIconCanvas::ToolPencil},
        // Shift+letter is an effect, Ctrl+letter a menu command.
        {Qt::Key_S, Qt::ShiftModifier, 0},
        {Qt::Key_B, Qt::ShiftModifier, 0},
        {Qt::Key_S, Qt::ControlModifier, 0},
        {Qt::Key_P, Qt::AltModifier, 0},
        {Qt::Key_P, Qt::MetaModifier, 0},
        {Qt::Key_X, Qt::NoModifier, 0},
        {Qt::Key_Space, Qt::NoModifier, 0},
    };
    // The key and modifier bits are streamed so that a failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(ToolForKey(c.key, c.mods), c.tool) << "key " << c.key << " mods " << int(c.mods);
}

TEST(CanvasKeys, TheSwapKeyIsNoToolsLetterAndTakesNoModifiers) {
    // The swap key, X, must not also be a tool letter.
    EXPECT_EQ(ToolForKey(SwapColorsKey(), Qt::NoModifier), 0);
    EXPECT_TRUE(IsSwapColorsKey(Qt::Key_X, Qt::NoModifier));
    EXPECT_TRUE(IsSwapColorsKey(Qt::Key_X, Qt::KeypadModifier));
    // Shift+X, Ctrl+X (cut) and the rest stay the menus'.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        EXPECT_FALSE(IsSwapColorsKey(Qt::Key_X, m)) << int(m);
    // No tool letter is also taken as the swap key.
    for (const ToolKey& k : ToolKeys()) EXPECT_FALSE(IsSwapColorsKey(k.key, Qt::NoModifier)) << k.key;
}

TEST(CanvasKeys, TooltipsNameTheKey) {
    // A known tool's tooltip gains a newline, "Key: " and its letter. An unknown number such as 99
    // leaves the text exactly as given.
    EXPECT_EQ(ToolTip(QStringLiteral("Pencil"), ucIconCanvas::ToolPencil), QStringLiteral("Pencil\nKey: P"));
    EXPECT_EQ(ToolTip(QStringLiteral("Set hot spot"), ucIconCanvas::ToolHotSpot), QStringLiteral("Set hot spot\nKey: H"));
    EXPECT_EQ(ToolTip(QStringLiteral("Nothing"), 99), QStringLiteral("Nothing"));
    EXPECT_EQ(KeyName(ucIconCanvas::ToolColorSelector), QStringLiteral("I"));
}

// Arrows move one pixel, and the result is kept within 0..w-1 and 0..h-1. So (40,40) moved left on
// a 16 x 16 image ends at (15,15), a 1 x 1 image pins the pointer at (0,0), and a non-arrow key
// such as Home leaves it where it was.
TEST(CanvasKeys, ArrowsMoveOnePixelAndStayOnTheImage) {
    struct Case { QPoint from; int key; QSize image; QPoint to; };
    const Case cases[] = {
        {{5, 5}, Qt::Key_Left, {16, 16}, {4, 5}},   {{5, 5}, Qt::Key_Right, {16, 16}, {6, 5}},
        {{5, 5}, Qt::Key_Up, {16, 16}, {5, 4}},     {{5, 5}, Qt::Key_Down, {16, 16}, {5, 6}},
        {{0, 0}, Qt::Key_Left, {16, 16}, {0, 0}},   {{0, 0}, Qt::Key_Up, {16, 16}, {0, 0}},
        {{15, 7}, Qt::Key_Right, {16, 8}, {15, 7}}, {{3, 7}, Qt::Key_Down, {16, 8}, {3, 7}},
        // A pointer left on a larger format comes back onto the smaller one.
        {{40, 40}, Qt::Key_Left, {16, 16}, {15, 15}},
        {{0, 0}, Qt::Key_Right, {1, 1}, {0, 0}},
        {{2, 2}, Qt::Key_Home, {16, 16}, {2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovePointer(c.from, c.key, c.image), c.to) << c.from.x() << "," << c.from.y() << " key " << c.key;
    // Arrows count as pointer keys with no modifier or with only the keypad modifier. Ctrl turns
    // that off, and Home never counts.
    EXPECT_TRUE(IsPointerKey(Qt::Key_Left, Qt::NoModifier));
    EXPECT_TRUE(IsPointerKey(Qt::Key_Down, Qt::KeypadModifier));
    EXPECT_FALSE(IsPointerKey(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_FALSE(IsPointerKey(Qt::Key_Home, Qt::NoModifier));
}

// For every zoom from MinZoom to MaxZoom, PointerOnSurface must give a surface point that
// SurfaceToImage floors back to the same pixel and that lies inside that pixel's zoom x zoom
// block.
TEST(CanvasKeys, ThePointerOnTheSurfaceMapsBackToItsPixelAtEveryZoom) {
    for (int zoom = mCanvasView::MinZoom; zoom <= mCanvasView::MaxZoom; ++zoom)
        for (int i = 0; i < 256; i += 17) {
            // x rises as y falls (0 and 255, 17 and 238, and so on), so both axes are covered
            // across 0..255.
            const QPoint pixel(i, 255 - i);
            const QPoint at = PointerOnSurface(pixel, zoom);
            const PointF back = mCanvasView::SurfaceToImage(at, zoom);
            ASSERT_EQ(int(std::floor(back.x)), pixel.x()) << "zoom " << zoom;
            ASSERT_EQ(int(std::floor(back.y)), pixel.y()) << "zoom " << zoom;
            // Inside the pixel's own block on the screen.
            const QPoint block = mCanvasView::ImageToSurface(pixel.x(), pixel.y(), zoom);
            ASSERT_TRUE(QRect(block, QSize(zoom, zoom)).contains(at)) << "zoom " << zoom;
        }
}

// The view after ScrollToShow shows the whole block of the pixel (its start when the block is
// larger than the view), for every zoom step, scroll position and pixel; a visible block
// does not scroll the view.
TEST(CanvasKeys, TheViewScrollsToShowThePointer) {
    // The 100000 scroll is far past any end, which tests that the layout clamps it. bar is the
    // scroll bar thickness that MakeLayout reserves.
    const QSize image(256, 128), control(220, 180);
    const int bar = 16;
    for (int zoom : mCanvasView::Steps())
        for (QPoint scroll : {QPoint(0, 0), QPoint(137, 59), QPoint(100000, 100000)}) {
            const mCanvasView::Layout before = mCanvasView::MakeLayout(image, zoom, control, bar, scroll);
            for (QPoint pixel : {QPoint(0, 0), QPoint(255, 127), QPoint(13, 100), QPoint(200, 3), QPoint(128, 64)}) {
                const QPoint to = ScrollToShow(before, pixel);
                const mCanvasView::Layout after = mCanvasView::MakeLayout(image, zoom, control, bar, to);
                // Feeding the answer back through MakeLayout must return it unchanged, which shows
                // ScrollToShow already gives a scroll inside 0..maxScroll.
                ASSERT_EQ(after.scroll, to) << "zoom " << zoom << ": the answer is a clamped scroll";
                const QRect block(after.surface.topLeft() + mCanvasView::ImageToSurface(pixel.x(), pixel.y(), zoom),
                                  QSize(zoom, zoom));
                // A block wider than the view cannot fit whole, so only its top-left pixel must be
                // visible.
                const QRect shown = block.width() > after.view.width() ? QRect(block.topLeft(), QSize(1, 1)) : block;
                EXPECT_TRUE(after.view.contains(shown)) << "zoom " << zoom << " pixel " << pixel.x() << ","
                                                        << pixel.y() << " scroll " << scroll.x() << "," << scroll.y();
                const QRect wasAt(before.surface.topLeft() + mCanvasView::ImageToSurface(pixel.x(), pixel.y(), zoom),
                                  QSize(zoom, zoom));
                // A block already fully in view with a 2-pixel margin all round must leave the
                // scroll unchanged.
                if (before.view.contains(wasAt.adjusted(-2, -2, 2, 2))) {
                    EXPECT_EQ(to, before.scroll) << "zoom " << zoom;
                }
            }
        }
}

// Focus decides first. On the focused canvas Space presses, unless the mouse rather than the keys
// moved last over the picture, in which case it pans. Without focus it pans while the mouse is
// over the picture, and does nothing otherwise.
TEST(CanvasKeys, SpaceIsTheButtonOnTheFocusedCanvasAndPansWithTheMouseOtherwise) {
    struct Case { bool focused, keyboard, mouseOver; Space means; };
    const Case cases[] = {
        {true, true, true, Space::Press},    // the keys moved the pointer last
        {true, true, false, Space::Press},
        {true, false, false, Space::Press},  // the mouse is elsewhere
        {true, false, true, Space::Pan},     // the mouse moved over the picture last
        {false, true, true, Space::Pan},     // another control has the focus
        {false, false, true, Space::Pan},
        {false, false, false, Space::Nothing},
    };
    // The three flags are streamed as digits, for example "101", to identify a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(SpaceMeans(c.focused, c.keyboard, c.mouseOver), c.means)
            << c.focused << c.keyboard << c.mouseOver;
}

}  // namespace
