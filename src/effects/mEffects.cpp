#include "effects/mEffects.h"

#include <algorithm>

#include <QStringList>

#include "effects/mARGBFilter.h"
#include "image/ColorValue.h"

namespace mEffects {
namespace {

using mFormatEffect::Turn;

// --- What the filters run -------------------------------------------------------------------

void RunShadow(cDIB& d, const Arguments& a) { mARGBFilter::DropShadow(d, a.n[0], a.n[1], a.n[2]); }
void RunFade(cDIB& d, const Arguments&) { mARGBFilter::Fade(d); }
void RunScanLines(cDIB& d, const Arguments&) { mARGBFilter::ScanLines(d); }
void RunColorize(cDIB& d, const Arguments& a) { mARGBFilter::Colorize(d, a.color); }
void RunGreyScale(cDIB& d, const Arguments&) { mARGBFilter::GreyScale(d); }
void RunNegative(cDIB& d, const Arguments&) { mARGBFilter::Negative(d); }
void RunSoften(cDIB& d, const Arguments& a) { mARGBFilter::Soften(d, a.n[0]); }
void RunSharpen(cDIB& d, const Arguments& a) { mARGBFilter::Sharpen(d, a.n[0]); }
void RunDespeckle(cDIB& d, const Arguments&) { mARGBFilter::Despeckle(d); }

// --- How the command line gives their arguments ---------------------------------------------

bool ParseInt(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

bool ParseNone(const QString& name, const QString& text, Arguments&, QString& error) {
    if (text.isNull()) return true;
    error = QStringLiteral("%1 takes no argument").arg(name);
    return false;
}

// Strengths are limited so that no pixel's divisor can reach 0 or go below it: soften divides
// by at least 101 - s, sharpen by at least 109 - s - 9. Without a value the menu's 75.
template <int MaxValue>
bool ParseStrength(const QString& name, const QString& text, Arguments& args, QString& error) {
    if (text.isNull()) {
        args.n[0] = 75;
        return true;
    }
    if (!ParseInt(text, args.n[0]) || args.n[0] > MaxValue) {
        error = QStringLiteral("%1 strength must be a whole number no greater than %2, not '%3'")
                    .arg(name)
                    .arg(MaxValue)
                    .arg(text);
        return false;
    }
    return true;
}

bool ParseColor(const QString&, const QString& text, Arguments& args, QString& error) {
    bool ok = text.size() == 6;
    const uint rgb = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        error = QStringLiteral("colorize needs a colour RRGGBB in hexadecimal, not '%1'").arg(text);
        return false;
    }
    args.color = ColorValue::RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    return true;
}

bool ParseShadow(const QString&, const QString& text, Arguments& args, QString& error) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3 || !ParseInt(parts[0], args.n[0]) || !ParseInt(parts[1], args.n[1]) ||
        !ParseInt(parts[2], args.n[2]) || args.n[2] < 0 || args.n[2] > 100) {
        error = QStringLiteral("shadow needs dx,dy,p with whole numbers and p from 0 to 100, not '%1'").arg(text);
        return false;
    }
    return true;
}

QString FormatNone(const Arguments&) { return {}; }
QString FormatStrength(const Arguments& a) { return QString::number(a.n[0]); }
QString FormatColor(const Arguments& a) {
    const uint32_t rgb = (uint32_t(ColorValue::Red(a.color)) << 16) | (uint32_t(ColorValue::Green(a.color)) << 8) |
                         ColorValue::Blue(a.color);
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}
QString FormatShadow(const Arguments& a) {
    return QStringLiteral("%1,%2,%3").arg(a.n[0]).arg(a.n[1]).arg(a.n[2]);
}

// --- The table --------------------------------------------------------------------------------

