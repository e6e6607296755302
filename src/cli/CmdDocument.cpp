// Commands over whole documents: info, copy, export, new.
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include "CliCommon.h"
#include "Commands.h"
#include "image/cIcon.h"

namespace cli {
namespace {

bool Load(cIcon& icon, const QString& path, int& status) {
    if (icon.LoadFromFile(path, true)) return true;
    status = Fail(QStringLiteral("%1: Unexpected error loading resource. (%2)").arg(path, icon.LastError()));
    return false;
}

int Save(cIcon& icon, const QString& path) {
    if (icon.SaveToFile(path)) return 0;
    return Fail(QStringLiteral("%1: Unexpected error saving resource. (%2)").arg(path, icon.LastError()));
}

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

int CmdInfo(QStringList args) {
    const bool json = TakeFlag(args, QStringLiteral("--json"));
    if (args.size() != 1) return Fail(QStringLiteral("usage: info [--json] FILE"));
    cIcon icon;
    int status = 0;
    if (!Load(icon, args[0], status)) return status;
    if (json) {
        QJsonArray formats;
        for (int i = 0; i < icon.Count(); ++i) {
            QJsonObject f;
            f.insert(QStringLiteral("index"), i);
            f.insert(QStringLiteral("width"), icon.Width(i));
            f.insert(QStringLiteral("height"), icon.Height(i));
            f.insert(QStringLiteral("bpp"), icon.BPP(i));
            f.insert(QStringLiteral("bytesInResource"), qint64(icon.ImageSize(i)));
            f.insert(QStringLiteral("offset"), qint64(icon.DirEntry(i).imageOffset));
            f.insert(QStringLiteral("hotSpotX"), icon.HotSpotX(i));
            f.insert(QStringLiteral("hotSpotY"), icon.HotSpotY(i));
            formats.append(f);
        }
        QJsonObject root;
        root.insert(QStringLiteral("type"), icon.ResourceType());
        root.insert(QStringLiteral("count"), icon.Count());
        root.insert(QStringLiteral("formats"), formats);
        Out(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
        return 0;
    }
    const bool cursor = icon.ResourceType() == 2;
    Out(QStringLiteral("%1: %2, %3 format(s)")
            .arg(args[0], cursor ? QStringLiteral("cursor") : QStringLiteral("icon"))
            .arg(icon.Count()));
    Out(cursor ? QStringLiteral("index   width  height  bpp  bytes     offset    hot spot")
               : QStringLiteral("index   width  height  bpp  bytes     offset"));
    for (int i = 0; i < icon.Count(); ++i) {
        QString line = QStringLiteral("%1 %2 %3 %4  %5 %6")
                           .arg(i, 5)
                           .arg(icon.Width(i), 7)
                           .arg(icon.Height(i), 7)
                           .arg(icon.BPP(i), 4)
                           .arg(qint64(icon.ImageSize(i)), -9)
                           .arg(qint64(icon.DirEntry(i).imageOffset), -9);
        if (cursor) line += QStringLiteral(" %1,%2").arg(icon.HotSpotX(i)).arg(icon.HotSpotY(i));
        Out(line);
    }
    return 0;
}

int CmdCopy(QStringList args) {
    if (args.size() != 2) return Fail(QStringLiteral("usage: copy IN OUT"));
    cIcon icon;
    int status = 0;
    if (!Load(icon, args[0], status)) return status;
    return Save(icon, args[1]);
}

int CmdExport(QStringList args) {
    if (args.size() != 3) return Fail(QStringLiteral("usage: export FILE INDEX OUT.png"));
    int index = 0;
    if (!ParseInt(args[1], index)) return Fail(QStringLiteral("bad format index '%1'").arg(args[1]));
    cIcon icon;
    int status = 0;
    if (!Load(icon, args[0], status)) return status;
    if (index < 0 || index >= icon.Count())
        return Fail(QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1));
    if (!FormatPicture(icon, index).save(args[2], "PNG"))
        return Fail(QStringLiteral("%1: cannot write the PNG file").arg(args[2]));
    return 0;
}

int CmdNew(QStringList args) {
    const bool cursor = TakeFlag(args, QStringLiteral("--cursor"));
    if (args.size() != 1) return Fail(QStringLiteral("usage: new [--cursor] OUT"));
    cIcon icon;
    icon.SetResourceType(cursor ? 2 : 1);
    icon.AddFormat(32, 32, cursor ? 1 : 8, true);
    return Save(icon, args[0]);
}

}  // namespace cli
