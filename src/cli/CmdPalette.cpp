// palette: a predefined or optimal palette written as a JASC file.
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "Requests.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace cli {
namespace {

int RunPalette(const PaletteRequest& request) {
    QString error;
    cDIB picture;
    const bool hasFrom = !request.from.isEmpty();
    if (hasFrom && !LoadPicture32(request.from, request.index, picture, error)) return Fail(error);
    cPalette palette;
    if (request.name == QLatin1String("optimal")) {
        // Without --colors, as the editor's menu does it: 255 colours, then 256 entries so
        // that the last one is black.
        if (!palette.CreateOptimal(picture, request.hasColors ? request.colors : 255, uint8_t(request.level)))
            return Fail(QStringLiteral("%1: cannot build an optimal palette").arg(request.from));
        if (!request.hasColors) palette.SetEntries(256);
    } else {
        CreateNamedPalette(request.name, palette);  // the name was checked with the arguments
        if (request.hasColors) palette.SetEntries(request.colors);
    }
    if (request.sort) palette.SortPalette();
    if (!palette.SaveToJASCFile(request.out))
        return Fail(QStringLiteral("%1: Unexpected error saving palette.").arg(request.out));
    return 0;
}

}  // namespace

bool ReadPalette(const cArgs& args, PaletteRequest& request, QString& error) {
    std::string problem;
    if (!args.Int("--colors", 1, cPalette::MaxEntries, request.colors, request.hasColors, problem) ||
        !args.Int("--level", 1, 8, request.level, request.hasLevel, problem)) {
        error = Q(problem);
        return false;
    }
    request.sort = args.Has("--sort");
    request.index = Q(args.Get("--index"));
    const bool hasFrom = args.Has("--from");
    request.from = Q(args.Get("--from"));
    if (args.Has("--index") && !hasFrom) {
        error = QStringLiteral("--index applies only to --from");
        return false;
    }
    // An empty --from names no picture.
    if (hasFrom && request.from.isEmpty()) {
        error = QStringLiteral("--from needs a value");
        return false;
    }
    if (args.Positional().size() != 2) {
        error = Q(args.UsageError());
        return false;
    }
    request.name = Q(args.Positional()[0]);
    request.out = Q(args.Positional()[1]);
    if (request.name == QLatin1String("optimal")) {
        if (!hasFrom) error = QStringLiteral("optimal needs --from PICTURE");
        return error.isEmpty();
    }
    cPalette check;
    if (!CreateNamedPalette(request.name, check))
        error = QStringLiteral("unknown palette '%1' (one of %2)").arg(request.name, PaletteNames());
    else if (hasFrom || request.hasLevel)
        error = QStringLiteral("--from and --level apply only to optimal");
    return error.isEmpty();
}

Job CmdPalette(const cArgs& args, std::string& error) {
    PaletteRequest request;
    QString problem;
    if (!ReadPalette(args, request, problem)) {
        error = S(problem);
        return {};
    }
    return [request] { return RunPalette(request); };
}

}  // namespace cli
