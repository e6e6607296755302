/*
 * Moves pixels between a format's pair (a colour image plus a 1-bit mask) and a floating selection
 * pair. It can lift a frame out into a new pair, place a pair back through its mask, clear an
 * area, flip or rotate, and fill a pair from the private copy, the system clipboard or a picture.
 * Every paste first fixes the target frame, using the best fit when the frame is empty. It then
 * re-creates the pair at the format's depth and palette and scales the source in. The scaling is
 * nearest-neighbour through StretchAny, or mGDIp resampling at 32 bits with antialiasing. Below 32
 * bits a set mask bit marks a screen pixel; at 32 bits the alpha byte does, and AlphaFromMask
 * derives that byte from a mask.
 */
#include "mSelection.h"

#include <algorithm>
#include <cstring>

#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cPalette.h"
#include "image/mGDIp.h"
#include "image/mMask.h"

namespace mSelection {
namespace {

// Two 4-byte palette entries, the table that every 1-bit mask created in this file receives, so
// mask indices mean the same thing throughout.
const uint8_t kBlackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};

using mMask::PaletteOf;
using mMask::RawGet;
using mMask::RawSet;

// Equal depth, entry count and table bytes; only then may StretchAny copy raw indices, because an
// index then stands for the same colour in both bitmaps.
bool SamePalette(const cDIB& a, const cDIB& b) {
    return a.BPP() == b.BPP() && a.PaletteEntries() == b.PaletteEntries() &&
           std::memcmp(a.lpPalette(), b.lpPalette(), size_t(a.PaletteEntries()) * 4) == 0;
}

// Maps destination position d of n onto a source side of sn through the pixel centre, (2d+1)*sn /
// 2n, in 64 bits against overflow; the result stays below sn because 2d+1 < 2n. Example: n=4, sn=2
// gives 0,0,1,1; n=2, sn=5 gives 5/4=1 and 15/4=3.
inline int NearestSource(int d, int n, int sn) {
    return int((int64_t(2 * d + 1) * sn) / (int64_t(2) * n));
}

// Nearest-neighbour copy of the whole source onto the whole target, at any pair of depths.
// Paletted targets take the nearest palette entry (the index itself when both share a table).
void StretchAny(const cDIB& src, cDIB& dst) {
    if (!src.hDIB() || !dst.hDIB()) return;
    // Targets of 24 bits and more hold colours directly, so the bitmap's own Stretch does the
    // whole copy.
    if (dst.BPP() >= 24) {
        src.Stretch(dst, 0, 0, dst.Width(), dst.Height(), 0, 0, 0, 0, RasterOp::SrcCopy);
        return;
    }
    const bool direct = SamePalette(src, dst);
    const int w = dst.Width(), h = dst.Height();
    // Without a shared table, each source pixel is read as a colour and matched to the nearest
    // entry of the target's table.
    const cPalette palette = direct ? cPalette() : PaletteOf(dst, w * h);
    for (int y = 0; y < h; ++y) {
        const int sy = NearestSource(y, h, src.Height());
        for (int x = 0; x < w; ++x) {
            const int sx = NearestSource(x, w, src.Width());
            if (direct) {
                RawSet(dst, x, y, RawGet(src, sx, sy));
            } else {
                // PixelBGRA holds red in bits 16-23, green in 8-15 and blue in 0-7; alpha plays no
                // part in the match.
                const uint32_t argb = src.PixelBGRA(sx, sy);
                RawSet(dst, x, y,
                       palette.ClosestIndex(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)));
            }
        }
    }
}

// Re-creates the pair at the target size: colour image at the format's depth and palette,
// mask all opaque.
bool RecreatePair(cDIB& selXOR, cDIB& selAND, int width, int height, int bpp,
                  const std::vector<uint8_t>& palette) {
    // Both images are re-created, so whatever the pair held is discarded.
    if (!selXOR.Create(width, height, bpp) || !selAND.Create(width, height, 1)) return false;
    if (bpp <= 8) {
        // A full table of 2^bpp entries (8 bits: 4<<8 = 1024 bytes); a shorter caller palette is
        // zero-padded and a longer one is cut.
        std::vector<uint8_t> bytes(size_t(4) << bpp, 0);
        std::memcpy(bytes.data(), palette.data(), std::min(bytes.size(), palette.size()));
        selXOR.SetPalette(bytes);
    }
    selAND.SetPalette(kBlackWhite, sizeof kBlackWhite);
    return true;
}

