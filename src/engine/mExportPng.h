#pragma once
// One format written as a PNG file: what File > "export format as PNG..." and `tarnek-cli
// export` both write, so that the two give the same bytes.
#include <string>

#include <QImage>
#include <QString>

class cIcon;

namespace mExportPng {

// The format's picture as RGBA: 32-bit formats as stored, others as their colours with the
// mask turned into alpha (mask bit 1 = fully transparent black).
QImage FormatPicture(const cIcon& icon, int index);
// Encodes the format as PNG and writes it beside and renames; false with a reason otherwise.
bool ExportFormat(const cIcon& icon, int index, const QString& path, std::string& error);

}  // namespace mExportPng