constexpr Effect kTable[] = {
    {.id = FlipH, .caption = QT_TRANSLATE_NOOP("fMain", "水平旋转"), .kind = Kind::Turn, .cliName = "flip-h",
     .turn = Turn::FlipHorizontal},
    {.id = FlipV, .caption = QT_TRANSLATE_NOOP("fMain", "垂直旋转"), .kind = Kind::Turn, .cliName = "flip-v",
     .turn = Turn::FlipVertical},
    {.id = RotateLeft, .caption = QT_TRANSLATE_NOOP("fMain", "左旋90度"), .separatorBefore = true, .kind = Kind::Turn,
     .cliName = "rotate-left", .turn = Turn::RotateLeft},
    {.id = RotateRight, .caption = QT_TRANSLATE_NOOP("fMain", "右旋90度"), .kind = Kind::Turn,
     .cliName = "rotate-right", .turn = Turn::RotateRight},
    // A disabled submenu leaves its entries alone, so the entries carry the same rule.
    {.id = AlphaMenu, .caption = QT_TRANSLATE_NOOP("fMain", "不透明度"), .separatorBefore = true,
     .kind = Kind::Submenu, .opens = Menu::Alpha, .rule = Rule::Picture32},
    {.id = ColorMenu, .caption = QT_TRANSLATE_NOOP("fMain", "颜色"), .kind = Kind::Submenu, .opens = Menu::Color,
     .rule = Rule::Picture32},
    {.id = EnhanceMenu, .caption = QT_TRANSLATE_NOOP("fMain", "增益"), .kind = Kind::Submenu, .opens = Menu::Enhance,
     .rule = Rule::Picture32},
    // The mask fix has a command of its own, `fixmask`.
    {.id = FixMask, .caption = QT_TRANSLATE_NOOP("fMain", "蒙板..."), .separatorBefore = true, .kind = Kind::MaskFix,
     .rule = Rule::Picture32},

    {.id = Shadow, .caption = QT_TRANSLATE_NOOP("fMain", "阴影\tShift+S"), .menu = Menu::Alpha, .key = Qt::Key_S,
     .rule = Rule::Picture32, .cliName = "shadow", .cliUsage = "shadow=dx,dy,p", .defaults = {{1, 1, 75}},
     .run = RunShadow, .parse = ParseShadow, .format = FormatShadow},
    // Spelled "shadow=0,0,100" on the command line.
    {.id = BlurredShadow, .caption = QT_TRANSLATE_NOOP("fMain", "模糊阴影\tShift+B"), .menu = Menu::Alpha,
     .key = Qt::Key_B, .rule = Rule::Picture32, .defaults = {{0, 0, 100}}, .run = RunShadow, .parse = ParseShadow,
     .format = FormatShadow},
    {.id = Fade, .caption = QT_TRANSLATE_NOOP("fMain", "衰减\tShift+F"), .menu = Menu::Alpha, .key = Qt::Key_F,
     .rule = Rule::Picture32, .cliName = "fade", .cliUsage = "fade", .run = RunFade, .parse = ParseNone,
     .format = FormatNone},
    {.id = ScanLines, .caption = QT_TRANSLATE_NOOP("fMain", "扫描线\tShift+L"), .menu = Menu::Alpha,
     .key = Qt::Key_L, .rule = Rule::Picture32, .cliName = "scanlines", .cliUsage = "scanlines", .run = RunScanLines,
     .parse = ParseNone, .format = FormatNone},

    {.id = Colorize, .caption = QT_TRANSLATE_NOOP("fMain", "上色 A\tShift+C"), .menu = Menu::Color,
     .key = Qt::Key_C, .rule = Rule::Picture32ColorA, .cliName = "colorize", .cliUsage = "colorize=RRGGBB",
     .takesColorA = true, .run = RunColorize, .parse = ParseColor, .format = FormatColor},
    {.id = GreyScale, .caption = QT_TRANSLATE_NOOP("fMain", "灰度\tShift+G"), .menu = Menu::Color, .key = Qt::Key_G,
     .rule = Rule::Picture32, .cliName = "grey", .cliUsage = "grey", .run = RunGreyScale, .parse = ParseNone,
     .format = FormatNone},
    {.id = Negative, .caption = QT_TRANSLATE_NOOP("fMain", "负片\tShift+N"), .menu = Menu::Color, .key = Qt::Key_N,
     .rule = Rule::Picture32, .cliName = "negative", .cliUsage = "negative", .run = RunNegative, .parse = ParseNone,
     .format = FormatNone},

    {.id = Soften, .caption = QT_TRANSLATE_NOOP("fMain", "柔和\tShift+O"), .menu = Menu::Enhance, .key = Qt::Key_O,
     .rule = Rule::Picture32, .cliName = "soften", .cliUsage = "soften[=s]", .defaults = {{75}}, .run = RunSoften,
     .parse = ParseStrength<100>, .format = FormatStrength},
    {.id = Sharpen, .caption = QT_TRANSLATE_NOOP("fMain", "锐化\tShift+H"), .menu = Menu::Enhance, .key = Qt::Key_H,
     .rule = Rule::Picture32, .cliName = "sharpen", .cliUsage = "sharpen[=s]", .defaults = {{75}}, .run = RunSharpen,
     .parse = ParseStrength<99>, .format = FormatStrength},
    {.id = Despeckle, .caption = QT_TRANSLATE_NOOP("fMain", "去斑\tShift+D"), .menu = Menu::Enhance,
     .key = Qt::Key_D, .rule = Rule::Picture32, .cliName = "despeckle", .cliUsage = "despeckle", .run = RunDespeckle,
     .parse = ParseNone, .format = FormatNone},
};

