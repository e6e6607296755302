/*
 * Builds an icon or cursor from one 32-bit picture. ImportPicture fits the picture into the
 * preview box and optionally clears one picked colour. BuildIcon then adds a 32-bit format for
 * each chosen size, drawn by Make32bit, and only afterwards adds the chosen 1-, 4- and 8-bit
 * formats, each reduced by MakePaletted from the 32-bit format of its size. CheckChoices and
 * ChosenSizes both rely on the custom box being the last of the size boxes. For a cursor, the hot
 * spot is checked against every format before it is set on each of them.
 */
#include "image/mImportBuild.h"

#include <algorithm>

#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cIcon.h"
#include "image/cPalette.h"
#include "image/mMask.h"

namespace mImportBuild {
namespace {

// Packs the four stored bytes with the first one lowest, so a B,G,R,A pixel reads as 0xAARRGGBB
// for the comparison in MakeColorTransparent.
uint32_t PixelValue(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The fit rule rounds, so a very long thin picture could shrink to no pixels at all in one
// direction; keep at least one row and column and centre again.
void BestFit(int srcWidth, int srcHeight, int boxWidth, int boxHeight, bool stretch, int& x, int& y,
             int& width, int& height) {
    cDIB::GetBestFitInfo(srcWidth, srcHeight, boxWidth, boxHeight, x, y, width, height, stretch);
    // std::max keeps the clamp's upper bound at least 1 even for a zero box. For example, if a
    // 1000×1 picture fitted into 256×320 rounds to height 0, it becomes 1 and y = (320 − 1) / 2 =
    // 159.
    width = std::clamp(width, 1, std::max(1, boxWidth));
    height = std::clamp(height, 1, std::max(1, boxHeight));
    x = (boxWidth - width) / 2;
    y = (boxHeight - height) / 2;
}

enum class Reduction { BlackWhite, EGA, Optimal };

bool MakePaletted(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse, Reduction reduction,
                  int bpp) {
    // The colour image must already be at the target depth and every surface at the source's size,
    // because the dither writes into xorDib as it is.
    if (source.BPP() != 32 || xorDib.BPP() != bpp || !andDib.hDIB() || xorDib.Width() != source.Width() ||
        xorDib.Height() != source.Height() || andDib.Width() != source.Width() ||
        andDib.Height() != source.Height())
        return false;
    // The dither works on the picture as it would look on white paper.
    cDIB scratch;
    if (!scratch.Create(source.Width(), source.Height(), 32)) return false;
    // Bytes of 255 fill the scratch surface with opaque white, and the source is then blended over
    // it.
    for (int y = 0; y < scratch.Height(); ++y) std::fill_n(scratch.ScanLine(y), size_t(scratch.Width()) * 4, uint8_t(255));
    source.Stretch32(scratch, 0, 0, scratch.Width(), scratch.Height(), 0, 0, 0, 0, 255, true, false);

    cPalette palette;
    const cDIBDither dither;
    bool reduced = false;
    switch (reduction) {
        case Reduction::BlackWhite:
            palette.CreateGreyScale(0);
            reduced = dither.DitherToGreyScale(scratch, xorDib, diffuse);
            break;
        case Reduction::EGA:
            palette.CreateEGA();
            palette.BuildLogicalPalette();
            reduced = dither.DitherToColorPalette(palette, scratch, xorDib, diffuse);
            break;
        case Reduction::Optimal:
            // The 256th entry is always black: transparent pixels get an exact black.
            if (!palette.CreateOptimal256(scratch)) return false;
            reduced = dither.DitherToColorPalette(palette, scratch, xorDib, diffuse);
            break;
    }
    if (!reduced) return false;
    // The palette is written with 1 << bpp entries: 2, 16 or 256.
    xorDib.SetPalette(palette.Bytes(1 << bpp));
    andDib.Reset();
    // The mask is built from the source's alpha, not from scratch, because the white background
    // made every scratch pixel opaque.
    mMask::MaskFromAlpha(xorDib, andDib, source);
    return true;
}

}  // namespace

Refusal CheckChoices(const Choices& choices) {
    // Refused only when no box is ticked and no extra sides are given.
    if (std::none_of(choices.size.begin(), choices.size.end(), [](bool on) { return on; }) &&
        choices.extraSides.empty())
        return Refusal::NoSize;
    // A duplicate needs a square custom size equal to a ticked standard size. For example, 32
    // ticked with a custom 32×32 is refused, while a custom 32×48 is allowed.
    if (choices.size[SizeBoxes - 1])
        for (size_t i = 0; i < StandardSizes.size(); ++i)
            if (choices.size[i] && StandardSizes[i] == choices.customWidth && StandardSizes[i] == choices.customHeight)
                return Refusal::CustomDuplicate;
    return Refusal::None;
}

std::string RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::NoSize: return "Choose import format/s please.";
        case Refusal::CustomDuplicate: return "Custom format already has been selected.";
        case Refusal::None: break;
    }
    return {};
}

