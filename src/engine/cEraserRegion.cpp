/*
 * Keeps an eraser stroke's allowed pixels as a width-by-height byte grid. Each run sets a row span
 * to 1, clipped to the grid, and each run that is kept is counted.
 */
#include "cEraserRegion.h"

#include <algorithm>
#include <cstring>

void cEraserRegion::Create(int width, int height) {
    Destroy();
    // A size that is not positive leaves the region destroyed, so Contains is false everywhere.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    flags_.assign(size_t(width) * size_t(height), 0);
}

void cEraserRegion::Destroy() {
    flags_.clear();
    flags_.shrink_to_fit();
    width_ = height_ = runs_ = 0;
}

void cEraserRegion::AddRun(int x0, int x1, int y) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;
    std::memset(flags_.data() + size_t(y) * size_t(width_) + size_t(x0), 1, size_t(x1 - x0));
    ++runs_;
}
