/*
 * Applies the palette picker's and colour wells' events to the engine's two colour slots and to a
 * format's palette record, whose bytes are four per entry (blue, green, red, unused). Each slot
 * holds a colour, a palette index and whether it is the screen; SwapColors in the settings marks B
 * as the primary colour. RestoreFormatColors and CheckBlackEntry realign the slots after a format
 * or palette change. ApplyEntryEdit writes an edited entry back and then calls
 * RestoreFormatColors.
 */
#include "mPaletteColors.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace mPaletteColors {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// A trailing partial entry, from a size that is not a multiple of 4, is not counted.
int EntryCount(const std::vector<uint8_t>& palette) { return int(palette.size() / 4); }

}  // namespace

QString EntryInUseMessage() {
    return QCoreApplication::translate("mPaletteColors", "This entry is being used for masking or") + kBreak +
           QCoreApplication::translate("mPaletteColors", "is the last black entry in the color palette.") + kBreak + kBreak +
           QCoreApplication::translate("mPaletteColors", "Choose another entry.");
}

QString NoBlackMessage() {
    return QCoreApplication::translate("mPaletteColors", "The color palette does not include the color black.") + kBreak +
           kBreak +
           QCoreApplication::translate("mPaletteColors", "Use of 'screen' color will be unpredictable until a true black entry "
                          "(0,0,0)") +
           kBreak + QCoreApplication::translate("mPaletteColors", "has been defined in the color palette.");
}

QString ColorOverText(uint8_t red, uint8_t green, uint8_t blue, uint8_t index) {
    return QStringLiteral("RGB: %1,%2,%3 Index: %4").arg(red).arg(green).arg(blue).arg(index);
}

QString AlphaToolTip(int value) { return QStringLiteral("Alpha = %1").arg(value); }

bool EntryColor(const std::vector<uint8_t>& palette, int index, uint32_t& color) {
    if (index < 0 || index >= EntryCount(palette)) return false;
    const uint8_t* e = palette.data() + size_t(index) * 4;
    color = ColorValue::RGB(e[2], e[1], e[0]);
    return true;
}

bool WellIsScreen(const cIconCanvasEx& engine, Slot slot) {
    return slot == SlotA ? engine.Get().IsAScreen : engine.Get().IsBScreen;
}

uint32_t WellColor(const cIconCanvasEx& engine, Slot slot) {
    if (WellIsScreen(engine, slot)) return engine.Get().ColorScreen;
    return slot == SlotA ? engine.Get().ColorLngA : engine.Get().ColorLngB;
}

bool ScreenWellClick(cIconCanvasEx& engine, int button) {
    // Making one slot the screen leaves the other slot's screen flag as it was.
    if (button == 1) {
        engine.Set().IsAScreen = true;
        engine.Set().SwapColors = false;
        return true;
    }
    if (button == 2) {
        engine.Set().IsBScreen = true;
        engine.Set().SwapColors = true;
        return true;
    }
    return false;
}

void ColorWellClick(cIconCanvasEx& engine, Slot slot) { engine.Set().SwapColors = slot == SlotB; }

void SwapColors(cIconCanvasEx& engine, FormatPalette& record) {
    cIconCanvasEx::Settings& s = engine.Set();
    std::swap(s.ColorLngA, s.ColorLngB);
    std::swap(s.ColorIdxA, s.ColorIdxB);
    std::swap(s.IsAScreen, s.IsBScreen);
    // The record's remembered entries swap too, so a later RestoreFormatColors keeps each colour
    // with its slot.
    std::swap(record.IndexA, record.IndexB);
}

void SelectColor(cIconCanvasEx& engine, FormatPalette& record, Slot slot, uint8_t red,
                 uint8_t green, uint8_t blue, uint8_t index) {
    const uint32_t color = ColorValue::RGB(red, green, blue);
    if (slot == SlotA) {
        record.IndexA = index;
        engine.Set().IsAScreen = false;
        engine.Set().ColorLngA = color;
        engine.Set().ColorIdxA = index;
        engine.Set().SwapColors = false;
    } else {
        record.IndexB = index;
        engine.Set().IsBScreen = false;
        engine.Set().ColorLngB = color;
        engine.Set().ColorIdxB = index;
        engine.Set().SwapColors = true;
    }
}

