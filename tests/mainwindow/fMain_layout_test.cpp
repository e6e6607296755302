// The main window driven as a user would: layout, start-up state and the preview.
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// --- Layout -------------------------------------------------------------------------------

TEST_F(FMainTest, LayoutPlacesControlsFromTheWindowSize) {
    // Three window sizes: the fixed controls must keep their places in each, while the preview,
    // picker and canvas follow the size.
    for (QSize size : {QSize(626, 515), QSize(800, 600), QSize(1200, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        QApplication::processEvents();
        const QWidget* client = window->centralWidget();
        // sw and sh are the size of the client area; the status bar and the other controls are
        // placed inside it.
        const int sw = client->width(), sh = client->height();
        const int status = window->StatusBar()->height();
        const QRect list = window->FormatList()->geometry();
        const QRect preview = window->picPreview()->geometry();
        const QRect canvas = window->Canvas()->geometry();
        const QRect picker = window->ucPalettePicker()->geometry();
        const QRect slider = window->ucAlphaPicker()->geometry();

        EXPECT_EQ(window->ucToolbarFormat()->pos(), QPoint(4, 34));
        EXPECT_EQ(window->ucToolbarFormat()->size(), QSize(89, 33));
        // With the design sizes: the list starts at 73, the wells at 147, 189 and 213, the
        // draw tools at 244.
        EXPECT_EQ(list.topLeft(), QPoint(5, 73));
        // The list is as wide as the preview below it, so both fill the same column.
        EXPECT_EQ(list.width(), 132);
        EXPECT_EQ(window->ucColorScreen()->geometry(), QRect(147, 35, 32, 26));
        EXPECT_EQ(window->ucColorA()->geometry(), QRect(189, 35, 22, 26));
        EXPECT_EQ(window->ucColorB()->geometry(), QRect(213, 35, 22, 26));
        EXPECT_EQ(window->ucToolbarDrawTools()->pos(), QPoint(244, 34));
        EXPECT_EQ(window->ucToolbarPixelMask()->pos(), QPoint(244, 72));
        EXPECT_EQ(slider, QRect(147, 73, 88, 21));
        EXPECT_EQ(picker.topLeft(), QPoint(147, 99));

        // The preview sits 5 below the list and ends 5 above the status bar; so do the picker
        // and the canvas, which also ends 5 from the right edge.
        EXPECT_EQ(preview.top(), list.bottom() + 1 + 5);
        EXPECT_EQ(preview.size(), QSize(132, 132));
        // bottom() of a QRect is its last row, so bottom() + 1 is the first row below it. A list
        // on rows 73 to 200 puts the preview at row 206, and the preview's row after its last must
        // be 5 above the status bar.
        EXPECT_EQ(preview.bottom() + 1, sh - status - 5);
        // The picker keeps whole rows of cells: at most the room it is given, less than a row
        // short of it.
        const int room = sh - status - 5 - picker.top();
        EXPECT_EQ(picker.height() % 32, 0);
        EXPECT_LE(picker.height(), room);
        EXPECT_GT(picker.height(), room - 32);
        EXPECT_EQ(canvas.topLeft(), QPoint(245, 99));
        // right() + 1 is likewise the first column past the canvas, which must be 5 from the
        // client area's edge.
        EXPECT_EQ(canvas.right() + 1, sw - 5);
        EXPECT_EQ(canvas.bottom() + 1, sh - status - 5);
        // The status bar spans the whole width at its fixed height, at the foot of the client
        // area.
        EXPECT_EQ(window->StatusBar()->geometry(), QRect(0, sh - status, sw, ucIconInfo::BarHeight));
        EXPECT_EQ(window->ucToolbarMain()->geometry(), QRect(0, 0, sw, 25));

        // The first column for a frame that sits right of the pixel-mask toolbar: ten pixels past
        // that toolbar's right edge.
        const int besideMask = window->ucToolbarPixelMask()->x() + window->ucToolbarPixelMask()->width() + 10;
        // Frames count from 1. Frames of tools without a pixel mask start at 245 and the others
        // beside the mask toolbar, all on row 73 and all the same size.
        for (int i = 1; i <= fMain::FrameCount; ++i) {
            SCOPED_TRACE(i);
            const QRect frame = window->fraDrawTools(i)->geometry();
            EXPECT_EQ(frame.left(), window->IsNoPixelMaskFrame(i) ? 245 : besideMask);
            EXPECT_EQ(frame.top(), 73);
            EXPECT_EQ(frame.size(), QSize(315, 21));
        }
    }
}

// Asked for 300 x 200, the window stays at or above its minimum, and the list and canvas still get
// room.
TEST_F(FMainTest, WindowCannotShrinkBelowItsMinimum) {
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(window->width(), fMain::MinWidth);
    EXPECT_GE(window->height(), fMain::MinHeight);
    EXPECT_GT(window->FormatList()->height(), 0);
    EXPECT_GT(window->Canvas()->width(), 0);
}

// The test takes index ButtonsCount as the last button, so buttons count from 1; the last button's
// rectangle must end inside the toolbar on both axes.
TEST_F(FMainTest, ToolbarsKeepEveryButtonInside) {
    for (ucToolbar* bar : {window->ucToolbarDrawTools(), window->ucToolbarPixelMask(),
                           window->ucToolbarFormat(), window->ucToolbarFont()}) {
        const QRect last = bar->ButtonRect(bar->ButtonsCount());
        EXPECT_LE(last.x() + last.width(), bar->width());
        EXPECT_LE(last.y() + last.height(), bar->height());
    }
    EXPECT_EQ(window->ucToolbarDrawTools()->ButtonsCount(), 10);
    EXPECT_EQ(window->ucToolbarMain()->ButtonsCount(), 9);
    // A tooltip carries its key hint on a second line.
    EXPECT_EQ(window->ucToolbarDrawTools()->GetTooltip(9), QStringLiteral("Set hot spot\nKey: H"));
    EXPECT_EQ(window->ucToolbarPixelMask()->GetTooltip(2), QStringLiteral("Paint odd pixels"));
}

// --- Start-up state ---------------------------------------------------------------------------

TEST_F(FMainTest, StartsWithPencilAndTheListsStartValues) {
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolPencil);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolPencil);
    // Button 2 of the draw tools and button 1 of the pixel mask start checked, and frame 2 is the
    // one shown.
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(2));
    EXPECT_TRUE(window->ucToolbarPixelMask()->IsButtonChecked(1));
    EXPECT_TRUE(window->fraDrawTools(2)->isVisible());
    EXPECT_TRUE(window->ucToolbarPixelMask()->isVisible());
    EXPECT_FALSE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
    EXPECT_EQ(window->ucAlphaPicker()->Value(), 255);
    EXPECT_EQ(window->ucAlphaPicker()->Max(), 255);
    EXPECT_EQ(window->cbShape()->currentText(), QStringLiteral("Rectangle"));
    EXPECT_EQ(window->cbFontSize()->currentText(), QStringLiteral("8"));
    EXPECT_EQ(window->cbFontSize()->count(), 68);
    EXPECT_EQ(window->cbFontSize()->itemText(0), QStringLiteral("5"));
    EXPECT_EQ(window->cbFontSize()->itemText(67), QStringLiteral("72"));
    EXPECT_EQ(Engine().Get().Font.pointSize(), 8);
    EXPECT_EQ(Engine().Get().StraightLineWidth, 1);
    EXPECT_EQ(Engine().Get().ShapeLineWidth, 1);
    EXPECT_EQ(Engine().Get().ColorScreen, ColorValue::DefaultScreen);
    EXPECT_EQ(window->FormatList()->ColorScreen(), ColorValue::DefaultScreen);
    // The selected font is the one an exact, case-sensitive search finds for Tahoma.
    EXPECT_EQ(window->cbFont()->currentIndex(), window->cbFont()->findText(QStringLiteral("Tahoma"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The font list is sorted.
    for (int i = 1; i < window->cbFont()->count(); ++i)
        EXPECT_LE(window->cbFont()->itemText(i - 1).compare(window->cbFont()->itemText(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(window->StatusBar()->TextFile(), QStringLiteral("[Untitled]"));
    // 2,216 is the sum of a 40-byte header, a 1,024-byte palette, 1,024 bytes of 8-bit pixels and
    // a 128-byte mask, which fits the 32 x 32, 256-colour format checked next.
    EXPECT_EQ(window->StatusBar()->TextInfo1(), QStringLiteral("1 image/s: 2,216 bytes"));
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("32x32 256 colors"));
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainUndo));
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
    // Colours A and B: the entries nearest black and white.
    EXPECT_EQ(Engine().Get().ColorLngA, 0u);
    EXPECT_EQ(Engine().Get().ColorLngB, 0xFFFFFFu);
    // The antialias caption carries its shortcut after a tab.
    EXPECT_EQ(window->mnuCanvas(fMain::CanvasAntialias)->text(), QStringLiteral("抗锯齿\tShift+A"));
}


// --- Preview ---------------------------------------------------------------------------------

TEST_F(FMainTest, PreviewCentresTheFormatHalvesToEven) {
    struct Case { int w, h; };
    // Inner area 130: 32 gives 49, 1 gives 64.5 -> 64, 3 gives 63.5 -> 64.
    const Case cases[] = {{32, 32}, {1, 64}, {3, 3}, {64, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        UseFormats({{{c.w, c.h, 24}}}, 0);
        cIcon& icon = window->Icon();
        // One red pixel at the top-left, the rest black and opaque.
        BlackWithOnePixel(icon, 0, 0, 0, 0x0000FF);
        window->SelectFormat(0);
        window->Canvas()->Refresh();
        const QImage& p = window->PreviewPicture();
        const QRect area = window->PreviewArea();
        // std::nearbyint rounds halves to even in the default rounding mode; the two explicit
        // checks that follow pin that result.
        const int x = int(std::nearbyint((area.width() - c.w) * 0.5));
        const int y = int(std::nearbyint((area.height() - c.h) * 0.5));
        if (c.w == 1) { EXPECT_EQ(x, 64); }
        if (c.w == 3) { EXPECT_EQ(x, 64); }
        // The colour passed to BlackWithOnePixel is in blue-green-red order: 0x0000FF comes out of
        // the preview as red 0xFF0000.
        EXPECT_EQ(p.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
        // Left of the picture: the screen colour as red 0x96, green 0xC8, blue 0xFA.
        if (x > 0) { EXPECT_EQ(p.pixel(x - 1, y) & 0xFFFFFF, 0x96C8FAu); }
        // Checked only when the format is wider than one pixel, so the pixel on the right is still
        // inside the picture and black.
        if (c.w > 1) { EXPECT_EQ(p.pixel(x + 1, y) & 0xFFFFFF, 0u); }
    }
}

// A 256-pixel format is wider than the 130-pixel area, so its offset is (130 - 256) / 2 = -63 and
// source pixel (63, 63) lands on preview pixel (0, 0).
TEST_F(FMainTest, PreviewShowsTheMiddleOfALargeFormat) {
    UseFormats({{{256, 256, 24}}}, 0);
    cIcon& icon = window->Icon();
    BlackWithOnePixel(icon, 0, 63, 63, 0x00FF00);
    window->SelectFormat(0);
    window->Canvas()->Refresh();
    const QImage& p = window->PreviewPicture();
    EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(p.pixel(1, 1) & 0xFFFFFF, 0u);
}

// The 32 x 32 format covers preview rows and columns 49 to 80, so (49, 49) starts black. The 16 x
// 16 one covers 57 to 72, so (49, 49) shows the screen colour only if the old picture was cleared.
TEST_F(FMainTest, PreviewIsClearedOnAChangeOfFormat) {
    UseFormats({{{16, 16, 24}}, {{32, 32, 24}}}, 1);
    cIcon& icon = window->Icon();
    BlackWithOnePixel(icon, 1, 0, 0, 0);
    window->SelectFormat(1);
    window->Canvas()->Refresh();
    ASSERT_EQ(window->PreviewPicture().pixel(49, 49) & 0xFFFFFF, 0u);
    // Changes the selected format through the format list, not through SelectFormat.
    window->FormatList()->SetListIndex(0);
    // Where the larger format was, the 16 x 16 one leaves the screen colour.
    EXPECT_EQ(window->PreviewPicture().pixel(49, 49) & 0xFFFFFF, 0x96C8FAu);
}

}  // namespace
}  // namespace fMainTesting