// An empty frame becomes the best fit of the picture in the format, with x, y, w and h turned into
// exclusive corners; a given frame is kept. Fails when the fit is empty or either side exceeds
// cDIB::MaxSide.
bool TargetFrame(int pictureWidth, int pictureHeight, int formatWidth, int formatHeight,
                 Frame& frame) {
    if (frame.IsEmpty()) {
        int x = 0, y = 0, w = 0, h = 0;
        cDIB::GetBestFitInfo(pictureWidth, pictureHeight, formatWidth, formatHeight, x, y, w, h, false);
        if (w <= 0 || h <= 0) return false;
        frame = Frame{x, y, x + w, y + h};
    }
    return frame.Width() <= cDIB::MaxSide && frame.Height() <= cDIB::MaxSide;
}

// A 32-bit copy of any surface at its own size (paletted and 24-bit pixels get alpha 0, as
// a plain copy onto a 32-bit bitmap leaves them).
bool To32(const cDIB& src, cDIB& out) {
    // A 32-bit source is cloned so its alpha stays; every other depth goes through Stretch onto a
    // new 32-bit surface.
    if (src.BPP() == 32) {
        src.CloneTo(out);
        return out.hDIB();
    }
    if (!out.Create(src.Width(), src.Height(), 32)) return false;
    return src.Stretch(out, 0, 0, out.Width(), out.Height(), 0, 0, 0, 0, RasterOp::SrcCopy);
}

}  // namespace

// The pair is cloned first, because Create turns selXOR and selAND into the new frame-sized
// selection; the clones then serve as the source.
bool ExtractSelection(const Frame& frame, cDIB& selXOR, cDIB& selAND) {
    if (frame.IsEmpty() || !selXOR.hDIB() || !selAND.hDIB()) return false;
    cDIB srcXOR, srcAND;
    selXOR.CloneTo(srcXOR);
    selAND.CloneTo(srcAND);
    std::vector<uint8_t> palette, maskPalette;
    srcXOR.GetPalette(palette);
    srcAND.GetPalette(maskPalette);
    if (!selXOR.Create(frame.Width(), frame.Height(), srcXOR.BPP()) ||
        !selAND.Create(frame.Width(), frame.Height(), 1))
        return false;
    // Only paletted depths carry a colour table; the mask gets the old mask's table back.
    if (srcXOR.BPP() <= 8) selXOR.SetPalette(palette);
    selAND.SetPalette(maskPalette);
    selXOR.Cls(0);  // black: the nearest entry, not whatever entry 0 is
    // Every mask bit is set, so the whole new selection starts as screen. PlaceSelection clears
    // bits only where the source is opaque, so parts of the frame outside the old image stay
    // transparent.
    std::fill(selAND.lpBits(), selAND.lpBits() + selAND.Size(), uint8_t(0xFF));
    // The destination is the whole new image at the origin and the source is frame in the old
    // pair. Alpha 255 leaves 32-bit source alpha as it is.
    PlaceSelection(Frame{0, 0, frame.Width(), frame.Height()}, frame, selXOR, selAND, srcXOR, srcAND, 255);
    return true;
}

