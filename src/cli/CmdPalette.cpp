// Palette commands: write a predefined or optimal palette, reduce a picture to a palette.
#include <QFileInfo>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace cli {

int CmdPalette(QStringList args) {
    PaletteRequest request;
    QString error;
    if (!ParsePalette(std::move(args), request, error)) return Fail(error);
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

int CmdReduce(QStringList args) {
    ReduceRequest request;
    QString error;
    if (!ParseReduce(std::move(args), request, error)) return Fail(error);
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

}  // namespace cli
