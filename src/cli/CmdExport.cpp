// export: formats of an icon or cursor as RGBA PNG pictures.
#include <QImage>

#include "Batch.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {
namespace {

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

bool InRange(const cIcon& icon, int index) {
    if (index >= 0 && index < icon.Count()) return true;
    Fail(QStringLiteral("format index %1 out of range 0..%2").arg(index).arg(icon.Count() - 1));
    return false;
}

int ExportOne(const QString& file, int index, const QString& out) {
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, file, status)) return status;
    const cIcon& icon = document.Icon();
    if (!InRange(icon, index)) return ExitFailed;
    if (!SavePicture(FormatPicture(icon, index), out, "png"))
        return Fail(QStringLiteral("%1: cannot write the PNG file").arg(out));
    return ExitOk;
}

// Every format of file (or the one index names) as DIR/<stem>-<W>x<H>-<bits>.png.
int ExportInto(const std::string& file, bool hasIndex, int index, cOutputDir& dir) {
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, Q(file), status)) return status;
    const cIcon& icon = document.Icon();
    if (hasIndex && !InRange(icon, index)) return ExitFailed;
    for (int i = hasIndex ? index : 0; i < (hasIndex ? index + 1 : icon.Count()); ++i) {
        const std::string name = Stem(file) + "-" + std::to_string(icon.Width(i)) + "x" + std::to_string(icon.Height(i)) +
                                 "-" + std::to_string(icon.BPP(i)) + ".png";
        std::string out, why;
        if (!dir.Claim(name, file, out, why)) {
            status = Fail(why);
            continue;
        }
        if (!SavePicture(FormatPicture(icon, i), Q(out), "png"))
            status = Fail(QStringLiteral("%1: cannot write the PNG file").arg(Q(out)));
    }
    return status;
}

}  // namespace

Job CmdExport(const cArgs& args, std::string& error) {
    int index = 0;
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        const bool hasIndex = args.Has("--index");
        if (hasIndex) ParseInt(args.Get("--index"), index);  // a whole number: the table's kind
        return [inputs, dir = args.Get("--output-dir"), hasIndex, index] {
            return RunBatch(inputs, dir, [&](const std::string& in, cOutputDir& out) {
                return ExportInto(in, hasIndex, index, out);
            });
        };
    }
    const std::vector<std::string>& words = args.Positional();
    if (words.size() != 3 || args.Has("--index")) {
        error = args.UsageError();
        return {};
    }
    if (!ParseInt(words[1], index)) {
        error = "bad format index '" + words[1] + "'";
        return {};
    }
    return [file = Q(words[0]), index, out = Q(words[2])] { return ExportOne(file, index, out); };
}

}  // namespace cli
