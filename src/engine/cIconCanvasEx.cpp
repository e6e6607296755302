/*
 * Paints and queries icon pixels. pvResolveColor turns colour slot A or B (exchanged by
 * SwapColors) and a kind into ARGB. pvComposite lays a coverage layer onto a DIB in that DIB's
 * colour model, optionally limited to an eraser region and to a checkerboard of pixels.
 * BuildEraserMask makes that region from opaque pixels near the primary colour, or from the
 * transparent pixels when the primary is the screen. The queries read one pixel's colour, index
 * and screen state, and test whether a palette index can be given up while another entry still
 * supplies black.
 */
#include "cIconCanvasEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cCoverage.h"
#include "image/ColorValue.h"
#include "image/PaletteSearch.h"
#include "image/SurfaceView.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

cIconCanvasEx::cIconCanvasEx() {
    // The settings' font starts as 8-point Tahoma.
    settings_.Font.setFamily(QStringLiteral("Tahoma"));
    settings_.Font.setPointSize(8);
}

cIconCanvasEx::~cIconCanvasEx() = default;

// ---------------------------------------------------------------------------------------------
// Colours

uint32_t cIconCanvasEx::pvResolveColor(int kind, int use, uint8_t alpha) const {
    // A use of 0 picks slot A unless SwapColors is set, and any other use picks the opposite slot.
    // Kind 0 gives the opaque colour, with a screen slot as black. Kind 1 gives the colour at
    // alpha, with a screen slot as ColorScreen. Kind 2 gives white for a screen slot and black
    // otherwise.
    const bool slotB = use == 0 ? settings_.SwapColors : !settings_.SwapColors;
    const bool screen = slotB ? settings_.IsBScreen : settings_.IsAScreen;
    const uint32_t color = slotB ? settings_.ColorLngB : settings_.ColorLngA;
    switch (kind) {
        case 0: return pvToARGB(screen ? 0 : color, 255);
        case 1: return pvToARGB(screen ? settings_.ColorScreen : color, alpha);
        case 2: return pvToARGB(screen ? 0xFFFFFF : 0, 255);
        default: return 0;
    }
}

uint32_t cIconCanvasEx::pvToARGB(uint32_t color, uint8_t alpha) {
    return ColorValue::ToARGB(color, alpha);
}

uint32_t cIconCanvasEx::pvToColor(uint32_t argb) { return ColorValue::FromARGB(argb); }

void cIconCanvasEx::pvRGBToHSV(uint8_t r, uint8_t g, uint8_t b, int& h, int& s, int& v) const {
    h = 0;
    s = 0;
    cPalette::RGBToHSV(r, g, b, h, s, v);
}

// ---------------------------------------------------------------------------------------------
// Compositor: one coverage layer onto the target in the target kind's colour model.