void RestoreFormatColors(cIconCanvasEx& engine, const FormatPalette& record) {
    // Only the slots' colour values are reloaded; ColorIdxA, ColorIdxB and the primary slot stay
    // as they were.
    uint32_t color = 0;
    // A remembered entry the palette no longer has keeps the slot's colour.
    if (record.IndexA >= 0 && !engine.Get().IsAScreen && EntryColor(record.Palette, record.IndexA, color))
        engine.Set().ColorLngA = color;
    // A screen slot is left alone, since its well shows the engine's screen colour.
    if (record.IndexB >= 0 && !engine.Get().IsBScreen && EntryColor(record.Palette, record.IndexB, color))
        engine.Set().ColorLngB = color;
}

BlackEntryResult CheckBlackEntry(cIconCanvasEx& engine, const FormatPalette& record, int bpp) {
    BlackEntryResult result;
    // Entries beyond cPalette::MaxEntries are ignored, so the lookup sees at most that many.
    const int entries = std::min(EntryCount(record.Palette), cPalette::MaxEntries);
    cPalette palette;
    palette.Initialize(entries);
    // The record's raw bytes are copied as they are into the cPalette's table, entries times 4
    // bytes.
    if (entries > 0) std::copy_n(record.Palette.begin(), size_t(entries) * 4, palette.lpPalette());
    palette.BuildLogicalPalette(2);  // black and white are looked up, nothing else

    // An empty palette has no entry to stand for black or white: the slots keep their colours.
    if (entries == 0) {
        // With no entries, formats of up to 8 bits still report missing black, and entryA and
        // entryB stay -1.
        result.missingBlack = bpp <= 8;
        engine.Set().SwapColors = false;
        return result;
    }
    // The entries nearest black and white are the fallbacks. missingBlack is set when, at 8 bits
    // or fewer, the entry nearest black is not exactly 0,0,0; a darkest entry of 1,0,0 is one
    // example.
    const int black = palette.ClosestIndex(0, 0, 0);
    const int white = palette.ClosestIndex(255, 255, 255);
    result.missingBlack =
        bpp <= 8 && (palette.rgbR(black) != 0 || palette.rgbG(black) != 0 || palette.rgbB(black) != 0);

    // A remembered entry beyond the palette (a shorter palette came in) counts as none.
    result.entryA = record.IndexA >= 0 && record.IndexA < entries ? record.IndexA : black;
    // B falls back to the entry nearest white when IndexB is -1, or 20 in a 16-entry palette.
    result.entryB = record.IndexB >= 0 && record.IndexB < entries ? record.IndexB : white;

    uint32_t color = 0;
    // A screen slot is left as it is, though the result still names the entry chosen for it.
    if (!engine.Get().IsAScreen && EntryColor(record.Palette, result.entryA, color)) {
        engine.Set().ColorIdxA = uint8_t(result.entryA);
        engine.Set().ColorLngA = color;
    }
    if (!engine.Get().IsBScreen && EntryColor(record.Palette, result.entryB, color)) {
        engine.Set().ColorIdxB = uint8_t(result.entryB);
        engine.Set().ColorLngB = color;
    }
    // A becomes the primary colour whichever slot was primary before.
    engine.Set().SwapColors = false;
    return result;
}

EntryEdit CanEditEntry(const cIconCanvasEx& engine, const cDIB& xorDib, const cDIB& andDib,
                       const FormatPalette& record, int index) {
    // The checks run in order, so only an existing entry whose colour value is 0 reaches the
    // engine's IsPaletteBlackEntryAvailable test. A false answer there means Refused; any other
    // colour is Allowed.
    if (xorDib.BPP() < 8) return EntryEdit::Ignored;
    uint32_t color = 0;
    if (index > 255 || !EntryColor(record.Palette, index, color)) return EntryEdit::Ignored;
    if (color != 0) return EntryEdit::Allowed;
    return engine.IsPaletteBlackEntryAvailable(xorDib, andDib, uint8_t(index)) ? EntryEdit::Allowed
                                                                               : EntryEdit::Refused;
}

bool ApplyEntryEdit(cIconCanvasEx& engine, FormatPalette& record, cDIB& xorDib, int button,
                    int index, uint32_t color) {
    if (index < 0 || index >= EntryCount(record.Palette)) return false;
    uint8_t* e = record.Palette.data() + size_t(index) * 4;
    e[2] = ColorValue::Red(color);
    e[1] = ColorValue::Green(color);
    e[0] = ColorValue::Blue(color);
    // Other buttons still change the entry but remember it for neither slot.
    if (button == 1) record.IndexA = int16_t(index);
    if (button == 2) record.IndexB = int16_t(index);
    // Only a paletted format's pixels take the new colour; deeper formats keep theirs.
    if (xorDib.BPP() == 8) xorDib.SetPalette(record.Palette);
    // Called last so that a slot which remembered this entry takes its new colour.
    RestoreFormatColors(engine, record);
    return true;
}

}  // namespace mPaletteColors
