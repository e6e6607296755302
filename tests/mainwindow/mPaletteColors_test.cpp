/*
 * Tests the helpers that tie the canvas engine's two colour slots, A and B, to a format's palette
 * record. They cover reading entries, clicking the screen and colour wells, picking, swapping,
 * choosing black and white entries for a format, bringing back remembered entries, deciding
 * whether an entry may be edited, storing an edited colour, and the colour chooser. The record
 * holds the palette bytes and the entry remembered for A and for B, with -1 meaning none. The
 * engine's settings hold each slot's colour, entry and screen flag, and SwapColors is set when B
 * is the primary slot. Each test builds its own engine; only the chooser's custom colours carry
 * over between tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cPalette.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"

namespace {

using namespace mPaletteColors;

// Lays out each colour as a four-byte entry in blue, green, red, zero order, the layout EntryColor
// reads back. For example, Bytes({kRed}) gives 0, 0, 255, 0.
std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> colors) {
    std::vector<uint8_t> bytes;
    for (uint32_t c : colors)
        bytes.insert(bytes.end(), {ColorValue::Blue(c), ColorValue::Green(c), ColorValue::Red(c), 0});
    return bytes;
}

// The defaults of -1 mean no entry is remembered for A or for B.
FormatPalette Record(std::vector<uint8_t> palette, int16_t a = -1, int16_t b = -1) {
    FormatPalette record;
    record.Palette = std::move(palette);
    record.IndexA = a;
    record.IndexB = b;
    return record;
}

// Later tests rely on this palette holding exact black at entry 15, and exact white.
std::vector<uint8_t> Spectrum() {
    cPalette p;
    p.CreateSpectrum();
    return p.Bytes();
}

constexpr uint32_t kRed = ColorValue::RGB(255, 0, 0);
constexpr uint32_t kGreen = ColorValue::RGB(0, 255, 0);
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = ColorValue::RGB(255, 255, 255);
constexpr uint32_t kDarkGrey = ColorValue::RGB(20, 20, 20);
// No other constant has this colour, so a well showing it is known to show the screen.
constexpr uint32_t kScreen = ColorValue::RGB(11, 22, 33);

// The messages keep their \r\n line breaks exactly as written.
TEST(PaletteColorTexts, MessagesAndReadOuts) {
    EXPECT_EQ(EntryInUseMessage(),
              QStringLiteral("This entry is being used for masking or\r\nis the last black entry in "
                             "the color palette.\r\n\r\nChoose another entry."));
    EXPECT_EQ(NoBlackMessage(),
              QStringLiteral("The color palette does not include the color black.\r\n\r\nUse of "
                             "'screen' color will be unpredictable until a true black entry "
                             "(0,0,0)\r\nhas been defined in the color palette."));
    EXPECT_EQ(ColorOverText(255, 0, 7, 42), QStringLiteral("RGB: 255,0,7 Index: 42"));
    EXPECT_EQ(ColorOverText(0, 0, 0, 0), QStringLiteral("RGB: 0,0,0 Index: 0"));
    EXPECT_EQ(AlphaToolTip(128), QStringLiteral("Alpha = 128"));
}

// Nine bytes hold two whole entries and one stray byte, so index 2 is out of range, like -1. On
// failure the output colour is left untouched, so 0xABCDEF survives. Entry 0 reads bytes 1, 2, 3
// as blue, green and red, giving RGB(3, 2, 1).
TEST(PaletteColorEntries, EntryColourReadsRedGreenBlueFromBytesTwoOneZero) {
    const std::vector<uint8_t> palette{1, 2, 3, 0, 4, 5, 6, 0, 9};
    struct Case {
        int index;
        bool found;
        uint32_t color;
    };
    const Case cases[] = {{0, true, ColorValue::RGB(3, 2, 1)}, {1, true, ColorValue::RGB(6, 5, 4)},
                          {2, false, 0xABCDEF}, {-1, false, 0xABCDEF}};
    for (const Case& c : cases) {
        uint32_t color = 0xABCDEF;
        EXPECT_EQ(EntryColor(palette, c.index, color), c.found) << c.index;
        EXPECT_EQ(color, c.color) << c.index;
    }
}

// Button 1 makes A the screen, and button 2 makes B the screen and the primary slot. Any other
// button is not handled and changes nothing. SwapColors starts opposite to what a handled click
// leaves, so the test sees it change.
TEST(PaletteColorWells, ScreenWellMakesASlotTheScreen) {
    struct Case {
        int button;
        bool handled, aScreen, bScreen, swap;
    };
    const Case cases[] = {
        {1, true, true, false, false},
        {2, true, false, true, true},  // B becomes the screen and the primary colour
        {4, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        cIconCanvasEx engine;
        engine.Set().ColorScreen = kScreen;
        engine.Set().ColorLngA = kRed;
        engine.Set().ColorLngB = kGreen;
        engine.Set().SwapColors = c.button == 1;  // the opposite of what a handled click leaves
        EXPECT_EQ(ScreenWellClick(engine, c.button), c.handled);
        EXPECT_EQ(engine.Get().IsAScreen, c.aScreen);
        EXPECT_EQ(engine.Get().IsBScreen, c.bScreen);
        if (c.handled) {
            EXPECT_EQ(engine.Get().SwapColors, c.swap);
        }
        // WellColor shows the engine's screen colour for a slot that is the screen, and the slot's
        // own colour otherwise.
        EXPECT_EQ(WellIsScreen(engine, SlotA), c.aScreen);
        EXPECT_EQ(WellColor(engine, SlotA), c.aScreen ? kScreen : kRed);
        EXPECT_EQ(WellColor(engine, SlotB), c.bScreen ? kScreen : kGreen);
        // The slot's own colour is kept for when it leaves the screen.
        EXPECT_EQ(engine.Get().ColorLngA, kRed);
    }

    // Clicking a colour well makes that slot primary: B sets SwapColors and A clears it.
    cIconCanvasEx engine;
    ColorWellClick(engine, SlotB);
    EXPECT_TRUE(engine.Get().SwapColors);
    ColorWellClick(engine, SlotA);
    EXPECT_FALSE(engine.Get().SwapColors);
}

// Picking for B clears only B's screen flag, stores the colour and entry in the engine, and
// remembers the entry in IndexB while IndexA stays -1. The picked slot becomes primary, so picking
// for A afterwards clears SwapColors.
TEST(PaletteColorSelect, PickedEntryBecomesTheSlotAndIsRemembered) {
    cIconCanvasEx engine;
    engine.Set().IsAScreen = true;
    engine.Set().IsBScreen = true;
    FormatPalette record = Record(Spectrum());

    SelectColor(engine, record, SlotB, 1, 2, 3, 77);
    EXPECT_EQ(record.IndexB, 77);
    EXPECT_EQ(record.IndexA, -1);
    EXPECT_FALSE(engine.Get().IsBScreen);
    EXPECT_TRUE(engine.Get().IsAScreen);
    EXPECT_EQ(engine.Get().ColorLngB, ColorValue::RGB(1, 2, 3));
    EXPECT_EQ(engine.Get().ColorIdxB, 77);
    EXPECT_TRUE(engine.Get().SwapColors);

    SelectColor(engine, record, SlotA, 9, 8, 7, 5);
    EXPECT_EQ(record.IndexA, 5);
    EXPECT_FALSE(engine.Get().IsAScreen);
    EXPECT_EQ(engine.Get().ColorLngA, ColorValue::RGB(9, 8, 7));
    EXPECT_EQ(engine.Get().ColorIdxA, 5);
    EXPECT_FALSE(engine.Get().SwapColors);
    EXPECT_EQ(WellColor(engine, SlotA), ColorValue::RGB(9, 8, 7));
}

// A is first picked as entry 5, then B is made the screen. A swap exchanges the colours, entries
// and screen flags, and also the record's remembered entries. After it, A is the screen with
// nothing remembered and B holds entry 5.
TEST(PaletteColorSwap, AAndBChangePlacesWithTheirEntriesAndScreens) {
    cIconCanvasEx engine;
    FormatPalette record = Record(Spectrum());
    SelectColor(engine, record, SlotA, 9, 8, 7, 5);
    ScreenWellClick(engine, 2);
    const cIconCanvasEx::Settings before = engine.Get();
    SwapColors(engine, record);
    EXPECT_EQ(engine.Get().ColorLngA, before.ColorLngB);
    EXPECT_EQ(engine.Get().ColorLngB, ColorValue::RGB(9, 8, 7));
    EXPECT_EQ(engine.Get().ColorIdxB, 5);
    EXPECT_EQ(engine.Get().ColorIdxA, before.ColorIdxB);
    EXPECT_TRUE(engine.Get().IsAScreen);
    EXPECT_FALSE(engine.Get().IsBScreen);
    EXPECT_EQ(record.IndexA, -1);
    EXPECT_EQ(record.IndexB, 5);
    EXPECT_EQ(WellColor(engine, SlotB), ColorValue::RGB(9, 8, 7));
    // Twice is where it started.
    SwapColors(engine, record);
    EXPECT_EQ(engine.Get().ColorLngA, ColorValue::RGB(9, 8, 7));
    EXPECT_EQ(record.IndexA, 5);
    EXPECT_FALSE(engine.Get().IsAScreen);
    EXPECT_TRUE(engine.Get().IsBScreen);
}

// SwapColors is set first to show that CheckBlackEntry clears it. The missing-black warning is
// raised only at 8 and 4 bits. Entries remembered inside the palette are kept (3 and 0). Entries 9
// and 4 lie beyond the four entries, so the check falls back to the closest colours. In noBlack
// these are entry 1, dark grey, for A and entry 2, white, for B.
TEST(PaletteColorBlackEntry, ChoosesRememberedOrClosestEntriesAndWarnsWithoutBlack) {
    struct Case {
        const char* name;
        FormatPalette record;
        int bpp;
        bool missingBlack;
        int entryA, entryB;
    };
    const std::vector<uint8_t> noBlack = Bytes({kRed, kDarkGrey, kWhite, kGreen});
    const std::vector<uint8_t> withBlack = Bytes({kRed, kWhite, kBlack, kGreen});
    const Case cases[] = {
        {"fresh, with black", Record(withBlack), 8, false, 2, 1},
        {"fresh, no black at 8 bits", Record(noBlack), 8, true, 1, 2},
        {"fresh, no black at 4 bits", Record(noBlack), 4, true, 1, 2},
        {"no black matters not at 24 bits", Record(noBlack), 24, false, 1, 2},
        {"no black matters not at 32 bits", Record(noBlack), 32, false, 1, 2},
        {"remembered entries", Record(withBlack, 3, 0), 8, false, 3, 0},
        {"remembered beyond a shorter palette", Record(withBlack, 9, 4), 8, false, 2, 1},
        {"spectrum", Record(Spectrum()), 32, false, -2, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cIconCanvasEx engine;
        engine.Set().SwapColors = true;
        const BlackEntryResult r = CheckBlackEntry(engine, c.record, c.bpp);
        EXPECT_EQ(r.missingBlack, c.missingBlack);
        uint32_t colorA = 0, colorB = 0;
        ASSERT_TRUE(EntryColor(c.record.Palette, r.entryA, colorA));
        ASSERT_TRUE(EntryColor(c.record.Palette, r.entryB, colorB));
        // A negative expected entry means the case checks the colour instead: -2 wants black in A
        // and -3 wants white in B.
        if (c.entryA >= 0) {
            EXPECT_EQ(r.entryA, c.entryA);
        }
        if (c.entryB >= 0) {
            EXPECT_EQ(r.entryB, c.entryB);
        }
        if (c.entryA == -2) {  // the spectrum holds exact black and white
            EXPECT_EQ(colorA, kBlack);
        }
        if (c.entryB == -3) {
            EXPECT_EQ(colorB, kWhite);
        }
        EXPECT_EQ(engine.Get().ColorIdxA, r.entryA);
        EXPECT_EQ(engine.Get().ColorIdxB, r.entryB);
        EXPECT_EQ(engine.Get().ColorLngA, colorA);
        EXPECT_EQ(engine.Get().ColorLngB, colorB);
        EXPECT_FALSE(engine.Get().SwapColors);
    }
}

// A slot that is the screen keeps its colour and entry, while B still moves to white at entry 1.
// An empty palette reports missing black and gives -1 for A. It leaves A's colour as it was but
// still clears SwapColors.
TEST(PaletteColorBlackEntry, ScreenSlotsKeepTheirStateAndEmptyPalettesChangeNothing) {
    cIconCanvasEx engine;
    engine.Set().IsAScreen = true;
    engine.Set().ColorLngA = kGreen;
    engine.Set().ColorIdxA = 9;
    const FormatPalette record = Record(Bytes({kRed, kWhite, kBlack}));
    const BlackEntryResult r = CheckBlackEntry(engine, record, 8);
    EXPECT_EQ(engine.Get().ColorLngA, kGreen);
    EXPECT_EQ(engine.Get().ColorIdxA, 9);
    EXPECT_EQ(engine.Get().ColorLngB, kWhite);
    EXPECT_EQ(r.entryB, 1);

    cIconCanvasEx other;
    other.Set().ColorLngA = kRed;
    other.Set().SwapColors = true;
    const BlackEntryResult empty = CheckBlackEntry(other, Record({}), 8);
    EXPECT_TRUE(empty.missingBlack);
    EXPECT_EQ(empty.entryA, -1);
    EXPECT_EQ(other.Get().ColorLngA, kRed);
    EXPECT_FALSE(other.Get().SwapColors);
}

// Each switch of format calls CheckBlackEntry and then RestoreFormatColors. The second record
// remembers nothing, so A falls to that palette's black at entry 2. Back on the first record,
// entry 5 is still remembered and A returns to it.
TEST(PaletteColorBlackEntry, PickedEntrySurvivesAChangeOfFormat) {
    // Entry 5 of an 8-bit format picked as A; another format shown; back again.
    cIconCanvasEx engine;
    FormatPalette first = Record(Spectrum());
    FormatPalette second = Record(Bytes({kWhite, kRed, kBlack, kGreen}));
    uint32_t five = 0;
    ASSERT_TRUE(EntryColor(first.Palette, 5, five));
    SelectColor(engine, first, SlotA, ColorValue::Red(five), ColorValue::Green(five),
                ColorValue::Blue(five), 5);

    CheckBlackEntry(engine, second, 8);
    RestoreFormatColors(engine, second);
    EXPECT_EQ(engine.Get().ColorIdxA, 2);
    EXPECT_EQ(engine.Get().ColorLngA, kBlack);

    CheckBlackEntry(engine, first, 8);
    RestoreFormatColors(engine, first);
    EXPECT_EQ(engine.Get().ColorIdxA, 5);
    EXPECT_EQ(engine.Get().ColorLngA, five);
}

// A remembered entry comes back only when it lies inside the palette and the slot is not the
// screen. Otherwise the slot keeps the colour it had (0x111111 or 0x222222). Entry 7 is beyond the
// four entries.
TEST(PaletteColorRestore, RememberedEntriesComeBackUnlessTheSlotIsTheScreen) {
    struct Case {
        const char* name;
        int16_t a, b;
        bool aScreen, bScreen;
        uint32_t colorA, colorB;
    };
    const Case cases[] = {
        {"both remembered", 0, 3, false, false, kRed, kGreen},
        {"none remembered", -1, -1, false, false, 0x111111, 0x222222},
        {"A is the screen", 0, 3, true, false, 0x111111, kGreen},
        {"B is the screen", 0, 3, false, true, kRed, 0x222222},
        {"remembered beyond the palette", 7, 3, false, false, 0x111111, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cIconCanvasEx engine;
        engine.Set().ColorLngA = 0x111111;
        engine.Set().ColorLngB = 0x222222;
        engine.Set().IsAScreen = c.aScreen;
        engine.Set().IsBScreen = c.bScreen;
        RestoreFormatColors(engine, Record(Bytes({kRed, kWhite, kBlack, kGreen}), c.a, c.b));
        EXPECT_EQ(engine.Get().ColorLngA, c.colorA);
        EXPECT_EQ(engine.Get().ColorLngB, c.colorB);
    }
}

// A format of the given depth, its palette record and a mask with pixel (1, 0) transparent.
struct Format {
    cDIB xorDib, andDib;
    FormatPalette record;
    // The palette goes onto the bitmap only at 8 bits or fewer. The mask bit at (1, 0) marks that
    // pixel transparent, so CanEditEntry can find the entry under it.
    Format(int bpp, std::vector<uint8_t> palette) {
        xorDib.Create(4, 4, bpp);
        andDib.Create(4, 4, 1);
        if (bpp <= 8) xorDib.SetPalette(palette);
        record = Record(std::move(palette));
        andDib.SetPixelIndex(1, 0, 1);
    }
};

// Below 8 bits no entry can be edited. At 8 bits an entry is refused when it is the only black, or
// when the pixel under the transparent mask bit uses it, and an index outside 0 to 255 is ignored.
// At 24 and 32 bits even black may be edited.
TEST(PaletteColorEdit, WhoMayEditWhichEntry) {
    // 8-bit palettes: entry 0 red, then black entries where the case puts them.
    std::vector<uint8_t> oneBlack = Bytes({kRed, kBlack, kWhite});
    std::vector<uint8_t> twoBlacks = Bytes({kRed, kBlack, kWhite, kBlack});
    oneBlack.resize(1024, 0);
    // Setting the blue byte of every later entry to 9 makes the padding entries non-black, so only
    // the listed blacks count. The fill starts at byte 12, entry 3, here, and at byte 16, entry 4,
    // for twoBlacks.
    for (size_t i = 12; i < oneBlack.size(); i += 4) oneBlack[i] = 9;  // fill the rest non-black
    twoBlacks.resize(1024, 0);
    for (size_t i = 16; i < twoBlacks.size(); i += 4) twoBlacks[i] = 9;

    struct Case {
        const char* name;
        int bpp;
        const std::vector<uint8_t>* palette;
        int index;
        int pixelUnderMask;  // index of the pixel under the transparent mask bit
        EntryEdit expected;
    };
    const std::vector<uint8_t> spectrum = Spectrum();
    const std::vector<uint8_t> sixteen(64, 0);
    const Case cases[] = {
        {"4-bit: never", 4, &sixteen, 3, 0, EntryEdit::Ignored},
        {"1-bit: never", 1, &sixteen, 0, 0, EntryEdit::Ignored},
        {"8-bit colour entry", 8, &oneBlack, 0, 1, EntryEdit::Allowed},
        {"8-bit last black", 8, &oneBlack, 1, 0, EntryEdit::Refused},
        {"8-bit black with a twin", 8, &twoBlacks, 1, 0, EntryEdit::Allowed},
        {"8-bit black under the mask", 8, &twoBlacks, 1, 1, EntryEdit::Refused},
        {"8-bit beyond the palette", 8, &oneBlack, 256, 0, EntryEdit::Ignored},
        {"8-bit negative index", 8, &oneBlack, -1, 0, EntryEdit::Ignored},
        {"24-bit black", 24, &spectrum, 15, 0, EntryEdit::Allowed},
        {"32-bit black", 32, &spectrum, 15, 0, EntryEdit::Allowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format f(c.bpp, *c.palette);
        // Pixel (1, 0) lies under the transparent mask bit; at 8 bits its byte is the entry index.
        if (c.bpp == 8) f.xorDib.ScanLine(0)[1] = uint8_t(c.pixelUnderMask);
        cIconCanvasEx engine;
        EXPECT_EQ(CanEditEntry(engine, f.xorDib, f.andDib, f.record, c.index), c.expected);
    }
    uint32_t fifteen = 1;
    ASSERT_TRUE(EntryColor(spectrum, 15, fifteen));
    EXPECT_EQ(fifteen, kBlack) << "the 32-bit cases above edit a black entry";
}

// Button 1 edits through A and button 2 through B. The chosen colour goes into entry 2 of the
// record, only the clicked slot's index is remembered, and that slot takes the chosen colour. At 8
// bits the bitmap's own table changes too, at byte 8, which is entry 2.
TEST(PaletteColorEdit, ChosenColourGoesIntoTheRecordAndAnEightBitTable) {
    struct Case {
        int bpp;
        int button;
        int16_t wantA, wantB;
    };
    const Case cases[] = {{8, 1, 2, -1}, {8, 2, -1, 2}, {32, 1, 2, -1}, {24, 2, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, button " << c.button);
        std::vector<uint8_t> palette = c.bpp == 8 ? Bytes({kRed, kBlack, kWhite}) : Spectrum();
        if (c.bpp == 8) palette.resize(1024, 0);
        Format f(c.bpp, palette);
        if (c.bpp > 8) f.xorDib.Cls(kGreen);
        // Copied before the edit, to show that the pixel bytes stay as they were.
        std::vector<uint8_t> pixels(f.xorDib.lpBits(), f.xorDib.lpBits() + f.xorDib.Size());

        cIconCanvasEx engine;
        // Picking first makes the slot hold entry 2 before that entry is edited.
        SelectColor(engine, f.record, c.button == 1 ? SlotA : SlotB, 1, 1, 1, 2);  // the first click
        const uint32_t chosen = ColorValue::RGB(10, 20, 30);
        ASSERT_TRUE(ApplyEntryEdit(engine, f.record, f.xorDib, c.button, 2, chosen));

        uint32_t stored = 0;
        ASSERT_TRUE(EntryColor(f.record.Palette, 2, stored));
        EXPECT_EQ(stored, chosen);
        EXPECT_EQ(f.record.IndexA, c.wantA);
        EXPECT_EQ(f.record.IndexB, c.wantB);
        EXPECT_EQ(c.button == 1 ? engine.Get().ColorLngA : engine.Get().ColorLngB, chosen);
        if (c.bpp == 8) {
            const uint8_t* e = f.xorDib.lpPalette() + 8;
            EXPECT_EQ(ColorValue::RGB(e[2], e[1], e[0]), chosen);
        }
        // Pixels are never rewritten: below 24 bits they are indices, above they keep their colour.
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), f.xorDib.lpBits()));
    }

    // A one-entry palette has no entry 1, so the edit fails and the record is left unchanged.
    Format f(8, Bytes({kRed}));
    cIconCanvasEx engine;
    const FormatPalette before = f.record;
    EXPECT_FALSE(ApplyEntryEdit(engine, f.record, f.xorDib, 1, 1, kGreen));
    EXPECT_EQ(f.record.Palette, before.Palette);
    EXPECT_EQ(f.record.IndexA, -1);
}

// The chooser is modal: close it from the event loop once it shows.
void CloseChooserSoon(bool accept, QColor pick, QColor* shown = nullptr) {
    // Posted with zero delay. If no modal colour dialog is active yet, it posts itself again until
    // one is. It then records the colour shown and either accepts with the pick or rejects.
    QTimer::singleShot(0, [=]() {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            CloseChooserSoon(accept, pick, shown);
            return;
        }
        if (shown) *shown = dialog->currentColor();
        if (accept) {
            dialog->setCurrentColor(pick);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Accept returns the picked RGB, and reject returns -1. The custom colours are set only on first
// use, so those checks run only when CustomColorsReady was false beforehand. On that first use,
// custom colour 1 is the screen colour passed in, and colours 2 to 15 are the button face. A later
// call leaves a custom colour set in between (slot 5) alone.
TEST(ColorDialog, AnswersTheChosenColourOrMinusOneAndSetsCustomColoursOnce) {
    const bool firstUse = !mDialogColor::CustomColorsReady();
    QColor shown;
    CloseChooserSoon(true, QColor(1, 2, 3), &shown);
    EXPECT_EQ(mDialogColor::ShowColorDialog(nullptr, ColorValue::RGB(200, 100, 50), true, kScreen),
              int32_t(ColorValue::RGB(1, 2, 3)));
    EXPECT_EQ(shown, QColor(200, 100, 50));
    if (firstUse) {
        EXPECT_EQ(QColorDialog::customColor(0), QColor(0x96, 0xC8, 0xFA)) << "16435350";
        EXPECT_EQ(QColorDialog::customColor(1), QColor(11, 22, 33));
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (int i = 2; i < 16; ++i) EXPECT_EQ(QColorDialog::customColor(i), face) << i;
    }
    QColorDialog::setCustomColor(5, QColor(9, 9, 9));

    CloseChooserSoon(false, QColor());
    EXPECT_EQ(mDialogColor::ShowColorDialog(nullptr, kRed, false, kGreen), -1);
    EXPECT_EQ(QColorDialog::customColor(5), QColor(9, 9, 9)) << "edits stay";
    EXPECT_EQ(QColorDialog::customColor(1), QColor(11, 22, 33)) << "set up only once";
}

}  // namespace
