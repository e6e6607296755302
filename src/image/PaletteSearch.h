#pragma once
// Nearest colour-table entry: smallest squared RGB distance, lowest index on ties, so an
// exact entry is always found when one exists.
#include <cstdint>

inline int NearestPaletteIndex(const uint8_t* bgr0, int entries, int r, int g, int b) {
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < entries; ++i) {
        const uint8_t* e = bgr0 + i * 4;
        const int db = int(e[0]) - b, dg = int(e[1]) - g, dr = int(e[2]) - r;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}
