// The Effect menu, the mask fix, the canvas read-out, the one-click tools and the window's keys.
#include "dialogs/fMaskFix.h"
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// Pixel (x, y) of a 32-bit surface as the ARGB value 0xAARRGGBB.
void SetArgb(cDIB& dib, int x, int y, uint32_t argb) {
    // Writes the four bytes lowest first, so memory holds blue, green, red, alpha in that order:
    // 0xFFC8140A lands as 0A 14 C8 FF. Nothing checks the depth or bounds, so the surface must be
    // 32-bit and (x, y) must lie inside it.
    uint8_t* px = dib.ScanLine(y) + x * 4;
    for (int i = 0; i < 4; ++i) px[i] = uint8_t(argb >> (8 * i));
}

// The helpers let each test compare raw image and mask bytes before and after a command. They read
// the current format's undo history and drive the canvas by keys and by pointer events given in
// format pixels.
class FMainEffectTest : public FMainTest {
protected:
    // One 32-bit 8 x 8 format of opaque red 200, green 20, blue 10 with one half-transparent black pixel.
    void Use32() {
        UseFormats({{8, 8, 32}}, 0);
        cDIB& image = window->Icon().oXORDIB(0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) SetArgb(image, x, y, 0xFFC8140Au);
        SetArgb(image, 1, 1, 0x64000000u);
        // A cleared mask leaves every pixel's look to its alpha, so the mask-fix tests start from
        // all zeros.
        window->Icon().oANDDIB(0).Cls(0);
        // The canvas is set up again after the surfaces were written directly. The history is then
        // reset and the document marked saved, so a test's own change shows as history position 2
        // and as unsaved.
        window->Canvas()->Initialize();
        Document().Undo().ResetUndo();
        Document().SetSaved(true);
    }
    // Copies the whole pixel buffer so comparisons are byte for byte, not pixel by pixel.
    std::vector<uint8_t> Bytes(const cDIB& dib) { return {dib.lpBits(), dib.lpBits() + dib.Size()}; }
    std::vector<uint8_t> XorBytes() { return Bytes(window->Icon().oXORDIB(window->CurrentFormat())); }
    std::vector<uint8_t> AndBytes() { return Bytes(window->Icon().oANDDIB(window->CurrentFormat())); }
    // Only the current format's history; Position is 1 right after Use32 and 2 after one undoable
    // change, as the tests below expect.
    cUndo::FormatHistory History() { return Document().Undo().History(window->CurrentFormat()); }
    // Goes to the canvas unless another widget is given; Shift is the default because the effect
    // shortcuts are Shift plus a letter.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::ShiftModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : window->Canvas(), Qt::Key(key), mods);
    }
    bool Enabled(QAction* a) { return a->isEnabled(); }
    // A move with the given buttons held but no button changing state.
    void Move(int x, int y, Qt::MouseButtons buttons = Qt::NoButton) {
        CanvasMouse::Send(*window->Canvas(), QEvent::MouseMove, CanvasMouse::At(*window->Canvas(), x, y),
                          Qt::NoButton, buttons);
    }
    // A move, a press and a release at one canvas point, with the button held only between press
    // and release.
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint p = CanvasMouse::At(*window->Canvas(), x, y);
        CanvasMouse::Send(*window->Canvas(), QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        CanvasMouse::Send(*window->Canvas(), QEvent::MouseButtonPress, p, button, button);
        CanvasMouse::Send(*window->Canvas(), QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    QString Info2() { return window->StatusBar()->TextInfo2(); }
    QString Info3() { return window->StatusBar()->TextInfo3(); }
};

TEST_F(FMainEffectTest, MenuHasItsCaptionsAndSubmenus) {
    // A "-" entry stands for a separator; its identifier 0 in the matching slot of ids is never
    // looked up.
    const char* effect[] = {"水平旋转", "垂直旋转", "-", "左旋90度", "右旋90度", "-", "不透明度", "颜色", "增益", "-", "蒙板..."};
    const int ids[] = {fMain::EffectFlipH, fMain::EffectFlipV, 0, fMain::EffectRotateLeft, fMain::EffectRotateRight, 0,
                       fMain::EffectAlpha, fMain::EffectColor, fMain::EffectEnhance, 0, fMain::EffectMask};
    const QList<QAction*> actions = window->mnuEffectTop()->actions();
    ASSERT_EQ(actions.size(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        if (QString::fromUtf8(effect[i]) == QStringLiteral("-")) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        // Each real entry must be the very action mnuEffect hands out, not merely one with the
        // same caption.
        EXPECT_EQ(actions[i], window->mnuEffect(ids[i]));
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(effect[i]));
    }
    // Each submenu's entries in order, each reached by its identifier.
    const struct {
        // Pointer to the fMain accessor for that submenu, called on the window with each entry's
        // identifier.
        QAction* (fMain::*menu)(int) const;
        int opener;
        std::vector<std::pair<int, const char*>> entries;
    } submenus[] = {
        {&fMain::mnuAlpha, fMain::EffectAlpha,
         {{fMain::AlphaShadow, "阴影\tShift+S"}, {fMain::AlphaBlurredShadow, "模糊阴影\tShift+B"},
          {fMain::AlphaFade, "衰减\tShift+F"}, {fMain::AlphaScanLines, "扫描线\tShift+L"}}},
        {&fMain::mnuColor, fMain::EffectColor,
         {{fMain::ColorColorize, "上色 A\tShift+C"}, {fMain::ColorGreyScale, "灰度\tShift+G"},
          {fMain::ColorNegative, "负片\tShift+N"}}},
        {&fMain::mnuEnhance, fMain::EffectEnhance,
         {{fMain::EnhanceSoften, "柔和\tShift+O"}, {fMain::EnhanceSharpen, "锐化\tShift+H"},
          {fMain::EnhanceDespeckle, "去斑\tShift+D"}}},
    };
    for (const auto& submenu : submenus) {
        // The submenu is reached through its opener's action, and its entries must be the same
        // objects the accessor returns, in this order.
        const QList<QAction*> entries = window->mnuEffect(submenu.opener)->menu()->actions();
        ASSERT_EQ(entries.size(), qsizetype(submenu.entries.size()));
        for (size_t i = 0; i < submenu.entries.size(); ++i) {
            EXPECT_EQ(entries[qsizetype(i)], (window.get()->*submenu.menu)(submenu.entries[i].first)) << i;
            // Captions carry the shortcut after a tab, so this one comparison checks both the
            // caption and the shortcut.
            EXPECT_EQ(entries[qsizetype(i)]->text(), QString::fromUtf8(submenu.entries[i].second)) << i;
        }
    }
    EXPECT_EQ(window->mnuEffectTop()->title(), QStringLiteral("特效"));
    EXPECT_EQ(window->mnuAlpha(fMain::AlphaBlurredShadow)->text(), QStringLiteral("模糊阴影\tShift+B"));
    EXPECT_EQ(window->mnuColor(fMain::ColorColorize)->text(), QStringLiteral("上色 A\tShift+C"));
    EXPECT_EQ(window->mnuEnhance(fMain::EnhanceDespeckle)->text(), QStringLiteral("去斑\tShift+D"));
    EXPECT_EQ(window->mnuEffect(fMain::EffectAlpha)->menu()->actions().size(), 4);
    EXPECT_EQ(window->mnuEffect(fMain::EffectEnhance)->menu()->actions().size(), 3);
}

TEST_F(FMainEffectTest, EnablingFollowsToolDepthAndColourA) {
    // Each case gives the expected state of the two flips and two rotations, of the four filter
    // openers plus greyscale, and of colorize.
    struct Case {
        const char* what;
        int bpp;
        int tool;
        bool screenA;
        bool flips, filters, colorize;
    };
    const Case cases[] = {
        {"8 bits", 8, ucIconCanvas::ToolPencil, false, true, false, false},
        {"24 bits", 24, ucIconCanvas::ToolPencil, false, true, false, false},
        {"32 bits", 32, ucIconCanvas::ToolPencil, false, true, true, true},
        {"text tool", 32, ucIconCanvas::ToolText, false, false, false, false},
        {"colour A the screen", 32, ucIconCanvas::ToolBrush, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFormats({{16, 16, c.bpp}}, 0);
        window->ChooseTool(c.tool);
        Engine().Set().IsAScreen = c.screenA;
        window->ucColorA()->SetIsColorScreen(c.screenA);
        // Both the engine flag and the colour A control are set before the window recomputes. The
        // table expects flips on except under the text tool, and filters only at 32 bits and not
        // under the text tool. Colorize is also off while colour A is the screen.
        window->UpdateEffectCommands();
        for (int i : {fMain::EffectFlipH, fMain::EffectFlipV, fMain::EffectRotateLeft, fMain::EffectRotateRight})
            EXPECT_EQ(Enabled(window->mnuEffect(i)), c.flips) << i;
        for (int i : {fMain::EffectAlpha, fMain::EffectColor, fMain::EffectEnhance, fMain::EffectMask})
            EXPECT_EQ(Enabled(window->mnuEffect(i)), c.filters) << i;
        EXPECT_EQ(Enabled(window->mnuColor(fMain::ColorGreyScale)), c.filters);
        EXPECT_EQ(Enabled(window->mnuColor(fMain::ColorColorize)), c.colorize);
    }
}

TEST_F(FMainEffectTest, AFilterOnTheFormatIsOneUndoStep) {
    Use32();
    const std::vector<uint8_t> before = XorBytes(), mask = AndBytes();
    window->ChooseTool(ucIconCanvas::ToolSelection);  // no frame: the whole format
    window->RunMenuItem(window->mnuColor(fMain::ColorNegative));
    EXPECT_NE(XorBytes(), before);
    // Negative turns red 200, green 20, blue 10 into 55, 235, 245, read back as 0xFF37EBF5 with
    // alpha left at 255.
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(0, 0), 0xFF37EBF5u);
    EXPECT_EQ(AndBytes(), mask) << "the mask is never touched";
    // One filter run adds exactly one step after the reset position of 1, and one undo restores
    // every image byte.
    EXPECT_EQ(History().Position, 2);
    EXPECT_FALSE(Document().IsSaved());
    window->Undo();
    EXPECT_EQ(XorBytes(), before);
}

TEST_F(FMainEffectTest, AFilterOnAFloatingSelectionChangesOnlyIt) {
    Use32();
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    // A 2 x 2 picture is put on the system clipboard; processEvents lets the clipboard change be
    // seen before Paste.
    QApplication::clipboard()->setImage(picture);
    QApplication::processEvents();
    window->Paste();
    // Paste leaves a floating selection on the canvas instead of writing into the format.
    ASSERT_NE(window->Canvas()->oFrameSelectionXOR(), nullptr);
    const std::vector<uint8_t> format = XorBytes();
    const auto history = History();
    window->RunMenuItem(window->mnuColor(fMain::ColorNegative));
    // Only the selection is negated: 10, 20, 30 becomes 245, 235, 225, that is 0xF5EBE1 once alpha
    // is masked off. The format bytes and the history position stay as they were.
    EXPECT_EQ(window->Canvas()->oFrameSelectionXOR()->PixelBGRA(0, 0) & 0xFFFFFFu, 0xF5EBE1u);
    EXPECT_EQ(XorBytes(), format);
    EXPECT_EQ(History().Position, history.Position);
}

TEST_F(FMainEffectTest, FlipsTurnTheMaskAtEveryDepth) {
    // Both a palette depth and the 32-bit depth must carry the mask along with the image.
    for (int bpp : {4, 32}) {
        SCOPED_TRACE(bpp);
        UseFormats({{8, 8, bpp}}, 0);
        cDIB& mask = window->Icon().oANDDIB(0);
        mask.Cls(0);
        // One set mask bit at the top-left corner: the horizontal flip of the 8-wide format sends
        // it to x 7, and the vertical flip then to (7, 7).
        mask.SetPixelIndex(0, 0, 1);
        window->Canvas()->Initialize();
        window->RunMenuItem(window->mnuEffect(fMain::EffectFlipH));
        EXPECT_EQ(mask.PixelIndex(7, 0), 1);
        EXPECT_EQ(mask.PixelIndex(0, 0), 0);
        window->RunMenuItem(window->mnuEffect(fMain::EffectFlipV));
        EXPECT_EQ(mask.PixelIndex(7, 7), 1);
    }
}

TEST_F(FMainEffectTest, ARefusedRotationSaysSoAndChangesNothing) {
    // The current format is 16 wide by 32 tall, and turned it would be 32 x 16, the size the other
    // format already has. The rotation is expected to be refused with one information message.
    // Width, history and the saved flag stay unchanged.
    UseFormats({{16, 32, 8}, {32, 16, 8}}, 0);
    Document().SetSaved(true);
    const auto history = History();
    window->RunMenuItem(window->mnuEffect(fMain::EffectRotateLeft));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(window->Icon().Width(0), 16);
    EXPECT_EQ(History().Position, history.Position);
    EXPECT_TRUE(Document().IsSaved());
}

TEST_F(FMainEffectTest, MaskFixStoresOnOkAndStaysThroughTheNextStroke) {
    Use32();
    // The dialog seam checks the captions and both previews, then presses OK and returns the
    // dialog's own result as the window's outcome.
    seams.dialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<fMaskFix&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("蒙板"));
        EXPECT_EQ(dialog.lblBefore()->text(), QStringLiteral("之前"));
        EXPECT_EQ(dialog.lblAfter()->text(), QStringLiteral("之后"));
        // 8 x 8 is shown at its own size in the middle of the box: the half-clear black pixel
        // shows the screen colour after, black before.
        EXPECT_EQ(dialog.BeforePicture().pixel(61, 61) & 0xFFFFFFu, 0u);
        // Box point (61, 61) falls on image pixel (1, 1), the one with alpha 100; only the colour
        // bits are compared, with alpha masked off.
        EXPECT_EQ(dialog.AfterPicture().pixel(61, 61) & 0xFFFFFFu, qRgb(150, 200, 250) & 0xFFFFFFu);
        dialog.cmdOk()->click();
        return dialog.result();
    };
    window->RunMenuItem(window->mnuEffect(fMain::EffectMask));
    cDIB& mask = window->Icon().oANDDIB(0);
    // OK stores the fix as one undo step and marks the document changed. The half-transparent
    // pixel at (1, 1) gets mask bit 1, while the opaque (2, 2) keeps 0.
    EXPECT_EQ(mask.PixelIndex(1, 1), 1);
    EXPECT_EQ(mask.PixelIndex(2, 2), 0);
    EXPECT_EQ(History().Position, 2);
    EXPECT_FALSE(Document().IsSaved());
    // A stroke elsewhere must not bring the old mask back from the canvas's backup.
    window->ChooseTool(ucIconCanvas::ToolPencil);
    Click(6, 6);
    EXPECT_EQ(mask.PixelIndex(1, 1), 1);
}

