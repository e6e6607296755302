#pragma once
// The main window's palette record of one format, kept parallel to the formats and carried
// by every undo snapshot.
#include <cstdint>
#include <vector>

struct FormatPalette {
    // Entries of blue, green, red, 0: the format's own table at 1/4/8 bits, the picker's
    // 256-entry palette at 24 and 32 bits.
    std::vector<uint8_t> Palette;
    int16_t IndexA = -1;  // -1: none remembered
    int16_t IndexB = -1;
};