void PlaceSelection(const Frame& destRect, const Frame& srcRect, cDIB& destXOR, cDIB& destAND,
                    const cDIB& srcXOR, const cDIB& srcAND, uint8_t alpha) {
    if (destRect.IsEmpty() || !destXOR.hDIB() || !srcXOR.hDIB()) return;
    // At 32 bits the masks are not consulted: Stretch32 blends by the source alpha, and a source
    // of another depth is ignored.
    if (destXOR.BPP() == 32) {
        if (srcXOR.BPP() != 32) return;
        srcXOR.Stretch32(destXOR, destRect.x1, destRect.y1, destRect.Width(), destRect.Height(),
                         srcRect.x1, srcRect.y1, srcRect.Width(), srcRect.Height(), alpha, true, false);
        return;
    }
    // Below 32 bits the depths must match because raw indices are copied, and both masks must
    // exist.
    if (srcXOR.BPP() != destXOR.BPP() || !destAND.hDIB() || !srcAND.hDIB()) return;
    // dx and dy turn a destination pixel into its source pixel. No scaling happens, so srcRect
    // contributes only its origin. Example: destRect at (10,5) and srcRect at (0,0) make dest
    // (12,7) read source (2,2).
    const int dx = srcRect.x1 - destRect.x1, dy = srcRect.y1 - destRect.y1;
    // The loop is clipped to the destination colour image; each pixel is also checked against both
    // source images and the destination mask, which may differ in size.
    const int x0 = std::max(destRect.x1, 0), x1 = std::min(destRect.x2, destXOR.Width());
    const int y0 = std::max(destRect.y1, 0), y1 = std::min(destRect.y2, destXOR.Height());
    for (int y = y0; y < y1; ++y) {
        const int sy = y + dy;
        if (sy < 0 || sy >= srcXOR.Height() || sy >= srcAND.Height() || y >= destAND.Height()) continue;
        for (int x = x0; x < x1; ++x) {
            const int sx = x + dx;
            if (sx < 0 || sx >= srcXOR.Width() || sx >= srcAND.Width() || x >= destAND.Width()) continue;
            if (RawGet(srcAND, sx, sy) != 0) continue;  // transparent source pixel
            // An opaque source pixel clears the destination mask bit and takes the source index.
            RawSet(destAND, x, y, 0);
            RawSet(destXOR, x, y, RawGet(srcXOR, sx, sy));
        }
    }
}

// Each image is clipped on its own, so unequal sizes or a missing image are handled.
void ClearArea(const Frame& rect, cDIB& xorDib, cDIB& andDib) {
    if (rect.IsEmpty()) return;
    if (xorDib.hDIB()) {
        // Paletted images need the index of their black entry; direct-colour images take 0.
        const uint32_t black = xorDib.BPP() <= 8 ? uint32_t(BlackIndex(xorDib)) : 0u;
        const int x0 = std::max(rect.x1, 0), x1 = std::min(rect.x2, xorDib.Width());
        const int y0 = std::max(rect.y1, 0), y1 = std::min(rect.y2, xorDib.Height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) RawSet(xorDib, x, y, black);
    }
    if (andDib.hDIB()) {
        const int x0 = std::max(rect.x1, 0), x1 = std::min(rect.x2, andDib.Width());
        const int y0 = std::max(rect.y1, 0), y1 = std::min(rect.y2, andDib.Height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) RawSet(andDib, x, y, 1);
    }
}

// Swaps pixel pairs through RawGet and RawSet, so packed 1- and 4-bit rows work too; with an odd
// width the middle column stays in place.
void FlipImageHorizontally(cDIB& dib) {
    if (!dib.hDIB()) return;
    const int w = dib.Width();
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < w / 2; ++x) {
            const uint32_t a = RawGet(dib, x, y);
            RawSet(dib, x, y, RawGet(dib, w - 1 - x, y));
            RawSet(dib, w - 1 - x, y, a);
        }
}

// Whole scanlines are swapped through a one-row buffer, which works at every depth because a
// vertical flip keeps the pixel order within each row.
void FlipImageVertically(cDIB& dib) {
    if (!dib.hDIB()) return;
    const int h = dib.Height();
    const size_t stride = size_t(dib.BytesPerScanline());
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < h / 2; ++y) {
        std::memcpy(row.data(), dib.ScanLine(y), stride);
        std::memcpy(dib.ScanLine(y), dib.ScanLine(h - 1 - y), stride);
        std::memcpy(dib.ScanLine(h - 1 - y), row.data(), stride);
    }
}