const Effect* FindFilter(const QString& name) {
    for (const Effect& e : kTable)
        if (e.kind == Kind::Filter && e.cliName && name == QLatin1String(e.cliName)) return &e;
    return nullptr;
}

// The filters as the command line has always listed them: Enhance, Color, then Alpha.
QString FilterNames() {
    QStringList names;
    for (Menu menu : {Menu::Enhance, Menu::Color, Menu::Alpha})
        for (const Effect& e : kTable)
            if (e.menu == menu && e.kind == Kind::Filter && e.cliUsage) names << QLatin1String(e.cliUsage);
    return names.join(QLatin1String(", "));
}

}  // namespace

bool Allows(Rule rule, const State& state) {
    if (state.toolRefuses) return false;
    switch (rule) {
        case Rule::NotText: return true;
        case Rule::Picture32: return state.bpp == 32;
        case Rule::Picture32ColorA: return state.bpp == 32 && !state.colorAIsScreen;
    }
    return false;
}

std::span<const Effect> Table() { return kTable; }

const Effect* Find(int id) {
    const auto it = std::find_if(std::begin(kTable), std::end(kTable), [id](const Effect& e) { return e.id == id; });
    return it == std::end(kTable) ? nullptr : &*it;
}

Arguments MenuArguments(const Effect& effect, uint32_t colorA) {
    Arguments args = effect.defaults;
    if (effect.takesColorA) args.color = colorA;
    return args;
}

void Run(const Effect& effect, cDIB& dib, const Arguments& args) {
    if (effect.run) effect.run(dib, args);
}

bool ParseFilter(const QString& text, const Effect*& effect, Arguments& args, QString& error) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? text : text.left(eq);
    const QString arg = eq < 0 ? QString() : text.mid(eq + 1);
    effect = FindFilter(name);
    if (!effect) {
        error = QStringLiteral("unknown filter '%1' (%2)").arg(name, FilterNames());
        return false;
    }
    args = Arguments{};
    return effect->parse(name, arg, args, error);
}

bool ParseOp(const QString& text, const Effect*& effect, Arguments& args, QString& error) {
    for (const Effect& e : kTable)
        if (e.kind == Kind::Turn && text == QLatin1String(e.cliName)) {
            effect = &e;
            args = Arguments{};
            return true;
        }
    return ParseFilter(text, effect, args, error);
}

QString TurnNames() {
    QStringList names;
    for (const Effect& e : kTable)
        if (e.kind == Kind::Turn) names << QLatin1String(e.cliName);
    return names.join(QLatin1String(", "));
}

QString CommandLine(const Effect& effect, const Arguments& args) {
    const char* name = effect.cliName;
    // An entry without a name of its own is spelled with the name of the filter it runs.
    for (const Effect& e : kTable)
        if (!name && e.cliName && e.kind == effect.kind && e.run == effect.run) name = e.cliName;
    if (!name) return {};
    const QString arguments = effect.format ? effect.format(args) : QString();
    return arguments.isNull() ? QLatin1String(name) : QLatin1String(name) + QLatin1Char('=') + arguments;
}

}  // namespace mEffects
