#include "CliPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "CliCommon.h"
#include "image/FileIO.h"
#include "image/cDIB.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"
#include "image/cPalette.h"
#include "image/mGDIp.h"

namespace cli {

bool LoadPicture32(const QString& path, const QString& indexText, cDIB& dib, QString& error) {
    const bool hasIndex = !indexText.isEmpty();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ico") || suffix == QLatin1String("cur")) {
        int index = 0;
        if (hasIndex && !ParseInt(indexText, index)) {
            error = QStringLiteral("bad format index '%1'").arg(indexText);
            return false;
        }
        cDocument document;
        if (!document.Load(path)) {
            error = LoadError(document, path);
            return false;
        }
        const cIcon& icon = document.Icon();
        if (index < 0 || index >= icon.Count()) {
            error = QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1);
            return false;
        }
        if (icon.BPP(index) != 32) {
            error = QStringLiteral("format %1 has %2 bits per pixel; only 32-bit formats can be taken")
                        .arg(index)
                        .arg(icon.BPP(index));
            return false;
        }
        icon.oXORDIB(index).CloneTo(dib);
        return true;
    }
    if (hasIndex) {
        error = QStringLiteral("--index applies only to .ico and .cur files");
        return false;
    }
    QString reason;
    const QImage image = mGDIp::LoadPicture(path, &reason);
    if (image.isNull()) {
        error = QStringLiteral("%1: cannot read the picture (%2)").arg(path, reason);
        return false;
    }
    if (dib.CreateFromImage(image, true) != 32) {
        error = QStringLiteral("%1: the picture cannot be held").arg(path);
        return false;
    }
    return true;
}

bool SavePicture(const QImage& image, const QString& path, const char* format) {
    const QByteArray type = format ? QByteArray(format) : QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (type.isEmpty() || !buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, type);
    if (!writer.write(image)) return false;
    return WriteFileAtomic(QFile::encodeName(path).toStdString(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()), nullptr);
}

QString PaletteNames() {
    return QStringLiteral("grey, ega, spectrum, halftone0 .. halftone4, websafe, xp, optimal");
}

bool CreateNamedPalette(const QString& name, cPalette& palette) {
    if (name == QLatin1String("grey")) {
        palette.CreateGreyScale(2);
    } else if (name == QLatin1String("ega")) {
        palette.CreateEGA();
    } else if (name == QLatin1String("spectrum")) {
        palette.CreateSpectrum();
    } else if (name == QLatin1String("websafe")) {
        palette.CreateWebsafe();
    } else if (name == QLatin1String("xp")) {
        palette.CreateWindowXPBasic();
    } else if (name.size() == 9 && name.startsWith(QLatin1String("halftone")) && name[8] >= QLatin1Char('0') &&
               name[8] <= QLatin1Char('4')) {
        palette.CreateHalftone(name[8].unicode() - '0');
    } else {
        return false;
    }
    return true;
}

}  // namespace cli
