// Document commands that need Qt: export.
#include <QFileInfo>
#include <QImage>

#include <cstring>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "engine/mExportPng.h"
#include "image/cIcon.h"

namespace cli {

// Parses the arguments, loads the document, range-checks the format index, then writes that format
// as PNG.
int CmdExport(QStringList args) {
    ExportRequest request;
    QString error;
    if (!ParseExport(std::move(args), request, error)) return Fail(error);
    const int index = request.index;
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, request.file, status)) return status;
    const cIcon& icon = document.Icon();
    // With 4 formats, index 4 fails as "out of range 0..3". With no formats, every index fails.
    if (index < 0 || index >= icon.Count())
        return Fail(QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1));
    // The editor's "export format as PNG..." writes the same bytes.
    std::string why;
    if (!mExportPng::ExportFormat(icon, index, request.out, why))
        return Fail(QStringLiteral("%1: cannot write the PNG file (%2)").arg(request.out, QString::fromStdString(why)));
    return 0;
}

}  // namespace cli