std::vector<Size> ChosenSizes(const Choices& choices) {
    std::vector<Size> sizes;
    for (size_t i = 0; i < StandardSizes.size(); ++i)
        if (choices.size[i]) sizes.push_back({StandardSizes[i], StandardSizes[i]});
    if (choices.size[SizeBoxes - 1]) sizes.push_back({choices.customWidth, choices.customHeight});
    for (const int side : choices.extraSides)
        if (std::find(sizes.begin(), sizes.end(), Size{side, side}) == sizes.end()) sizes.push_back({side, side});
    return sizes;
}

bool FitPicture(const cDIB& picture, int boxWidth, int boxHeight, cDIB& loaded) {
    // Emptied first, so any false return leaves loaded empty.
    loaded.Destroy();
    if (!picture.hDIB() || picture.BPP() != 32) return false;
    int x = 0, y = 0, width = 0, height = 0;
    BestFit(picture.Width(), picture.Height(), std::max(1, boxWidth), std::max(1, boxHeight), false, x, y, width,
            height);
    // A picture that already fits, such as 200×100 in 256×320, is copied without resampling.
    if (width == picture.Width() && height == picture.Height()) {
        picture.CloneTo(loaded);
        return true;
    }
    if (!loaded.Create(width, height, 32)) return false;
    return picture.Stretch32(loaded, 0, 0, width, height, 0, 0, 0, 0, 255, true, true);
}

bool MakeColorTransparent(const cDIB& loaded, uint32_t argb, cDIB& working) {
    if (!loaded.hDIB() || loaded.BPP() != 32) return false;
    // Works on a copy; loaded is left unchanged.
    loaded.CloneTo(working);
    for (int y = 0; y < working.Height(); ++y) {
        uint8_t* p = working.ScanLine(y);
        for (int x = 0; x < working.Width(); ++x, p += 4)
            if (PixelValue(p) == argb) std::fill_n(p, 4, uint8_t(0));
    }
    return true;
}

bool ComposeOverColor(const cDIB& picture, uint32_t color, cDIB& display) {
    if (!picture.hDIB() || picture.BPP() != 32 || !display.Create(picture.Width(), picture.Height(), 32))
        return false;
    // The fill is stored in B,G,R,A order with alpha 255, so the picture blends over an opaque
    // colour.
    const uint8_t fill[4] = {ColorValue::Blue(color), ColorValue::Green(color), ColorValue::Red(color), 255};
    for (int y = 0; y < display.Height(); ++y) {
        uint8_t* p = display.ScanLine(y);
        for (int x = 0; x < display.Width(); ++x, p += 4) std::copy_n(fill, 4, p);
    }
    return picture.Stretch32(display, 0, 0, display.Width(), display.Height(), 0, 0, 0, 0, 255, true, false);
}

bool Make32bit(const cDIB& working, cDIB& xorDib, bool resample, bool stretch) {
    if (!working.hDIB() || working.BPP() != 32 || !xorDib.hDIB() || xorDib.BPP() != 32) return false;
    // By default the drawing rectangle is the whole format image; without stretch, BestFit
    // replaces it with a centred rectangle.
    int x = 0, y = 0, width = xorDib.Width(), height = xorDib.Height();
    if (!stretch) BestFit(working.Width(), working.Height(), xorDib.Width(), xorDib.Height(), true, x, y, width, height);
    return working.Stretch32(xorDib, x, y, width, height, 0, 0, 0, 0, 255, true, resample);
}

