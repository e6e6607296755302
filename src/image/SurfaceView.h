#pragma once
// A window on 24- or 32-bit pixel rows, top row first, with any stride sign. Lets the same
// loops run on bottom-up surfaces and on top-down images.
#include <cstddef>
#include <cstdint>

#include "cDIB.h"

struct SurfaceView {
    uint8_t* top = nullptr;  // first byte of the top row
    ptrdiff_t stride = 0;    // bytes from one row to the one below it
    int width = 0;
    int height = 0;
    int bpp = 0;
    bool forceOpaque = false;  // opaque targets (Format_RGB32) keep alpha 255

    uint8_t* Row(int y) const { return top + ptrdiff_t(y) * stride; }
    bool Valid() const { return top != nullptr && (bpp == 24 || bpp == 32); }

    static SurfaceView Of(cDIB& dib) {
        SurfaceView v;
        if (!dib.hDIB() || (dib.BPP() != 24 && dib.BPP() != 32)) return v;
        v.top = dib.ScanLine(0);
        v.stride = -ptrdiff_t(dib.BytesPerScanline());
        v.width = dib.Width();
        v.height = dib.Height();
        v.bpp = dib.BPP();
        return v;
    }
};

namespace raster {
// The copies behind cDIB::Stretch and cDIB::Stretch32, for any target view.
bool StretchInto(const cDIB& src, SurfaceView dst, int x, int y, int w, int h, int sx, int sy,
                 int sw, int sh, RasterOp op);
bool Stretch32Into(const cDIB& src, SurfaceView dst, int x, int y, int w, int h, int sx, int sy,
                   int sw, int sh, int alpha, bool interpolate);
}  // namespace raster

// Source-over of a non-premultiplied pixel onto a non-premultiplied pixel; both BGRA bytes.
// sa is the effective source alpha (0..255).
inline void BlendOver(uint8_t* d, const uint8_t* s, int sa, bool targetOpaque) {
    if (sa <= 0) return;
    if (sa >= 255) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
        return;
    }
    const int da = targetOpaque ? 255 : d[3];
    // Everything scaled by 255 to stay in integers: outA255 = sa*255 + da*(255-sa).
    const int dw = da * (255 - sa);
    const int outA255 = sa * 255 + dw;
    for (int c = 0; c < 3; ++c) {
        d[c] = uint8_t((s[c] * sa * 255 + d[c] * dw + outA255 / 2) / outA255);
    }
    d[3] = targetOpaque ? 255 : uint8_t((outA255 + 127) / 255);
}
