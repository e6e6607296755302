// The main window driven as a user would: the palette picker and the colour wells.
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

TEST_F(FMainPaletteTest, WellsAndPickerStartAsTheMainWindowSetsThem) {
    EXPECT_EQ(window->ucColorScreen()->toolTip(), QStringLiteral("Color Screen"));
    EXPECT_EQ(window->ucColorA()->toolTip(), QStringLiteral("Color A"));
    EXPECT_EQ(window->ucColorB()->toolTip(), QStringLiteral("Color B"));
    EXPECT_TRUE(window->ucColorScreen()->PickColorCursor());
    EXPECT_TRUE(window->ucColorScreen()->IsColorScreen());
    EXPECT_FALSE(window->ucColorA()->IsColorScreen());
    EXPECT_EQ(window->ucColorScreen()->Color(), int32_t(ColorValue::DefaultScreen));
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(Engine().Get().ColorLngA));
    EXPECT_EQ(window->ucColorB()->Color(), int32_t(Engine().Get().ColorLngB));
    std::vector<uint8_t> shown;
    Picker()->GetPalette(shown);
    EXPECT_EQ(shown, Record().Palette);
    EXPECT_EQ(Picker()->EntryCount(), 256);
}

TEST_F(FMainPaletteTest, PickerButtonsChooseColoursAAndB) {
    struct Case { Qt::MouseButton button; int index; bool swap; };
    // A left click picks colour A and clears SwapColors, a right click picks colour B and sets it;
    // the cases alternate buttons and include index 0 and a high index, so both ends of the
    // 256-entry palette are covered.
    const Case cases[] = {{Qt::LeftButton, 5, false}, {Qt::RightButton, 9, true}, {Qt::LeftButton, 200, false},
                          {Qt::RightButton, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ClickEntry(c.index, c.button);
        const bool a = c.button == Qt::LeftButton;
        const uint32_t expected = EntryOf(c.index);
        // Each pick must agree in four places: the engine's colour and its index, the record's
        // remembered index and the colour the well shows.
        EXPECT_EQ(a ? Engine().Get().ColorLngA : Engine().Get().ColorLngB, expected);
        EXPECT_EQ(a ? Engine().Get().ColorIdxA : Engine().Get().ColorIdxB, c.index);
        EXPECT_EQ(a ? Record().IndexA : Record().IndexB, c.index);
        EXPECT_EQ((a ? window->ucColorA() : window->ucColorB())->Color(), int32_t(expected));
        EXPECT_EQ(Engine().Get().SwapColors, c.swap);
    }
}

TEST_F(FMainPaletteTest, AnEntryPickedIsRestoredWhenTheFormatComesBack) {
    UseFormats({{{32, 32, 8}}, {{16, 16, 4}}}, 0);
    const int eight = FormatIndex(32, 32, 8), four = FormatIndex(16, 16, 4);
    // Both picks are made while the 8-bit format is current, so the switch away and back can show
    // that they are brought back.
    window->FormatList()->SetListIndex(eight);
    ClickEntry(5, Qt::LeftButton);
    ClickEntry(7, Qt::RightButton);
    const uint32_t a = EntryOf(5), b = EntryOf(7);
    // The 4-bit format shows its own 16 entries instead of the 8-bit palette.
    window->FormatList()->SetListIndex(four);
    ASSERT_EQ(window->CurrentFormat(), four);
    EXPECT_EQ(Picker()->EntryCount(), 16);
    // The 16-colour format has no remembered entries: black and white.
    EXPECT_EQ(Engine().Get().ColorLngA, 0u);
    // White is 0xFFFFFF whichever way the channels are packed.
    EXPECT_EQ(Engine().Get().ColorLngB, 0xFFFFFFu);
    // Returning to the 8-bit format brings back the colours and indices picked at 5 and 7, and
    // well A shows the restored colour.
    window->FormatList()->SetListIndex(eight);
    EXPECT_EQ(Picker()->EntryCount(), 256);
    EXPECT_EQ(Engine().Get().ColorLngA, a);
    EXPECT_EQ(Engine().Get().ColorIdxA, 5);
    EXPECT_EQ(Engine().Get().ColorLngB, b);
    EXPECT_EQ(Engine().Get().ColorIdxB, 7);
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(a));
    // A format change makes A the primary colour again.
    EXPECT_FALSE(Engine().Get().SwapColors);
}

