#pragma once
// Small pixel and geometry helpers the canvas and its tools share.
#include <cmath>
#include <cstdint>

#include "canvas/cRect.h"
#include "engine/mSelection.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"

namespace mToolHelpers {

// The pixel a pointer position falls in.
inline int FloorOf(float v) { return int(std::floor(v)); }

inline mSelection::Frame FrameOf(const cRect& r) { return {r.x1(), r.y1(), r.x2(), r.y2()}; }

inline void MakeOpaque(cDIB& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < dib.Width(); ++x) p[x * 4 + 3] = 255;
    }
}

// An opaque pixel of a 32-bit picture; outside it nothing happens.
inline void SetCompositePixel(cDIB& dib, int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= dib.Width() || y >= dib.Height()) return;
    uint8_t* p = dib.ScanLine(y) + x * 4;
    p[0] = ColorValue::Blue(color);
    p[1] = ColorValue::Green(color);
    p[2] = ColorValue::Red(color);
    p[3] = 255;
}

}  // namespace mToolHelpers
