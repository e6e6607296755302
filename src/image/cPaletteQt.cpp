// The palette's file entry points that take Qt's file names.
#include <QFile>
#include <QString>

#include "cPalette.h"

bool cPalette::LoadFromJASCFile(const QString& path) { return LoadFromJASCFile(QFile::encodeName(path).toStdString()); }

bool cPalette::SaveToJASCFile(const QString& path) const {
    return SaveToJASCFile(QFile::encodeName(path).toStdString());
}
