/*
 * Converts Qt-decoded pictures into 32-bit cDIB surfaces, and turns the toolkit-free builder's
 * refusals and chosen sizes into Qt strings and QSize values. Reading a file clears the surface
 * before anything else, so an empty path leaves it destroyed.
 */
#include "mImport.h"

#include <QCoreApplication>

#include "image/cDIB.h"
#include "image/mGDIp.h"
#include "image/mMask.h"

namespace mImport {

QString RefusalMessage(Refusal refusal) {
    switch (refusal) {
        case Refusal::NoSize: return QCoreApplication::translate("mImport", "Choose import format/s please.");
        case Refusal::CustomDuplicate: return QCoreApplication::translate("mImport", "Custom format already has been selected.");
        case Refusal::None: break;
    }
    return {};
}

std::vector<QSize> ChosenSizes(const Choices& choices) {
    std::vector<QSize> sizes;
    for (const mImportBuild::Size& s : mImportBuild::ChosenSizes(choices)) sizes.emplace_back(s.width, s.height);
    return sizes;
}

bool PictureFromImage(const QImage& image, bool opaque, cDIB& picture) {
    // Any result other than a 32-bit surface counts as failure, and then the opaque pass is
    // skipped.
    if (picture.CreateFromImage(image, true) != 32) return false;
    if (opaque) mMask::MakeOpaque(picture);
    return true;
}

bool PictureFromFile(const QString& path, cDIB& picture) {
    picture.Destroy();
    if (path.isEmpty()) return false;
    return PictureFromImage(mGDIp::LoadPicture(path), false, picture);
}

}  // namespace mImport
