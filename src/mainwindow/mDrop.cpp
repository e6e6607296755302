#include "mDrop.h"

#include <QFileInfo>

#include <QCoreApplication>
namespace mDrop {

Kind KindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ico") || suffix == QLatin1String("cur")) return Kind::Document;
    for (const char* picture : {"png", "bmp", "gif", "jpg", "jpeg", "tif", "tiff"})
        if (suffix == QLatin1String(picture)) return Kind::Picture;
    for (const char* resources : {"exe", "dll", "ocx", "cpl", "scr", "mui", "sys", "icl", "res"})
        if (suffix == QLatin1String(resources)) return Kind::Resources;
    return Kind::None;
}

Choice Choose(const QList<QUrl>& urls) {
    Choice choice;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        if (++choice.files > 1) continue;
        choice.path = url.toLocalFile();
        choice.kind = KindOf(choice.path);
    }
    return choice;
}

QString SeveralFilesNote(int files) {
    return files > 1 ? QCoreApplication::translate("mDrop", "Opened the first of %1 dropped files").arg(files) : QString();
}

}  // namespace mDrop
