#pragma once
// Small fixtures for the engine tests, made in code.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

// Reaches the engine's private helpers.
struct cIconCanvasExProbe {
    static uint32_t ResolveColor(const cIconCanvasEx& e, int kind, int use, uint8_t alpha) {
        return e.pvResolveColor(kind, use, alpha);
    }
    static uint32_t ToARGB(uint32_t color, uint8_t alpha) { return cIconCanvasEx::pvToARGB(color, alpha); }
    static uint32_t ToColor(uint32_t argb) { return cIconCanvasEx::pvToColor(argb); }
    static void RGBToHSV(const cIconCanvasEx& e, uint8_t r, uint8_t g, uint8_t b, int& h, int& s,
                         int& v) {
        e.pvRGBToHSV(r, g, b, h, s, v);
    }
};

namespace enginetest {

inline const uint8_t kBlackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};

// A format's pair: colour image of the depth (EGA palette at 4 bits, grey scale at 8, black and
// white at 1) and a mask, every pixel opaque (mask 0) and of colour (r, g, b) / its nearest entry.
struct Format {
    cDIB x;
    cDIB m;
    Format(int w, int h, int bpp, uint32_t color = ColorValue::RGB(255, 255, 255),
           uint8_t alpha = 255) {
        x.Create(w, h, bpp);
        m.Create(w, h, 1);
        m.SetPalette(kBlackWhite, 8);
        cPalette p;
        if (bpp == 1) x.SetPalette(kBlackWhite, 8);
        if (bpp == 4) {
            p.CreateEGA();
            x.SetPalette(p.Bytes(16));
        }
        if (bpp == 8) {
            p.CreateGreyScale(2);
            x.SetPalette(p.Bytes(256));
        }
        x.Cls(color);
        if (bpp == 32) Fill32(color, alpha);
    }
    void Fill32(uint32_t color, uint8_t alpha) {
        for (int y = 0; y < x.Height(); ++y)
            for (int i = 0; i < x.Width(); ++i) Set32(i, y, color, alpha);
    }
    void Set32(int i, int y, uint32_t color, uint8_t alpha) {
        uint8_t* p = x.ScanLine(y) + i * 4;
        p[0] = ColorValue::Blue(color);
        p[1] = ColorValue::Green(color);
        p[2] = ColorValue::Red(color);
        p[3] = alpha;
    }
    void SetRGB(int i, int y, uint32_t color) {  // 24 bits
        uint8_t* p = x.ScanLine(y) + i * 3;
        p[0] = ColorValue::Blue(color);
        p[1] = ColorValue::Green(color);
        p[2] = ColorValue::Red(color);
    }
    void SetMaskAll(int bit) {
        for (int y = 0; y < m.Height(); ++y)
            for (int i = 0; i < m.Width(); ++i) m.SetPixelIndex(i, y, bit);
    }
    // Colour value of pixel (i, y), alpha dropped.
    uint32_t Color(int i, int y) const { return ColorValue::FromARGB(x.PixelBGRA(i, y)); }
    int Alpha(int i, int y) const { return int(x.PixelBGRA(i, y) >> 24); }
    int Mask(int i, int y) const { return m.PixelIndex(i, y); }
};

// Pixels whose value differs between two surfaces of the same size, as (x, y) pairs.
inline std::vector<std::pair<int, int>> Changed(const cDIB& before, const cDIB& after) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            const bool differ = after.BPP() <= 8 ? before.PixelIndex(x, y) != after.PixelIndex(x, y)
                                                 : before.PixelBGRA(x, y) != after.PixelBGRA(x, y);
            if (differ) out.push_back({x, y});
        }
    return out;
}

inline std::vector<std::pair<int, int>> Where(int w, int h, const std::function<bool(int, int)>& f) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (f(x, y)) out.push_back({x, y});
    return out;
}

inline PointList Click(float x, float y) { return {{x, y}, {x, y}}; }

}  // namespace enginetest
