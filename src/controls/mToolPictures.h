#pragma once
// The button pictures of the main window's toolbars, drawn in code: one strip per toolbar,
// images side by side on the magenta mask colour.
#include <cstdint>

#include <QIcon>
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
// The program's own picture with alpha (a pencil over a sheet of pixels) at side 16, 24, 32 or
// 48 as drawn, or at 64, 128 or 256 as the 32-pixel one enlarged without smoothing; a null
// image for any other side.
QImage ProgramPicture(int side);
// Every size of it, for the window's icon.
QIcon ProgramIcon();

}  // namespace mToolPictures
