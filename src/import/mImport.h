#pragma once
// The Qt side of turning one picture into a new icon: pictures from Qt's readers and the
// clipboard into 32-bit surfaces, and the refusals as translated texts. The building itself
// is image/mImportBuild, without any toolkit, so that the import dialog and the command line
// (also the static tarnek-cli) build identical icons.
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

#include "image/mImportBuild.h"

class cDIB;

namespace mImport {

using mImportBuild::CustomMax;
using mImportBuild::CustomMin;
using mImportBuild::PreviewHeight;
using mImportBuild::PreviewWidth;
using mImportBuild::SizeBoxes;
using mImportBuild::StandardSizes;

using Choices = mImportBuild::Choices;
using Refusal = mImportBuild::Refusal;

using mImportBuild::BuildIcon;
using mImportBuild::CheckChoices;
using mImportBuild::ComposeOverColor;
using mImportBuild::FitPicture;
using mImportBuild::Make1bit;
using mImportBuild::Make32bit;
using mImportBuild::Make4bit;
using mImportBuild::Make8bit;
using mImportBuild::MakeColorTransparent;

// The message box text of a refusal (empty for None).
QString RefusalMessage(Refusal refusal);
// The sizes to make, in box order, then the extra sides; each size once.
std::vector<QSize> ChosenSizes(const Choices& choices);

// A decoded picture as a 32-bit surface. Opaque forces alpha 255, as bitmaps taken from the
// clipboard carry no usable alpha. False for a null or oversized picture.
bool PictureFromImage(const QImage& image, bool opaque, cDIB& picture);
// Reads a picture file with Qt's readers; false when it cannot be decoded here.
bool PictureFromFile(const QString& path, cDIB& picture);

}  // namespace mImport
