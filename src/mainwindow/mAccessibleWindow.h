#pragma once
// The accessibility factory with the creators of every level up to the main window's controls
// (the format list, the palette picker, the colour wells, the status bar). The program and the
// widget tests install it once, after the application object.
namespace mAccessibleWindow {

void Install();

}  // namespace mAccessibleWindow
