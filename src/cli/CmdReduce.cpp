// reduce: a picture reduced to a palette, written as a 1, 4 or 8-bit bitmap.
#include <QFileInfo>

#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "Requests.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace cli {
namespace {

int RunReduce(const ReduceRequest& request) {
    QString error;
    cDIB picture;
    if (!LoadPicture32(request.picture, request.index, picture, error)) return Fail(error);
    const int depth = request.depth;
    const QString& paletteText = request.palette;

    const int capacity = 1 << depth;
    cPalette palette;
    if (paletteText == QLatin1String("optimal")) {
        // As the editor's import: 255 colours plus black at 8 bits; a full table below.
        palette.CreateOptimal(picture, depth == 8 ? 255 : capacity, 8);
        palette.SetEntries(capacity);
        palette.SortPalette();
    } else if (paletteText == QLatin1String("grey")) {
        palette.CreateGreyScale(depth == 1 ? 0 : (depth == 4 ? 1 : 2));
    } else if (CreateNamedPalette(paletteText, palette)) {
    } else if (paletteText.endsWith(QLatin1String(".pal"), Qt::CaseInsensitive) || QFileInfo::exists(paletteText)) {
        if (!palette.LoadFromJASCFile(paletteText))
            return Fail(QStringLiteral("%1: Unexpected error loading palette.").arg(paletteText));
    } else {
        return Fail(QStringLiteral("unknown palette '%1' (one of %2, or a .pal file)").arg(paletteText, PaletteNames()));
    }
    if (palette.Entries() < 1)
        return Fail(QStringLiteral("palette '%1' has no colours").arg(paletteText));
    if (palette.Entries() > capacity)
        return Fail(QStringLiteral("palette '%1' has %2 colours; a %3-bit picture holds at most %4")
                        .arg(paletteText)
                        .arg(palette.Entries())
                        .arg(depth)
                        .arg(capacity));
    palette.BuildLogicalPalette();

    cDIB out;
    if (!out.Create(picture.Width(), picture.Height(), depth))
        return Fail(QStringLiteral("%1: the picture is too large for %2 bits").arg(request.picture).arg(depth));
    out.SetPalette(palette.Bytes(capacity));
    cDIBDither reducer;
    const bool done = palette.IsGreyRamp(depth) ? reducer.DitherToGreyScale(picture, out, request.dither)
                                                  : reducer.DitherToColorPalette(palette, picture, out, request.dither);
    if (!done) return Fail(QStringLiteral("%1: cannot reduce the picture").arg(request.picture));
    if (!out.Save(request.out)) return Fail(QStringLiteral("%1: cannot write the bitmap file").arg(request.out));
    return 0;
}

}  // namespace

bool ReadReduce(const cArgs& args, ReduceRequest& request, QString& error) {
    request.index = Q(args.Get("--index"));
    request.dither = args.Has("--dither");
    request.palette = Q(args.Get("--palette"));
    // --depth is one of the table's choices 1, 4 and 8.
    if (!args.Has("--depth") || request.palette.isEmpty() || args.Positional().size() != 2) {
        error = Q(args.UsageError());
        return false;
    }
    ParseInt(args.Get("--depth"), request.depth);
    request.picture = Q(args.Positional()[0]);
    request.out = Q(args.Positional()[1]);
    return true;
}

Job CmdReduce(const cArgs& args, std::string& error) {
    ReduceRequest request;
    QString problem;
    if (!ReadReduce(args, request, problem)) {
        error = S(problem);
        return {};
    }
    return [request] { return RunReduce(request); };
}

}  // namespace cli
