#pragma once
// Whole-format transforms shared by the editor's canvas and tarnek-cli: the colour image and its
// mask turn together, so the pair always keeps one size.
#include "effects/Turn.h"

class cIcon;

namespace mFormatEffect {

// False, with nothing changed, when a rotation of a non-square format would give it the key of
// another format of the document.
bool TurnFormat(cIcon& icon, int index, Turn turn);

// Mask fix of one 32-bit format from its alpha; false for other depths.
bool FixMask(cIcon& icon, int index);

}  // namespace mFormatEffect
