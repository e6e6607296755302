#pragma once
// Limits and small helpers shared by the engine's drawing files (strokes, shapes, text).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

namespace mDrawLimits {

// Text is laid out at the usual display resolution, 96 dots per inch.
inline constexpr int DotsPerMeter96 = 3780;
// Widths beyond this cover any bitmap the editor can hold; keeps the arithmetic tame.
inline constexpr int MaxPenWidth = 1 << 17;
// Coordinates beyond this are far outside any bitmap; QPainter is not handed them.
inline constexpr double MaxPainterCoordinate = double(1 << 24);

inline QImage NewAlphaLayer(int width, int height) {
    QImage layer(width, height, QImage::Format_Alpha8);
    if (layer.isNull()) return layer;
    layer.fill(0);
    layer.setDotsPerMeterX(DotsPerMeter96);
    layer.setDotsPerMeterY(DotsPerMeter96);
    return layer;
}

inline bool HaveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

inline int PenWidth(int32_t width) { return std::clamp<int32_t>(width, 1, MaxPenWidth); }

inline bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

inline bool Within(double v, double limit) { return v >= -limit && v <= limit; }

}  // namespace mDrawLimits
