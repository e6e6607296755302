#pragma once
// In-place filters for 32-bit surfaces with non-premultiplied alpha. Each leaves the surface's
// size and depth alone and does nothing to a surface without pixels or of another depth.
// "Previous" and "next" row below mean the previous and next stored row (bottom-up storage).
#include <cstdint>

class cDIB;

namespace mARGBFilter {

// Weighted average with six neighbours that are not transparent; centre weight 101 - strength.
void Soften(cDIB& dib, int strength);
// Centre weight 109 - strength against the opaque pixels of the 3 x 3 block.
void Sharpen(cDIB& dib, int strength);
// Four in-place passes over the interior, each pulling a channel by at most one step per rule
// towards a pair of opposite neighbours.
void Despeckle(cDIB& dib);
// Keeps each pixel's brightness and takes hue and saturation of color (0x00BBGGRR).
void Colorize(cDIB& dib, uint32_t color);
void GreyScale(cDIB& dib);
// Inverts the colour of pixels that are not fully transparent.
void Negative(cDIB& dib);
// Soft black shadow of the alpha, moved by (offsetX, offsetY) in picture coordinates (y down),
// at opacity percent, under the picture.
void DropShadow(cDIB& dib, int offsetX, int offsetY, int opacity);
// Alpha falls linearly to 0 towards the bottom row. A one-row picture is left unchanged.
void Fade(cDIB& dib);
// Halves the alpha of every second row, starting with the bottom row.
void ScanLines(cDIB& dib);

// Hue in degrees, saturation and value in percent. Hue and saturation keep the values the
// caller put in when the colour is grey.
void RGBToHSV(int r, int g, int b, int& hue, int& saturation, int& value);
void HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b);

}  // namespace mARGBFilter
