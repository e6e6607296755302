// The main window driven as a user would: layout, tools and their options, the engine
// properties they set, command enabling, the Canvas menu, the preview.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QSet>
#include <QTimer>

#include "../canvas/CanvasMouse.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "engine/cIconCanvasEx.h"
#include "engine/mSelection.h"
#include "engine/mUndo.h"
#include "mainwindow/fMain.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"
#include "support/ButtonClick.h"

namespace {

// A 24-bit format all black and opaque but for one pixel of colour value c (0x00BBGGRR).
void BlackWithOnePixel(cIcon& icon, int index, int x, int y, uint32_t c) {
    // A cleared AND mask makes every pixel opaque, so canvas and preview show the XOR colours
    // rather than the screen colour.
    icon.oANDDIB(index).Cls(0);
    cDIB& image = icon.oXORDIB(index);
    image.Cls(0);
    // Three bytes per pixel, so the format must be 24-bit: 0x0000FF stores bytes 0, 0, 255, which
    // the preview reads back as QRgb 0xFF0000.
    uint8_t* px = image.ScanLine(y) + x * 3;
    px[0] = uint8_t(c >> 16);
    px[1] = uint8_t(c >> 8);
    px[2] = uint8_t(c);
}

// Each test gets a fresh main window, shown and active so that focus, key clicks and menu
// shortcuts reach it; TearDown destroys it before the next test builds its own.
class FMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the window is built, because the window reads the clipboard as it starts;
        // otherwise paste and import controls would depend on what an earlier test left there.
        QGuiApplication::clipboard()->clear();
        window = std::make_unique<fMain>();
        window->show();
        window->activateWindow();
        // An ASSERT inside SetUp ends the test at once when the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    // The drawing engine held by the canvas; option controls are checked by reading their values
    // back from here.
    cIconCanvasEx& Engine() { return window->Canvas()->CanvasEx(); }

    void ClickButton(ucToolbar* bar, int index) {
        // Buttons are addressed by index and hit at the centre of their rectangle; the move before
        // the click gives the toolbar the hover a real pointer would.
        const QPoint centre = bar->ButtonRect(index).center();
        QTest::mouseMove(bar, centre);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Replaces the document by formats of the given sizes and depths and shows the one at index.
    void UseFormats(std::initializer_list<std::array<int, 3>> formats, int select) {
        // The document is emptied and rebuilt from the list, NewResource refreshes the window, and
        // SelectFormat shows the chosen format; each entry is width, height and bits per pixel.
        cIcon& icon = window->Icon();
        icon.Destroy();
        for (const auto& f : formats) icon.AddFormat(f[0], f[1], f[2], true);
        window->NewResource(false, true);
        window->SelectFormat(select);
    }

    // Formats are looked up by size and depth rather than assumed to keep the order they were
    // given in; -1 means no format matches.
    int FormatIndex(int w, int h, int bpp) {
        const cIcon& icon = window->Icon();
        for (int i = 0; i < icon.Count(); ++i)
            if (icon.Width(i) == w && icon.Height(i) == h && icon.BPP(i) == bpp) return i;
        return -1;
    }

    std::unique_ptr<fMain> window;
};

// --- Layout -------------------------------------------------------------------------------

TEST_F(FMainTest, LayoutPlacesControlsFromTheWindowSize) {
    // Three window sizes, so the fixed offsets are seen to hold while the stretching parts grow.
    for (QSize size : {QSize(626, 515), QSize(800, 600), QSize(1200, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        // The resize is laid out only once events are processed.
        QApplication::processEvents();
        const QWidget* client = window->centralWidget();
        const int sw = client->width(), sh = client->height();
        const int status = window->StatusBar()->height();
        const QRect list = window->FormatList()->geometry();
        const QRect preview = window->picPreview()->geometry();
        const QRect canvas = window->Canvas()->geometry();
        const QRect picker = window->ucPalettePicker()->geometry();
        const QRect slider = window->ucAlphaPicker()->geometry();

        // The controls at the top left keep fixed positions whatever the window size.
        EXPECT_EQ(window->ucToolbarFormat()->pos(), QPoint(4, 34));
        EXPECT_EQ(window->ucToolbarFormat()->size(), QSize(89, 33));
        // With the design sizes: the list starts at 73, the wells at 147, 189 and 213, the
        // draw tools at 244.
        EXPECT_EQ(list.topLeft(), QPoint(5, 73));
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
        // QRect::bottom() is inclusive, so bottom() + 1 is the first row below; the preview stays
        // a 132 x 132 square.
        EXPECT_EQ(preview.size(), QSize(132, 132));
        EXPECT_EQ(preview.bottom() + 1, sh - status - 5);
        // The picker keeps whole rows of cells: at most the room it is given, less than a row
        // short of it.
        const int room = sh - status - 5 - picker.top();
        // With 250 pixels of room, for example, the picker is 224 high: seven rows of 32, an
        // eighth would not fit.
        EXPECT_EQ(picker.height() % 32, 0);
        EXPECT_LE(picker.height(), room);
        EXPECT_GT(picker.height(), room - 32);
        // The canvas takes all remaining width and height, 5 pixels in from the right and bottom.
        EXPECT_EQ(canvas.topLeft(), QPoint(245, 99));
        EXPECT_EQ(canvas.right() + 1, sw - 5);
        EXPECT_EQ(canvas.bottom() + 1, sh - status - 5);
        EXPECT_EQ(window->StatusBar()->geometry(), QRect(0, sh - status, sw, ucIconInfo::BarHeight));
        EXPECT_EQ(window->ucToolbarMain()->geometry(), QRect(0, 0, sw, 25));

        // Frames of tools with a pixel mask start 10 pixels right of its toolbar; frames of tools
        // without one start at 245, in line with the canvas.
        const int besideMask = window->ucToolbarPixelMask()->x() + window->ucToolbarPixelMask()->width() + 10;
        // Frames are numbered from 1 to FrameCount.
        for (int i = 1; i <= fMain::FrameCount; ++i) {
            SCOPED_TRACE(i);
            const QRect frame = window->fraDrawTools(i)->geometry();
            EXPECT_EQ(frame.left(), window->IsNoPixelMaskFrame(i) ? 245 : besideMask);
            EXPECT_EQ(frame.top(), 73);
            EXPECT_EQ(frame.size(), QSize(315, 21));
        }
    }
}

TEST_F(FMainTest, WindowCannotShrinkBelowItsMinimum) {
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(window->width(), fMain::MinWidth);
    EXPECT_GE(window->height(), fMain::MinHeight);
    // Even at the minimum size the list and canvas keep some room.
    EXPECT_GT(window->FormatList()->height(), 0);
    EXPECT_GT(window->Canvas()->width(), 0);
}

TEST_F(FMainTest, ToolbarsKeepEveryButtonInside) {
    for (ucToolbar* bar : {window->ucToolbarDrawTools(), window->ucToolbarPixelMask(),
                           window->ucToolbarFormat(), window->ucToolbarFont()}) {
        // Button indices start at 1, so the last button is number ButtonsCount; its far edge must
        // stay inside the toolbar.
        const QRect last = bar->ButtonRect(bar->ButtonsCount());
        EXPECT_LE(last.x() + last.width(), bar->width());
        EXPECT_LE(last.y() + last.height(), bar->height());
    }
    EXPECT_EQ(window->ucToolbarDrawTools()->ButtonsCount(), 10);
    EXPECT_EQ(window->ucToolbarMain()->ButtonsCount(), 9);
    EXPECT_EQ(window->ucToolbarDrawTools()->GetTooltip(9), QStringLiteral("Set hot spot"));
    EXPECT_EQ(window->ucToolbarPixelMask()->GetTooltip(2), QStringLiteral("Paint odd pixels"));
}

// --- Start-up state ---------------------------------------------------------------------------

TEST_F(FMainTest, StartsWithPencilAndTheListsStartValues) {
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolPencil);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolPencil);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(2));
    EXPECT_TRUE(window->ucToolbarPixelMask()->IsButtonChecked(1));
    EXPECT_TRUE(window->fraDrawTools(2)->isVisible());
    EXPECT_TRUE(window->ucToolbarPixelMask()->isVisible());
    // Disabled on the starting document; tests that need every tool switch the resource type to 2
    // first.
    EXPECT_FALSE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
    EXPECT_EQ(window->ucAlphaPicker()->Value(), 255);
    EXPECT_EQ(window->ucAlphaPicker()->Max(), 255);
    EXPECT_EQ(window->cbShape()->currentText(), QStringLiteral("Rectangle"));
    EXPECT_EQ(window->cbFontSize()->currentText(), QStringLiteral("8"));
    // 68 sizes, one for each whole point size from 5 to 72.
    EXPECT_EQ(window->cbFontSize()->count(), 68);
    EXPECT_EQ(window->cbFontSize()->itemText(0), QStringLiteral("5"));
    EXPECT_EQ(window->cbFontSize()->itemText(67), QStringLiteral("72"));
    EXPECT_EQ(Engine().Font().pointSize(), 8);
    EXPECT_EQ(Engine().StraightLineWidth(), 1);
    EXPECT_EQ(Engine().ShapeLineWidth(), 1);
    EXPECT_EQ(Engine().ColorScreen(), fMain::DefaultColorScreen);
    EXPECT_EQ(window->FormatList()->ColorScreen(), fMain::DefaultColorScreen);
    // The start font is found by exact, case-sensitive match; if it is not installed findText
    // gives -1, and the list must then have no current item either.
    EXPECT_EQ(window->cbFont()->currentIndex(), window->cbFont()->findText(QStringLiteral("Tahoma"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The font list is sorted.
    for (int i = 1; i < window->cbFont()->count(); ++i)
        EXPECT_LE(window->cbFont()->itemText(i - 1).compare(window->cbFont()->itemText(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(window->StatusBar()->TextFile(), QStringLiteral("[Untitled]"));
    EXPECT_EQ(window->StatusBar()->TextInfo1(), QStringLiteral("1 image/s: 2,216 bytes"));
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("32x32 256 colors"));
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainUndo));
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
    // Colours A and B: the entries nearest black and white.
    EXPECT_EQ(Engine().ColorLngA(), 0u);
    EXPECT_EQ(Engine().ColorLngB(), 0xFFFFFFu);
    EXPECT_EQ(window->mnuCanvas(fMain::CanvasAntialias)->text(), QStringLiteral("抗锯齿\tShift+A"));
}

// --- Tools and their option frames ----------------------------------------------------------

TEST_F(FMainTest, EachToolShowsItsFrameAndFocusesItsFirstOption) {
    // A null focus getter means the canvas should keep the focus after the click.
    struct Case { int tool; bool pixelMask; std::function<QWidget*()> focus; };
    const Case cases[] = {
        {1, false, nullptr},
        {2, true, nullptr},
        {3, true, [&] { return window->cbStraightLineWidth(); }},
        {4, true, [&] { return window->cbBrushLineWidth(); }},
        {5, true, [&] { return window->cbEraserBrushLineWidth(); }},
        {6, true, [&] { return window->cbShape(); }},
        // Disabled on an 8-bit format, so the focus stays where it was.
        {7, true, nullptr},
        {8, true, [&] { return window->txtText(); }},
        {9, false, nullptr},
        {10, false, nullptr},
    };
    // With resource type 2 every tool in the table can be chosen.
    window->Icon().SetResourceType(2);
    window->NewResource(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The focus goes to the canvas first, so any move of it comes from choosing the tool.
        window->Canvas()->setFocus();
        ClickButton(window->ucToolbarDrawTools(), c.tool);
        EXPECT_EQ(window->Canvas()->Tool(), c.tool);
        // Exactly one frame, the chosen tool's own, is visible.
        for (int i = 1; i <= fMain::FrameCount; ++i) EXPECT_EQ(window->fraDrawTools(i)->isVisible(), i == c.tool) << i;
        EXPECT_EQ(window->ucToolbarPixelMask()->isVisible(), c.pixelMask);
        EXPECT_EQ(window->IsNoPixelMaskFrame(c.tool), !c.pixelMask);
        QWidget* expected = c.focus ? c.focus() : window->Canvas();
        // isAncestorOf covers options whose focus goes to a child widget; the failure message
        // names the class that took the focus instead.
        EXPECT_TRUE(expected->hasFocus() || expected->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
}

TEST_F(FMainTest, FloodFillFocusesItsFirstToleranceOn32Bits) {
    // Tolerances are enabled only on 32-bit formats, so flood fill's focus is checked on one.
    UseFormats({{{32, 32, 32}}}, 0);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolFloodFill);
    EXPECT_TRUE(window->ucARGBTolerance(0)->TextBox()->hasFocus());
}

TEST_F(FMainTest, ChoosingTheCurrentToolAgainOnlyMovesTheFocusBack) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolLine);
    // Index 1 is width 3; the check at the end shows a second click on the tool keeps it.
    window->cbStraightLineWidth()->setCurrentIndex(1);
    window->Canvas()->setFocus();
    // Clicking the current tool again does not reset its options; it only returns the focus to its
    // first option.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolLine);
    EXPECT_TRUE(window->cbStraightLineWidth()->hasFocus());
    EXPECT_EQ(Engine().StraightLineWidth(), 3);
}

TEST_F(FMainTest, LastDrawingToolSkipsColorSelectorAndHotSpot) {
    window->Icon().SetResourceType(2);
    window->NewResource(true, true);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolBrush);
    // The colour selector is not a drawing tool, so the last drawing tool stays the brush.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolColorSelector);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolBrush);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolHotSpot);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolHotSpot);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolBrush);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolShape);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolShape);
}

TEST_F(FMainTest, ColorSelectorKeepsTheSelectionOtherToolsDropIt) {
    // A whole-format selection; w > 0 shows it exists.
    window->SelectAll();
    int x = 0, y = 0, w = 0, h = 0;
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    ASSERT_GT(w, 0);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolColorSelector);
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    EXPECT_GT(w, 0);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolSelection);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolPencil);
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    // The pencil drops the selection: width or height is then zero.
    EXPECT_EQ(w * h, 0);
}

