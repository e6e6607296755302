/*
 * Builds one format's picture, encodes it as PNG in memory and only then hands the bytes to
 * WriteFileAtomic. ExportFormat checks the index first and reports any failure as text through
 * error.
 */
#include "mExportPng.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageWriter>

#include "image/FileIO.h"
#include "image/cIcon.h"

namespace mExportPng {

QImage FormatPicture(const cIcon& icon, int index) {
    const cDIB& xorDib = icon.oXORDIB(index);
    const cDIB& andDib = icon.oANDDIB(index);
    QImage image(xorDib.Width(), xorDib.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < xorDib.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < xorDib.Width(); ++x) {
            const uint32_t bgra = xorDib.PixelBGRA(x, y);
            // A 32-bit format keeps its own alpha. Other depths take it from the mask: a set mask
            // bit gives 0, which is transparent black. Otherwise the colour's alpha is forced to
            // 255, and with no mask every pixel is opaque.
            if (xorDib.BPP() == 32)
                row[x] = bgra;
            else if (andDib.hDIB() && andDib.PixelIndex(x, y) == 1)
                row[x] = 0;
            else
                row[x] = bgra | 0xFF000000u;
        }
    }
    return image;
}

bool ExportFormat(const cIcon& icon, int index, const QString& path, std::string& error) {
    if (index < 0 || index >= icon.Count()) {
        error = "no format " + std::to_string(index);
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "png");
    // Encoding into a memory buffer first means a failed encode never touches the target file.
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(FormatPicture(icon, index))) {
        error = "cannot encode the PNG data";
        return false;
    }
    return WriteFileAtomic(QFile::encodeName(path).toStdString(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()), &error);
}

}  // namespace mExportPng
