// The document's entry points that take Qt types.
#include <QFile>
#include <QImage>
#include <QString>

#include "cIcon.h"

namespace {
std::string LocalPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }
}  // namespace

bool cIcon::LoadFromFile(const QString& fileName, bool sort) { return LoadFromFile(LocalPath(fileName), sort); }

bool cIcon::SaveToFile(const QString& fileName) { return SaveToFile(LocalPath(fileName)); }

bool cIcon::DrawIconFit(int index, QImage& target, int x, int y, bool fit, int boxWidth,
                        int boxHeight) const {
    int w = 0, h = 0;
    return pvPlaceFit(index, x, y, fit, boxWidth, boxHeight, w, h) && pvDraw(index, target, x, y, w, h);
}

bool cIcon::DrawIconStretch(int index, QImage& target, int x, int y, float scale) const {
    int w = 0, h = 0;
    return pvPlaceStretch(index, scale, w, h) && pvDraw(index, target, x, y, w, h);
}