// --- Option controls set the engine -----------------------------------------------------------

TEST_F(FMainTest, WidthListsGiveOddWidths) {
    // Each list is paired with the engine width it drives.
    struct Case { QComboBox* list; std::function<int()> width; };
    const Case cases[] = {
        {window->cbStraightLineWidth(), [&] { return Engine().StraightLineWidth(); }},
        {window->cbBrushLineWidth(), [&] { return Engine().BrushLineWidth(); }},
        {window->cbEraserBrushLineWidth(), [&] { return Engine().EraserBrushLineWidth(); }},
        {window->cbShapeLineWidth(), [&] { return Engine().ShapeLineWidth(); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.list->count(), 5);
        for (int i = 0; i < 5; ++i) {
            // Item i reads 2i + 1, so the five items are 1, 3, 5, 7 and 9, and the engine takes
            // the chosen width.
            EXPECT_EQ(c.list->itemText(i), QString::number(2 * i + 1));
            c.list->setCurrentIndex(i);
            EXPECT_EQ(c.width(), 2 * i + 1);
        }
        // Set after the loop left index 4 selected, so a real change happens: index 2 gives 5.
        c.list->setCurrentIndex(2);
        EXPECT_EQ(c.width(), 5);
    }
}

TEST_F(FMainTest, ShapeListAndTolerancesSetTheEngine) {
    for (int i = 0; i < 4; ++i) {
        window->cbShape()->setCurrentIndex(i);
        // The shape list's index is the engine's shape number.
        EXPECT_EQ(Engine().Shape(), i);
    }
    EXPECT_EQ(window->cbShape()->itemText(3), QStringLiteral("Ellipse solid"));

    // The tolerance boxes are checked on a 32-bit format, where they are enabled.
    UseFormats({{{32, 32, 32}}}, 0);
    struct Case { ucUpDownBox* box; int max; std::function<int()> value; };
    const Case cases[] = {
        {window->ucEraserTolerance(), 100, [&] { return int(Engine().EraserTolerance()); }},
        {window->ucARGBTolerance(0), 255, [&] { return int(Engine().FillToleranceA()); }},
        {window->ucARGBTolerance(1), 360, [&] { return Engine().FillToleranceH(); }},
        {window->ucARGBTolerance(2), 100, [&] { return Engine().FillToleranceS(); }},
        {window->ucARGBTolerance(3), 100, [&] { return Engine().FillToleranceL(); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box->Min(), 0);
        EXPECT_EQ(c.box->Max(), c.max);
        EXPECT_EQ(c.box->Value(), 0);
        // Typed as a user would.
        QLineEdit* text = c.box->TextBox();
        // Selecting first makes the typed digits replace the start value 0 instead of appending;
        // for the hue box 359 is typed and Up then gives 360.
        text->selectAll();
        QTest::keyClicks(text, QString::number(c.max - 1));
        // The engine follows each keystroke; no commit step is needed.
        EXPECT_EQ(c.value(), c.max - 1);
        QTest::keyClick(text, Qt::Key_Up);
        EXPECT_EQ(c.value(), c.max);
    }
}

TEST_F(FMainTest, TextAndFontControlsSetTheEngineFont) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolText);
    QTest::keyClicks(window->txtText(), QStringLiteral("Hello, this is more than twenty-five"));
    // The field takes only the first 25 characters.
    EXPECT_EQ(window->txtText()->text().size(), 25);
    EXPECT_EQ(Engine().Text(), window->txtText()->text());

    // Sizes run 5, 6, 7 and on, so index 7 is 12 points.
    window->cbFontSize()->setCurrentIndex(7);
    EXPECT_EQ(Engine().Font().pointSize(), 12);
    ASSERT_GT(window->cbFont()->count(), 0);
    const int last = window->cbFont()->count() - 1;
    // Changing the family keeps the size already chosen.
    window->cbFont()->setCurrentIndex(last);
    EXPECT_EQ(Engine().Font().family(), window->cbFont()->itemText(last));
    EXPECT_EQ(Engine().Font().pointSize(), 12);

    ucToolbar* bold = window->ucToolbarFont();
    // Button 1 toggles bold and button 2 italic, each independent of the other.
    ClickButton(bold, 1);
    EXPECT_TRUE(Engine().Font().bold());
    EXPECT_FALSE(Engine().Font().italic());
    ClickButton(bold, 2);
    EXPECT_TRUE(Engine().Font().italic());
    ClickButton(bold, 1);
    EXPECT_FALSE(Engine().Font().bold());
    EXPECT_TRUE(Engine().Font().italic());
}

