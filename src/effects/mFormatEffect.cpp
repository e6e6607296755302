/*
 * Flips or rotates one whole format, or rebuilds its mask from its alpha, by running one
 * mSelection picture transform on the colour image and then on the mask, so both keep one size. A
 * rotation of a non-square format is refused, with nothing changed, when another format already
 * has the swapped size at the same depth.
 */
#include "effects/mFormatEffect.h"

#include "engine/cIconCanvasEx.h"
#include "engine/mSelection.h"
#include "image/cIcon.h"

namespace mFormatEffect {

bool TurnFormat(cIcon& icon, int index, Turn turn) {
    if (index < 0 || index >= icon.Count()) return false;
    void (*apply)(cDIB&) = nullptr;
    switch (turn) {
        case Turn::FlipHorizontal: apply = mSelection::FlipImageHorizontally; break;
        case Turn::FlipVertical: apply = mSelection::FlipImageVertically; break;
        case Turn::RotateLeft: apply = mSelection::RotateImageLeft; break;
        case Turn::RotateRight: apply = mSelection::RotateImageRight; break;
    }
    const bool rotation = turn == Turn::RotateLeft || turn == Turn::RotateRight;
    const int w = icon.Width(index), h = icon.Height(index);
    if (rotation && w != h) {
        const int other = icon.GetFormatIndex(h, w, icon.BPP(index));
        if (other >= 0 && other != index) return false;
    }
    apply(icon.oXORDIB(index));
    apply(icon.oANDDIB(index));
    // Only a rotation of a non-square format changes its size, so only then is the format's key
    // brought up to date.
    if (rotation && w != h) icon.UpdateFormatKey(index);
    return true;
}

bool FixMask(cIcon& icon, int index) {
    if (index < 0 || index >= icon.Count() || icon.BPP(index) != 32) return false;
    return cIconCanvasEx::FixMaskFromAlpha(icon.oXORDIB(index), icon.oANDDIB(index));
}

}  // namespace mFormatEffect
