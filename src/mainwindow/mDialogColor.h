#pragma once
// The colour chooser every colour choice of the program goes through. It keeps 16 custom
// colours for the life of the program.
#include <cstdint>

class QWidget;

namespace mDialogColor {

// The chosen colour (0x00BBGGRR), or -1 when the user cancels. full opens the dialog with its
// custom-colour part in view.
int64_t ShowColorDialog(QWidget* owner, uint32_t initialColor, bool full);

// The screen colour the main window shows now; the first use of the dialog offers it.
void SetScreenColor(uint32_t color);
// The custom colours as the next dialog offers them (0x00BBGGRR). The first use fills them:
// entry 0 the default screen colour, entry 1 the current screen colour, the rest the button
// face colour.
uint32_t CustomColor(int index);
// Forgets the custom colours, so the next use fills them again (tests).
void ResetCustomColors();

}  // namespace mDialogColor