TEST_F(FMainTest, TextBoxSelectsAllWhenItGetsTheFocus) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolText);
    QTest::keyClicks(window->txtText(), QStringLiteral("abc"));
    window->Canvas()->setFocus();
    QTest::mouseClick(window->txtText(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    QApplication::processEvents();
    EXPECT_EQ(window->txtText()->selectedText(), QStringLiteral("abc"));
}

TEST_F(FMainTest, PixelMaskButtonsAndCheckBoxesSetTheEngine) {
    for (int button : {2, 3, 1}) {
        ClickButton(window->ucToolbarPixelMask(), button);
        // The engine's pixel mask is the button number less one: buttons 2, 3 and 1 give 1, 2 and
        // 0.
        EXPECT_EQ(Engine().PixelMask(), button - 1);
    }
    // These steps set up what the import boxes are checked under: the selection tool, a 32-bit
    // format and a foreign bitmap on the clipboard.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolSelection);
    UseFormats({{{32, 32, 32}}}, 0);
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard change reaches the window only through the event loop.
    QApplication::processEvents();
    struct Case { QCheckBox* box; std::function<bool()> value; };
    const Case cases[] = {
        {window->chkImportColorBAsScreen(), [&] { return Engine().MaskImport(); }},
        {window->chkImport32bppOpaque(), [&] { return Engine().Import32bppOpaque(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.box->isEnabled());
        EXPECT_FALSE(c.box->isChecked());
        // The first click turns the engine flag on, the second turns it off again.
        ButtonClick::Click(c.box);
        EXPECT_TRUE(c.value());
        ButtonClick::Click(c.box);
        EXPECT_FALSE(c.value());
    }
    // The export box is enabled only off 32 bits, so it is clicked on an 8-bit format.
    UseFormats({{{32, 32, 8}}}, 0);
    QCheckBox* exportBox = window->chkExportScreenAsColorB();
    ButtonClick::Click(exportBox);
    EXPECT_TRUE(Engine().MaskExport());
}

// --- Depth and clipboard dependent controls -------------------------------------------------

TEST_F(FMainTest, DepthControlsFollowTheCurrentFormat) {
    // Three formats, so the list can switch between 24, 32 and 4 bits.
    UseFormats({{{16, 16, 24}}, {{32, 32, 32}}, {{48, 48, 4}}}, 0);
    window->ucAlphaPicker()->SetValue(100);  // set by code: the handler does not run
    for (int bpp : {24, 32, 4}) {
        SCOPED_TRACE(bpp);
        // Sizes follow the depths the formats were made with: 16 for 24 bits, 32 for 32 bits, 48
        // for 4 bits.
        window->FormatList()->SetListIndex(FormatIndex(bpp == 24 ? 16 : bpp == 32 ? 32 : 48,
                                                       bpp == 24 ? 16 : bpp == 32 ? 32 : 48, bpp));
        EXPECT_EQ(window->CurrentFormat(), window->FormatList()->ListIndex());
        const bool is32 = bpp == 32;
        EXPECT_EQ(window->mnuCanvas(fMain::CanvasAntialias)->isEnabled(), is32);
        EXPECT_EQ(window->ucAlphaPicker()->Enabled(), is32);
        // The wells take the slider's alpha only on 32 bits; otherwise they stay fully opaque.
        EXPECT_EQ(window->WellAlpha(), is32 ? 100 : 255);
        EXPECT_EQ(window->lblTolerance()->isEnabled(), is32);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(window->ucARGBTolerance(i)->Enabled(), is32);
        EXPECT_EQ(window->chkPickAlpha()->isEnabled(), is32);
        // Exporting the screen as colour B is offered only where the format has no alpha.
        EXPECT_EQ(window->chkExportScreenAsColorB()->isEnabled(), !is32);
        // The canvas shows whichever format the list selects.
        EXPECT_EQ(window->Canvas()->IconImageIndex(), window->CurrentFormat());
    }
}

TEST_F(FMainTest, ImportCheckBoxFollowsWhoseBitmapIsOnTheClipboard) {
    UseFormats({{{32, 32, 32}}}, 0);
    // An empty clipboard disables both import boxes.
    EXPECT_FALSE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_FALSE(window->chkImport32bppOpaque()->isEnabled());

    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_ARGB32));
    QApplication::processEvents();
    EXPECT_TRUE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_TRUE(window->chkImport32bppOpaque()->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
    EXPECT_TRUE(window->mnuEdit(fMain::EditPaste)->isEnabled());

    // A copy inside the program: its private copy is what a paste takes.
    window->SelectAll();
    window->Copy();
    QApplication::processEvents();
    // With the program's own copy, a paste takes the private copy, so the import options no longer
    // apply and both boxes turn off.
    EXPECT_TRUE(window->Canvas()->IsPrivateClipboardAvailable());
    EXPECT_FALSE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_FALSE(window->chkImport32bppOpaque()->isEnabled());

    // Another program puts a bitmap there.
    QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
    QApplication::processEvents();
    EXPECT_FALSE(window->Canvas()->IsPrivateClipboardAvailable());
    // A foreign bitmap ends the private copy and importing applies again.
    EXPECT_TRUE(window->chkImportColorBAsScreen()->isEnabled());

    UseFormats({{{32, 32, 24}}}, 0);
    EXPECT_TRUE(window->chkImportColorBAsScreen()->isEnabled());
    // Keeping pasted pixels opaque is offered only for 32-bit formats.
    EXPECT_FALSE(window->chkImport32bppOpaque()->isEnabled());

    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(window->chkImportColorBAsScreen()->isEnabled());
    // With nothing on the clipboard Paste is disabled as well.
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
}

TEST_F(FMainTest, RestoreFormatColorsTakesTheRememberedEntries) {
    UseFormats({{{16, 16, 4}}, {{32, 32, 8}}}, 0);
    // Each format's chosen entries are kept in its record; here they are written directly and
    // taken up by the next SelectFormat.
    FormatPalette& record = window->FormatPalettes()[1];
    record.IndexA = 2;
    record.IndexB = 5;
    window->SelectFormat(1);
    // Four bytes per entry, blue, green, red; this rebuilds 0x00BBGGRR, so bytes 0x30, 0x20, 0x10
    // give 0x302010.
    auto colorOf = [&record](int i) {
        return uint32_t(record.Palette[size_t(i) * 4 + 2]) | uint32_t(record.Palette[size_t(i) * 4 + 1]) << 8 |
               uint32_t(record.Palette[size_t(i) * 4]) << 16;
    };
    EXPECT_EQ(Engine().ColorLngA(), colorOf(2));
    EXPECT_EQ(Engine().ColorLngB(), colorOf(5));
    // The index is restored as well as the colour.
    EXPECT_EQ(Engine().ColorIdxA(), 2);

    // A colour slot that shows the screen keeps it.
    Engine().SetIsAScreen(true);
    // With A showing the screen, the new IndexA is not taken up; both colours remain as they were.
    record.IndexA = 7;
    window->SelectFormat(1);
    EXPECT_EQ(Engine().ColorLngA(), colorOf(2));
    EXPECT_EQ(Engine().ColorLngB(), colorOf(5));
}

// --- Undo enabling, drawing through the window -----------------------------------------------

TEST_F(FMainTest, AStrokeEnablesUndoAndUndoEnablesRedo) {
    ucIconCanvas* canvas = window->Canvas();
    // A pencil stroke from (2, 2) to (10, 2) is one change in the undo history.
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 10, 2)});
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainUndo));
    EXPECT_FALSE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    // The change also marks the document unsaved.
    EXPECT_FALSE(mUndo::IsSaved());

    // The toolbar's Undo and the Edit menu share their enabled state.
    ClickButton(window->ucToolbarMain(), fMain::MainUndo);
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_TRUE(window->mnuEdit(fMain::EditRedo)->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainRedo));
    window->mnuEdit(fMain::EditRedo)->trigger();
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainRedo));
}

TEST_F(FMainTest, MainToolbarRunsItsCommands) {
    // FileCommand carries a command number: buttons 1, 2 and 3 give 0, 1 and 4.
    QSignalSpy file(window.get(), &fMain::FileCommand);
    QSignalSpy capture(window.get(), &fMain::ScreenCaptureCommand);
    for (int button : {1, 2, 3}) ClickButton(window->ucToolbarMain(), button);
    ASSERT_EQ(file.count(), 3);
    EXPECT_EQ(file.at(0).at(0).toInt(), 0);
    EXPECT_EQ(file.at(1).at(0).toInt(), 1);
    EXPECT_EQ(file.at(2).at(0).toInt(), 4);
    ClickButton(window->ucToolbarMain(), fMain::MainCapture);
    EXPECT_EQ(capture.count(), 1);

    // Copy takes the whole format when nothing is selected; Paste then floats it.
    window->SelectAll();
    // Copying a whole-format selection fills the private clipboard and enables Paste.
    ClickButton(window->ucToolbarMain(), fMain::MainCopy);
    QApplication::processEvents();
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
    // The pencil is chosen first, so the paste is seen to switch tool.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolPencil);
    ClickButton(window->ucToolbarMain(), fMain::MainPaste);
    // A paste floats the copy and switches to the selection tool, its button checked and its frame
    // shown.
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    EXPECT_TRUE(window->fraDrawTools(1)->isVisible());
    EXPECT_NE(window->Canvas()->oFrameSelectionXOR(), nullptr);
}

// --- Canvas menu -----------------------------------------------------------------------------

