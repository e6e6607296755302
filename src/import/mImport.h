#pragma once
// Turning one picture into a new icon: the picture reduced to the preview, one colour made
// transparent, 32-bit formats of the chosen sizes and their 8-, 4- and 1-bit companions.
// No widgets here, so the import dialog and the command line build identical icons.
#include <array>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

class cDIB;
class cIcon;

namespace mImport {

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

// Why OK cannot go ahead with these choices, if it cannot.
Refusal CheckChoices(const Choices& choices);
// The message box text of a refusal (empty for None).
QString RefusalMessage(Refusal refusal);
// The sizes to make, in box order, then the extra sides; each size once.
std::vector<QSize> ChosenSizes(const Choices& choices);

// A decoded picture as a 32-bit surface. Opaque forces alpha 255, as bitmaps taken from the
// clipboard carry no usable alpha. False for a null or oversized picture.
bool PictureFromImage(const QImage& image, bool opaque, cDIB& picture);
// Reads a picture file; false when it cannot be decoded here.
bool PictureFromFile(const QString& path, cDIB& picture);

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

}  // namespace mImport
