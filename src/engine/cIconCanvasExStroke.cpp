/*
 * Freehand strokes for pencil, brush and eraser, and the step that turns painted pixels into
 * transparency. All three tools go through pvStroke, differing only in colour slot, width,
 * anti-aliasing and eraser region. pvStroke drops non-finite points, turns a lone point into a
 * click, offsets the points, builds one coverage of every segment and composites it once.
 * ApplyScreenStroke and pvApplyScreen take a 32-bit layer and lower the colour image's alpha
 * wherever that layer has ink.
 */
#include "cIconCanvasEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cCoverage.h"
#include "engine/mDrawLimits.h"
#include "image/cDIB.h"

using namespace mDrawLimits;

// ---------------------------------------------------------------------------------------------
// Freehand tools

void cIconCanvasEx::pvStroke(cDIB& dib, const PointList& points, int kind, int use, int width,
                             bool antialias, const cEraserRegion* region) {
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    PointList pts;
    pts.reserve(points.size() + 1);
    // Non-finite points are dropped; a stroke with none left draws nothing.
    for (const PointF& p : points)
        if (AllFinite({p.x, p.y})) pts.push_back(p);
    if (pts.empty()) return;
    if (pts.size() == 1) pts.push_back(pts[0]);  // a lone point is a click

    const bool aa = kind == 1 && antialias;
    offset1_ = aa ? 0.001f : 0.448f;
    offset2_ = aa ? 0.002f : 0.449f;
    for (size_t i = 0; i < pts.size(); ++i) {
        float x = pts[i].x, y = pts[i].y;
        if (!aa) {
            x = std::floor(x);
            y = std::floor(y);
        }
        // Only the first point of a wide pen gets offset1_, and every later point gets offset2_.
        // For example, an aliased width-3 click at (5.2, 7.9) becomes (5.448, 7.448) and (5.449,
        // 7.449).
        const float offset = i == 0 ? (width > 1 ? offset1_ : 0.0f) : offset2_;
        pts[i].x = x + offset;
        pts[i].y = y + offset;
    }

    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;
    if (!aa && width <= 1) {
        // Pixel (i, j) spans (i, j)..(i + 1, j + 1): the pixel under a point is its floor.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            coverage.Line1(std::floor(double(pts[i].x)), std::floor(double(pts[i].y)),
                           std::floor(double(pts[i + 1].x)), std::floor(double(pts[i + 1].y)));
    } else {
        const double radius = PenWidth(width) / 2.0;
        // The 0.5 shift puts pixel centres on whole coordinates before the capsule is measured.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            coverage.Capsule(double(pts[i].x) - 0.5, double(pts[i].y) - 0.5,
                             double(pts[i + 1].x) - 0.5, double(pts[i + 1].y) - 0.5, radius, aa);
    }
    // use 0 resolves the painting colour and use 1 the erasing colour. Only the eraser passes a
    // region to clip to.
    pvComposite(dib, coverage, kind, pvResolveColor(kind, use, settings_.Alpha), region);
}

void cIconCanvasEx::DrawPencil(cDIB& dib, const PointList& points, int kind) {
    // The pencil is always one pixel wide and never anti-aliased.
    pvStroke(dib, points, kind, 0, 1, false, nullptr);
}

void cIconCanvasEx::DrawBrush(cDIB& dib, const PointList& points, int kind) {
    pvStroke(dib, points, kind, 0, settings_.BrushLineWidth, settings_.Antialias, nullptr);
}

void cIconCanvasEx::DrawEraser(cDIB& dib, const PointList& points, int kind,
                               const cEraserRegion* region) {
    pvStroke(dib, points, kind, 1, settings_.EraserBrushLineWidth, settings_.Antialias, region);
}

void cIconCanvasEx::ApplyScreenStroke(cDIB& xorDib, const cDIB& backup, const cDIB& layer) const {
    if (layer.BPP() != 32 || layer.Width() != xorDib.Width() || layer.Height() != xorDib.Height())
        return;
    // Row y of the layer is read at ScanLine(0) minus y scanline widths.
    pvApplyScreen(xorDib, backup, layer.ScanLine(0), -ptrdiff_t(layer.BytesPerScanline()));
}

void cIconCanvasEx::pvApplyScreen(cDIB& xorDib, const cDIB& backup, const uint8_t* layerTop,
                                  ptrdiff_t layerStride) {
    if (xorDib.BPP() != 32 || backup.BPP() != 32) return;
    const int w = xorDib.Width(), h = xorDib.Height();
    if (backup.Width() != w || backup.Height() != h) return;
    for (int y = 0; y < h; ++y) {
        uint8_t* px = xorDib.ScanLine(y);
        const uint8_t* bk = backup.ScanLine(y);
        const uint8_t* ly = layerTop + ptrdiff_t(y) * layerStride;
        for (int x = 0; x < w; ++x, px += 4, bk += 4, ly += 4) {
            if (ly[3] == 0) continue;
            // The layer's alpha is taken from the pixel's alpha, and the pixel gets the backup's
            // colour. For example, alpha 200 under layer alpha 80 leaves 120. Reaching 0 clears
            // all four bytes.
            const int a = std::max(int(px[3]) - int(ly[3]), 0);
            if (a > 0) {
                std::memcpy(px, bk, 3);
                px[3] = uint8_t(a);
            } else {
                std::memset(px, 0, 4);
            }
        }
    }
}
