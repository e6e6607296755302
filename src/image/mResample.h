#pragma once
// Scaling of 32-bit pixel rows: nearest neighbour or bicubic, both with half-pixel centres.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mResample {

// Scales a rectangle of BGRA rows (top row first, any stride) to dstWidth x dstHeight,
// written as packed BGRA rows into out. The rectangle must lie inside the source; the filter
// repeats its edge pixels. Bicubic works on premultiplied values so transparent pixels do not
// bleed colour, and widens its kernel when shrinking so every source pixel counts.
void ScaleBGRA(const uint8_t* srcTop, ptrdiff_t srcStride, int srcX, int srcY, int srcWidth,
               int srcHeight, int dstWidth, int dstHeight, bool interpolate,
               std::vector<uint8_t>& out);

}  // namespace mResample
