/*
 * Adds a new format to an icon by resampling an existing 32-bit format to a new size and reducing
 * it to a given depth. SourceFormat chooses the 32-bit source and AddFrom does the work. AddFrom
 * checks the source, size, depth and duplicates, resamples aside, adds the format, then fills its
 * colour bitmap and its 1-bit mask to suit the depth. Any failure after the format is added
 * removes it again, and the Result carries either an error text or the new index.
 */
#include "mFormatFrom.h"

#include <algorithm>
#include <cstring>

#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace mFormatFrom {
namespace {

bool ValidDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// 24 bits keep no alpha: a pixel is its colour where at least half opaque, else masked black.
bool Make24bit(const cDIB& source, cDIB& xorDib, cDIB& andDib) {
    if (source.BPP() != 32 || xorDib.BPP() != 24 || andDib.BPP() != 1) return false;
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* in = source.ScanLine(y);
        uint8_t* out = xorDib.ScanLine(y);
        uint8_t* mask = andDib.ScanLine(y);
        std::memset(mask, 0, size_t(cDIB::BytesPerScanlineFor(andDib.Width(), 1)));
        for (int x = 0; x < source.Width(); ++x, in += 4, out += 3) {
            // Worked through: an alpha of 127 gives masked black, while 128 keeps the colour.
            const bool opaque = in[3] >= 128;
            for (int c = 0; c < 3; ++c) out[c] = opaque ? in[c] : 0;
            // Mask bits run from the high bit: x = 10 sets 0x20 in byte 1.
            if (!opaque) mask[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    }
    return true;
}

// Transparent where alpha is 0, as a loaded 32-bit format's mask is.
void MaskFromAlpha(const cDIB& image, cDIB& mask) {
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* in = image.ScanLine(y);
        uint8_t* bits = mask.ScanLine(y);
        std::memset(bits, 0, size_t(cDIB::BytesPerScanlineFor(mask.Width(), 1)));
        for (int x = 0; x < image.Width(); ++x)
            if (in[size_t(x) * 4 + 3] == 0) bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
}

}  // namespace

int SourceFormat(const cIcon& icon, int preferred) {
    // A preferred index is used only if it is in range and 32-bit. Otherwise the largest 32-bit
    // format by area wins, with the first kept on a tie, and -1 means there is none.
    if (preferred >= 0 && preferred < icon.Count() && icon.BPP(preferred) == 32) return preferred;
    int best = -1;
    for (int i = 0; i < icon.Count(); ++i) {
        if (icon.BPP(i) != 32) continue;
        // For example, 48 x 48 (2304 pixels) beats 32 x 32 (1024).
        if (best < 0 || icon.Width(i) * icon.Height(i) > icon.Width(best) * icon.Height(best)) best = i;
    }
    return best;
}

Result AddFrom(cIcon& icon, int source, int width, int height, int bpp, bool diffuse) {
    Result result;
    if (source < 0 || source >= icon.Count() || icon.BPP(source) != 32) {
        result.error = "the source format is not a 32-bit one";
        return result;
    }
    if (width < 1 || height < 1 || width > cIcon::MaxSide || height > cIcon::MaxSide) {
        result.error = "size " + std::to_string(width) + "x" + std::to_string(height) + " is not 1 to 256 a side";
        return result;
    }
    if (!ValidDepth(bpp)) {
        result.error = "depth " + std::to_string(bpp) + " is not 1, 4, 8, 24 or 32";
        return result;
    }
    if (icon.GetFormatIndex(width, height, bpp) >= 0) {
        result.error = "the format " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                       std::to_string(bpp) + " bits exists already";
        return result;
    }
    // Made aside: the new format's place in the order may move the source's index.
    cDIB resized;
    if (!resized.Create(width, height, 32)) {
        result.error = "cannot create the bitmap";
        return result;
    }
    resized.Reset();
    // These are read before AddFormat for the same reason: afterwards, source may no longer name
    // the same format.
    const int hotX = icon.HotSpotX(source), hotY = icon.HotSpotY(source);
    const int fromWidth = icon.Width(source), fromHeight = icon.Height(source);
    if (!mImport::Make32bit(icon.oXORDIB(source), resized, true, false)) {
        result.error = "cannot resample the source format";
        return result;
    }
    const int index = icon.AddFormat(width, height, bpp);
    // A format that was added but lacks either bitmap is removed, so a failed call leaves the
    // icon's formats as they were.
    if (index < 0 || !icon.oXORDIB(index).hDIB() || !icon.oANDDIB(index).hDIB()) {
        if (index >= 0) icon.RemoveFormat(index);
        result.error = "cannot create the bitmap";
        return result;
    }
    cDIB& xorDib = icon.oXORDIB(index);
    cDIB& andDib = icon.oANDDIB(index);
    bool made = false;
    switch (bpp) {
        case 1: made = mImport::Make1bit(resized, xorDib, andDib, diffuse); break;
        case 4: made = mImport::Make4bit(resized, xorDib, andDib, diffuse); break;
        case 8: made = mImport::Make8bit(resized, xorDib, andDib, diffuse); break;
        case 24: made = Make24bit(resized, xorDib, andDib); break;
        default:
            // A whole copy works because resized and the new format are both width x height at 32
            // bits.
            std::memcpy(xorDib.lpBits(), resized.lpBits(), size_t(resized.Size()));
            MaskFromAlpha(xorDib, andDib);
            made = true;
            break;
    }
    if (!made) {
        icon.RemoveFormat(index);
        result.error = "cannot reduce the source format to " + std::to_string(bpp) + " bits";
        return result;
    }
    if (icon.ResourceType() == 2) {
        // Worked through: hotX 15 from a 32-wide source to a 16-wide format gives 15 * 16 / 32 =
        // 7. The min keeps the result inside the new size, and max(1, ...) keeps the divisor from
        // being zero.
        icon.SetHotSpotX(index, std::min(width - 1, hotX * width / std::max(1, fromWidth)));
        icon.SetHotSpotY(index, std::min(height - 1, hotY * height / std::max(1, fromHeight)));
    }
    result.index = index;
    return result;
}

}  // namespace mFormatFrom
