#pragma once
// Two encodings of a colour travel through the editor:
//  - a colour value 0x00BBGGRR (red in the low byte), as colour wells and palettes hand them out;
//  - an ARGB value 0xAARRGGBB, which is a 32-bit surface pixel read as a little-endian integer
//    and also Qt's QRgb.
// Convert between them only through these helpers.
#include <cstdint>

namespace ColorValue {

// The screen colour of a new run: red 150, green 200, blue 250.
constexpr uint32_t DefaultScreen = 16435350;

constexpr uint32_t RGB(uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
constexpr uint8_t Red(uint32_t color) { return uint8_t(color & 0xFF); }
constexpr uint8_t Green(uint32_t color) { return uint8_t((color >> 8) & 0xFF); }
constexpr uint8_t Blue(uint32_t color) { return uint8_t((color >> 16) & 0xFF); }

// Colour value plus alpha -> ARGB value.
constexpr uint32_t ToARGB(uint32_t color, uint8_t alpha) {
    return (uint32_t(alpha) << 24) | (uint32_t(Red(color)) << 16) | (uint32_t(Green(color)) << 8) |
           uint32_t(Blue(color));
}
// ARGB value -> colour value (alpha dropped).
constexpr uint32_t FromARGB(uint32_t argb) {
    return RGB(uint8_t((argb >> 16) & 0xFF), uint8_t((argb >> 8) & 0xFF), uint8_t(argb & 0xFF));
}
constexpr uint8_t AlphaOf(uint32_t argb) { return uint8_t(argb >> 24); }

// Grey level used by grey-scale dithering, the grey filter and palette sorting.
constexpr int GreyLevel(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

}  // namespace ColorValue