TEST_F(FMainEffectTest, MaskFixCancelLeavesTheFormatByteForByte) {
    Use32();
    const std::vector<uint8_t> image = XorBytes(), mask = AndBytes();
    // The seam rejects the dialog itself and reports Rejected, as a Cancel press would.
    seams.dialog = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    window->RunMenuItem(window->mnuEffect(fMain::EffectMask));
    // The dialog did run, as its class name shows, yet the image, the mask, history position 1 and
    // the saved flag are all unchanged.
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fMaskFix")});
    EXPECT_EQ(XorBytes(), image);
    EXPECT_EQ(AndBytes(), mask);
    EXPECT_EQ(History().Position, 1);
    EXPECT_TRUE(Document().IsSaved());
}

TEST_F(FMainEffectTest, ReadOutFollowsThePointerAndLeavingClearsIt) {
    UseFormats({{16, 16, 8}}, 0);
    // Index 9 at (3, 4) gives the colour selector a known palette entry to report.
    window->Icon().oXORDIB(0).SetPixelIndex(3, 4, 9);
    window->Icon().oANDDIB(0).Cls(0);
    window->Canvas()->Initialize();
    Move(12, 7);
    // The second field shows the pointer's format coordinates as x,y.
    EXPECT_EQ(Info2(), QStringLiteral("12,7"));
    window->ChooseTool(ucIconCanvas::ToolColorSelector);
    Move(3, 4);
    uint32_t entry = 0;
    ASSERT_TRUE(mPaletteColors::EntryColor(window->FormatPalettes()[0].Palette, 9, entry));
    // The expected text takes red from the entry's lowest byte, green from the next and blue from
    // the third, the same layout as ColorLngA below.
    EXPECT_EQ(Info3(), QStringLiteral("RGB: %1,%2,%3 Entry: 9").arg(entry & 0xFF).arg((entry >> 8) & 0xFF).arg(entry >> 16));
    // Hovering with the selector also moves the palette picker's cursor to the entry under the
    // pointer.
    EXPECT_TRUE(window->ucPalettePicker()->CursorVisible());
    EXPECT_EQ(window->ucPalettePicker()->CursorIndex(), 9);
    // Leaving the canvas empties both fields and hides that cursor.
    window->CanvasMouseOut();
    EXPECT_TRUE(Info2().isEmpty());
    EXPECT_TRUE(Info3().isEmpty());
    EXPECT_FALSE(window->ucPalettePicker()->CursorVisible());
}