TEST_F(FMainTest, GridAndAntialiasItemsToggle) {
    QAction* grid = window->mnuCanvas(fMain::CanvasGrid);
    // F12 toggles the grid.
    EXPECT_EQ(grid->shortcut(), QKeySequence(Qt::Key_F12));
    grid->trigger();
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(window->Canvas()->ShowGrid());
    grid->trigger();
    EXPECT_FALSE(window->Canvas()->ShowGrid());

    QAction* antialias = window->mnuCanvas(fMain::CanvasAntialias);
    // Antialias is disabled on the 8-bit start format, and calling its handler directly does not
    // turn it on either.
    EXPECT_FALSE(antialias->isEnabled());
    window->CanvasMenu(fMain::CanvasAntialias);
    EXPECT_FALSE(Engine().Antialias());
    UseFormats({{{32, 32, 32}}}, 0);
    antialias->trigger();
    EXPECT_TRUE(Engine().Antialias());
    EXPECT_TRUE(antialias->isChecked());
    // The handler toggles the same state as the checked menu item.
    window->CanvasMenu(fMain::CanvasAntialias);
    EXPECT_FALSE(Engine().Antialias());
    EXPECT_FALSE(antialias->isChecked());
    // Calling the grid handler directly turns the grid back on after two triggers left it off.
    window->CanvasMenu(fMain::CanvasGrid);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(window->Canvas()->ShowGrid());
}

TEST_F(FMainTest, ScreenColorReachesEveryHolder) {
    // 0x123456 is 0x00BBGGRR, so the preview's QRgb is 0x563412: red 0x56, green 0x34, blue 0x12.
    const uint32_t color = 0x123456;
    window->SetColorScreen(color);
    EXPECT_EQ(Engine().ColorScreen(), color);
    EXPECT_EQ(window->FormatList()->ColorScreen(), color);
    EXPECT_EQ(window->ColorScreen(), color);
    // The well holds the same value as a signed int.
    EXPECT_EQ(window->ucColorScreen()->Color(), int32_t(color));
    // The new icon is all screen: the repainted preview shows the new colour everywhere.
    const QImage& preview = window->PreviewPicture();
    EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, 0x563412u);
    EXPECT_EQ(preview.pixel(65, 65) & 0xFFFFFF, 0x563412u);
}

TEST_F(FMainTest, ScreenColorItemTakesTheChosenColor) {
    // A zero timer fires inside the colour dialog's modal loop, finds the visible dialog, sets a
    // colour and accepts or cancels it; it must be armed before the item is triggered.
    auto answer = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible()) {
                    d->setCurrentColor(QColor(10, 20, 30));
                    accept ? d->accept() : d->reject();
                }
        });
    };
    // Through the Canvas menu: a cancel changes nothing, a choice becomes the screen colour.
    answer(false);
    window->mnuCanvas(fMain::CanvasScreenColor)->trigger();
    EXPECT_EQ(window->ColorScreen(), fMain::DefaultColorScreen);
    answer(true);
    window->mnuCanvas(fMain::CanvasScreenColor)->trigger();
    // QColor(10, 20, 30) becomes 0x001E140A: red 10 in the low byte, green 20 as 0x14, blue 30 as
    // 0x1E.
    EXPECT_EQ(window->ColorScreen(), 0x001E140Au);
    EXPECT_EQ(Engine().ColorScreen(), 0x001E140Au);
}

// --- Preview ---------------------------------------------------------------------------------

TEST_F(FMainTest, PreviewCentresTheFormatHalvesToEven) {
    struct Case { int w, h; };
    // Inner area 130: 32 gives 49, 1 gives 64.5 -> 64, 3 gives 63.5 -> 64.
    const Case cases[] = {{32, 32}, {1, 64}, {3, 3}, {64, 1}};
    // Widths 1 and 3 land halfway between pixels, so they test the rounding; 64 x 1 tests it along
    // y.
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
        // nearbyint rounds half to even under the default rounding mode, so 64.5 gives 64.
        const int x = int(std::nearbyint((area.width() - c.w) * 0.5));
        const int y = int(std::nearbyint((area.height() - c.h) * 0.5));
        if (c.w == 1) EXPECT_EQ(x, 64);
        if (c.w == 3) EXPECT_EQ(x, 64);
        EXPECT_EQ(p.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
        // Left of the picture: the screen colour as red 0x96, green 0xC8, blue 0xFA.
        if (x > 0) EXPECT_EQ(p.pixel(x - 1, y) & 0xFFFFFF, 0x96C8FAu);
        // Only a format wider than 1 has a black pixel right of the red one.
        if (c.w > 1) EXPECT_EQ(p.pixel(x + 1, y) & 0xFFFFFF, 0u);
    }
}

TEST_F(FMainTest, PreviewShowsTheMiddleOfALargeFormat) {
    // A 256 x 256 format does not fit the 130-pixel area, so its middle is shown, (256 - 130) / 2
    // = 63 pixels in.
    UseFormats({{{256, 256, 24}}}, 0);
    cIcon& icon = window->Icon();
    // Image pixel (63, 63) therefore lands on preview pixel (0, 0), and the black (64, 64) on (1,
    // 1).
    BlackWithOnePixel(icon, 0, 63, 63, 0x00FF00);
    window->SelectFormat(0);
    window->Canvas()->Refresh();
    const QImage& p = window->PreviewPicture();
    EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(p.pixel(1, 1) & 0xFFFFFF, 0u);
}

TEST_F(FMainTest, PreviewIsClearedOnAChangeOfFormat) {
    UseFormats({{{16, 16, 24}}, {{32, 32, 24}}}, 1);
    cIcon& icon = window->Icon();
    // Colour 0 leaves the whole 32 x 32 format black.
    BlackWithOnePixel(icon, 1, 0, 0, 0);
    window->SelectFormat(1);
    window->Canvas()->Refresh();
    // (49, 49) is the top-left of the 32 x 32 picture: (130 - 32) / 2 = 49.
    ASSERT_EQ(window->PreviewPicture().pixel(49, 49) & 0xFFFFFF, 0u);
    // The 16 x 16 format starts at (130 - 16) / 2 = 57, so (49, 49) now lies outside it.
    window->FormatList()->SetListIndex(0);
    // Where the larger format was, the 16 x 16 one leaves the screen colour.
    EXPECT_EQ(window->PreviewPicture().pixel(49, 49) & 0xFFFFFF, 0x96C8FAu);
}


// --- Palette picker and colour wells -----------------------------------------------------------

// Answers the modal dialogs the next action opens: message boxes are acknowledged and their
// texts kept; the colour chooser is given a colour and accepted, or cancelled.
class DialogAnswers {
public:
    // The timer polls every 10 ms; its ticks keep arriving inside a dialog's modal loop, so each
    // dialog the next action opens is answered without blocking the test.
    explicit DialogAnswers(bool acceptColor = true, QColor color = QColor(10, 20, 30))
        : acceptColor_(acceptColor), color_(color) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    QStringList messages;
    int colorDialogs = 0;

private:
    void Answer() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Hidden widgets are skipped, so a dialog already closed is neither answered nor
            // counted again.
            if (!w->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                // Texts are kept in the order the boxes appear.
                messages.append(box->text());
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QColorDialog*>(w)) {
                ++colorDialogs;
                d->setCurrentColor(color_);
                acceptColor_ ? d->accept() : d->reject();
            }
        }
    }
    // Owned by the object, so answering stops once the object leaves scope.
    QTimer timer_;
    bool acceptColor_;
    QColor color_;
};

// Adds helpers that aim at the palette picker's cells and read or write the current format's
// palette record.
class FMainPaletteTest : public FMainTest {
protected:
    ::ucPalettePicker* Picker() { return window->ucPalettePicker(); }
    // The centre of an entry's cell, where clicks and moves are aimed.
    QPoint Cell(int index) { return Picker()->CellRect(index).center(); }
    void ClickEntry(int index, Qt::MouseButton button) {
        QTest::mouseClick(Picker(), button, Qt::NoModifier, Cell(index));
    }
    // A single click before the double click gives the press, release, double-click order of a
    // real user; processing events afterwards lets the handler's dialog open and be answered.
    void DoubleClickEntry(int index, Qt::MouseButton button) {
        ClickEntry(index, button);
        QTest::mouseDClick(Picker(), button, Qt::NoModifier, Cell(index));
        QApplication::processEvents();
    }
    // Looked up on each call, so it follows every change of format.
    FormatPalette& Record() { return window->FormatPalettes()[size_t(window->CurrentFormat())]; }
    // A missing entry fails the test and yields 0.
    uint32_t EntryOf(int index) {
        uint32_t c = 0;
        EXPECT_TRUE(mPaletteColors::EntryColor(Record().Palette, index, c));
        return c;
    }
    // Sets entry index of the current format's palette (record and colour table) to c.
    void SetEntry(int index, uint32_t c) {
        // Record and colour table are written together so they stay alike; 0x00BBGGRR is stored as
        // bytes blue, green, red.
        uint8_t* e = Record().Palette.data() + size_t(index) * 4;
        e[2] = uint8_t(c);
        e[1] = uint8_t(c >> 8);
        e[0] = uint8_t(c >> 16);
        window->Icon().oXORDIB(window->CurrentFormat()).SetPalette(Record().Palette);
    }
};

