// The filter command: ARGB filters applied in order to a 32-bit picture.
#include <QImage>

#include <functional>
#include <vector>

#include "CliCommon.h"
#include "CliFilter.h"
#include "CliPicture.h"
#include "Commands.h"
#include "effects/mARGBFilter.h"
#include "image/ColorValue.h"
#include "image/cDIB.h"
#include "image/mGDIp.h"

namespace cli {
namespace {

// Strengths are limited so that no pixel's divisor can reach 0 or go below it: soften divides
// by at least 101 - s, sharpen by at least 109 - s - 9.
constexpr int kMaxSoften = 100;
constexpr int kMaxSharpen = 99;

bool ParseStrength(const QString& op, const QString& text, int maxValue, int& value, QString& error) {
    if (text.isNull()) {
        value = 75;
        return true;
    }
    if (!ParseInt(text, value) || value > maxValue) {
        error = QStringLiteral("%1 strength must be a whole number no greater than %2, not '%3'").arg(op).arg(maxValue).arg(text);
        return false;
    }
    return true;
}

}  // namespace

bool ParseFilterOp(const QString& text, Filter& filter, QString& error) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? text : text.left(eq);
    const QString arg = eq < 0 ? QString() : text.mid(eq + 1);
    const auto noArgument = [&]() {
        if (arg.isNull()) return true;
        error = QStringLiteral("%1 takes no argument").arg(name);
        return false;
    };
    if (name == QLatin1String("soften") || name == QLatin1String("sharpen")) {
        const bool soften = name == QLatin1String("soften");
        int strength = 0;
        if (!ParseStrength(name, arg, soften ? kMaxSoften : kMaxSharpen, strength, error)) return false;
        filter = soften ? Filter([strength](cDIB& d) { mARGBFilter::Soften(d, strength); })
                        : Filter([strength](cDIB& d) { mARGBFilter::Sharpen(d, strength); });
        return true;
    }
    if (name == QLatin1String("colorize")) {
        bool ok = arg.size() == 6;
        const uint rgb = ok ? arg.toUInt(&ok, 16) : 0;
        if (!ok || arg.startsWith(QLatin1Char('+')) || arg.startsWith(QLatin1Char('-'))) {
            error = QStringLiteral("colorize needs a colour RRGGBB in hexadecimal, not '%1'").arg(arg);
            return false;
        }
        const uint32_t color = ColorValue::RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        filter = [color](cDIB& d) { mARGBFilter::Colorize(d, color); };
        return true;
    }
    if (name == QLatin1String("shadow")) {
        const QStringList parts = arg.split(QLatin1Char(','));
        int dx = 0, dy = 0, opacity = 0;
        if (parts.size() != 3 || !ParseInt(parts[0], dx) || !ParseInt(parts[1], dy) || !ParseInt(parts[2], opacity) ||
            opacity < 0 || opacity > 100) {
            error = QStringLiteral("shadow needs dx,dy,p with whole numbers and p from 0 to 100, not '%1'").arg(arg);
            return false;
        }
        filter = [dx, dy, opacity](cDIB& d) { mARGBFilter::DropShadow(d, dx, dy, opacity); };
        return true;
    }
    using Plain = void (*)(cDIB&);
    const struct {
        const char* name;
        Plain run;
    } plain[] = {{"despeckle", mARGBFilter::Despeckle}, {"grey", mARGBFilter::GreyScale},
                 {"negative", mARGBFilter::Negative},   {"fade", mARGBFilter::Fade},
                 {"scanlines", mARGBFilter::ScanLines}};
    for (const auto& p : plain) {
        if (name != QLatin1String(p.name)) continue;
        if (!noArgument()) return false;
        filter = p.run;
        return true;
    }
    error = QStringLiteral("unknown filter '%1' (soften[=s], sharpen[=s], despeckle, colorize=RRGGBB, grey, "
                           "negative, shadow=dx,dy,p, fade, scanlines)")
                .arg(name);
    return false;
}

int CmdFilter(QStringList args) {
    static const QString usage = QStringLiteral("usage: filter PICTURE OUT.png --op NAME[=ARGS] ... [--index N]");
    QString error, index;
    if (!TakeIndexOption(args, index, error)) return Fail(error);
    std::vector<Filter> filters;
    for (;;) {
        QString op;
        if (!TakeOption(args, QStringLiteral("--op"), op, error)) {
            if (!error.isEmpty()) return Fail(error);
            break;
        }
        Filter filter;
        if (!ParseFilterOp(op, filter, error)) return Fail(error);
        filters.push_back(std::move(filter));
    }
    if (filters.empty()) return Fail(QStringLiteral("filter needs at least one --op"));
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return Fail(usage);
    cDIB picture;
    if (!LoadPicture32(args[0], index, picture, error)) return Fail(error);
    for (const Filter& f : filters) f(picture);
    if (!mGDIp::CreateBitmapFromDIB(picture).save(args[1]))
        return Fail(QStringLiteral("%1: cannot write the picture").arg(args[1]));
    return 0;
}

}  // namespace cli