TEST_F(FMainEffectTest, ColourSelectorPicksAAndBForOneClick) {
    Use32();
    SetArgb(window->Icon().oXORDIB(0), 5, 5, 0x000000FFu);  // fully transparent blue
    window->Canvas()->Initialize();
    window->ChooseTool(ucIconCanvas::ToolBrush);
    // The selector is chosen after the brush so the test can check that, after one pick, the brush
    // is chosen again on both the canvas and the toolbar.
    window->ChooseTool(ucIconCanvas::ToolColorSelector);
    Click(2, 2);
    // The left click reads pixel (2, 2), red 200, green 20, blue 10, into colour A as 0x0A14C8
    // with red in the lowest byte. A is not the screen and the colours are not swapped.
    EXPECT_EQ(Engine().Get().ColorLngA, 0x0A14C8u);
    EXPECT_FALSE(Engine().Get().IsAScreen);
    EXPECT_FALSE(Engine().Get().SwapColors);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolBrush);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolBrush));

    // Alpha 0 picks the screen, with the right button into B.
    window->ChooseTool(ucIconCanvas::ToolColorSelector);
    // The right button on the alpha-0 pixel at (5, 5) makes B the screen in both the engine and
    // its control, and sets SwapColors.
    Click(5, 5, Qt::RightButton);
    EXPECT_TRUE(Engine().Get().IsBScreen);
    EXPECT_TRUE(window->ucColorB()->IsColorScreen());
    EXPECT_TRUE(Engine().Get().SwapColors);

    // With "选择不透明度" the alpha slider takes the pixel's alpha.
    window->ChooseTool(ucIconCanvas::ToolColorSelector);
    // With the box ticked, a click on (1, 1), whose alpha is 0x64, sets both the slider and the
    // engine alpha to 100.
    window->chkPickAlpha()->setChecked(true);
    Click(1, 1);
    EXPECT_EQ(window->ucAlphaPicker()->Value(), 100);
    EXPECT_EQ(Engine().Get().Alpha, 100);
}

