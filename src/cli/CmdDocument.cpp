// Document commands that need Qt: export.
#include <QFileInfo>
#include <QImage>

#include <cstring>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {
namespace {

// The format's picture as RGBA: 32-bit formats as stored, others as their colours with the
// mask turned into alpha (mask bit 1 = fully transparent black).
QImage FormatPicture(const cIcon& icon, int index) {
    const cDIB& xorDib = icon.oXORDIB(index);
    const cDIB& andDib = icon.oANDDIB(index);
    QImage image(xorDib.Width(), xorDib.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < xorDib.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < xorDib.Width(); ++x) {
            const uint32_t bgra = xorDib.PixelBGRA(x, y);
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

}  // namespace

int CmdExport(QStringList args) {
    ExportRequest request;
    QString error;
    if (!ParseExport(std::move(args), request, error)) return Fail(error);
    const int index = request.index;
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, request.file, status)) return status;
    const cIcon& icon = document.Icon();
    if (index < 0 || index >= icon.Count())
        return Fail(QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1));
    if (!SavePicture(FormatPicture(icon, index), request.out, "png"))
        return Fail(QStringLiteral("%1: cannot write the PNG file").arg(request.out));
    return 0;
}

}  // namespace cli
