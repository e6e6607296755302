#pragma once
// Pixel work of floating selections, the clipboards, flips and rotations of one format: lifting
// and placing a selection through its mask, clearing an area, pasting from the private copy or
// the system clipboard, copying out, and the four in-place transforms.
//
// A selection pair is a colour image at the format's depth plus a 1-bit mask (bit 1 screen).
// Rectangles are in image pixels with x2 and y2 exclusive.
#include <cstdint>
#include <vector>

#include "image/mMask.h"

class cDIB;

namespace mSelection {

struct Frame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool IsEmpty() const { return x2 <= x1 || y2 <= y1; }
    int Width() const { return x2 - x1; }
    int Height() const { return y2 - y1; }
};

// Engine settings the pastes and copies read.
struct PasteOptions {
    uint8_t Alpha = 255;
    bool Antialias = false;
    bool Import32bppOpaque = false;
    bool MaskImport = false;
    bool MaskExport = false;
    uint32_t ColorLngB = 0xFFFFFF;  // colour value 0x00BBGGRR
    uint8_t ColorIdxB = 1;
};

// Turns the pair, which holds the whole format, into the floating selection of frame.
bool ExtractSelection(const Frame& frame, cDIB& selXOR, cDIB& selAND);
// Draws srcRect of the source pair into destRect of the destination through the source mask;
// at 32 bits source over destination with the source alpha scaled by alpha / 255.
void PlaceSelection(const Frame& destRect, const Frame& srcRect, cDIB& destXOR, cDIB& destAND,
                    const cDIB& srcXOR, const cDIB& srcAND, uint8_t alpha);
// Black (fully transparent at 32 bits) into the colour image, white into the mask.
void ClearArea(const Frame& rect, cDIB& xorDib, cDIB& andDib);

void FlipImageHorizontally(cDIB& dib);
void FlipImageVertically(cDIB& dib);
// Re-create the bitmap with its sides exchanged; the palette is kept.
void RotateImageLeft(cDIB& dib);
void RotateImageRight(cDIB& dib);

// Fill the selection pair (re-created at the format's depth and palette) from the private copy
// or the system clipboard. An empty frame is set to the best fit of the picture in the format;
// otherwise the picture is scaled to the frame. False when there is nothing to paste.
bool PastePrivate(cDIB& selXOR, cDIB& selAND, const cDIB& clipXOR, const cDIB& clipAND,
                  Frame& frame, int formatWidth, int formatHeight, int bpp,
                  const std::vector<uint8_t>& palette, const PasteOptions& options);
bool PasteSystem(cDIB& selXOR, cDIB& selAND, Frame& frame, int formatWidth, int formatHeight,
                 int bpp, const std::vector<uint8_t>& palette, const PasteOptions& options);
// The picture itself, for callers that already hold the clipboard's bitmap.
bool PasteImage(cDIB& selXOR, cDIB& selAND, const cDIB& picture, Frame& frame, int formatWidth,
                int formatHeight, int bpp, const std::vector<uint8_t>& palette,
                const PasteOptions& options);
// Puts the colour image on the system clipboard; below 32 bits with MaskExport the screen
// pixels go out in colour B. The picture that went out is returned through out when given.
bool CopySelectionToClipboard(const cDIB& selXOR, const cDIB& selAND, const PasteOptions& options,
                              cDIB* out = nullptr);

// The alpha-to-mask rules live with the surfaces (image/mMask), shared with the import.
using mMask::BlackIndex;
using mMask::MakeOpaque;
using mMask::MaskFromAlpha;
void AlphaFromMask(cDIB& xor32, const cDIB& mask);

}  // namespace mSelection
