#pragma once
// The colour chooser of the main window: the platform's colour dialog with 16 custom colours
// that last for the run.
#include <cstdint>

class QWidget;

namespace mDialogColor {

// Shows the chooser over owner with initial (0x00BBGGRR) and answers the chosen colour, or -1
// when the user cancels. On the first call the custom colours become the default screen
// colour, screenColor and the button face. Qt's chooser always shows its full form, so full
// only tells what the caller asked for.
int32_t ShowColorDialog(QWidget* owner, uint32_t initial, bool full, uint32_t screenColor);

// Whether the custom colours have been set up (by the first call).
bool CustomColorsReady();

}  // namespace mDialogColor