void cIconCanvasEx::pvComposite(cDIB& dib, const cCoverage& coverage, int kind, uint32_t argb,
                                const cEraserRegion* region) const {
    // Nothing is drawn unless the DIB exists and the coverage is non-empty and of exactly the
    // DIB's size. Kind 1 blends, and only onto 32-bit DIBs. Kinds 0 and 2 write whole pixels. Any
    // other kind draws nothing.
    if (!dib.hDIB() || coverage.IsEmpty()) return;
    if (coverage.Width() != dib.Width() || coverage.Height() != dib.Height()) return;
    const int bpp = dib.BPP();
    enum class Mode { Blend, Index, Bgr24, Bgr32 } mode;
    int index = 0;
    if (kind == 1) {
        if (bpp != 32) return;
        mode = Mode::Blend;
    } else if (kind == 0 || kind == 2) {
        if (kind == 2 && bpp == 1) {
            index = (argb & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;  // the mask's bit, whatever its table
            mode = Mode::Index;
        } else if (bpp <= 8) {
            // For a palette DIB, the table entry nearest the colour's RGB is written.
            index = NearestPaletteIndex(dib.lpPalette(), dib.PaletteEntries(),
                                        int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF),
                                        int(argb & 0xFF));
            mode = Mode::Index;
        } else {
            mode = bpp == 24 ? Mode::Bgr24 : Mode::Bgr32;
        }
    } else {
        return;
    }
    // The bytes are laid out blue, green, red, alpha, and the first three are copied straight into
    // 24- and 32-bit rows.
    const uint8_t src[4] = {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16),
                            uint8_t(argb >> 24)};
    const int srcAlpha = src[3];
    // 0: every pixel; 1: (x + y) odd; any other value: (x + y) even.
    const int parity = settings_.PixelMask == 0 ? -1 : (settings_.PixelMask == 1 ? 1 : 0);

    // Only the coverage's bounding box is walked.
    for (int y = coverage.BoxY0(); y < coverage.BoxY1(); ++y) {
        const uint8_t* cov = coverage.Row(y);
        const uint8_t* inside = nullptr;
        if (region) {
            // Rows past the region's height are never inside it, so the walk stops there. Columns
            // are likewise limited to the region's width.
            if (y >= region->Height()) break;
            inside = region->Row(y);
        }
        uint8_t* row = dib.ScanLine(y);
        const int xEnd = region ? std::min(coverage.BoxX1(), region->Width()) : coverage.BoxX1();
        for (int x = coverage.BoxX0(); x < xEnd; ++x) {
            const int c = cov[x];
            if (c == 0) continue;
            if (parity >= 0 && ((x + y) & 1) != parity) continue;
            if (inside && !inside[x]) continue;
            if (mode == Mode::Blend) {
                // Coverage scales the source alpha. For example, alpha 200 at coverage 128 gives
                // (200*128+127)/255 = 100.
                BlendOver(row + size_t(x) * 4, src, (srcAlpha * c + 127) / 255, false);
                continue;
            }
            // The solid modes write a pixel only where coverage reaches 128 of 255, so each pixel
            // is either fully painted or untouched.
            if (c < 128) continue;
            switch (mode) {
                case Mode::Index: dib.SetPixelIndex(x, y, index); break;
                case Mode::Bgr24: std::memcpy(row + size_t(x) * 3, src, 3); break;
                case Mode::Bgr32:
                    std::memcpy(row + size_t(x) * 4, src, 3);
                    // Without blending, a 32-bit pixel is made fully opaque.
                    row[size_t(x) * 4 + 3] = 255;
                    break;
                default: break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Eraser mask

void cIconCanvasEx::BuildEraserMask(const cDIB& xorDib, const cDIB& andDib,
                                    cEraserRegion& region) const {
    // The region is destroyed first. It stays empty for a missing DIB, or for a DIB that is not
    // 32-bit and whose AND mask is not 1-bit at the same size. In 32 bits alpha decides opacity;
    // otherwise an AND bit of 0 means opaque.
    region.Destroy();
    if (!xorDib.hDIB()) return;
    const int w = xorDib.Width(), h = xorDib.Height();
    const bool is32 = xorDib.BPP() == 32;
    if (!is32 && (andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h)) return;
    region.Create(w, h);

    const bool screen = pvPrimaryIsScreen();
    // Only the reference colour's RGB is compared, so the alpha passed here does not matter.
    const uint32_t ref = pvResolveColor(1, 0, 0);
    const int r0 = int((ref >> 16) & 0xFF), g0 = int((ref >> 8) & 0xFF), b0 = int(ref & 0xFF);
    // Tolerance scales to a sum of RGB differences. Tolerance 100 gives 765, the whole range of
    // 3×255, and tolerance 20 gives 153.
    const long limit = std::lrint(double(settings_.EraserTolerance) * 7.65);

    auto matches = [&](int x, int y) {
        const uint32_t px = xorDib.PixelBGRA(x, y);
        bool opaque;
        if (is32)
            opaque = (px >> 24) != 0;
        else
            opaque = andDib.PixelIndex(x, y) == 0;
        // With a screen primary, every transparent pixel matches, whatever its colour.
        if (screen) return !opaque;
        if (!opaque) return false;
        const int r = int((px >> 16) & 0xFF), g = int((px >> 8) & 0xFF), b = int(px & 0xFF);
        return std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0) <= limit;
    };
    // Each row's longest matching spans become runs. A span that reaches the right edge is closed
    // after the loop.
    for (int y = 0; y < h; ++y) {
        int runStart = -1;
        for (int x = 0; x < w; ++x) {
            if (matches(x, y)) {
                if (runStart < 0) runStart = x;
            } else if (runStart >= 0) {
                region.AddRun(runStart, x, y);
                runStart = -1;
            }
        }
        if (runStart >= 0) region.AddRun(runStart, w, y);
    }
}



// ---------------------------------------------------------------------------------------------
// Queries

bool cIconCanvasEx::IsPaletteBlackEntryAvailable(const cDIB& xorDib, const cDIB& andDib,
                                                 uint8_t index) const {
    // 24 and 32 bits answer true, 8 bits is checked, and any other depth answers false. An 8-bit
    // index qualifies only when another entry is black and no pixel with an AND bit of 1 uses the
    // index.
    switch (xorDib.BPP()) {
        case 24:
        case 32: return true;
        case 8: break;
        default: return false;
    }
    const uint8_t* pal = xorDib.lpPalette();
    bool otherBlack = false;
    for (int i = 0; i < xorDib.PaletteEntries(); ++i) {
        const uint8_t* e = pal + size_t(i) * 4;
        if (i != index && e[0] == 0 && e[1] == 0 && e[2] == 0) {
            otherBlack = true;
            break;
        }
    }
    if (!otherBlack) return false;
    if (andDib.BPP() != 1) return true;  // no mask, no screen pixels
    const int w = std::min(xorDib.Width(), andDib.Width());
    const int h = std::min(xorDib.Height(), andDib.Height());
    // Only the overlap of the two DIBs is scanned, one byte per pixel.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = xorDib.ScanLine(y);
        for (int x = 0; x < w; ++x)
            if (row[x] == index && andDib.PixelIndex(x, y) == 1) return false;
    }
    return true;
}

void cIconCanvasEx::QueryPixel(int x, int y, const cDIB& xorDib, const cDIB& andDib, int& bpp,
                               uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha,
                               uint8_t& index, bool& isScreen) const {
    // The outputs are left unchanged for a missing DIB or a point outside it. Otherwise bpp and
    // RGB are set, index only at 8 bits or fewer, and alpha only at 32 bits.
    if (!xorDib.hDIB()) return;
    if (x < 0 || y < 0 || x >= xorDib.Width() || y >= xorDib.Height()) return;
    bpp = xorDib.BPP();
    const uint32_t px = xorDib.PixelBGRA(x, y);
    red = uint8_t(px >> 16);
    green = uint8_t(px >> 8);
    blue = uint8_t(px);
    if (bpp <= 8)
        index = uint8_t(xorDib.PixelIndex(x, y));
    else if (bpp == 32)
        alpha = uint8_t(px >> 24);
    const bool maskInRange =
        andDib.BPP() == 1 && x < andDib.Width() && y < andDib.Height();
    // A 32-bit pixel is never screen. At other depths it is screen when the AND bit, inside the
    // mask's size, is 1.
    isScreen = bpp != 32 && maskInRange && andDib.PixelIndex(x, y) == 1;
}

