/*
 * Turns each command's word list into a request. Options are taken out of the list before the
 * paths are read, and the words left must be exactly the paths. Small helpers read bounded numbers
 * and "A,B" pairs and set error through Refuse. Each filter is parsed once into a callable, which
 * the filter command runs later in the order given.
 */
#include "CliArgs.h"

#include <algorithm>

#include "CliCommon.h"
#include "CliPicture.h"
#include "effects/mEffects.h"
#include "image/cIcon.h"
#include "image/cPalette.h"

namespace cli {

bool TwoPaths(const QStringList& args, QString& first, QString& second) {
    // A leftover word starting with "--" is an option no parser took, so it is refused rather than
    // read as a path; a lone "-" passes.
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return false;
    first = args[0];
    second = args[1];
    return true;
}

namespace {

// Reads "--name N" as a number inside lo..hi. present tells whether it was given.
bool TakeBoundedInt(QStringList& args, const QString& name, int lo, int hi, int& value, bool& present,
                    QString& error) {
    QString text;
    // When present is false and error is empty, the option was absent and value is left untouched;
    // when error is set, TakeOption itself refused the option.
    present = TakeOption(args, name, text, error);
    if (!error.isEmpty()) return false;
    if (!present) return true;
    // Example: "--level 9" with the range 1..8 gives "--level must be a whole number from 1 to 8,
    // not '9'".
    if (!ParseInt(text, value) || value < lo || value > hi) {
        error = QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'").arg(name).arg(lo).arg(hi).arg(text);
        return false;
    }
    return true;
}

bool Refuse(QString& error, const QString& message) {
    error = message;
    return false;
}

bool ParsePair(const QString& text, QChar separator, int& a, int& b) {
    const QStringList parts = text.split(separator);
    // "16x16" split on 'x' gives two parts; "1,2,3" or "5" gives another count and is refused.
    return parts.size() == 2 && ParseInt(parts[0], a) && ParseInt(parts[1], b);
}

}  // namespace

bool ParseFilterOp(const QString& text, Filter& filter, QString& error) {
    const mEffects::Effect* effect = nullptr;
    mEffects::Arguments args;
    if (!mEffects::ParseFilter(text, effect, args, error)) return false;
    // The lambda holds the effect pointer and its own copy of the parsed arguments, so it can run
    // after text is gone.
    filter = [effect, args](cDIB& d) { mEffects::Run(*effect, d, args); };
    return true;
}

bool ParseExport(QStringList args, ExportRequest& request, QString& error) {
    // Exactly three words and no options; the index only has to be a whole number here and is not
    // checked against the file.
    if (args.size() != 3) return Refuse(error, QStringLiteral("usage: export FILE INDEX OUT.png"));
    if (!ParseInt(args[1], request.index)) return Refuse(error, QStringLiteral("bad format index '%1'").arg(args[1]));
    request.file = args[0];
    request.out = args[2];
    return true;
}

bool ParsePalette(QStringList args, PaletteRequest& request, QString& error) {
    static const QString usage =
        QStringLiteral("usage: palette NAME [--from PICTURE [--index N]] [--colors N] [--level L] [--sort] OUT.pal");
    // Every option is taken out of args before TwoPaths, which then sees only the words that are
    // left.
    if (!TakeIndexOption(args, request.index, error)) return false;
    request.sort = TakeFlag(args, QStringLiteral("--sort"));
    const bool hasFrom = TakeOption(args, QStringLiteral("--from"), request.from, error);
    if (!error.isEmpty()) return false;
    if (!TakeBoundedInt(args, QStringLiteral("--colors"), 1, cPalette::MaxEntries, request.colors, request.hasColors,
                        error) ||
        !TakeBoundedInt(args, QStringLiteral("--level"), 1, 8, request.level, request.hasLevel, error))
        return false;
    // --index chooses a format of the --from picture, so without --from it has nothing to choose.
    if (!request.index.isEmpty() && !hasFrom) return Refuse(error, QStringLiteral("--index applies only to --from"));
    // An empty --from names no picture.
    if (hasFrom && request.from.isEmpty()) return Refuse(error, QStringLiteral("--from needs a value"));
    if (!TwoPaths(args, request.name, request.out)) return Refuse(error, usage);
    // optimal is the only name that takes --from and --level. It returns before the name check
    // because CreateNamedPalette does not know it.
    if (request.name == QLatin1String("optimal")) {
        if (!hasFrom) return Refuse(error, QStringLiteral("optimal needs --from PICTURE"));
        return true;
    }
    // The palette built here only proves that the name is known and is then dropped.
    cPalette check;
    if (!CreateNamedPalette(request.name, check))
        return Refuse(error, QStringLiteral("unknown palette '%1' (one of %2)").arg(request.name, PaletteNames()));
    if (hasFrom || request.hasLevel) return Refuse(error, QStringLiteral("--from and --level apply only to optimal"));
    return true;
}

bool ParseReduce(QStringList args, ReduceRequest& request, QString& error) {
    static const QString usage =
        QStringLiteral("usage: reduce PICTURE OUT.bmp --depth 1|4|8 --palette NAME|FILE.pal [--dither] [--index N]");
    if (!TakeIndexOption(args, request.index, error)) return false;
    request.dither = TakeFlag(args, QStringLiteral("--dither"));
    bool hasDepth = false;
    if (!TakeBoundedInt(args, QStringLiteral("--depth"), 1, 8, request.depth, hasDepth, error)) return false;
    if (!hasDepth) return Refuse(error, usage);
    // The bounds 1..8 come first: "--depth 2" passes them and is refused here, while "--depth 9"
    // already failed with the range message.
    if (request.depth != 1 && request.depth != 4 && request.depth != 8)
        return Refuse(error, QStringLiteral("--depth must be 1, 4 or 8"));
    const bool hasPalette = TakeOption(args, QStringLiteral("--palette"), request.palette, error);
    if (!error.isEmpty()) return false;
    // An empty --palette value counts as missing.
    if (!hasPalette || request.palette.isEmpty()) return Refuse(error, usage);
    if (!TwoPaths(args, request.picture, request.out)) return Refuse(error, usage);
    return true;
}

bool ParseFilter(QStringList args, FilterRequest& request, QString& error) {
    static const QString usage = QStringLiteral("usage: filter PICTURE OUT.png --op NAME[=ARGS] ... [--index N]");
    if (!TakeIndexOption(args, request.index, error)) return false;
    for (;;) {
        QString op;
        // TakeOption answering false with error empty means no --op is left, which ends the loop;
        // with error set, the option was malformed.
        if (!TakeOption(args, QStringLiteral("--op"), op, error)) {
            if (!error.isEmpty()) return false;
            break;
        }
        Filter filter;
        // Each op is parsed as it is taken, so the first bad one stops the command with its own
        // error.
        if (!ParseFilterOp(op, filter, error)) return false;
        request.filters.push_back(std::move(filter));
    }
    if (request.filters.empty()) return Refuse(error, QStringLiteral("filter needs at least one --op"));
    if (!TwoPaths(args, request.picture, request.out)) return Refuse(error, usage);
    return true;
}

bool ParseImport(QStringList args, ImportRequest& request, QString& error) {
    static const QString usage =
        QStringLiteral("usage: import PICTURE OUT.ico|OUT.cur [--sizes 16,24,32,48,64,128,256] [--custom WxH] [--8bit] [--4bit] "
                       "[--1bit] [--diffuse] [--resample] [--stretch] [--pick X,Y] [--hotspot X,Y]");
    mImport::Choices& choices = request.choices;
    choices.import8bit = TakeFlag(args, QStringLiteral("--8bit"));
    choices.import4bit = TakeFlag(args, QStringLiteral("--4bit"));
    choices.import1bit = TakeFlag(args, QStringLiteral("--1bit"));
    choices.diffuseError = TakeFlag(args, QStringLiteral("--diffuse"));
    choices.resample = TakeFlag(args, QStringLiteral("--resample"));
    choices.stretch = TakeFlag(args, QStringLiteral("--stretch"));

    QString sizes, custom, pick, hotSpot;
    // The errors of these four options are checked together below, and none of their values is
    // used before that check.
    TakeOption(args, QStringLiteral("--sizes"), sizes, error);
    TakeOption(args, QStringLiteral("--custom"), custom, error);
    request.hasPick = TakeOption(args, QStringLiteral("--pick"), pick, error);
    const bool hasHotSpot = TakeOption(args, QStringLiteral("--hotspot"), hotSpot, error);
    if (!error.isEmpty()) return false;
    // This plain count does not refuse leftover "--" words by itself the way TwoPaths does.
    if (args.size() != 2) return Refuse(error, usage);
    request.picture = args[0];
    request.out = args[1];
    // The output's name alone decides, so "OUT.CUR" is a cursor as well.
    request.cursor = request.out.endsWith(QStringLiteral(".cur"), Qt::CaseInsensitive);
    if (hasHotSpot && !request.cursor)
        return Refuse(error, QStringLiteral("--hotspot is for a cursor: name the output OUT.cur"));
    // The pair is parsed only after the cursor check, so an output that is not a cursor gets the
    // cursor message even with a malformed pair.
    if (hasHotSpot && (!ParsePair(hotSpot, QLatin1Char(','), request.hotSpotX, request.hotSpotY) ||
                       request.hotSpotX < 0 || request.hotSpotY < 0))
        return Refuse(error, QStringLiteral("--hotspot wants X,Y, not negative"));

    // Example: "--sizes 32,40": 32, when it is in StandardSizes, ticks the box at its position
    // there; 40, when it is inside CustomMin..MaxSide but not standard, goes to extraSides.
    if (!sizes.isEmpty())
        for (const QString& item : sizes.split(QLatin1Char(','))) {
            int side = 0;
            if (!ParseInt(item, side) || side < mImport::CustomMin || side > cIcon::MaxSide)
                return Refuse(error, QStringLiteral("size '%1' is not a side from %2 to %3 (use --custom WxH for others)")
                                         .arg(item)
                                         .arg(mImport::CustomMin)
                                         .arg(cIcon::MaxSide));
            // The dialog's own sizes tick its boxes; the others are made after them.
            const auto it = std::find(mImport::StandardSizes.begin(), mImport::StandardSizes.end(), side);
            if (it != mImport::StandardSizes.end())
                choices.size[size_t(it - mImport::StandardSizes.begin())] = true;
            else
                choices.extraSides.push_back(side);
        }
    if (!custom.isEmpty()) {
        int w = 0, h = 0;
        if (!ParsePair(custom, QLatin1Char('x'), w, h) || w < mImport::CustomMin || w > mImport::CustomMax ||
            h < mImport::CustomMin || h > mImport::CustomMax)
            return Refuse(error, QStringLiteral("--custom wants WxH with sides %1..%2")
                                     .arg(mImport::CustomMin)
                                     .arg(mImport::CustomMax));
        // The last size box stands for the custom size and is ticked together with its two sides.
        choices.size[mImport::SizeBoxes - 1] = true;
        choices.customWidth = w;
        choices.customHeight = h;
    }
    // CheckChoices runs only after every size and flag is recorded, because it judges the choices
    // as a whole.
    const mImport::Refusal refusal = mImport::CheckChoices(choices);
    if (refusal != mImport::Refusal::None) return Refuse(error, mImport::RefusalMessage(refusal));
    // Only negative coordinates are refused here; anything larger waits until the picture is read.
    if (request.hasPick && (!ParsePair(pick, QLatin1Char(','), request.pickX, request.pickY) || request.pickX < 0 ||
                            request.pickY < 0))
        return Refuse(error, QStringLiteral("--pick wants X,Y inside the preview picture"));
    return true;
}

}  // namespace cli
