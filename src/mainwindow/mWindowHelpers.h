#pragma once
// Small helpers the main window's area files share.
namespace mWindowHelpers {

// The option frames are as high as the alpha slider.
constexpr int OptionHeight = 21;

// Whether the system clipboard holds a picture.
bool ClipboardHasBitmap();

}  // namespace mWindowHelpers
