#pragma once
// What a drop of files on the main window does, without widgets: which file it takes and
// whether that file is opened as a document or imported as a picture.
#include <QList>
#include <QString>
#include <QUrl>

namespace mDrop {

enum class Kind { None, Document, Picture, Resources };

// By the file name's extension, in any letter case: .ico, .cur and .ani open; the picture types
// the importer reads (PNG, BMP, GIF, JPEG, TIFF) import; Windows programs, libraries and .res
// files open in the resource explorer; anything else is not taken.
Kind KindOf(const QString& path);

// As KindOf, and a file the name does not place opens when its content is an animated cursor
// or an Xcursor file: cursor theme files have no extension.
Kind KindOfFile(const QString& path);

struct Choice {
    Kind kind = Kind::None;
    QString path;
    int files = 0;  // local files in the drop
};

// The first local file of the drop decides; URLs that are not local files do not count.
Choice Choose(const QList<QUrl>& urls);

// The status bar's note after a drop of several files (empty for one).
QString SeveralFilesNote(int files);

}  // namespace mDrop
