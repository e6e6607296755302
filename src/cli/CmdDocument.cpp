// Document commands that need Qt: export.
#include <QFileInfo>
#include <QImage>

#include <cstring>

#include "CliCommon.h"
#include "Commands.h"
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
    if (args.size() != 3) return Fail(QStringLiteral("usage: export FILE INDEX OUT.png"));
    int index = 0;
    if (!ParseInt(args[1], index)) return Fail(QStringLiteral("bad format index '%1'").arg(args[1]));
    cIcon icon;
    int status = 0;
    if (!LoadDocument(icon, args[0], status)) return status;
    if (index < 0 || index >= icon.Count())
        return Fail(QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1));
    if (!FormatPicture(icon, index).save(args[2], "PNG"))
        return Fail(QStringLiteral("%1: cannot write the PNG file").arg(args[2]));
    return 0;
}

}  // namespace cli
