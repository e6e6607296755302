#include "cIconCanvasEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "cCoverage.h"
#include "image/ColorValue.h"
#include "image/PaletteSearch.h"
#include "image/SurfaceView.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace {

// Text is laid out at the usual display resolution, 96 dots per inch.
constexpr int DotsPerMeter96 = 3780;
// Widths beyond this cover any bitmap the editor can hold; keeps the arithmetic tame.
constexpr int MaxPenWidth = 1 << 17;
// Coordinates beyond this are far outside any bitmap; QPainter is not handed them.
constexpr double MaxPainterCoordinate = double(1 << 24);

QImage NewAlphaLayer(int width, int height) {
    QImage layer(width, height, QImage::Format_Alpha8);
    if (layer.isNull()) return layer;
    layer.fill(0);
    layer.setDotsPerMeterX(DotsPerMeter96);
    layer.setDotsPerMeterY(DotsPerMeter96);
    return layer;
}

bool HaveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

int PenWidth(int32_t width) { return std::clamp<int32_t>(width, 1, MaxPenWidth); }

bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool Within(double v, double limit) { return v >= -limit && v <= limit; }

// BlendOver with a shortcut for opaque targets, where its arithmetic reduces to a division by
// the constant 255 with the same results.
inline void BlendOverFast(uint8_t* d, const uint8_t* s) {
    const int sa = s[3];
    if (d[3] != 255 || sa >= 255) {
        BlendOver(d, s, sa, false);
        return;
    }
    const int da = 255 - sa;
    d[0] = uint8_t((s[0] * sa + d[0] * da + 127) / 255);
    d[1] = uint8_t((s[1] * sa + d[1] * da + 127) / 255);
    d[2] = uint8_t((s[2] * sa + d[2] * da + 127) / 255);
}

}  // namespace

cIconCanvasEx::cIconCanvasEx() {
    font_.setFamily(QStringLiteral("Tahoma"));
    font_.setPointSize(8);
}

cIconCanvasEx::~cIconCanvasEx() = default;

// ---------------------------------------------------------------------------------------------
// Colours

