#pragma once
// Turning one picture into a new icon or cursor, without any toolkit: the picture reduced to
// the import preview, one colour made transparent, 32-bit formats of the chosen sizes and
// their 8-, 4- and 1-bit companions, and a cursor's hot spot. The import dialog (through
// import/mImport, which brings Qt's pictures in) and tarnek-cli import (also the static
// program) build with these functions, so they write the same bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cDIB;
class cIcon;

namespace mImportBuild {

// Client size of the dialog's preview; the command line fits pictures into the same box so
// that it makes the formats the dialog would.
constexpr int PreviewWidth = 256;
constexpr int PreviewHeight = 320;

constexpr int CustomMin = 1;
// Up to the largest side an icon holds (256 x 256, stored as PNG).
constexpr int CustomMax = 256;
// Sizes of the four standard size boxes, in box order; the fifth box is the custom size.
constexpr std::array<int, 4> StandardSizes{16, 24, 32, 48};
constexpr int SizeBoxes = 5;

struct Choices {
    std::array<bool, SizeBoxes> size{};  // 16, 24, 32, 48, custom
    int customWidth = 64;
    int customHeight = 64;
    bool import8bit = false;
    bool import4bit = false;
    bool import1bit = false;
    bool diffuseError = false;
    bool resample = false;
    bool stretch = false;
    // Square sizes beyond the boxes (the command line's --sizes), made after the boxes' sizes.
    std::vector<int> extraSides;
};

enum class Refusal { None, NoSize, CustomDuplicate };

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Why OK cannot go ahead with these choices, if it cannot.
Refusal CheckChoices(const Choices& choices);
// The refusal's message in English (empty for None); the dialog shows it translated.
std::string RefusalText(Refusal refusal);
// The sizes to make, in box order, then the extra sides; each size once.
std::vector<Size> ChosenSizes(const Choices& choices);

// The picture as the preview keeps it: at its own size when it fits the box, else scaled
// down (bicubic) to the largest size of the same aspect ratio that fits. Never below 1 x 1.
bool FitPicture(const cDIB& picture, int boxWidth, int boxHeight, cDIB& loaded);
// Working picture: the loaded one with every pixel exactly equal to argb (all four bytes)
// made fully transparent black.
bool MakeColorTransparent(const cDIB& loaded, uint32_t argb, cDIB& working);
// What the preview shows: the picture over an opaque fill of color (0x00BBGGRR).
bool ComposeOverColor(const cDIB& picture, uint32_t color, cDIB& display);

// Draws the working picture into an all-transparent 32-bit format image: over the whole
// image when stretch is set, else centred at the largest size keeping the aspect ratio.
// Nearest neighbour, or bicubic with resample.
bool Make32bit(const cDIB& working, cDIB& xorDib, bool resample, bool stretch);
// Paletted companions of a 32-bit format image, into a colour image of the same size at
// 1, 4 or 8 bits and its mask: the picture over white reduced to black and white, the 16
// EGA colours or an optimal 256-entry palette; pixels with alpha below 128 become
// transparent with a black colour.
bool Make1bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse);
bool Make4bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse);
bool Make8bit(const cDIB& source, cDIB& xorDib, cDIB& andDib, bool diffuse);

// Replaces the document with an icon of the chosen formats made from the working picture.
// Callers check the choices first; false only when a surface could not be made.
bool BuildIcon(const cDIB& working, const Choices& choices, cIcon& icon);

// A whole import of a decoded picture as the command line asks for it: fitted to the
// preview, one colour picked transparent, the formats built, and for a cursor one hot spot
// in every format. Which formats are stored as PNG is the save's choice (cIcon, PngPolicy).
struct Request {
    Choices choices;  // passes CheckChoices
    bool hasPick = false;
    int pickX = 0, pickY = 0;  // a pixel of the preview picture, not negative
    bool cursor = false;
    int hotSpotX = 0, hotSpotY = 0;  // not negative
};

enum class Failure {
    None,
    Picture,         // not a 32-bit picture, or it could not be fitted
    PickOutside,     // the pick lies outside the preview picture (width x height)
    Formats,         // a format could not be made
    HotSpotOutside,  // the hot spot lies outside a format (width x height)
};

struct Outcome {
    Failure failure = Failure::None;
    int width = 0, height = 0;  // the surface a Pick or HotSpot failure refers to
    explicit operator bool() const { return failure == Failure::None; }
};

Outcome ImportPicture(const cDIB& picture, const Request& request, cIcon& icon);

}  // namespace mImportBuild
