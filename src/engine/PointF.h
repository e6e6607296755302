#pragma once
// A pointer position in image pixel units: x right, y down from the top-left corner of the
// format, fractional when the canvas is zoomed. Single precision, as the canvas hands them out.
#include <vector>

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

using PointList = std::vector<PointF>;
