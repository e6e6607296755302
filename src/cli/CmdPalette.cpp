// Palette commands: write a predefined or optimal palette, reduce a picture to a palette.
#include <QFileInfo>

#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace cli {
namespace {

// Reads "--name N" as a number inside lo..hi. present tells whether it was given.
bool TakeBoundedInt(QStringList& args, const QString& name, int lo, int hi, int& value, bool& present,
                    QString& error) {
    QString text;
    present = TakeOption(args, name, text, error);
    if (!error.isEmpty()) return false;
    if (!present) return true;
    if (!ParseInt(text, value) || value < lo || value > hi) {
        error = QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'").arg(name).arg(lo).arg(hi).arg(text);
        return false;
    }
    return true;
}

}  // namespace

int CmdPalette(QStringList args) {
    static const QString usage =
        QStringLiteral("usage: palette NAME [--from PICTURE [--index N]] [--colors N] [--level L] [--sort] OUT.pal");
    QString error, from, index;
    if (!TakeIndexOption(args, index, error)) return Fail(error);
    const bool sort = TakeFlag(args, QStringLiteral("--sort"));
    const bool hasFrom = TakeOption(args, QStringLiteral("--from"), from, error);
    if (!error.isEmpty()) return Fail(error);
    int colors = 0, level = 8;
    bool hasColors = false, hasLevel = false;
    if (!TakeBoundedInt(args, QStringLiteral("--colors"), 1, cPalette::MaxEntries, colors, hasColors, error) ||
        !TakeBoundedInt(args, QStringLiteral("--level"), 1, 8, level, hasLevel, error))
        return Fail(error);
    cDIB picture;
    if (!index.isEmpty() && !hasFrom) return Fail(QStringLiteral("--index applies only to --from"));
    if (hasFrom && !LoadPicture32(from, index, picture, error)) return Fail(error);
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return Fail(usage);
    const QString& name = args[0];
    cPalette palette;
    if (name == QLatin1String("optimal")) {
        if (!hasFrom) return Fail(QStringLiteral("optimal needs --from PICTURE"));
        // Without --colors, as the editor's menu does it: 255 colours, then 256 entries so
        // that the last one is black.
        if (!palette.CreateOptimal(picture, hasColors ? colors : 255, uint8_t(level)))
            return Fail(QStringLiteral("%1: cannot build an optimal palette").arg(from));
        if (!hasColors) palette.SetEntries(256);
    } else {
        if (!CreateNamedPalette(name, palette))
            return Fail(QStringLiteral("unknown palette '%1' (one of %2)").arg(name, PaletteNames()));
        if (hasFrom || hasLevel) return Fail(QStringLiteral("--from and --level apply only to optimal"));
        if (hasColors) palette.SetEntries(colors);
    }
    if (sort) palette.SortPalette();
    if (!palette.SaveToJASCFile(args[1])) return Fail(QStringLiteral("%1: Unexpected error saving palette.").arg(args[1]));
    return 0;
}

int CmdReduce(QStringList args) {
    static const QString usage =
        QStringLiteral("usage: reduce PICTURE OUT.bmp --depth 1|4|8 --palette NAME|FILE.pal [--dither] [--index N]");
    QString error, paletteText, index;
    if (!TakeIndexOption(args, index, error)) return Fail(error);
    const bool dither = TakeFlag(args, QStringLiteral("--dither"));
    int depth = 0;
    bool hasDepth = false;
    if (!TakeBoundedInt(args, QStringLiteral("--depth"), 1, 8, depth, hasDepth, error)) return Fail(error);
    if (!hasDepth) return Fail(usage);
    if (depth != 1 && depth != 4 && depth != 8) return Fail(QStringLiteral("--depth must be 1, 4 or 8"));
    const bool hasPalette = TakeOption(args, QStringLiteral("--palette"), paletteText, error);
    if (!error.isEmpty()) return Fail(error);
    if (!hasPalette) return Fail(usage);
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return Fail(usage);
    cDIB picture;
    if (!LoadPicture32(args[0], index, picture, error)) return Fail(error);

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
        return Fail(QStringLiteral("%1: the picture is too large for %2 bits").arg(args[0]).arg(depth));
    out.SetPalette(palette.Bytes(capacity));
    cDIBDither reducer;
    const bool done = palette.IsGreyRamp(depth) ? reducer.DitherToGreyScale(picture, out, dither)
                                                  : reducer.DitherToColorPalette(palette, picture, out, dither);
    if (!done) return Fail(QStringLiteral("%1: cannot reduce the picture").arg(args[0]));
    if (!out.Save(args[1])) return Fail(QStringLiteral("%1: cannot write the bitmap file").arg(args[1]));
    return 0;
}

}  // namespace cli
