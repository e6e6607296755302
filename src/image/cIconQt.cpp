// The document's entry points that take Qt types.
#include <QFile>
#include <QImage>
#include <QString>

#include "cIcon.h"

namespace {
// Converts the name to the local file-system encoding that QFile uses, so the std::string
// overloads open the same file Qt would.
std::string LocalPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }
}  // namespace

// Forwards to the std::string overload, so failure handling and LastError come from there.
bool cIcon::LoadFromFile(const QString& fileName, bool sort) { return LoadFromFile(LocalPath(fileName), sort); }

bool cIcon::LoadReadableFromFile(const QString& fileName, std::vector<std::string>& skipped, bool sort) {
    return LoadReadableFromFile(LocalPath(fileName), skipped, sort);
}

// Also forwards, keeping the temporary-file save of the std::string overload.
bool cIcon::SaveToFile(const QString& fileName, PngPolicy policy) { return SaveToFile(LocalPath(fileName), policy); }

// Same placement and drawing as the cDIB overload, with a QImage target.
bool cIcon::DrawIconFit(int index, QImage& target, int x, int y, bool fit, int boxWidth,
                        int boxHeight) const {
    return pvDrawFit(index, target, x, y, fit, boxWidth, boxHeight);
}

bool cIcon::DrawIconStretch(int index, QImage& target, int x, int y, float scale) const {
    return pvDrawStretch(index, target, x, y, scale);
}
