// The main window driven as a user would: tools, their option frames and the engine properties they set; depth and clipboard dependent controls.
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// --- Tools and their option frames ----------------------------------------------------------

TEST_F(FMainTest, EachToolShowsItsFrameAndFocusesItsFirstOption) {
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
    // The cases are checked against the new resource created here; the hot spot test below makes
    // the same two calls before it clicks ToolHotSpot.
    window->Icon().SetResourceType(2);
    window->NewResource(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The focus goes back to the canvas before every click, so any focus change seen
        // afterwards comes from this tool click and not from an earlier case.
        window->Canvas()->setFocus();
        ClickButton(window->ucToolbarDrawTools(), c.tool);
        EXPECT_EQ(window->Canvas()->Tool(), c.tool);
        // Frame i must be visible only when i equals the tool number, so a tool number above
        // FrameCount expects every frame to be hidden.
        for (int i = 1; i <= fMain::FrameCount; ++i) EXPECT_EQ(window->fraDrawTools(i)->isVisible(), i == c.tool) << i;
        EXPECT_EQ(window->ucToolbarPixelMask()->isVisible(), c.pixelMask);
        // The query method must agree with the toolbar's visibility: true exactly when the toolbar
        // is hidden.
        EXPECT_EQ(window->IsNoPixelMaskFrame(c.tool), !c.pixelMask);
        QWidget* expected = c.focus ? c.focus() : window->Canvas();
        // Focus on a child of the expected widget also passes, such as an inner line edit. On
        // failure the message names the class of the widget that has the focus, or "none".
        EXPECT_TRUE(expected->hasFocus() || expected->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
}

TEST_F(FMainTest, FloodFillFocusesItsFirstToleranceOn32Bits) {
    UseFormats({{{32, 32, 32}}}, 0);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolFloodFill);
    // Tolerance box 0 is the alpha tolerance (FillToleranceA in the test below).
    EXPECT_TRUE(window->ucARGBTolerance(0)->TextBox()->hasFocus());
}

TEST_F(FMainTest, ChoosingTheCurrentToolAgainOnlyMovesTheFocusBack) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolLine);
    // Index 1 gives width 3 (2 * 1 + 1), the value that must survive the second click on the same
    // tool.
    window->cbStraightLineWidth()->setCurrentIndex(1);
    window->Canvas()->setFocus();
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolLine);
    EXPECT_TRUE(window->cbStraightLineWidth()->hasFocus());
    EXPECT_EQ(Engine().Get().StraightLineWidth, 3);
}

TEST_F(FMainTest, LastDrawingToolSkipsColorSelectorAndHotSpot) {
    window->Icon().SetResourceType(2);
    window->NewResource(true, true);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolBrush);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolColorSelector);
    // The colour selector does not replace the remembered tool, so the brush stays.
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolBrush);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolHotSpot);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolHotSpot);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolBrush);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolShape);
    EXPECT_EQ(window->LastDrawingTool(), ucIconCanvas::ToolShape);
}

TEST_F(FMainTest, ColorSelectorKeepsTheSelectionOtherToolsDropIt) {
    window->SelectAll();
    int x = 0, y = 0, w = 0, h = 0;
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    // ASSERT stops the test here, because the later width checks mean nothing without a selection
    // to start with.
    ASSERT_GT(w, 0);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolColorSelector);
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    EXPECT_GT(w, 0);
    // Width times height is zero when either side is zero, so any empty selection passes.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolSelection);
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolPencil);
    window->Canvas()->GetSelectionInfo(x, y, w, h);
    EXPECT_EQ(w * h, 0);
}

// --- Option controls set the engine -----------------------------------------------------------

