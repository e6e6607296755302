#pragma once
// Where the enlarged picture sits in the canvas control: the zoom (fitted, or chosen by the user
// from 1 to 64), the scroll bars and clamped scroll offsets, and the one mapping between the
// picture surface and image pixels that the tools, the grid, the ants and the read-out share.
// Widget-free: the control only applies what these answer.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

#include "engine/PointF.h"

namespace mCanvasView {

inline constexpr int MinZoom = 1;
inline constexpr int MaxZoom = 64;
// The picture surface: a 2-pixel frame on the left and top, 3 on the right and bottom.
inline constexpr int Margin = 2;
inline constexpr int Frame = 5;

// The zooms Ctrl++ and Ctrl+- step through.
const std::vector<int>& Steps();
int ClampZoom(int zoom);
// The next step above (steps > 0) or below (steps < 0) zoom, |steps| times; a zoom between
// two steps goes to the neighbouring one first.
int StepZoom(int zoom, int steps);
// The largest zoom at which the whole format and its frame fit the control (at least 1).
int FitZoom(QSize image, QSize control);

// The surface's size at a zoom.
QSize SurfaceSize(QSize image, int zoom);

struct Layout {
    int zoom = 1;
    bool hBar = false;  // a horizontal scroll bar along the bottom
    bool vBar = false;  // a vertical one along the right
    QRect view;         // the visible area in the control
    QPoint scroll;      // clamped to [0, maxScroll]
    QPoint maxScroll;
    QRect surface;      // the picture surface in view coordinates
};

// The layout of a format in a control: an axis on which the surface fits is centred and not
// scrolled; one on which it does not gets a scroll bar of barExtent pixels and the scroll,
// clamped.
Layout MakeLayout(QSize image, int zoom, QSize control, int barExtent, QPoint scroll);

// The scroll that keeps the image point under anchor (view coordinates) under it at the new
// zoom; not clamped (MakeLayout clamps).
QPoint ScrollAbout(const Layout& before, int zoom, QPoint anchor);
// The scroll that shows the middle of the surface.
QPoint CentredScroll(QSize image, int zoom, QSize control, int barExtent);

// While a drag holds the pointer beyond the view's edge (view coordinates), the view scrolls
// towards it by this much per step: faster the further out, none on an axis without a scroll
// bar or already at its end.
QPoint EdgeScroll(const Layout& layout, QPoint pointer);
inline constexpr int EdgeScrollMin = 4;
inline constexpr int EdgeScrollMax = 64;

// Surface pixel -> image coordinate (not rounded) and back (the top-left of an image pixel).
PointF SurfaceToImage(QPoint surface, int zoom);
QPoint ImageToSurface(int x, int y, int zoom);
// A view position on the surface.
inline QPoint ViewToSurface(const Layout& layout, QPoint view) { return view - layout.surface.topLeft(); }

// The zoom as the status bar shows it: "400%".
QString Percent(int zoom);

// Transparency shown as a checkerboard: square cells of about 8 screen pixels, whole image
// pixels each, light and dark; colour values 0x00BBGGRR.
inline constexpr uint32_t CheckerLight = 0xFFFFFF;
inline constexpr uint32_t CheckerDark = 0xCCCCCC;
int CheckerCell(int zoom);
uint32_t CheckerAt(int x, int y, int zoom);

// The hot-spot marker of a cursor: the canvas pixels of a crosshair over image pixel (x, y),
// in surface coordinates; the pixel's own block is left clear so its colour stays visible.
std::vector<QRect> HotSpotMarker(int x, int y, int zoom);

}  // namespace mCanvasView