namespace {
// Builds a bitmap with the sides exchanged and asks source for the old pixel of each new (x, y).
// The result is then moved into dib; a failed Create leaves dib unchanged.
template <class Source>
void Rotate(cDIB& dib, Source source) {
    if (!dib.hDIB()) return;
    cDIB rotated;
    if (!rotated.Create(dib.Height(), dib.Width(), dib.BPP())) return;
    if (dib.PaletteEntries() > 0) rotated.SetPalette(dib.lpPalette(), size_t(dib.PaletteEntries()) * 4);
    for (int y = 0; y < rotated.Height(); ++y)
        for (int x = 0; x < rotated.Width(); ++x) {
            int sx = 0, sy = 0;
            source(x, y, sx, sy);
            RawSet(rotated, x, y, RawGet(dib, sx, sy));
        }
    dib = std::move(rotated);
}
}  // namespace

void RotateImageLeft(cDIB& dib) {
    const int w = dib.Width();
    // Left rotation: new (x, y) reads old (w-1-y, x). With w=3, new (0,0) reads old (2,0), the
    // top-right corner.
    Rotate(dib, [w](int x, int y, int& sx, int& sy) {
        sx = w - 1 - y;
        sy = x;
    });
}

void RotateImageRight(cDIB& dib) {
    const int h = dib.Height();
    // Right rotation: new (x, y) reads old (y, h-1-x). With h=2, new (0,0) reads old (0,1), the
    // bottom-left corner.
    Rotate(dib, [h](int x, int y, int& sx, int& sy) {
        sx = y;
        sy = h - 1 - x;
    });
}

// The mask is first stretched nearest-neighbour to the colour image's size. Each alpha byte then
// becomes 0 where the mask bit is set and 255 where it is clear; the colour bytes are untouched.
void AlphaFromMask(cDIB& xor32, const cDIB& mask) {
    if (xor32.BPP() != 32 || !mask.hDIB()) return;
    cDIB scaled;
    if (!scaled.Create(xor32.Width(), xor32.Height(), 1)) return;
    scaled.SetPalette(kBlackWhite, sizeof kBlackWhite);
    StretchAny(mask, scaled);
    for (int y = 0; y < xor32.Height(); ++y) {
        uint8_t* row = xor32.ScanLine(y);
        for (int x = 0; x < xor32.Width(); ++x) row[x * 4 + 3] = RawGet(scaled, x, y) ? 0 : 255;
    }
}

// Works on a copy of frame and writes it back only after the pair was re-created, so a paste that
// fails earlier leaves the caller's frame alone.
bool PastePrivate(cDIB& selXOR, cDIB& selAND, const cDIB& clipXOR, const cDIB& clipAND,
                  Frame& frame, int formatWidth, int formatHeight, int bpp,
                  const std::vector<uint8_t>& palette, const PasteOptions& options) {
    if (!clipXOR.hDIB()) return false;
    Frame target = frame;
    if (!TargetFrame(clipXOR.Width(), clipXOR.Height(), formatWidth, formatHeight, target)) return false;
    if (!RecreatePair(selXOR, selAND, target.Width(), target.Height(), bpp, palette)) return false;
    frame = target;
    // Below 32 bits, pixels and mask are copied nearest-neighbour. A 32-bit clip's alpha becomes
    // the mask; otherwise the clip's own mask is stretched.
    if (bpp < 32) {
        selXOR.Cls(0);
        selAND.Reset();
        StretchAny(clipXOR, selXOR);
        if (clipXOR.BPP() == 32)
            MaskFromAlpha(selXOR, selAND, clipXOR);
        else
            StretchAny(clipAND, selAND);
        return true;
    }
    selXOR.Cls(0);
    // At 32 bits transparency goes into alpha, taken from the clip's alpha or, when the clip has
    // none, from its mask.
    if (!options.Antialias) {
        StretchAny(clipXOR, selXOR);
        if (clipXOR.BPP() < 32) AlphaFromMask(selXOR, clipAND);
        return true;
    }
    // With antialiasing, the clip is made 32-bit at its own size and given alpha from its mask
    // before mGDIp resamples it into the frame.
    cDIB source;
    if (!To32(clipXOR, source)) return false;
    if (clipXOR.BPP() < 32) AlphaFromMask(source, clipAND);
    return mGDIp::ResampleDIB(source, selXOR, true);
}

