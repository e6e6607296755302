/*
 * Classifies dropped files for the main window. It looks at the extension first; for a name it
 * does not know, it asks the Xcursor reader whether the content opens as an animation. Choose
 * walks the drop's URLs and keeps only the first local file.
 */
#include "mDrop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "image/mXcursor.h"

namespace mDrop {

Kind KindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* document : {"ico", "cur", "ani"})
        if (suffix == QLatin1String(document)) return Kind::Document;
    for (const char* picture : {"png", "bmp", "gif", "jpg", "jpeg", "tif", "tiff"})
        if (suffix == QLatin1String(picture)) return Kind::Picture;
    for (const char* resources : {"exe", "dll", "ocx", "cpl", "scr", "mui", "sys", "icl", "res"})
        if (suffix == QLatin1String(resources)) return Kind::Resources;
    return Kind::None;
}

Kind KindOfFile(const QString& path) {
    const Kind byName = KindOf(path);
    if (byName != Kind::None) return byName;
    // The path reaches the Xcursor check in the local 8-bit file-name encoding.
    const std::string name = QFile::encodeName(path).toStdString();
    return mXcursor::FileOpensAsAnimation(name) ? Kind::Document : Kind::None;
}

Choice Choose(const QList<QUrl>& urls) {
    Choice choice;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        // Every local file is counted, but only the first sets path and kind; the count feeds
        // SeveralFilesNote.
        if (++choice.files > 1) continue;
        choice.path = url.toLocalFile();
        choice.kind = KindOfFile(choice.path);
    }
    return choice;
}

QString SeveralFilesNote(int files) {
    return files > 1 ? QCoreApplication::translate("mDrop", "Opened the first of %1 dropped files").arg(files) : QString();
}

}  // namespace mDrop