TEST_F(FMainPaletteTest, WellsAndPickerStartAsTheMainWindowSetsThem) {
    EXPECT_EQ(window->ucColorScreen()->toolTip(), QStringLiteral("Color Screen"));
    EXPECT_EQ(window->ucColorA()->toolTip(), QStringLiteral("Color A"));
    EXPECT_EQ(window->ucColorB()->toolTip(), QStringLiteral("Color B"));
    // Only the screen well has the colour-picking cursor and shows the screen colour.
    EXPECT_TRUE(window->ucColorScreen()->PickColorCursor());
    EXPECT_TRUE(window->ucColorScreen()->IsColorScreen());
    EXPECT_FALSE(window->ucColorA()->IsColorScreen());
    EXPECT_EQ(window->ucColorScreen()->Color(), int32_t(fMain::DefaultColorScreen));
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(Engine().ColorLngA()));
    EXPECT_EQ(window->ucColorB()->Color(), int32_t(Engine().ColorLngB()));
    std::vector<uint8_t> shown;
    Picker()->GetPalette(shown);
    // The picker shows the current format's palette byte for byte.
    EXPECT_EQ(shown, Record().Palette);
    EXPECT_EQ(Picker()->EntryCount(), 256);
}

TEST_F(FMainPaletteTest, PickerButtonsChooseColoursAAndB) {
    struct Case { Qt::MouseButton button; int index; bool swap; };
    // Left clicks pick colour A, right clicks colour B; picking B makes it the primary colour, so
    // SwapColors follows the last button.
    const Case cases[] = {{Qt::LeftButton, 5, false}, {Qt::RightButton, 9, true}, {Qt::LeftButton, 200, false},
                          {Qt::RightButton, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ClickEntry(c.index, c.button);
        const bool a = c.button == Qt::LeftButton;
        const uint32_t expected = EntryOf(c.index);
        EXPECT_EQ(a ? Engine().ColorLngA() : Engine().ColorLngB(), expected);
        EXPECT_EQ(a ? Engine().ColorIdxA() : Engine().ColorIdxB(), c.index);
        EXPECT_EQ(a ? Record().IndexA : Record().IndexB, c.index);
        EXPECT_EQ((a ? window->ucColorA() : window->ucColorB())->Color(), int32_t(expected));
        EXPECT_EQ(Engine().SwapColors(), c.swap);
    }
}

TEST_F(FMainPaletteTest, AnEntryPickedIsRestoredWhenTheFormatComesBack) {
    // Formats of 256 and 16 colours, each with its own remembered entries.
    UseFormats({{{32, 32, 8}}, {{16, 16, 4}}}, 0);
    const int eight = FormatIndex(32, 32, 8), four = FormatIndex(16, 16, 4);
    window->FormatList()->SetListIndex(eight);
    ClickEntry(5, Qt::LeftButton);
    ClickEntry(7, Qt::RightButton);
    const uint32_t a = EntryOf(5), b = EntryOf(7);
    window->FormatList()->SetListIndex(four);
    ASSERT_EQ(window->CurrentFormat(), four);
    // The picker shrinks to the 16 entries of the 4-bit format.
    EXPECT_EQ(Picker()->EntryCount(), 16);
    // The 16-colour format has no remembered entries: black and white.
    EXPECT_EQ(Engine().ColorLngA(), 0u);
    EXPECT_EQ(Engine().ColorLngB(), 0xFFFFFFu);
    window->FormatList()->SetListIndex(eight);
    EXPECT_EQ(Picker()->EntryCount(), 256);
    EXPECT_EQ(Engine().ColorLngA(), a);
    EXPECT_EQ(Engine().ColorIdxA(), 5);
    EXPECT_EQ(Engine().ColorLngB(), b);
    EXPECT_EQ(Engine().ColorIdxB(), 7);
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(a));
    // A format change makes A the primary colour again.
    EXPECT_FALSE(Engine().SwapColors());
}

TEST_F(FMainPaletteTest, ScreenWellTurnsAOrBIntoTheScreen) {
    window->SetColorScreen(0x123456);
    struct Case { Qt::MouseButton button; bool aScreen, bScreen, swap; };
    // The cases build on each other: after the left click A is the screen; the right click also
    // makes B the screen and the primary colour.
    const Case cases[] = {{Qt::LeftButton, true, false, false}, {Qt::RightButton, true, true, true}};
    for (const Case& c : cases) {
        QTest::mouseClick(window->ucColorScreen(), c.button, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(Engine().IsAScreen(), c.aScreen);
        EXPECT_EQ(Engine().IsBScreen(), c.bScreen);
        EXPECT_EQ(Engine().SwapColors(), c.swap);
        EXPECT_EQ(window->ucColorA()->IsColorScreen(), c.aScreen);
        EXPECT_EQ(window->ucColorB()->IsColorScreen(), c.bScreen);
        if (c.aScreen) EXPECT_EQ(window->ucColorA()->Color(), 0x123456);
        if (c.bScreen) EXPECT_EQ(window->ucColorB()->Color(), 0x123456);
    }
    // A new screen colour reaches the wells that show it.
    window->SetColorScreen(0x654321);
    // Wells showing the screen follow a new screen colour.
    EXPECT_EQ(window->ucColorA()->Color(), 0x654321);
    EXPECT_EQ(window->ucColorB()->Color(), 0x654321);
    // Picking an entry for A ends A's screen; B stays the screen.
    ClickEntry(3, Qt::LeftButton);
    EXPECT_FALSE(Engine().IsAScreen());
    EXPECT_FALSE(window->ucColorA()->IsColorScreen());
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(EntryOf(3)));
    EXPECT_TRUE(Engine().IsBScreen());
}

