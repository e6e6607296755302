/*
 * Flood fill for both kinds of colour image, plus rebuilding a 32-bit format's mask from its
 * alpha. FloodFillAt drops calls without a bitmap or outside it, then picks a path by depth. Below
 * 32 bits, the fill repaints the colour image and the mask together, taking only pixels whose
 * colour and mask bit both equal the seed's. At 32 bits, the fill builds an ARGB layer whose alpha
 * falls with the HSV distance from the seed, blends that layer over the image and, for a screen
 * colour, turns the filled pixels transparent. Both paths share the WalkArea search and reuse the
 * engine's fillVisited_ and fillQueue_ buffers between calls.
 */
#include "cIconCanvasEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/ColorValue.h"
#include "image/PaletteSearch.h"
#include "image/SurfaceView.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace {

// BlendOver with a shortcut for opaque targets, where its arithmetic reduces to a division by
// the constant 255 with the same results.
inline void BlendOverFast(uint8_t* d, const uint8_t* s) {
    // sa is the source alpha. A target that is not fully opaque, or a source that is, takes the
    // general BlendOver path.
    const int sa = s[3];
    if (d[3] != 255 || sa >= 255) {
        BlendOver(d, s, sa, false);
        return;
    }
    const int da = 255 - sa;
    // Rounded blend per channel. For example, sa = 128, source 255 and target 0 give (32640 + 0 +
    // 127) / 255 = 128.
    d[0] = uint8_t((s[0] * sa + d[0] * da + 127) / 255);
    d[1] = uint8_t((s[1] * sa + d[1] * da + 127) / 255);
    d[2] = uint8_t((s[2] * sa + d[2] * da + 127) / 255);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Flood fill

void cIconCanvasEx::FloodFillAt(cDIB& xorDib, cDIB& andDib, int x, int y) {
    if (!xorDib.hDIB()) return;
    if (x < 0 || y < 0 || x >= xorDib.Width() || y >= xorDib.Height()) return;
    if (xorDib.BPP() == 32)
        pvFill32(xorDib, x, y);
    else
        pvFillBelow32(xorDib, andDib, x, y);
}

namespace {

// Breadth-first walk over the 4-connected matching pixels, by generations, each pixel tested
// once. The start pixel is handled by the caller and is not marked visited.
template <class Match, class Paint>
void WalkArea(int w, int h, int startX, int startY, Match match, Paint paint,
              std::vector<uint8_t>& visited, std::vector<int32_t>& queue) {
    // Both buffers are reset here on every call, so no state carries over from the previous fill,
    // although their storage does.
    visited.assign(size_t(w) * size_t(h), 0);
    queue.clear();
    // Positions packed as x + y * 65536; sides never exceed cDIB::MaxSide.
    queue.push_back(int32_t(uint32_t(startX) | (uint32_t(startY) << 16)));
    size_t head = 0;
    while (head < queue.size()) {
        // end is fixed before each pass, so pixels pushed during a pass are handled in the next
        // one. This is what makes the walk go generation by generation.
        const size_t end = queue.size();
        for (; head < end; ++head) {
            const int px = int(uint32_t(queue[head]) & 0xFFFF), py = int(uint32_t(queue[head]) >> 16);
            const int nx[4] = {px - 1, px + 1, px, px};
            const int ny[4] = {py, py, py - 1, py + 1};
            for (int n = 0; n < 4; ++n) {
                const int cx = nx[n], cy = ny[n];
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                uint8_t& seen = visited[size_t(cy) * size_t(w) + size_t(cx)];
                if (seen) continue;
                // A pixel is marked before it is tested. A pixel that fails match is therefore
                // never tested again when a second neighbour reaches it.
                seen = 1;
                if (!match(cx, cy)) continue;
                paint(cx, cy);
                queue.push_back(int32_t(uint32_t(cx) | (uint32_t(cy) << 16)));
            }
        }
    }
}

}  // namespace

void cIconCanvasEx::pvFillBelow32(cDIB& xorDib, cDIB& andDib, int x, int y) {
    const int w = xorDib.Width(), h = xorDib.Height();
    // The mask must be 1-bit and the same size as the colour image; otherwise nothing is filled.
    if (andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h) return;
    const int bpp = xorDib.BPP();
    // The seed colour and mask bit are read before anything is painted. Every later match compares
    // against these two values, not against the repainted pixels.
    const uint32_t seedColor = xorDib.PixelBGRA(x, y) & 0xFFFFFF;
    const int seedMask = andDib.PixelIndex(x, y);

    // Kind 0 gives the paint colour. Kind 2 decides the mask bit: a white result means bit 1
    // (screen), anything else means bit 0.
    const uint32_t fill = pvToColor(pvResolveColor(0, 0, 0));
    const int fillMask = (pvResolveColor(2, 0, 0) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    const uint8_t fr = ColorValue::Red(fill), fg = ColorValue::Green(fill),
                  fb = ColorValue::Blue(fill);
    // Palette images store the nearest palette index. 24-bit images get B, G, R bytes written
    // straight into the scanline.
    const int fillIndex =
        bpp <= 8 ? NearestPaletteIndex(xorDib.lpPalette(), xorDib.PaletteEntries(), fr, fg, fb) : 0;
    // PixelMask 0 paints every pixel, PixelMask 1 paints only pixels where x + y is odd, and any
    // other value paints only pixels where it is even. For example, (2, 3) sums to 5 and is
    // painted only under PixelMask 1.
    const int parity = settings_.PixelMask == 0 ? -1 : (settings_.PixelMask == 1 ? 1 : 0);

    auto paint = [&](int px, int py) {
        // A pixel skipped by the checkerboard is still queued by WalkArea, so the fill spreads
        // through it without painting it.
        if (parity >= 0 && ((px + py) & 1) != parity) return;
        if (bpp <= 8) {
            xorDib.SetPixelIndex(px, py, fillIndex);
        } else {
            uint8_t* p = xorDib.ScanLine(py) + size_t(px) * 3;
            p[0] = fb;
            p[1] = fg;
            p[2] = fr;
        }
        andDib.SetPixelIndex(px, py, fillMask);
    };
    auto match = [&](int px, int py) {
        return (xorDib.PixelBGRA(px, py) & 0xFFFFFF) == seedColor &&
               andDib.PixelIndex(px, py) == seedMask;
    };
    // WalkArea paints only the neighbours it reaches, so the seed is painted here.
    paint(x, y);
    WalkArea(w, h, x, y, match, paint, fillVisited_, fillQueue_);
}

void cIconCanvasEx::pvFill32(cDIB& xorDib, int x, int y) {
    const int w = xorDib.Width(), h = xorDib.Height();
    // Fully transparent pixels lose their hidden colour first. They then compare as equal under
    // the HSV test, and this includes a transparent seed.
    for (int row = 0; row < h; ++row) {
        uint8_t* p = xorDib.ScanLine(row);
        for (int col = 0; col < w; ++col, p += 4)
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
    // Only the RGB part of the primary colour is kept. put adds a separate alpha for each pixel.
    const uint32_t paint = pvResolveColor(1, 0, settings_.Alpha) & 0x00FFFFFF;
    const bool screen = pvPrimaryIsScreen();

    // The fill layer, top row first, one ARGB value per pixel.
    std::vector<uint32_t>& layer = fillLayer_;
    // The layer starts at alpha 0, which marks untouched pixels; the blend loop skips those.
    layer.assign(size_t(w) * size_t(h), 0);

    auto pixel = [&](int px, int py) { return xorDib.ScanLine(py) + size_t(px) * 4; };
    const uint8_t* seed = pixel(x, y);
    const int a0 = seed[3];
    int h0, s0, v0;
    pvRGBToHSV(seed[2], seed[1], seed[0], h0, s0, v0);
    const int parity = settings_.PixelMask == 0 ? -1 : (settings_.PixelMask == 1 ? 1 : 0);
    auto allowed = [&](int px, int py) { return parity < 0 || ((px + py) & 1) == parity; };
    auto put = [&](int px, int py, uint32_t alpha) {
        layer[size_t(py) * size_t(w) + size_t(px)] = paint | (alpha << 24);
    };

    // The seed always gets the full Alpha, as long as the checkerboard allows that pixel.
    if (allowed(x, y)) put(x, y, settings_.Alpha);
    // Distances of the pixel last matched, handed from match to paint.
    int dH = 0, dS = 0, dV = 0;
    auto match = [&](int px, int py) {
        const uint8_t* p = pixel(px, py);
        // The alpha distance is checked first, so a pixel that fails it never has its HSV
        // computed.
        if (std::abs(int(p[3]) - a0) > int(settings_.FillToleranceA)) return false;
        int hh, ss, vv;
        pvRGBToHSV(p[2], p[1], p[0], hh, ss, vv);
        // WalkArea calls paint right after a successful match on the same pixel, so these
        // distances always belong to the pixel that paintAt receives. The hue distance is a plain
        // difference, so hues 350 and 10 are 340 apart.
        dH = std::abs(hh - h0);
        dS = std::abs(ss - s0);
        dV = std::abs(vv - v0);
        return dH <= settings_.FillToleranceH && dS <= settings_.FillToleranceS && dV <= settings_.FillToleranceL;
    };
    auto paintAt = [&](int px, int py) {
        if (!allowed(px, py)) return;
        if (dH == 0 || dS == 0 || dV == 0) {  // the usual case: full opacity
            put(px, py, settings_.Alpha);
            return;
        }
        // 3600000 is 360 * 100 * 100, the product of the full ranges. For example, dH 180, dS 50,
        // dV 50 give 1 - 450000 / 3600000 = 0.875, and with Alpha 255 that rounds to 223.
        const double factor = 1.0 - double(dH) * double(dS) * double(dV) / 3600000.0;
        put(px, py, uint32_t(std::clamp(std::lrint(factor * double(settings_.Alpha)), 0L, 255L)));
    };
    WalkArea(w, h, x, y, match, paintAt, fillVisited_, fillQueue_);

    cDIB before;
    // The image before the blend is kept so that pvApplyScreen can restore the colours under the
    // filled pixels.
    if (screen) xorDib.CloneTo(before);
    for (int row = 0; row < h; ++row) {
        uint8_t* p = xorDib.ScanLine(row);
        const uint32_t* l = layer.data() + size_t(row) * size_t(w);
        for (int col = 0; col < w; ++col, p += 4) {
            const uint32_t v = l[col];
            if ((v >> 24) == 0) continue;
            // The ARGB value is split low byte first into B, G, R, A, which matches the byte order
            // of the 32-bit pixels.
            const uint8_t src[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                                    uint8_t(v >> 24)};
            BlendOverFast(p, src);
        }
    }
    if (screen) {
        // The layer is read as bytes, top row first, with a positive stride of w * 4. On a
        // little-endian host, byte 3 of each value is its alpha.
        const uint8_t* top = reinterpret_cast<const uint8_t*>(layer.data());
        pvApplyScreen(xorDib, before, top, ptrdiff_t(w) * 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Mask fix

bool cIconCanvasEx::FixMaskFromAlpha(cDIB& xorDib, cDIB& andDib) {
    const int w = xorDib.Width(), h = xorDib.Height();
    // Returns false, changing nothing, unless the image is 32-bit with a 1-bit mask of the same
    // nonzero size.
    if (xorDib.BPP() != 32 || andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h || w <= 0 || h <= 0)
        return false;
    for (int y = 0; y < h; ++y) {
        uint8_t* px = xorDib.ScanLine(y);
        uint8_t* mask = andDib.ScanLine(y);
        for (int x = 0; x < w; ++x, px += 4) {
            const uint8_t a = px[3];
            const bool black = px[0] == 0 && px[1] == 0 && px[2] == 0;
            if (a == 0) px[0] = px[1] = px[2] = 0;
            // A pixel counts as transparent when its alpha is 0, or when its alpha is below 128
            // and its colour is black. For example, alpha 100 black sets the mask bit, while alpha
            // 100 red clears it.
            const bool transparent = a == 0 || (a < 128 && black);
            // Mask bits run from the most significant bit first. For example, x = 10 lands in byte
            // 1 at bit 0x80 >> 2 = 0x20.
            const uint8_t bit = uint8_t(0x80u >> (x & 7));
            if (transparent) mask[x >> 3] |= bit;
            else mask[x >> 3] &= uint8_t(~bit);
        }
    }
    return true;
}