uint32_t cIconCanvasEx::pvResolveColor(int kind, int use, uint8_t alpha) const {
    const bool slotB = use == 0 ? swapColors_ : !swapColors_;
    const bool screen = slotB ? isBScreen_ : isAScreen_;
    const uint32_t color = slotB ? colorLngB_ : colorLngA_;
    switch (kind) {
        case 0: return pvToARGB(screen ? 0 : color, 255);
        case 1: return pvToARGB(screen ? colorScreen_ : color, alpha);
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
    const uint8_t src[4] = {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16),
                            uint8_t(argb >> 24)};
    const int srcAlpha = src[3];
    // 0: every pixel; 1: (x + y) odd; any other value: (x + y) even.
    const int parity = pixelMask_ == 0 ? -1 : (pixelMask_ == 1 ? 1 : 0);

    for (int y = coverage.BoxY0(); y < coverage.BoxY1(); ++y) {
        const uint8_t* cov = coverage.Row(y);
        const uint8_t* inside = nullptr;
        if (region) {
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
                BlendOver(row + size_t(x) * 4, src, (srcAlpha * c + 127) / 255, false);
                continue;
            }
            if (c < 128) continue;
            switch (mode) {
                case Mode::Index: dib.SetPixelIndex(x, y, index); break;
                case Mode::Bgr24: std::memcpy(row + size_t(x) * 3, src, 3); break;
                case Mode::Bgr32:
                    std::memcpy(row + size_t(x) * 4, src, 3);
                    row[size_t(x) * 4 + 3] = 255;
                    break;
                default: break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Freehand tools

void cIconCanvasEx::pvStroke(cDIB& dib, const PointList& points, int kind, int use, int width,
                             bool antialias, const cEraserRegion* region) {
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    PointList pts;
    pts.reserve(points.size() + 1);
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
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            coverage.Capsule(double(pts[i].x) - 0.5, double(pts[i].y) - 0.5,
                             double(pts[i + 1].x) - 0.5, double(pts[i + 1].y) - 0.5, radius, aa);
    }
    pvComposite(dib, coverage, kind, pvResolveColor(kind, use, alpha_), region);
}

void cIconCanvasEx::DrawPencil(cDIB& dib, const PointList& points, int kind) {
    pvStroke(dib, points, kind, 0, 1, false, nullptr);
}

void cIconCanvasEx::DrawBrush(cDIB& dib, const PointList& points, int kind) {
    pvStroke(dib, points, kind, 0, brushLineWidth_, antialias_, nullptr);
}

void cIconCanvasEx::DrawEraser(cDIB& dib, const PointList& points, int kind,
                               const cEraserRegion* region) {
    pvStroke(dib, points, kind, 1, eraserBrushLineWidth_, antialias_, region);
}

void cIconCanvasEx::BuildEraserMask(const cDIB& xorDib, const cDIB& andDib,
                                    cEraserRegion& region) const {
    region.Destroy();
    if (!xorDib.hDIB()) return;
    const int w = xorDib.Width(), h = xorDib.Height();
    const bool is32 = xorDib.BPP() == 32;
    if (!is32 && (andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h)) return;
    region.Create(w, h);

    const bool screen = pvPrimaryIsScreen();
    const uint32_t ref = pvResolveColor(1, 0, 0);
    const int r0 = int((ref >> 16) & 0xFF), g0 = int((ref >> 8) & 0xFF), b0 = int(ref & 0xFF);
    const long limit = std::lrint(double(eraserTolerance_) * 7.65);

    auto matches = [&](int x, int y) {
        const uint32_t px = xorDib.PixelBGRA(x, y);
        bool opaque;
        if (is32)
            opaque = (px >> 24) != 0;
        else
            opaque = andDib.PixelIndex(x, y) == 0;
        if (screen) return !opaque;
        if (!opaque) return false;
        const int r = int((px >> 16) & 0xFF), g = int((px >> 8) & 0xFF), b = int(px & 0xFF);
        return std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0) <= limit;
    };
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

void cIconCanvasEx::ApplyScreenStroke(cDIB& xorDib, const cDIB& backup, const cDIB& layer) const {
    if (layer.BPP() != 32 || layer.Width() != xorDib.Width() || layer.Height() != xorDib.Height())
        return;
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

// ---------------------------------------------------------------------------------------------
// Lines, shapes, text

void cIconCanvasEx::DrawStraightLine(cDIB& dib, float x1, float y1, float x2, float y2,
                                     int kind) {
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (!AllFinite({x1, y1, x2, y2})) return;
    const bool aa = kind == 1 && antialias_;
    const int32_t width = straightLineWidth_;
    offset1_ = aa ? 0.001f : 0.448f;
    offset2_ = aa ? 0.002f : 0.449f;
    if (!aa) {
        x1 = std::floor(x1);
        y1 = std::floor(y1);
        x2 = std::floor(x2);
        y2 = std::floor(y2);
    }
    bool halfPixel = aa;
    if (x1 == x2 && y1 == y2) {
        x1 += offset1_;
        y1 += offset1_;
        if (width > 1) {
            x2 += offset2_;
            y2 += offset2_;
        }
        halfPixel = true;
    }

    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;
    if (!aa && width <= 1) {
        // Aliased: every coordinate here is a whole pixel index, or one plus a click's offset
        // under half-pixel placement, whose floor is the same pixel.
        coverage.Line1(std::floor(double(x1)), std::floor(double(y1)), std::floor(double(x2)),
                       std::floor(double(y2)));
    } else {
        const double shift = halfPixel ? 0.5 : 0.0;
        coverage.Capsule(double(x1) - shift, double(y1) - shift, double(x2) - shift,
                         double(y2) - shift, PenWidth(width) / 2.0, aa);
    }
    pvComposite(dib, coverage, kind, pvResolveColor(kind, 0, alpha_), nullptr);
}

void cIconCanvasEx::DrawShape(cDIB& dib, float x1, float y1, float x2, float y2, int kind) {
    if (!dib.hDIB() || kind < 0 || kind > 2) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (shape_ < 0 || shape_ > 3) return;
    if (!AllFinite({x1, y1, x2, y2})) return;
    const bool ellipse = shape_ >= 2;
    const bool solid = shape_ == 1 || shape_ == 3;
    const bool a = kind == 1 && antialias_;
    const bool smooth = ellipse && a;  // rectangles are always aliased
    const int32_t width = shapeLineWidth_;
    const double radius = PenWidth(width) / 2.0;
    if (smooth) {
        offset1_ = 0.001f;
        offset2_ = 0.002f;
    } else {
        offset1_ = 0.498f;
        offset2_ = 0.499f;
        x1 = std::floor(x1);
        y1 = std::floor(y1);
        x2 = std::floor(x2);
        y2 = std::floor(y2);
    }

    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;

    // One stroke of the pen: square caps for rectangles, round caps for ellipses.
    auto penLine = [&](double ax, double ay, double bx, double by, bool halfPixel) {
        const double shift = halfPixel ? 0.5 : 0.0;
        ax -= shift;
        ay -= shift;
        bx -= shift;
        by -= shift;
        if (!ellipse) {
            coverage.AxisRect(std::min(ax, bx) - radius, std::min(ay, by) - radius,
                              std::max(ax, bx) + radius, std::max(ay, by) + radius);
        } else if (!smooth && width <= 1) {
            // The pixel a point falls in: under half-pixel placement pixel i spans i - 0.5 ..
            // i + 0.5 here, otherwise the points are whole pixel centres already.
            auto pixel = [&](double v) { return halfPixel ? std::floor(v + 0.5) : std::nearbyint(v); };
            coverage.Line1(pixel(ax), pixel(ay), pixel(bx), pixel(by));
        } else {
            coverage.Capsule(ax, ay, bx, by, radius, smooth);
        }
    };

    if (x1 == x2 && y1 == y2) {
        x1 += offset1_;
        y1 += offset1_;
        if (width > 1) {
            x2 += offset2_;
            y2 += offset1_;
        }
        penLine(x1, y1, x2, y2, ellipse);
    } else if (x1 == x2 || y1 == y2) {
        penLine(x1, y1, x2, y2, smooth);
    } else {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        if (!ellipse) {
            if (solid) coverage.AxisRect(x1, y1, x2, y2);
            penLine(x1, y1, x2, y1, false);
            penLine(x1, y1, x1, y2, false);
            penLine(x2, y1, x2, y2, false);
            penLine(x1, y2, x2, y2, false);
        } else if (!smooth && width <= 1 &&
                   coverage.Ellipse1((long long)x1, (long long)y1, (long long)x2, (long long)y2,
                                     solid)) {
            // drawn by hand
        } else if (Within(x1, MaxPainterCoordinate) && Within(y1, MaxPainterCoordinate) &&
                   Within(x2, MaxPainterCoordinate) && Within(y2, MaxPainterCoordinate)) {
            QImage layer = NewAlphaLayer(dib.Width(), dib.Height());
            if (layer.isNull()) return;
            {
                QPainter painter(&layer);
                painter.setRenderHint(QPainter::Antialiasing, smooth);
                if (!smooth) painter.translate(0.5, 0.5);  // pixel centres on whole coordinates
                QPen pen(QColor(255, 255, 255));
                pen.setWidthF(PenWidth(width));
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.setBrush(solid ? QBrush(QColor(255, 255, 255)) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QRectF(x1, y1, double(x2) - x1, double(y2) - y1));
            }
            coverage.MergeAlpha8(layer, !smooth);
        }
    }
    // The shape is one layer at full opacity, scaled by Alpha once as a whole.
    uint32_t argb = pvResolveColor(kind, 0, 255);
    if (kind == 1) argb = (argb & 0x00FFFFFF) | (uint32_t(alpha_) << 24);
    pvComposite(dib, coverage, kind, argb, nullptr);
}

void cIconCanvasEx::MeasureText(const cDIB& dib, float& width, float& height) const {
    width = 0.0f;
    height = 0.0f;
    if (!HaveFonts()) return;
    const bool aa = dib.BPP() == 32 && antialias_;
    QFont font = font_;
    font.setStyleStrategy(aa ? QFont::PreferAntialias : QFont::NoAntialias);
    QImage probe = NewAlphaLayer(1, 1);
    const QFontMetricsF metrics(font, &probe);
    width = float(metrics.horizontalAdvance(text_) + 1.0);
    height = float(metrics.height());
}

void cIconCanvasEx::RenderText(cDIB& dib, float x, float y, float width, float height, int kind) {
    if (!dib.hDIB() || kind < 0 || kind > 2 || text_.isEmpty() || !HaveFonts()) return;
    if (kind == 1 && dib.BPP() != 32) return;
    if (!AllFinite({x, y, width, height})) return;
    if (!Within(x, MaxPainterCoordinate) || !Within(y, MaxPainterCoordinate) ||
        !Within(width, MaxPainterCoordinate) || !Within(height, MaxPainterCoordinate))
        return;
    const bool aa = kind == 1 && antialias_;
    QFont font = font_;
    font.setStyleStrategy(aa ? QFont::PreferAntialias : QFont::NoAntialias);
    QImage layer = NewAlphaLayer(dib.Width(), dib.Height());
    if (layer.isNull()) return;
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, aa);
        painter.setRenderHint(QPainter::TextAntialiasing, aa);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QRectF(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, text_);
    }
    cCoverage coverage;
    if (!coverage.Create(dib.Width(), dib.Height())) return;
    coverage.MergeAlpha8(layer, !aa);
    pvComposite(dib, coverage, kind, pvResolveColor(kind, 0, alpha_), nullptr);
}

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
    visited.assign(size_t(w) * size_t(h), 0);
    queue.clear();
    // Positions packed as x + y * 65536; sides never exceed cDIB::MaxSide.
    queue.push_back(int32_t(uint32_t(startX) | (uint32_t(startY) << 16)));
    size_t head = 0;
    while (head < queue.size()) {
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
    if (andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h) return;
    const int bpp = xorDib.BPP();
    const uint32_t seedColor = xorDib.PixelBGRA(x, y) & 0xFFFFFF;
    const int seedMask = andDib.PixelIndex(x, y);

    const uint32_t fill = pvToColor(pvResolveColor(0, 0, 0));
    const int fillMask = (pvResolveColor(2, 0, 0) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    const uint8_t fr = ColorValue::Red(fill), fg = ColorValue::Green(fill),
                  fb = ColorValue::Blue(fill);
    const int fillIndex =
        bpp <= 8 ? NearestPaletteIndex(xorDib.lpPalette(), xorDib.PaletteEntries(), fr, fg, fb) : 0;
    const int parity = pixelMask_ == 0 ? -1 : (pixelMask_ == 1 ? 1 : 0);

    auto paint = [&](int px, int py) {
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
    paint(x, y);
    WalkArea(w, h, x, y, match, paint, fillVisited_, fillQueue_);
}

void cIconCanvasEx::pvFill32(cDIB& xorDib, int x, int y) {
    const int w = xorDib.Width(), h = xorDib.Height();
    for (int row = 0; row < h; ++row) {
        uint8_t* p = xorDib.ScanLine(row);
        for (int col = 0; col < w; ++col, p += 4)
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
    const uint32_t paint = pvResolveColor(1, 0, alpha_) & 0x00FFFFFF;
    const bool screen = pvPrimaryIsScreen();

    // The fill layer, top row first, one ARGB value per pixel.
    std::vector<uint32_t>& layer = fillLayer_;
    layer.assign(size_t(w) * size_t(h), 0);

    auto pixel = [&](int px, int py) { return xorDib.ScanLine(py) + size_t(px) * 4; };
    const uint8_t* seed = pixel(x, y);
    const int a0 = seed[3];
    int h0, s0, v0;
    pvRGBToHSV(seed[2], seed[1], seed[0], h0, s0, v0);
    const int parity = pixelMask_ == 0 ? -1 : (pixelMask_ == 1 ? 1 : 0);
    auto allowed = [&](int px, int py) { return parity < 0 || ((px + py) & 1) == parity; };
    auto put = [&](int px, int py, uint32_t alpha) {
        layer[size_t(py) * size_t(w) + size_t(px)] = paint | (alpha << 24);
    };

    if (allowed(x, y)) put(x, y, alpha_);
    // Distances of the pixel last matched, handed from match to paint.
    int dH = 0, dS = 0, dV = 0;
    auto match = [&](int px, int py) {
        const uint8_t* p = pixel(px, py);
        if (std::abs(int(p[3]) - a0) > int(fillToleranceA_)) return false;
        int hh, ss, vv;
        pvRGBToHSV(p[2], p[1], p[0], hh, ss, vv);
        dH = std::abs(hh - h0);
        dS = std::abs(ss - s0);
        dV = std::abs(vv - v0);
        return dH <= fillToleranceH_ && dS <= fillToleranceS_ && dV <= fillToleranceL_;
    };
    auto paintAt = [&](int px, int py) {
        if (!allowed(px, py)) return;
        if (dH == 0 || dS == 0 || dV == 0) {  // the usual case: full opacity
            put(px, py, alpha_);
            return;
        }
        const double factor = 1.0 - double(dH) * double(dS) * double(dV) / 3600000.0;
        put(px, py, uint32_t(std::clamp(std::lrint(factor * double(alpha_)), 0L, 255L)));
    };
    WalkArea(w, h, x, y, match, paintAt, fillVisited_, fillQueue_);

    cDIB before;
    if (screen) xorDib.CloneTo(before);
    for (int row = 0; row < h; ++row) {
        uint8_t* p = xorDib.ScanLine(row);
        const uint32_t* l = layer.data() + size_t(row) * size_t(w);
        for (int col = 0; col < w; ++col, p += 4) {
            const uint32_t v = l[col];
            if ((v >> 24) == 0) continue;
            const uint8_t src[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                                    uint8_t(v >> 24)};
            BlendOverFast(p, src);
        }
    }
    if (screen) {
        const uint8_t* top = reinterpret_cast<const uint8_t*>(layer.data());
        pvApplyScreen(xorDib, before, top, ptrdiff_t(w) * 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool cIconCanvasEx::IsPaletteBlackEntryAvailable(const cDIB& xorDib, const cDIB& andDib,
                                                 uint8_t index) const {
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
    isScreen = bpp != 32 && maskInRange && andDib.PixelIndex(x, y) == 1;
}

bool cIconCanvasEx::FixMaskFromAlpha(cDIB& xorDib, cDIB& andDib) {
    const int w = xorDib.Width(), h = xorDib.Height();
    if (xorDib.BPP() != 32 || andDib.BPP() != 1 || andDib.Width() != w || andDib.Height() != h || w <= 0 || h <= 0)
        return false;
    for (int y = 0; y < h; ++y) {
        uint8_t* px = xorDib.ScanLine(y);
        uint8_t* mask = andDib.ScanLine(y);
        for (int x = 0; x < w; ++x, px += 4) {
            const uint8_t a = px[3];
            const bool black = px[0] == 0 && px[1] == 0 && px[2] == 0;
            if (a == 0) px[0] = px[1] = px[2] = 0;
            const bool transparent = a == 0 || (a < 128 && black);
            const uint8_t bit = uint8_t(0x80u >> (x & 7));
            if (transparent) mask[x >> 3] |= bit;
            else mask[x >> 3] &= uint8_t(~bit);
        }
    }
    return true;
}