TEST_F(FMainEffectTest, APickReleasedOffTheFormatTakesNothing) {
    UseFormats({{16, 16, 8}}, 0);
    const uint32_t a = Engine().Get().ColorLngA;
    const uint8_t index = Engine().Get().ColorIdxA;
    window->ChooseTool(ucIconCanvas::ToolColorSelector);
    // A release sent straight to the window, which the test name takes as off the format, must
    // leave colour A's value and index as they were. The tool still returns to Pencil.
    window->CanvasMouseUp(1, 0, 40, -3, false);
    EXPECT_EQ(Engine().Get().ColorLngA, a);
    EXPECT_EQ(Engine().Get().ColorIdxA, index);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolPencil);
}

TEST_F(FMainEffectTest, SettingTheHotSpotIsAnUndoableChange) {
    // Type 2 gives a cursor, the resource type for which the hot spot tool is enabled.
    window->Icon().SetResourceType(2);
    window->NewResource(true, true);
    Document().SetSaved(true);
    window->ChooseTool(ucIconCanvas::ToolHotSpot);
    // One click sets the hot spot to (7, 9) in both the icon and the label, as one undo step, and
    // hands back to Pencil; undo returns it to 0,0.
    Click(7, 9);
    EXPECT_EQ(window->Icon().HotSpotX(0), 7);
    EXPECT_EQ(window->Icon().HotSpotY(0), 9);
    EXPECT_EQ(window->lblHotSpotV()->text(), QStringLiteral("7,9"));
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_EQ(History().Position, 2);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolPencil);
    window->Undo();
    EXPECT_EQ(window->Icon().HotSpotX(0), 0);
    EXPECT_EQ(window->lblHotSpotV()->text(), QStringLiteral("0,0"));
}

