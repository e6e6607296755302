#pragma once
// The button pictures of the main window's toolbars, drawn in code: one strip per toolbar,
// images side by side on the magenta mask colour.
#include <cstdint>

#include <QImage>

namespace mToolPictures {

constexpr uint32_t MaskColor = 0xFF00FF;  // colour value of magenta

// New, Load, Save as, Undo, Redo, Cut, Copy, Paste, Screen capture: 9 images of 16 x 16.
QImage MainStrip();
// Add format, Remove format: 2 images of 18 x 18.
QImage FormatStrip();
// Tools 1 to 10: 10 images of 22 x 18.
QImage DrawToolsStrip();
// Paint all, even, odd pixels: 3 images of 13 x 13.
QImage PixelMaskStrip();
// Bold, Italic: 2 images of 11 x 13.
QImage FontStrip();
// The program's own picture, 32 x 32 with alpha: a framed grid of pixels with a pencil.
QImage ProgramPicture();

}  // namespace mToolPictures