bool Make1bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse) {
    return MakePaletted(source, xorDib, andDib, diffuse, Reduction::BlackWhite, 1);
}

bool Make4bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse) {
    return MakePaletted(source, xorDib, andDib, diffuse, Reduction::EGA, 4);
}

bool Make8bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse) {
    return MakePaletted(source, xorDib, andDib, diffuse, Reduction::Optimal, 8);
}

bool BuildIcon(const cDIB& working, const Choices& choices, cIcon& icon) {
    // Starts as an icon (type 1); ImportPicture switches the type to 2 for cursors once the hot
    // spot has passed.
    icon.Destroy();
    icon.SetResourceType(1);
    const std::vector<Size> sizes = ChosenSizes(choices);
    bool ok = true;
    for (const Size& s : sizes) {
        const int index = icon.AddFormat(s.width, s.height, 32);
        // A failed format marks the build as failed, but the loop goes on so the other sizes are
        // still made.
        if (index < 0 || !icon.oXORDIB(index).hDIB()) {
            ok = false;
            continue;
        }
        // Reset gives Make32bit the all-transparent image it draws into.
        icon.oXORDIB(index).Reset();
        // The call comes before && ok, so each format is drawn even after an earlier one failed.
        ok = Make32bit(working, icon.oXORDIB(index), choices.resample, choices.stretch) && ok;
    }
    // With no paletted depth chosen, the 32-bit formats are the whole icon.
    if (!choices.import1bit && !choices.import4bit && !choices.import8bit) return ok;
    struct Depth {
        bool on;
        int bpp;
        bool (*make)(const cDIB&, cDIB&, cDIB&, bool);
    };
    const Depth depths[] = {{choices.import1bit, 1, Make1bit}, {choices.import4bit, 4, Make4bit},
                            {choices.import8bit, 8, Make8bit}};
    for (const Size& s : sizes)
        for (const Depth& d : depths) {
            if (!d.on) continue;
            const int index = icon.AddFormat(s.width, s.height, d.bpp);
            // Adding re-sorts the formats, so the source is looked up afterwards.
            const int source = icon.GetFormatIndex(s.width, s.height, 32);
            if (index < 0 || source < 0) {
                ok = false;
                continue;
            }
            // Each paletted format is reduced from the 32-bit format of the same size, not from
            // the working picture.
            ok = d.make(icon.oXORDIB(source), icon.oXORDIB(index), icon.oANDDIB(index), choices.diffuseError) && ok;
        }
    return ok;
}

Outcome ImportPicture(const cDIB& picture, const Request& request, cIcon& icon) {
    cDIB loaded, working;
    // The dialog works on the picture as its preview holds it.
    if (!FitPicture(picture, PreviewWidth, PreviewHeight, loaded)) return {Failure::Picture};
    if (request.hasPick) {
        // The pick is checked against the fitted preview picture, whose size is returned in the
        // failure.
        if (request.pickX < 0 || request.pickY < 0 || request.pickX >= loaded.Width() || request.pickY >= loaded.Height())
            return {Failure::PickOutside, loaded.Width(), loaded.Height()};
        MakeColorTransparent(loaded, loaded.PixelBGRA(request.pickX, request.pickY), working);
    } else {
        // Without a pick, the fitted picture is used as the working one.
        working = std::move(loaded);
    }
    if (!BuildIcon(working, request.choices, icon)) return {Failure::Formats};
    if (!request.cursor) return {};
    // One hot spot for every format, so it must lie inside the smallest of them.
    for (int i = 0; i < icon.Count(); ++i)
        if (request.hotSpotX < 0 || request.hotSpotY < 0 || request.hotSpotX >= icon.Width(i) ||
            request.hotSpotY >= icon.Height(i))
            return {Failure::HotSpotOutside, icon.Width(i), icon.Height(i)};
    // The type is set only after every format has passed, so a refused hot spot leaves the built
    // formats in an icon of type 1.
    icon.SetResourceType(2);
    for (int i = 0; i < icon.Count(); ++i) {
        // Every format gets the same hot spot.
        icon.SetHotSpotX(i, request.hotSpotX);
        icon.SetHotSpotY(i, request.hotSpotY);
    }
    return {};
}

}  // namespace mImportBuild
