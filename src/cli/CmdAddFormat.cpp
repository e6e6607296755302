// addformat: a new format made from one the file has, as the new-format dialog makes it "from
// the current format".
#include <QStringList>

#include <utility>

#include "CliArgs.h"
#include "CliCommon.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"
#include "import/mFormatFrom.h"

namespace cli {

int CmdAddFormat(QStringList args) {
    static const QString usage =
        QStringLiteral("usage: addformat FILE OUT --size WxH --depth 1|4|8|24|32 [--from INDEX] [--diffuse]");
    QString sizeText, depthText, fromText, error;
    const bool diffuse = TakeFlag(args, QStringLiteral("--diffuse"));
    // An option left out is no error; one without its value is.
    for (const auto& [name, value] : {std::pair{QStringLiteral("--size"), &sizeText},
                                      std::pair{QStringLiteral("--depth"), &depthText},
                                      std::pair{QStringLiteral("--from"), &fromText}})
        if (!TakeOption(args, name, *value, error) && !error.isEmpty()) return Fail(error);
    QString in, out;
    if (!TwoPaths(args, in, out) || sizeText.isEmpty() || depthText.isEmpty()) return Fail(usage);
    const QStringList sides = sizeText.split(QLatin1Char('x'));
    int width = 0, height = 0, depth = 0, from = -1;
    if (sides.size() != 2 || !ParseInt(sides[0], width) || !ParseInt(sides[1], height) || width < 1 ||
        height < 1 || width > cIcon::MaxSide || height > cIcon::MaxSide)
        return Fail(QStringLiteral("--size wants WxH, each side 1 to %1, not '%2'").arg(cIcon::MaxSide).arg(sizeText));
    if (!ParseInt(depthText, depth) || (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32))
        return Fail(QStringLiteral("--depth wants 1, 4, 8, 24 or 32, not '%1'").arg(depthText));
    if (!fromText.isEmpty() && (!ParseInt(fromText, from) || from < 0))
        return Fail(QStringLiteral("--from wants a format index, not '%1'").arg(fromText));

    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    if (from >= icon.Count())
        return Fail(QStringLiteral("--from %1: the file has %2 format(s)").arg(from).arg(icon.Count()));
    if (from >= 0 && icon.BPP(from) != 32)
        return Fail(QStringLiteral("--from %1: format %1 has %2 bits; a new format is made from a 32-bit one")
                        .arg(from)
                        .arg(icon.BPP(from)));
    // Without --from, as the dialog does without a 32-bit current format: the largest 32-bit one.
    const int source = mFormatFrom::SourceFormat(icon, from);
    if (source < 0) return Fail(QStringLiteral("%1 has no 32-bit format to make the new one from").arg(in));
    const mFormatFrom::Result made = mFormatFrom::AddFrom(icon, source, width, height, depth, diffuse);
    if (made.index < 0) return Fail(QString::fromStdString(made.error));
    return SaveDocument(document, out);
}

}  // namespace cli