TEST_F(FMainPaletteTest, ScreenWellTurnsAOrBIntoTheScreen) {
    // The screen colour is set first, so a well that becomes the screen can be checked against
    // 0x123456.
    window->SetColorScreen(0x123456);
    struct Case { Qt::MouseButton button; bool aScreen, bScreen, swap; };
    // The cases run in order and build on each other: the left click makes A the screen, then the
    // right click also makes B the screen and makes B primary, so both wells are the screen after
    // the loop.
    const Case cases[] = {{Qt::LeftButton, true, false, false}, {Qt::RightButton, true, true, true}};
    for (const Case& c : cases) {
        QTest::mouseClick(window->ucColorScreen(), c.button, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(Engine().Get().IsAScreen, c.aScreen);
        EXPECT_EQ(Engine().Get().IsBScreen, c.bScreen);
        EXPECT_EQ(Engine().Get().SwapColors, c.swap);
        EXPECT_EQ(window->ucColorA()->IsColorScreen(), c.aScreen);
        EXPECT_EQ(window->ucColorB()->IsColorScreen(), c.bScreen);
        if (c.aScreen) { EXPECT_EQ(window->ucColorA()->Color(), 0x123456); }
        if (c.bScreen) { EXPECT_EQ(window->ucColorB()->Color(), 0x123456); }
    }
    // A new screen colour reaches the wells that show it.
    window->SetColorScreen(0x654321);
    EXPECT_EQ(window->ucColorA()->Color(), 0x654321);
    EXPECT_EQ(window->ucColorB()->Color(), 0x654321);
    // Picking an entry for A ends A's screen; B stays the screen.
    ClickEntry(3, Qt::LeftButton);
    EXPECT_FALSE(Engine().Get().IsAScreen);
    EXPECT_FALSE(window->ucColorA()->IsColorScreen());
    // Once A leaves the screen, well A shows entry 3 rather than the screen colour.
    EXPECT_EQ(window->ucColorA()->Color(), int32_t(EntryOf(3)));
    EXPECT_TRUE(Engine().Get().IsBScreen);
}

TEST_F(FMainPaletteTest, WellsAAndBChooseThePrimaryColour) {
    struct Case { ucColor* well; bool swap; };
    // The left-clicked well becomes primary: B sets SwapColors, A clears it, and B sets it again,
    // so the flag follows each click rather than toggling.
    const Case cases[] = {{window->ucColorB(), true}, {window->ucColorA(), false}, {window->ucColorB(), true}};
    for (const Case& c : cases) {
        QTest::mouseClick(c.well, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(Engine().Get().SwapColors, c.swap);
    }
}

TEST_F(FMainPaletteTest, AlphaSliderFeedsTheWellsOn32BitsOnly) {
    // One 32-bit and one 8-bit format, so the alpha can be watched across a switch.
    UseFormats({{{32, 32, 32}}, {{32, 32, 8}}}, 0);
    const int argb = FormatIndex(32, 32, 32), paletted = FormatIndex(32, 32, 8);
    window->FormatList()->SetListIndex(argb);
    ucSlider* slider = window->ucAlphaPicker();
    // A click in the middle of the slider gives a value strictly between 0 and 255, so the checks
    // below can tell it apart from the 255 that the 8-bit format shows.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, slider->height() / 2));
    const int value = slider->Value();
    ASSERT_GT(value, 0);
    ASSERT_LT(value, 255);
    EXPECT_EQ(slider->toolTip(), QStringLiteral("Alpha = %1").arg(value));
    EXPECT_EQ(Engine().Get().Alpha, value);
    EXPECT_EQ(window->ucColorA()->Alpha(), value);
    EXPECT_EQ(window->ucColorB()->Alpha(), value);
    // What the well shows: its colour over the grey and white checker at that alpha.
    const uint32_t a = Engine().Get().ColorLngA;
    const QImage& shown = window->ucColorA()->Picture();
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colors;
    // A 2-pixel border is skipped and each pixel's alpha byte is masked off, so the set holds only
    // the colours drawn inside the well.
    for (int y = 2; y < shown.height() - 2; ++y)
        for (int x = 2; x < shown.width() - 2; ++x) colors.insert(shown.pixel(x, y) & 0xFFFFFF);
    // The engine keeps red in the low byte while QRgb keeps blue there; the lambda swaps the outer
    // bytes, so a stored 0x0000FF becomes 0xFF0000.
    auto rgb = [](uint32_t c) { return QRgb((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)); };
    // Both blends of colour A, over grey and over white, must appear, as the checker has squares
    // of each.
    EXPECT_TRUE(colors.contains(rgb(ucColor::OverGrey(a, uint8_t(value)))));
    EXPECT_TRUE(colors.contains(rgb(ucColor::OverWhite(a, uint8_t(value)))));

    // The 8-bit format shows the wells opaque at 255; going back to 32 bits restores the slider's
    // value rather than keeping 255.
    window->FormatList()->SetListIndex(paletted);
    EXPECT_EQ(window->ucColorA()->Alpha(), 255);
    EXPECT_EQ(window->ucColorB()->Alpha(), 255);
    window->FormatList()->SetListIndex(argb);
    EXPECT_EQ(window->ucColorA()->Alpha(), value);
}

TEST_F(FMainPaletteTest, PointerOverEntriesShowsTheirColourInTheStatusBar) {
    UseFormats({{{16, 16, 4}}}, 0);
    struct Case { int cell; bool entry; };
    // The 4-bit format has 16 entries, so cells 0 to 15 are entries, while cells 16 and 255 lie
    // past them and must leave the third status field empty.
    const Case cases[] = {{0, true}, {15, true}, {16, false}, {7, true}, {255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        QTest::mouseMove(Picker(), Cell(c.cell));
        // Lets the move reach the picker before the status text is read.
        QApplication::processEvents();
        if (c.entry) {
            const uint32_t color = EntryOf(c.cell);
            // The text lists red, green and blue from the low byte upwards, then the index.
            EXPECT_EQ(window->StatusBar()->TextInfo3(),
                      QStringLiteral("RGB: %1,%2,%3 Index: %4")
                          .arg(color & 0xFF).arg(color >> 8 & 0xFF).arg(color >> 16 & 0xFF).arg(c.cell));
        } else {
            EXPECT_EQ(window->StatusBar()->TextInfo3(), QString());
        }
    }
}

TEST_F(FMainPaletteTest, DoubleClickOnABelow8BitFormatDoesNothing) {
    // For 1-bit and 4-bit formats a double click must open no colour dialog, show no message and
    // leave the palette unchanged.
    for (int bpp : {1, 4}) {
        SCOPED_TRACE(bpp);
        UseFormats({{{16, 16, bpp}}}, 0);
        const std::vector<uint8_t> before = Record().Palette;
        DialogAnswers answers(*window);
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
    // Pixel (2, 3) gets entry 40 and a clear mask bit, so it is drawn with that entry and must
    // change when the entry is edited.
    icon.oXORDIB(0).SetPixelIndex(2, 3, uint8_t(index));
    icon.oANDDIB(0).SetPixelIndex(2, 3, 0);
    // The format is selected again after the direct writes to its images, and before the undo
    // position is read.
    window->SelectFormat(0);
    const int positionBefore = Document().Undo().History(0).Position;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        // Left and right edits use different colours, so a round cannot pass on the previous
        // round's result.
        const QColor chosen = button == Qt::LeftButton ? QColor(10, 20, 30) : QColor(200, 100, 50);
        DialogAnswers answers(*window, true, chosen);
        DoubleClickEntry(index, button);
        EXPECT_EQ(answers.colorDialogs, 1);
        // An entry packs red in the low byte, then green, then blue; for example, (10, 20, 30)
        // gives 0x1E140A.
        const uint32_t value = uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
        EXPECT_EQ(EntryOf(index), value);
        std::vector<uint8_t> shown;
        Picker()->GetPalette(shown);
        EXPECT_EQ(shown, Record().Palette);
        // The pixel of that entry takes the colour; the canvas shows it.
        EXPECT_EQ(icon.oXORDIB(0).PixelBGRA(2, 3) & 0xFFFFFFu, uint32_t(chosen.rgb() & 0xFFFFFF));
        EXPECT_EQ(window->Canvas()->Composite().PixelBGRA(2, 3) & 0xFFFFFFu, uint32_t(chosen.rgb() & 0xFFFFFF));
        const bool a = button == Qt::LeftButton;
        // The edited entry also becomes colour A after a left double click or colour B after a
        // right one.
        EXPECT_EQ(a ? Record().IndexA : Record().IndexB, index);
        EXPECT_EQ(a ? Engine().Get().ColorLngA : Engine().Get().ColorLngB, value);
        EXPECT_EQ((a ? window->ucColorA() : window->ucColorB())->Color(), int32_t(value));
    }
    // Each of the two accepted edits adds one undo step, and the document is left unsaved.
    EXPECT_EQ(Document().Undo().History(0).Position, positionBefore + 2);
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_FALSE(Document().IsSaved());
}

TEST_F(FMainPaletteTest, CancellingTheColourDialogChangesNothing) {
    UseFormats({{{16, 16, 8}}}, 0);
    const std::vector<uint8_t> before = Record().Palette;
    // false makes the dialog answer with cancel.
    DialogAnswers answers(*window, false);
    DoubleClickEntry(12, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    EXPECT_EQ(Record().Palette, before);
    // Undo stays disabled, so a cancelled dialog adds no undo step.
    EXPECT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
}

TEST_F(FMainPaletteTest, TheLastBlackEntryIsRefusedWithItsMessage) {
    UseFormats({{{16, 16, 8}}}, 0);
    // Exactly one black entry: make every other black entry dark grey.
    int black = -1;
    // The first black entry found is kept and every later one becomes 0x010101, leaving exactly
    // one black entry.
    for (int i = 0; i < 256; ++i)
        if (EntryOf(i) == 0) {
            if (black < 0) black = i;
            else SetEntry(i, 0x010101);
        }
    // The test only means something if the palette had at least one black entry.
    ASSERT_GE(black, 0);
    window->SelectFormat(0);
    const std::vector<uint8_t> before = Record().Palette;
    {
        DialogAnswers answers(*window);
        // Editing the only black entry is refused before any colour dialog opens, with the
        // entry-in-use message and no change to the palette.
        DoubleClickEntry(black, Qt::LeftButton);
        EXPECT_EQ(answers.colorDialogs, 0);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0], mPaletteColors::EntryInUseMessage());
        EXPECT_EQ(Record().Palette, before);
    }
    // With a second black entry and no masked pixel of it, it may be edited.
    const int other = black == 1 ? 2 : 1;
    SetEntry(other, 0);
    window->Icon().oANDDIB(0).Cls(0);
    window->SelectFormat(0);
    DialogAnswers answers(*window);
    DoubleClickEntry(black, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    // The accepted edit stores 0x1E140A, which is (10, 20, 30) in the red-low packing.
    EXPECT_EQ(EntryOf(black), 0x1E140Au);
}

TEST_F(FMainPaletteTest, On32BitsAnEntryEditChangesThePaletteNotThePixels) {
    UseFormats({{{16, 16, 32}}}, 0);
    // image is a reference, so the second loop reads the same format after the edit.
    const cDIB& image = window->Icon().oXORDIB(0);
    std::vector<uint32_t> before;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) before.push_back(image.PixelBGRA(x, y));
    DialogAnswers answers(*window);
    DoubleClickEntry(17, Qt::LeftButton);
    EXPECT_EQ(answers.colorDialogs, 1);
    // On a 32-bit format the edited entry still becomes colour A, while the loops show that every
    // pixel is unchanged.
    EXPECT_EQ(EntryOf(17), 0x1E140Au);
    EXPECT_EQ(Engine().Get().ColorLngA, 0x1E140Au);
    EXPECT_EQ(window->ucColorA()->Color(), 0x1E140A);
    std::vector<uint8_t> shown;
    Picker()->GetPalette(shown);
    EXPECT_EQ(shown, Record().Palette);
    std::vector<uint32_t> after;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) after.push_back(image.PixelBGRA(x, y));
    EXPECT_EQ(after, before);
}

TEST_F(FMainPaletteTest, AFormatWithoutBlackIsWarnedAboutButGetsItsColours) {
    UseFormats({{{16, 16, 8}}, {{16, 16, 24}}}, 0);
    const int paletted = FormatIndex(16, 16, 8), trueColor = FormatIndex(16, 16, 24);
    window->SelectFormat(paletted);
    // Every black entry is replaced by 0x020202, so the 8-bit palette has no black at all.
    for (int i = 0; i < 256; ++i)
        if (EntryOf(i) == 0) SetEntry(i, 0x020202);
    struct Case { int format; bool warned; };
    // Switching back and forth twice checks that the warning comes on every entry into the 8-bit
    // format and never for the 24-bit one.
    const Case cases[] = {{trueColor, false}, {paletted, true}, {trueColor, false}, {paletted, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DialogAnswers answers(*window);
        window->FormatList()->SetListIndex(c.format);
        // Lets any warning be shown before the messages are counted.
        QApplication::processEvents();
        ASSERT_EQ(answers.messages.size(), c.warned ? 1 : 0);
        if (c.warned) { EXPECT_EQ(answers.messages[0], mPaletteColors::NoBlackMessage()); }
        // Well A follows the engine's colour A after each switch, whether a warning came or not.
        EXPECT_EQ(window->ucColorA()->Color(), int32_t(Engine().Get().ColorLngA));
    }
    // Colour A is the entry closest to black even so.
    EXPECT_EQ(Engine().Get().ColorLngA, 0x020202u);
}

}  // namespace
}  // namespace fMainTesting