// The picture has no mask: it is widened to 32 bits, and transparency can only come from its alpha
// or from the colour key below.
bool PasteImage(cDIB& selXOR, cDIB& selAND, const cDIB& picture, Frame& frame, int formatWidth,
                int formatHeight, int bpp, const std::vector<uint8_t>& palette,
                const PasteOptions& options) {
    cDIB src;
    if (!picture.hDIB() || !To32(picture, src)) return false;
    if (picture.BPP() < 32) MakeOpaque(src);  // a picture without alpha is opaque
    Frame target = frame;
    if (!TargetFrame(src.Width(), src.Height(), formatWidth, formatHeight, target)) return false;
    if (!RecreatePair(selXOR, selAND, target.Width(), target.Height(), bpp, palette)) return false;
    frame = target;
    // Taken after RecreatePair so black is looked up in the format's palette just set on selXOR.
    const uint32_t black = bpp <= 8 ? uint32_t(BlackIndex(selXOR)) : 0u;
    selXOR.Cls(0);
    selAND.Reset();
    if (bpp == 32 && options.Antialias) {
        if (options.Import32bppOpaque) MakeOpaque(src);
        if (!mGDIp::ResampleDIB(src, selXOR, true)) return false;
    } else {
        StretchAny(src, selXOR);
        if (bpp == 32 && options.Import32bppOpaque) MakeOpaque(selXOR);
    }
    // Colour key: each pixel exactly equal to colour B becomes transparent. At 32 bits that means
    // alpha 0; below 32 bits it becomes black (index 0 at 1 bit) with its mask bit set.
    if (options.MaskImport) {
        const uint8_t r = ColorValue::Red(options.ColorLngB), g = ColorValue::Green(options.ColorLngB),
                      b = ColorValue::Blue(options.ColorLngB);
        for (int y = 0; y < selXOR.Height(); ++y)
            for (int x = 0; x < selXOR.Width(); ++x) {
                const uint32_t argb = selXOR.PixelBGRA(x, y);
                if (uint8_t(argb >> 16) != r || uint8_t(argb >> 8) != g || uint8_t(argb) != b) continue;
                if (bpp == 32) {
                    selXOR.ScanLine(y)[x * 4 + 3] = 0;
                    continue;
                }
                RawSet(selXOR, x, y, bpp == 1 ? 0u : black);
                RawSet(selAND, x, y, 1);
            }
    }
    return true;
}

// Reads the clipboard bitmap and hands it to PasteImage; false when CreateFromClipboard fails.
bool PasteSystem(cDIB& selXOR, cDIB& selAND, Frame& frame, int formatWidth, int formatHeight,
                 int bpp, const std::vector<uint8_t>& palette, const PasteOptions& options) {
    cDIB picture;
    if (!picture.CreateFromClipboard()) return false;
    return PasteImage(selXOR, selAND, picture, frame, formatWidth, formatHeight, bpp, palette, options);
}

// Works on a clone, so the selection itself is never recoloured; the loop covers only the overlap
// of image and mask.
bool CopySelectionToClipboard(const cDIB& selXOR, const cDIB& selAND, const PasteOptions& options,
                              cDIB* out) {
    if (!selXOR.hDIB()) return false;
    cDIB copy;
    selXOR.CloneTo(copy);
    if (copy.BPP() < 32 && options.MaskExport && selAND.hDIB()) {
        for (int y = 0; y < std::min(copy.Height(), selAND.Height()); ++y)
            for (int x = 0; x < std::min(copy.Width(), selAND.Width()); ++x) {
                if (RawGet(selAND, x, y) == 0) continue;
                // At 1 bit any non-zero ColorIdxB gives index 1; at 24 bits ColorLngB's colour is
                // written; other paletted depths take ColorIdxB as the index.
                switch (copy.BPP()) {
                    case 1: RawSet(copy, x, y, options.ColorIdxB != 0 ? 1u : 0u); break;
                    case 24: RawSet(copy, x, y, ColorValue::ToARGB(options.ColorLngB, 0)); break;
                    default: RawSet(copy, x, y, options.ColorIdxB); break;
                }
            }
    }
    const bool ok = copy.CopyToClipboard();
    // The copy is handed out even when the clipboard write failed; ok reports the result.
    if (out) *out = std::move(copy);
    return ok;
}

}  // namespace mSelection
