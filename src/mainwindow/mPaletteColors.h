#pragma once
// What the main window does with the palette picker's and the colour wells' events, free of
// widgets: the engine's colour state and the format's palette record change here; the window
// then shows the result (WellColor/WellIsScreen for the wells, the record's bytes for the
// picker) and shows the messages named below.
#include <cstdint>
#include <vector>

#include <QString>

#include "engine/FormatPalette.h"

class cDIB;
class cIconCanvasEx;

namespace mPaletteColors {

// Colour slots; the values are also the mouse buttons that pick them.
enum Slot { SlotA = 1, SlotB = 2 };

// Exclamation-icon messages, line breaks as carriage return plus line feed.
QString EntryInUseMessage();
QString NoBlackMessage();
// Status bar text while the pointer is over an entry: "RGB: r,g,b Index: i".
QString ColorOverText(uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
// The alpha slider's tooltip.
QString AlphaToolTip(int value);

// Colour value of entry index of palette bytes (blue, green, red, 0); false, color untouched,
// when there is no such entry.
bool EntryColor(const std::vector<uint8_t>& palette, int index, uint32_t& color);

// What the well of a slot shows: the screen colour while the slot is the screen, else the
// slot's colour.
bool WellIsScreen(const cIconCanvasEx& engine, Slot slot);
uint32_t WellColor(const cIconCanvasEx& engine, Slot slot);

// Screen well clicked: the left button makes A the screen, the right makes B the screen and
// the primary colour. False, nothing changed, for other buttons. With the text tool the caller
// refreshes the canvas.
bool ScreenWellClick(cIconCanvasEx& engine, int button);
// Well A or B clicked: that slot becomes the primary colour.
void ColorWellClick(cIconCanvasEx& engine, Slot slot);

// Colours A and B change places: each takes the other's colour, entry, remembered entry and
// whether it is the screen. With the text tool the caller refreshes the canvas.
void SwapColors(cIconCanvasEx& engine, FormatPalette& record);

// An entry picked in the picker for a slot: the record remembers it, the slot leaves the
// screen and takes the colour. With the text tool the caller refreshes the canvas after A.
void SelectColor(cIconCanvasEx& engine, FormatPalette& record, Slot slot, uint8_t red,
                 uint8_t green, uint8_t blue, uint8_t index);

// After a change of format: slots that are not the screen take their remembered entries again.
void RestoreFormatColors(cIconCanvasEx& engine, const FormatPalette& record);

struct BlackEntryResult {
    // Show NoBlackMessage: the format has at most 8 bits and no exactly black entry.
    bool missingBlack = false;
    // Entries chosen for A and B; -1 when the palette is empty and nothing was set.
    int entryA = -1;
    int entryB = -1;
};
// After a change of format or palette: A and B (unless they are the screen) take the
// remembered entries, else those closest to black and white; A becomes the primary colour.
BlackEntryResult CheckBlackEntry(cIconCanvasEx& engine, const FormatPalette& record, int bpp);

enum class EntryEdit {
    Ignored,  // nothing happens (below 8 bits, or no such entry)
    Refused,  // show EntryInUseMessage
    Allowed,  // show the colour dialog
};
// Whether entry index of the current format may be edited. xorDib and andDib are the format's
// bitmaps; the record is its palette record.
EntryEdit CanEditEntry(const cIconCanvasEx& engine, const cDIB& xorDib, const cDIB& andDib,
                       const FormatPalette& record, int index);
// The chosen colour (0x00BBGGRR) into entry index; button 1 or 2 remembers the entry for A or
// B. An 8-bit format's colour table follows the record; the slots follow their remembered
// entries (RestoreFormatColors). False, nothing changed, when there is no such entry. The
// caller then redraws the list item and re-initialises the canvas (8 bits), gives the picker
// the record's bytes and saves an undo snapshot.
bool ApplyEntryEdit(cIconCanvasEx& engine, FormatPalette& record, cDIB& xorDib, int button,
                    int index, uint32_t color);

}  // namespace mPaletteColors