TEST_F(FMainTest, WidthListsGiveOddWidths) {
    struct Case { QComboBox* list; std::function<int()> width; };
    const Case cases[] = {
        {window->cbStraightLineWidth(), [&] { return Engine().Get().StraightLineWidth; }},
        {window->cbBrushLineWidth(), [&] { return Engine().Get().BrushLineWidth; }},
        {window->cbEraserBrushLineWidth(), [&] { return Engine().Get().EraserBrushLineWidth; }},
        {window->cbShapeLineWidth(), [&] { return Engine().Get().ShapeLineWidth; }},
    };
    for (const Case& c : cases) {
        // Each list has five items reading 1, 3, 5, 7, 9, and index i gives width 2i + 1; for
        // example, index 3 gives 7.
        ASSERT_EQ(c.list->count(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(c.list->itemText(i), QString::number(2 * i + 1));
            c.list->setCurrentIndex(i);
            EXPECT_EQ(c.width(), 2 * i + 1);
        }
        // Going back from index 4 to 2 checks that a smaller choice is also passed on, ending at
        // width 5.
        c.list->setCurrentIndex(2);
        EXPECT_EQ(c.width(), 5);
    }
}

TEST_F(FMainTest, ShapeListAndTolerancesSetTheEngine) {
    // The list index is stored unchanged as Shape, for 0 to 3.
    for (int i = 0; i < 4; ++i) {
        window->cbShape()->setCurrentIndex(i);
        EXPECT_EQ(Engine().Get().Shape, i);
    }
    EXPECT_EQ(window->cbShape()->itemText(3), QStringLiteral("Ellipse solid"));

    // The tolerance boxes are enabled only on a 32-bit format, so one is selected before they are
    // typed into.
    UseFormats({{{32, 32, 32}}}, 0);
    struct Case { ucUpDownBox* box; int max; std::function<int()> value; };
    const Case cases[] = {
        {window->ucEraserTolerance(), 100, [&] { return int(Engine().Get().EraserTolerance); }},
        {window->ucARGBTolerance(0), 255, [&] { return int(Engine().Get().FillToleranceA); }},
        {window->ucARGBTolerance(1), 360, [&] { return Engine().Get().FillToleranceH; }},
        {window->ucARGBTolerance(2), 100, [&] { return Engine().Get().FillToleranceS; }},
        {window->ucARGBTolerance(3), 100, [&] { return Engine().Get().FillToleranceL; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box->Min(), 0);
        EXPECT_EQ(c.box->Max(), c.max);
        EXPECT_EQ(c.box->Value(), 0);
        // Typed as a user would.
        QLineEdit* text = c.box->TextBox();
        text->selectAll();
        QTest::keyClicks(text, QString::number(c.max - 1));
        EXPECT_EQ(c.value(), c.max - 1);
        QTest::keyClick(text, Qt::Key_Up);
        EXPECT_EQ(c.value(), c.max);
    }
}

TEST_F(FMainTest, TextAndFontControlsSetTheEngineFont) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolText);
    // The 36-character input is cut to its first 25 characters, and the engine holds the same text
    // as the box.
    QTest::keyClicks(window->txtText(), QStringLiteral("Hello, this is more than twenty-five"));
    EXPECT_EQ(window->txtText()->text().size(), 25);
    EXPECT_EQ(Engine().Get().Text, window->txtText()->text());

    window->cbFontSize()->setCurrentIndex(7);
    EXPECT_EQ(Engine().Get().Font.pointSize(), 12);
    ASSERT_GT(window->cbFont()->count(), 0);
    const int last = window->cbFont()->count() - 1;
    window->cbFont()->setCurrentIndex(last);
    EXPECT_EQ(Engine().Get().Font.family(), window->cbFont()->itemText(last));
    EXPECT_EQ(Engine().Get().Font.pointSize(), 12);

    ucToolbar* bold = window->ucToolbarFont();
    // Button 1 toggles bold and button 2 toggles italic, each on its own: the third click turns
    // bold off and leaves italic on.
    ClickButton(bold, 1);
    EXPECT_TRUE(Engine().Get().Font.bold());
    EXPECT_FALSE(Engine().Get().Font.italic());
    ClickButton(bold, 2);
    EXPECT_TRUE(Engine().Get().Font.italic());
    ClickButton(bold, 1);
    EXPECT_FALSE(Engine().Get().Font.bold());
    EXPECT_TRUE(Engine().Get().Font.italic());
}

