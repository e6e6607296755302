/*
 * Copies 32-bit surfaces to and from Qt's ARGB32 images one row at a time, scales one 32-bit
 * surface over another through Stretch32, and reads picture files with Qt's image reader. Each
 * conversion gives up with an empty image or false when a surface is missing, is not 32-bit, or
 * when the sizes disagree.
 */
#include "mGDIp.h"

#include <QImageReader>

#include <cstring>

#include "cDIB.h"

namespace mGDIp {

QImage CreateBitmapFromDIB(const cDIB& dib) {
    if (!dib.hDIB() || dib.BPP() != 32) return {};
    QImage image(dib.Width(), dib.Height(), QImage::Format_ARGB32);
    if (image.isNull()) return {};
    // Width × 4 bytes is one row of 32-bit pixels on both sides. Each row is copied through its
    // own scanline pointer, so neither side's row stride matters.
    const size_t rowBytes = size_t(dib.Width()) * 4;
    for (int y = 0; y < dib.Height(); ++y) std::memcpy(image.scanLine(y), dib.ScanLine(y), rowBytes);
    return image;
}

bool CopyBitmapToDIB(cDIB& dib, const QImage& image) {
    if (!dib.hDIB() || dib.BPP() != 32 || image.isNull() || image.width() != dib.Width() ||
        image.height() != dib.Height())
        return false;
    // Format_ARGB32 is non-premultiplied. Premultiplied, indexed or other images are therefore
    // converted first, and the copy is checked because the conversion can fail.
    const QImage argb = image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return false;
    const size_t rowBytes = size_t(dib.Width()) * 4;
    for (int y = 0; y < dib.Height(); ++y) std::memcpy(dib.ScanLine(y), argb.constScanLine(y), rowBytes);
    return true;
}

bool ResampleDIB(const cDIB& source, cDIB& target, bool interpolate) {
    if (!source.hDIB() || !target.hDIB() || source.BPP() != 32 || target.BPP() != 32) return false;
    // The source rectangle is the whole source and the target rectangle the whole target, so
    // Stretch32 does all of the scaling.
    return source.Stretch32(target, 0, 0, target.Width(), target.Height(), 0, 0, source.Width(),
                            source.Height(), 255, true, interpolate);
}

QImage LoadPicture(const QString& fileName, QString* error) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    // Refuse absurd sizes before decoding.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > cDIB::MaxSide || size.height() > cDIB::MaxSide)) {
        if (error) *error = QStringLiteral("picture too large");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}

}  // namespace mGDIp