TEST_F(FMainPaletteTest, WellsAAndBChooseThePrimaryColour) {
    struct Case { ucColor* well; bool swap; };
    // Clicking a well makes its colour primary: B sets SwapColors, A clears it.
    const Case cases[] = {{window->ucColorB(), true}, {window->ucColorA(), false}, {window->ucColorB(), true}};
    for (const Case& c : cases) {
        QTest::mouseClick(c.well, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(Engine().SwapColors(), c.swap);
    }
}

TEST_F(FMainPaletteTest, AlphaSliderFeedsTheWellsOn32BitsOnly) {
    UseFormats({{{32, 32, 32}}, {{32, 32, 8}}}, 0);
    const int argb = FormatIndex(32, 32, 32), paletted = FormatIndex(32, 32, 8);
    window->FormatList()->SetListIndex(argb);
    ucSlider* slider = window->ucAlphaPicker();
    // A click in the middle of the slider gives a value strictly between 0 and 255, as checked
    // next.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, slider->height() / 2));
    const int value = slider->Value();
    ASSERT_GT(value, 0);
    ASSERT_LT(value, 255);
    EXPECT_EQ(slider->toolTip(), QStringLiteral("Alpha = %1").arg(value));
    // The engine and both wells take the value.
    EXPECT_EQ(Engine().Alpha(), value);
    EXPECT_EQ(window->ucColorA()->Alpha(), value);
    EXPECT_EQ(window->ucColorB()->Alpha(), value);
    // What the well shows: its colour over the grey and white checker at that alpha.
    const uint32_t a = Engine().ColorLngA();
    const QImage& shown = window->ucColorA()->Picture();
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colors;
    // A 2-pixel border is left out; inside, both checker colours must appear blended with A at
    // that alpha.
    for (int y = 2; y < shown.height() - 2; ++y)
        for (int x = 2; x < shown.width() - 2; ++x) colors.insert(shown.pixel(x, y) & 0xFFFFFF);
    // Turns 0x00BBGGRR into QRgb order: 0x0000FF becomes 0xFF0000.
    auto rgb = [](uint32_t c) { return QRgb((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)); };
    EXPECT_TRUE(colors.contains(rgb(ucColor::OverGrey(a, uint8_t(value)))));
    EXPECT_TRUE(colors.contains(rgb(ucColor::OverWhite(a, uint8_t(value)))));

    window->FormatList()->SetListIndex(paletted);
    // Off 32 bits the wells show full alpha; coming back restores the slider's value.
    EXPECT_EQ(window->ucColorA()->Alpha(), 255);
    EXPECT_EQ(window->ucColorB()->Alpha(), 255);
    window->FormatList()->SetListIndex(argb);
    EXPECT_EQ(window->ucColorA()->Alpha(), value);
}

TEST_F(FMainPaletteTest, PointerOverEntriesShowsTheirColourInTheStatusBar) {
    UseFormats({{{16, 16, 4}}}, 0);
    struct Case { int cell; bool entry; };
    // A 4-bit format has entries 0 to 15; cells 16 and 255 are past them and leave the status text
    // empty.
    const Case cases[] = {{0, true}, {15, true}, {16, false}, {7, true}, {255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        QTest::mouseMove(Picker(), Cell(c.cell));
        QApplication::processEvents();
        if (c.entry) {
            const uint32_t color = EntryOf(c.cell);
            // Red is the low byte of the colour, so it is printed first.
            EXPECT_EQ(window->StatusBar()->TextInfo3(),
                      QStringLiteral("RGB: %1,%2,%3 Index: %4")
                          .arg(color & 0xFF).arg(color >> 8 & 0xFF).arg(color >> 16 & 0xFF).arg(c.cell));
        } else {
            EXPECT_EQ(window->StatusBar()->TextInfo3(), QString());
        }
    }
}

TEST_F(FMainPaletteTest, DoubleClickOnABelow8BitFormatDoesNothing) {
    // Entries of 1- and 4-bit formats cannot be edited: no dialog, no message, palette unchanged.
    for (int bpp : {1, 4}) {
        SCOPED_TRACE(bpp);
        UseFormats({{{16, 16, bpp}}}, 0);
        const std::vector<uint8_t> before = Record().Palette;
        DialogAnswers answers;
        DoubleClickEntry(1, Qt::LeftButton);
        EXPECT_EQ(answers.colorDialogs, 0);
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_EQ(Record().Palette, before);
    }
}

TEST_F(FMainPaletteTest, DoubleClickEditsAn8BitEntryAndItsPixels) {
    UseFormats({{{16, 16, 8}}}, 0);
    cIcon& icon = window->Icon();
    const int index = 40;
    // One pixel of entry 40, opaque through a cleared mask bit, shows that editing an entry
    // recolours the pixels using it.
    icon.oXORDIB(0).SetPixelIndex(2, 3, uint8_t(index));
    icon.oANDDIB(0).SetPixelIndex(2, 3, 0);
    // Selected again so the window takes up the changed pixels.
    window->SelectFormat(0);
    // Each accepted edit adds one undo step, so the two buttons give two.
    const int positionBefore = mUndo::History(0).Position;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        // Each button gets its own colour, so the second edit is seen to change the entry again.
        const QColor chosen = button == Qt::LeftButton ? QColor(10, 20, 30) : QColor(200, 100, 50);
        DialogAnswers answers(true, chosen);
        DoubleClickEntry(index, button);
        EXPECT_EQ(answers.colorDialogs, 1);
        // The chosen colour as 0x00BBGGRR, the form the palette and engine hold.
        const uint32_t value = uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
        EXPECT_EQ(EntryOf(index), value);
        std::vector<uint8_t> shown;
        Picker()->GetPalette(shown);
        EXPECT_EQ(shown, Record().Palette);
        // The pixel of that entry takes the colour; the canvas shows it.
        EXPECT_EQ(icon.oXORDIB(0).PixelBGRA(2, 3) & 0xFFFFFFu, uint32_t(chosen.rgb() & 0xFFFFFF));
        // The canvas shows the new colour too, not only the image.
        EXPECT_EQ(window->Canvas()->Composite().PixelBGRA(2, 3) & 0xFFFFFFu, uint32_t(chosen.rgb() & 0xFFFFFF));
        const bool a = button == Qt::LeftButton;
        // The edited entry becomes colour A or B by the button used.
        EXPECT_EQ(a ? Record().IndexA : Record().IndexB, index);
        EXPECT_EQ(a ? Engine().ColorLngA() : Engine().ColorLngB(), value);
        EXPECT_EQ((a ? window->ucColorA() : window->ucColorB())->Color(), int32_t(value));
    }
    EXPECT_EQ(mUndo::History(0).Position, positionBefore + 2);
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(mUndo::IsSaved());
}

TEST_F(FMainPaletteTest, CancellingTheColourDialogChangesNothing) {
    UseFormats({{{16, 16, 8}}}, 0);
    const std::vector<uint8_t> before = Record().Palette;
    DialogAnswers answers(false);
    DoubleClickEntry(12, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    EXPECT_EQ(Record().Palette, before);
    // A cancel adds no undo step.
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
}

TEST_F(FMainPaletteTest, TheLastBlackEntryIsRefusedWithItsMessage) {
    UseFormats({{{16, 16, 8}}}, 0);
    // Exactly one black entry: make every other black entry dark grey.
    int black = -1;
    // Every black entry after the first becomes 0x010101, leaving exactly one black.
    for (int i = 0; i < 256; ++i)
        if (EntryOf(i) == 0) {
            if (black < 0) black = i;
            else SetEntry(i, 0x010101);
        }
    ASSERT_GE(black, 0);
    // Selected again so the window reads the changed palette.
    window->SelectFormat(0);
    const std::vector<uint8_t> before = Record().Palette;
    {
        DialogAnswers answers;
        DoubleClickEntry(black, Qt::LeftButton);
        EXPECT_EQ(answers.colorDialogs, 0);
        ASSERT_EQ(answers.messages.size(), 1);
        // The edit is refused before the dialog opens, with the entry-in-use message.
        EXPECT_EQ(answers.messages[0], mPaletteColors::EntryInUseMessage());
        EXPECT_EQ(Record().Palette, before);
    }
    // With a second black entry and no masked pixel of it, it may be edited.
    const int other = black == 1 ? 2 : 1;
    // A second black entry: 2 if the one found was 1, otherwise 1.
    SetEntry(other, 0);
    // Clearing the mask leaves no masked pixel of the entry.
    window->Icon().oANDDIB(0).Cls(0);
    window->SelectFormat(0);
    DialogAnswers answers;
    DoubleClickEntry(black, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    // The accepted colour 10, 20, 30 is stored as 0x1E140A.
    EXPECT_EQ(EntryOf(black), 0x1E140Au);
}

// On 32 bits the palette is only a source of colours: an edit changes the entry and colour A,
// never a pixel.
TEST_F(FMainPaletteTest, On32BitsAnEntryEditChangesThePaletteNotThePixels) {
    UseFormats({{{16, 16, 32}}}, 0);
    const cDIB& image = window->Icon().oXORDIB(0);
    std::vector<uint32_t> before;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) before.push_back(image.PixelBGRA(x, y));
    DialogAnswers answers;
    DoubleClickEntry(17, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    EXPECT_EQ(EntryOf(17), 0x1E140Au);
    EXPECT_EQ(Engine().ColorLngA(), 0x1E140Au);
    EXPECT_EQ(window->ucColorA()->Color(), 0x1E140A);
    std::vector<uint8_t> shown;
    Picker()->GetPalette(shown);
    EXPECT_EQ(shown, Record().Palette);
    std::vector<uint32_t> after;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) after.push_back(image.PixelBGRA(x, y));
    // Every one of the 256 pixels is as before.
    EXPECT_EQ(after, before);
}

TEST_F(FMainPaletteTest, AFormatWithoutBlackIsWarnedAboutButGetsItsColours) {
    UseFormats({{{16, 16, 8}}, {{16, 16, 24}}}, 0);
    const int paletted = FormatIndex(16, 16, 8), trueColor = FormatIndex(16, 16, 24);
    window->SelectFormat(paletted);
    // Every black entry becomes 0x020202, so the 8-bit format has no black.
    for (int i = 0; i < 256; ++i)
        if (EntryOf(i) == 0) SetEntry(i, 0x020202);
    struct Case { int format; bool warned; };
    // The warning comes each time the 8-bit format is chosen, not only the first time, and never
    // for the 24-bit one.
    const Case cases[] = {{trueColor, false}, {paletted, true}, {trueColor, false}, {paletted, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DialogAnswers answers;
        window->FormatList()->SetListIndex(c.format);
        // The warning box appears through the event loop; processing events lets it show and be
        // answered here.
        QApplication::processEvents();
        ASSERT_EQ(answers.messages.size(), c.warned ? 1 : 0);
        if (c.warned) EXPECT_EQ(answers.messages[0], mPaletteColors::NoBlackMessage());
        // Well A shows colour A after each change of format.
        EXPECT_EQ(window->ucColorA()->Color(), int32_t(Engine().ColorLngA()));
    }
    // Colour A is the entry closest to black even so.
    EXPECT_EQ(Engine().ColorLngA(), 0x020202u);
}

// --- Edit menu, selection pop-up menu, clipboard watch, text box ---------------------------------

// The window on a new untitled icon (one 32 x 32 format of 256 colours), shown and active so
// that the menu shortcuts reach it.
class FMainEditTest : public ::testing::Test {
protected:
    // Its own fixture: a new untitled icon, colour A red, and a count of IconChange signals that
    // tells how many edits reach the document.
    void SetUp() override {
        QApplication::clipboard()->clear();
        window = std::make_unique<fMain>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        canvas = window->Canvas();
        // 0x0000FF is red in 0x00BBGGRR; PixelBGRA reads it back as 0xFF0000.
        canvas->CanvasEx().SetColorLngA(0x0000FF);  // red
        QObject::connect(canvas, &ucIconCanvas::IconChange, [this] { ++iconChanges; });
    }
    void TearDown() override {
        // A pop-up still open would outlive the window, so it is closed first.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        window.reset();
    }
    cIcon& Icon() { return window->Icon(); }
    void NewIcon() {
        window->Icon().SetResourceType(1);
        window->NewResource(true, true);
    }
    QPoint At(int x, int y) const { return CanvasMouse::At(*canvas, x, y); }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        CanvasMouse::Send(*canvas, type, pos, button, buttons);
    }
    void Drag(const std::vector<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        CanvasMouse::Drag(*canvas, path, button);
    }
    // A right press as the user gives it; the release goes to the pop-up menu if one opens.
    void RightPress(QPoint pos) { Send(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton); }
    void ClickPopupItem(int index) {
        QMenu* menu = window->mnuFrameSelectionTop();
        QAction* action = window->mnuFrameSelection(index);
        // The item is clicked at the centre of its place in the open pop-up.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    uint32_t Rgb(int x, int y) { return Icon().oXORDIB(0).PixelBGRA(x, y) & 0xFFFFFFu; }
    // 0 marks a drawn, opaque pixel; a clear leaves 1.
    int MaskBit(int x, int y) { return Icon().oANDDIB(0).PixelIndex(x, y); }
    bool Enabled(int item) const { return window->mnuEdit(item)->isEnabled(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        // Keys go to the window, with Ctrl by default, so they reach whatever holds the focus
        // there.
        QTest::keyClick(window.get(), key, mods);
    }
    static QImage Solid(int w, int h, QRgb color) {
        // An opaque ARGB32 picture, used as a bitmap from another program.
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(color);
        return picture;
    }

    std::unique_ptr<fMain> window;
    ucIconCanvas* canvas = nullptr;
    int iconChanges = 0;
};

TEST_F(FMainEditTest, EditMenuHasItsCaptionsAndShortcutsInOrder) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_GE(bar.size(), 1);
    // The first menu of the bar is Edit; the selection pop-up never appears in the bar.
    EXPECT_EQ(bar[0]->menu(), window->mnuEditTop());
    for (QAction* top : bar) EXPECT_NE(top->menu(), window->mnuFrameSelectionTop());
    struct Item { const char* caption; QKeySequence key; };
    const Item items[] = {
        {"撤销", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"恢复", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"-", {}},
        {"剪切", QKeySequence(Qt::CTRL | Qt::Key_X)}, {"复制", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"粘贴", QKeySequence(Qt::CTRL | Qt::Key_V)}, {"清除", QKeySequence(Qt::Key_Delete)},
        {"-", {}},
        {"全选", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    const QList<QAction*> actions = window->mnuEditTop()->actions();
    // Separators count as items, so the mnuEdit indices include them.
    ASSERT_EQ(actions.size(), int(std::size(items)));
    for (int i = 0; i < int(std::size(items)); ++i) {
        EXPECT_EQ(actions[i], window->mnuEdit(i));
        // A "-" marks a separator, which has no caption or shortcut to check.
        if (std::string(items[i].caption) == "-") {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(items[i].caption)) << i;
        EXPECT_EQ(actions[i]->shortcut(), items[i].key) << i;
    }

    // The pop-up menu: its own caption, never in the menu bar, merge as the default item.
    QMenu* popup = window->mnuFrameSelectionTop();
    EXPECT_EQ(popup->title(), QStringLiteral("选区"));
    const char* const popupCaptions[] = {"合并", "-", "剪切", "复制", "粘贴", "-", "取消"};
    ASSERT_EQ(popup->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        QAction* a = window->mnuFrameSelection(i);
        EXPECT_EQ(popup->actions()[i], a);
        if (std::string(popupCaptions[i]) == "-")
            EXPECT_TRUE(a->isSeparator()) << i;
        else
            EXPECT_EQ(a->text(), QString::fromUtf8(popupCaptions[i])) << i;
    }
    EXPECT_EQ(popup->defaultAction(), window->mnuFrameSelection(fMain::PopupMerge));
}

TEST_F(FMainEditTest, UndoAndRedoAreEnabledByTheHistoryOfTheCurrentFormat) {
    EXPECT_FALSE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));
    const uint32_t before = Rgb(3, 3);
    // A drag that starts and ends on (3, 3) paints that single pixel red.
    Drag({At(3, 3), At(3, 3)});
    ASSERT_EQ(Rgb(3, 3), 0xFF0000u);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));

    window->Undo();
    // Undo restores the pixel and moves its step to redo.
    EXPECT_EQ(Rgb(3, 3), before);
    EXPECT_FALSE(Enabled(fMain::EditUndo));
    EXPECT_TRUE(Enabled(fMain::EditRedo));
    // The canvas shows the restored format.
    EXPECT_EQ(canvas->Composite().PixelBGRA(3, 3) & 0xFFFFFFu, canvas->Composite().PixelBGRA(4, 4) & 0xFFFFFFu);

    window->Redo();
    EXPECT_EQ(Rgb(3, 3), 0xFF0000u);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));

    // A change after an undo drops the redo state.
    window->Undo();
    // A new stroke after an undo drops the redo step; the undone pixel stays restored.
    Drag({At(5, 5), At(5, 5)});
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));
    EXPECT_EQ(Rgb(3, 3), before);
}