TEST_F(FMainTest, TextBoxSelectsAllWhenItGetsTheFocus) {
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolText);
    QTest::keyClicks(window->txtText(), QStringLiteral("abc"));
    window->Canvas()->setFocus();
    // The click comes while the canvas has the focus, so the text box gains the focus from it.
    // processEvents runs any queued events before the selection is read.
    QTest::mouseClick(window->txtText(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    QApplication::processEvents();
    EXPECT_EQ(window->txtText()->selectedText(), QStringLiteral("abc"));
}

TEST_F(FMainTest, PixelMaskButtonsAndCheckBoxesSetTheEngine) {
    // Buttons 2, 3 and 1 give PixelMask 1, 2 and 0, the button number minus one. Ending on button
    // 1 puts the mask back to 0, and each click changes the value.
    for (int button : {2, 3, 1}) {
        ClickButton(window->ucToolbarPixelMask(), button);
        EXPECT_EQ(Engine().Get().PixelMask, button - 1);
    }
    // The selection tool, a 32-bit format and an image put on the clipboard from outside are set
    // up together here. The later test shows the import boxes are disabled without such an image.
    // processEvents delivers the clipboard change.
    ClickButton(window->ucToolbarDrawTools(), ucIconCanvas::ToolSelection);
    UseFormats({{{32, 32, 32}}}, 0);
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    QApplication::processEvents();
    struct Case { QCheckBox* box; std::function<bool()> value; };
    const Case cases[] = {
        {window->chkImportColorBAsScreen(), [&] { return Engine().Get().MaskImport; }},
        {window->chkImport32bppOpaque(), [&] { return Engine().Get().Import32bppOpaque; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.box->isEnabled());
        EXPECT_FALSE(c.box->isChecked());
        // Each box starts unchecked. Two clicks must switch its engine flag on and then off again.
        ButtonClick::Click(c.box);
        EXPECT_TRUE(c.value());
        ButtonClick::Click(c.box);
        EXPECT_FALSE(c.value());
    }
    UseFormats({{{32, 32, 8}}}, 0);
    QCheckBox* exportBox = window->chkExportScreenAsColorB();
    ButtonClick::Click(exportBox);
    EXPECT_TRUE(Engine().Get().MaskExport);
}

// --- Depth and clipboard dependent controls -------------------------------------------------

TEST_F(FMainTest, DepthControlsFollowTheCurrentFormat) {
    // Three formats, each with its own size, so FormatIndex below can find each one from its size
    // and bit depth: 24 bits at 16, 32 at 32 and 4 at 48.
    UseFormats({{{16, 16, 24}}, {{32, 32, 32}}, {{48, 48, 4}}}, 0);
    window->ucAlphaPicker()->SetValue(100);  // set by code: the handler does not run
    for (int bpp : {24, 32, 4}) {
        SCOPED_TRACE(bpp);
        window->FormatList()->SetListIndex(FormatIndex(bpp == 24 ? 16 : bpp == 32 ? 32 : 48,
                                                       bpp == 24 ? 16 : bpp == 32 ? 32 : 48, bpp));
        EXPECT_EQ(window->CurrentFormat(), window->FormatList()->ListIndex());
        const bool is32 = bpp == 32;
        EXPECT_EQ(window->mnuCanvas(fMain::CanvasAntialias)->isEnabled(), is32);
        EXPECT_EQ(window->ucAlphaPicker()->Enabled(), is32);
        // On the 32-bit format the well shows the picker's 100; on the others it shows 255.
        EXPECT_EQ(window->WellAlpha(), is32 ? 100 : 255);
        EXPECT_EQ(window->lblTolerance()->isEnabled(), is32);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(window->ucARGBTolerance(i)->Enabled(), is32);
        EXPECT_EQ(window->chkPickAlpha()->isEnabled(), is32);
        EXPECT_EQ(window->chkExportScreenAsColorB()->isEnabled(), !is32);
        EXPECT_EQ(window->Canvas()->IconImageIndex(), window->CurrentFormat());
    }
}

TEST_F(FMainTest, ImportCheckBoxFollowsWhoseBitmapIsOnTheClipboard) {
    UseFormats({{{32, 32, 32}}}, 0);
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
    // After a copy inside the program the private clipboard is available and both import boxes are
    // disabled, even though the clipboard holds an image.
    window->Copy();
    QApplication::processEvents();
    EXPECT_TRUE(window->Canvas()->IsPrivateClipboardAvailable());
    EXPECT_FALSE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_FALSE(window->chkImport32bppOpaque()->isEnabled());

    // Another program puts a bitmap there.
    QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
    QApplication::processEvents();
    EXPECT_FALSE(window->Canvas()->IsPrivateClipboardAvailable());
    EXPECT_TRUE(window->chkImportColorBAsScreen()->isEnabled());

    // On a 24-bit format the mask import box stays enabled, but the 32bpp opaque box is disabled.
    UseFormats({{{32, 32, 24}}}, 0);
    EXPECT_TRUE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_FALSE(window->chkImport32bppOpaque()->isEnabled());

    // With an empty clipboard both the import box and the paste button are disabled.
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(window->chkImportColorBAsScreen()->isEnabled());
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainPaste));
}

TEST_F(FMainTest, RestoreFormatColorsTakesTheRememberedEntries) {
    UseFormats({{{16, 16, 4}}, {{32, 32, 8}}}, 0);
    // A reference to the remembered entry of format 1. The indexes written here are what
    // SelectFormat(1) reads back. No UseFormats call follows, so the reference stays in use until
    // the end.
    FormatPalette& record = window->FormatPalettes()[1];
    record.IndexA = 2;
    record.IndexB = 5;
    window->SelectFormat(1);
    // Palette entries take four bytes each. Byte 2 becomes the low byte, byte 1 the middle one and
    // byte 0 the high one, and byte 3 is ignored. For example, bytes 10 20 30 (hex) give 0x102030.
    auto colorOf = [&record](int i) {
        return uint32_t(record.Palette[size_t(i) * 4 + 2]) | uint32_t(record.Palette[size_t(i) * 4 + 1]) << 8 |
               uint32_t(record.Palette[size_t(i) * 4]) << 16;
    };
    EXPECT_EQ(Engine().Get().ColorLngA, colorOf(2));
    EXPECT_EQ(Engine().Get().ColorLngB, colorOf(5));
    // Only slot A's index is checked; slot B is checked through its colour alone.
    EXPECT_EQ(Engine().Get().ColorIdxA, 2);

    // A colour slot that shows the screen keeps it.
    Engine().Set().IsAScreen = true;
    record.IndexA = 7;
    window->SelectFormat(1);
    EXPECT_EQ(Engine().Get().ColorLngA, colorOf(2));
    EXPECT_EQ(Engine().Get().ColorLngB, colorOf(5));
}

}  // namespace
}  // namespace fMainTesting