TEST_F(FMainEffectTest, KeysRunTheirCommandsUnderTheirOwnRules) {
    Use32();
    // Shift+G: greyscale, one step.
    Key(Qt::Key_G);
    // Greyscale leaves red, green and blue equal, here 0x48 each, from the opaque base colour.
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(0, 0) & 0xFFFFFFu, 0x484848u);
    EXPECT_EQ(History().Position, 2);
    // Without Shift nothing happens.
    Key(Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(History().Position, 2);
    // Shift+C is refused while colour A is the screen, as its menu entry is.
    Engine().Set().IsAScreen = true;
    window->ucColorA()->SetIsColorScreen(true);
    Key(Qt::Key_C);
    EXPECT_EQ(History().Position, 2);
    // Shift+A toggles antialias.
    const bool antialias = Engine().Get().Antialias;
    Key(Qt::Key_A);
    EXPECT_NE(Engine().Get().Antialias, antialias);
    // The Canvas menu's antialias check follows the engine flag whichever way it was toggled.
    EXPECT_EQ(window->mnuCanvas(fMain::CanvasAntialias)->isChecked(), Engine().Get().Antialias);

    // On 24 bits Shift+G does nothing.
    UseFormats({{8, 8, 24}}, 0);
    // At 24 bits the filters are disabled, as in the enabling table, so their shortcut is refused
    // too.
    const std::vector<uint8_t> before = XorBytes();
    Key(Qt::Key_G);
    EXPECT_EQ(XorBytes(), before);
}

TEST_F(FMainEffectTest, CapitalsTypedIntoTheTextBoxStayText) {
    Use32();
    window->ChooseTool(ucIconCanvas::ToolText);
    QLineEdit* box = window->txtText();
    box->setFocus();
    const bool antialias = Engine().Get().Antialias;
    const std::vector<uint8_t> before = XorBytes();
    // Passing a text makes each key type a capital; the box gets "SA", while Shift+S adds no
    // shadow to the image.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("S"), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("SA"));
    EXPECT_EQ(XorBytes(), before) << "no shadow";
    EXPECT_NE(Engine().Get().Antialias, antialias) << "Shift+A still toggles";
}

TEST_F(FMainEffectTest, EscDropsAFloatingSelection) {
    Use32();
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    QApplication::processEvents();
    window->Paste();
    ASSERT_NE(window->Canvas()->oFrameSelectionXOR(), nullptr);
    const std::vector<uint8_t> before = XorBytes();
    // Escape with no modifier removes the floating selection without writing it into the format.
    Key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(window->Canvas()->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(XorBytes(), before);
}

}  // namespace
}  // namespace fMainTesting