TEST_F(FMainEditTest, CutAndClearAreEnabledWhileASelectionExists) {
    EXPECT_FALSE(Enabled(fMain::EditCut));
    EXPECT_FALSE(Enabled(fMain::EditClear));
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainCut));
    // Copy and Select All need no selection.
    EXPECT_TRUE(Enabled(fMain::EditCopy));
    EXPECT_TRUE(Enabled(fMain::EditSelectAll));
    struct Step { const char* what; std::function<void()> run; bool selection; };
    // Steps run in order, each on the state the one before left.
    const std::vector<Step> steps = {
        {"select all", [&] { window->SelectAll(); }, true},
        {"clear", [&] { window->Clear(); }, false},
        {"drag a frame", [&] { Drag({At(2, 2), At(4, 5)}); }, true},
        {"left click outside drops it and makes a 1 x 1 frame", [&] { Drag({At(20, 20), At(20, 20)}); }, true},
        {"another tool", [&] { window->ChooseTool(ucIconCanvas::ToolPencil); }, false},
        {"select all from the pencil", [&] { window->SelectAll(); }, true},
        {"cut", [&] { window->Cut(); }, false},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(Enabled(fMain::EditCut), s.selection) << s.what;
        EXPECT_EQ(Enabled(fMain::EditClear), s.selection) << s.what;
        EXPECT_EQ(window->ucToolbarMain()->IsButtonEnabled(fMain::MainCut), s.selection) << s.what;
    }
}

TEST_F(FMainEditTest, SelectAllAndClearActOnTheWholeFormat) {
    Drag({At(1, 1), At(6, 1)});
    // The stroke made pixels 1 to 6 of row 1 opaque.
    ASSERT_EQ(MaskBit(4, 1), 0);
    // Select All also switches to the selection tool.
    window->SelectAll();
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    int x = 0, y = 0, w = 0, h = 0;
    canvas->GetSelectionInfo(x, y, w, h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(0, 0, 32, 32));
    // Reset so only the clear is counted: one IconChange for the whole format.
    iconChanges = 0;
    window->Clear();
    EXPECT_EQ(iconChanges, 1);
    // Every pixel of the row is back to mask bit 1.
    for (int xx = 0; xx < 32; ++xx) ASSERT_EQ(MaskBit(xx, 1), 1) << xx;
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    window->Undo();
    EXPECT_EQ(MaskBit(4, 1), 0);
}

TEST_F(FMainEditTest, ShortcutsRunTheirItemsWhileEnabled) {
    Drag({At(0, 0), At(3, 0)});  // a red line
    struct Case { const char* what; Qt::Key key; Qt::KeyboardModifiers mods; std::function<bool()> check; };
    // Cases run in order on the state the one before left; the IconChange count grows only with
    // the drag, the first clear and the cut.
    const std::vector<Case> cases = {
        {"Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier, [&] {
             int x, y, w, h;
             canvas->GetSelectionInfo(x, y, w, h);
             return canvas->Tool() == ucIconCanvas::ToolSelection && w == 32 && h == 32;
         }},
        {"Ctrl+C copies the selection", Qt::Key_C, Qt::ControlModifier, [&] {
             // Copy fills both the private copy and the system clipboard with the whole 32 x 32
             // format.
             return canvas->IsPrivateClipboardAvailable() && QApplication::clipboard()->image().size() == QSize(32, 32);
         }},
        {"Del clears it", Qt::Key_Delete, Qt::NoModifier, [&] { return MaskBit(1, 0) == 1; }},
        {"Del again does nothing: no selection, item disabled", Qt::Key_Delete, Qt::NoModifier,
         [&] { return !Enabled(fMain::EditClear) && iconChanges == 2; }},
        {"Ctrl+Z undoes the clear", Qt::Key_Z, Qt::ControlModifier, [&] { return Rgb(1, 0) == 0xFF0000u; }},
        {"Ctrl+Y redoes it", Qt::Key_Y, Qt::ControlModifier, [&] { return MaskBit(1, 0) == 1; }},
        {"Ctrl+V pastes the copy", Qt::Key_V, Qt::ControlModifier, [&] {
             return canvas->Tool() == ucIconCanvas::ToolSelection && canvas->oFrameSelectionXOR() &&
                    (canvas->oFrameSelectionXOR()->PixelBGRA(2, 0) & 0xFFFFFFu) == 0xFF0000u;
         }},
        {"Ctrl+X cuts the pasted selection", Qt::Key_X, Qt::ControlModifier,
         [&] { return canvas->CurrentFrame().IsEmpty() && iconChanges == 3; }},
    };
    for (const Case& c : cases) {
        Key(c.key, c.mods);
        EXPECT_TRUE(c.check()) << c.what;
    }
}

TEST_F(FMainEditTest, PasteTakesABitmapFromTheSystemClipboardOnly) {
    QApplication::clipboard()->setText(QStringLiteral("not a picture"));
    EXPECT_FALSE(Enabled(fMain::EditPaste));
    // Text on the clipboard leaves Paste disabled, and a direct call changes nothing: the tool
    // stays the pencil.
    window->Paste();
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolPencil);

    QApplication::clipboard()->setImage(Solid(4, 4, 0xFF00FF00u));
    EXPECT_TRUE(Enabled(fMain::EditPaste));
    window->Paste();
    // Tool 1 without a re-initialisation that would drop what was just pasted.
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    // A 4 x 4 bitmap is centred in the 32 x 32 format: (32 - 4) / 2 = 14, so the frame runs from
    // 14 to 18.
    EXPECT_EQ(canvas->CurrentFrame().x1(), 14);
    EXPECT_EQ(canvas->CurrentFrame().x2(), 18);
    ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->PixelBGRA(1, 1) & 0xFFFFFFu, 0x00FF00u);
    // Merging writes the floating bitmap into the format, so (15, 15) turns green.
    canvas->MergeSelection();
    EXPECT_EQ(Rgb(15, 15), 0x00FF00u);
}

// Another program taking the clipboard ends the private copy; our own copy's notice does not,
// and text on the clipboard leaves the private copy but disables Paste.
TEST_F(FMainEditTest, ClipboardWatcherDropsThePrivateCopyWhenAnotherBitmapArrives) {
    // Each case makes its own copy, then changes the clipboard as another program would.
    struct Case { const char* what; std::function<void()> foreign; bool privateAfter; bool pasteAfter; };
    const std::vector<Case> cases = {
        {"own copy only", [] {}, true, true},
        {"foreign text", [] { QApplication::clipboard()->setText(QStringLiteral("x")); }, true, false},
        {"foreign bitmap", [] { QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu)); }, false, true},
        {"foreign text, then a bitmap",
         [] {
             QApplication::clipboard()->setText(QStringLiteral("x"));
             QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu));
         },
         false, true},
    };
    for (const Case& c : cases) {
        NewIcon();
        // Whatever the case before left, no private copy exists before the new one is made.
        canvas->DestroyPrivateClipboard();
        canvas->DestroyPrivateClipboard();
        ASSERT_FALSE(canvas->IsPrivateClipboardAvailable());
        window->SelectAll();
        window->Copy();
        ASSERT_TRUE(canvas->IsPrivateClipboardAvailable()) << c.what;
        c.foreign();
        EXPECT_EQ(canvas->IsPrivateClipboardAvailable(), c.privateAfter) << c.what;
        EXPECT_EQ(Enabled(fMain::EditPaste), c.pasteAfter) << c.what;
    }

    // The window reads the clipboard as it finds it when it starts.
    for (bool bitmap : {false, true}) {
        // The old window goes first, so the new one meets the clipboard only as it starts.
        window.reset();
        if (bitmap)
            QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu));
        else
            QApplication::clipboard()->setText(QStringLiteral("x"));
        window = std::make_unique<fMain>();
        window->show();
        canvas = window->Canvas();
        EXPECT_EQ(Enabled(fMain::EditPaste), bitmap);
    }

    // After a foreign bitmap Paste takes that bitmap, not the old private copy.
    NewIcon();
    // A red pixel at (0, 0) makes the private copy differ from the blue foreign bitmap.
    Drag({At(0, 0), At(0, 0)});
    window->SelectAll();
    window->Copy();
    QApplication::clipboard()->setImage(Solid(2, 2, 0xFF0000FFu));
    window->Paste();
    ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->Width(), 32);  // the previous frame keeps its size
    EXPECT_EQ(canvas->oFrameSelectionXOR()->PixelBGRA(0, 0) & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(FMainEditTest, RightClickInASelectionOrTextBoxPopsUpTheSelectionMenu) {
    QMenu* menu = window->mnuFrameSelectionTop();
    // A red line (2..4, 2), lifted in a 3 x 3 frame at (2, 2).
    Drag({At(2, 2), At(4, 2)});
    window->ChooseTool(ucIconCanvas::ToolSelection);
    Drag({At(2, 2), At(4, 4)});
    iconChanges = 0;
    struct Case { const char* what; QPoint at; Qt::MouseButton button; bool pops; };
    const Case cases[] = {
        {"right inside the frame", At(3, 3), Qt::RightButton, true},
        {"right outside the frame", At(10, 10), Qt::RightButton, false},
        {"left inside the frame", At(3, 3), Qt::LeftButton, false},
    };
    for (const Case& c : cases) {
        // The press carries its own button as the held button.
        Send(QEvent::MouseButtonPress, c.at, c.button, c.button);
        EXPECT_EQ(QApplication::activePopupWidget() == menu, c.pops) << c.what;
        if (QApplication::activePopupWidget()) {
            for (int i = 0; i < 7; ++i) EXPECT_TRUE(window->mnuFrameSelection(i)->isVisible()) << i;
            ClickPopupItem(fMain::PopupCancel);  // closes, changes nothing
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        } else {
            // Presses that open no pop-up are released here, so the next case starts with no
            // button held.
            Send(QEvent::MouseButtonRelease, c.at, c.button, Qt::NoButton);
        }
    }
    // Neither the cancel nor the other clicks changed the document or moved the frame.
    EXPECT_EQ(iconChanges, 0);
    EXPECT_EQ(canvas->CurrentFrame().x1(), 2);

    // Merge through the pop-up after moving the selection down by 6: one change, one undo step.
    Drag({At(3, 2), At(3, 8)});
    // The merge must add exactly one undo step.
    const int positionBefore = mUndo::History(0).Position;
    iconChanges = 0;
    // The frame now starts at row 8, so the press at (3, 8) falls inside it.
    RightPress(At(3, 8));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    ClickPopupItem(fMain::PopupMerge);
    EXPECT_EQ(iconChanges, 1);
    EXPECT_EQ(mUndo::History(0).Position, positionBefore + 1);
    // The moved line now lies on row 8.
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(Rgb(x, 8), 0xFF0000u) << x;
    EXPECT_EQ(MaskBit(3, 2), 1);  // the origin was cleared
    // The press whose release the menu took ends at the next plain move: a later move with a
    // button held but never pressed on the canvas does not drag the frame.
    Send(QEvent::MouseMove, At(3, 9), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, At(3, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(canvas->CurrentFrame().y1(), 8);
    EXPECT_EQ(iconChanges, 1);

    // For the text box only merge and cancel are offered.
    window->ChooseTool(ucIconCanvas::ToolText);
    // With text in the box the text frame exists for the right press.
    window->txtText()->setText(QStringLiteral("T"));
    RightPress(At(0, 0));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    // Merge, the separator after it, and Cancel are visible; the clipboard items and their
    // separator are hidden.
    const bool visible[] = {true, true, false, false, false, false, true};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(window->mnuFrameSelection(i)->isVisible(), visible[i]) << i;
    // Closed here so later input does not go to the pop-up.
    menu->close();
}

TEST_F(FMainEditTest, TypedTextIsShownThenCommittedAsOneChange) {
    window->ChooseTool(ucIconCanvas::ToolText);
    ASSERT_TRUE(window->txtText()->isVisible());
    // A copy of the format before typing, to show that typing alone writes nothing into it.
    const cDIB before = [&] { cDIB copy; Icon().oXORDIB(0).CloneTo(copy); return copy; }();
    QTest::keyClicks(window->txtText(), QStringLiteral("HI"));
    EXPECT_EQ(canvas->CanvasEx().Text(), QStringLiteral("HI"));
    // Shown on the canvas in colour A inside the text box, not yet in the format.
    int shown = 0;
    const cRect& box = canvas->CurrentFrame();
    ASSERT_FALSE(box.IsEmpty());
    // The frame's x2 and y2 are exclusive; counting red pixels inside it measures the shown text.
    for (int y = box.y1(); y < box.y2(); ++y)
        for (int x = box.x1(); x < box.x2(); ++x) shown += (canvas->Composite().PixelBGRA(x, y) & 0xFFFFFFu) == 0xFF0000u;
    EXPECT_GT(shown, 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(Icon().oXORDIB(0).PixelBGRA(x, y), before.PixelBGRA(x, y));

    const int positionBefore = mUndo::History(0).Position;
    // A right press at the box's corner opens the pop-up for the text box.
    RightPress(At(box.x1(), box.y1()));
    ASSERT_EQ(QApplication::activePopupWidget(), window->mnuFrameSelectionTop());
    ClickPopupItem(fMain::PopupMerge);
    EXPECT_EQ(iconChanges, 1);
    EXPECT_EQ(mUndo::History(0).Position, positionBefore + 1);
    int committed = 0;
    for (int y = box.y1(); y < box.y2(); ++y)
        for (int x = box.x1(); x < box.x2(); ++x)
            if (Rgb(x, y) == 0xFF0000u) {
                ++committed;
                // Committed text pixels are opaque.
                EXPECT_EQ(MaskBit(x, y), 0);
            }
    // The format gets exactly as many red pixels as the canvas showed.
    EXPECT_EQ(committed, shown);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
}

// A focused text field keeps its own editing keys; the menu's shortcuts act elsewhere.
TEST_F(FMainEditTest, TheTextBoxKeepsItsEditingKeys) {
    // A stroke the window can undo, so a Ctrl+Z reaching the document would show on (1, 1).
    Drag({At(1, 1), At(1, 1)});
    ASSERT_TRUE(Enabled(fMain::EditUndo));
    window->ChooseTool(ucIconCanvas::ToolText);
    QLineEdit* box = window->txtText();
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("ABC"));
    // Left then Delete removes the C after the cursor, leaving AB.
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("AB"));
    // Ctrl+Z in the focused field undoes the field's own edit.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->text(), QStringLiteral("AB"));  // the field's own undo
    EXPECT_EQ(Rgb(1, 1), 0xFF0000u);               // not the format's
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    // With the focus elsewhere Ctrl+Z undoes the stroke.
    window->Canvas()->setFocus();
    // Sent to the window while the canvas has the focus, Ctrl+Z now reaches the Edit menu.
    Key(Qt::Key_Z);
    EXPECT_NE(Rgb(1, 1), 0xFF0000u);
}


}  // namespace
