/*
 * Keeps one constant table for every entry of the effects menu and the command line: turns,
 * submenus, the mask fix and filters. Each entry holds its caption, key, enabling rule,
 * command-line name and usage, default arguments, and run, parse and format functions. The menu
 * side reads Table, Find, Allows and MenuArguments, then calls Run. The command line goes through
 * ParseOp, which falls back to ParseFilter, to choose an entry and fill Arguments from
 * "name=argument" text. CommandLine spells an entry and its arguments back as that text. Nothing
 * here changes after start-up: the table is constexpr and the functions keep no state.
 */
#include "effects/mEffects.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "effects/mARGBFilter.h"
#include "image/ColorValue.h"
#include "image/mText.h"

// The captions are marked for lupdate, which reads the macro's name; without Qt it is the text.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace mEffects {
namespace {

using mFormatEffect::Turn;
using mText::Split;

// --- What the filters run -------------------------------------------------------------------

void RunShadow(cDIB& d, const Arguments& a) { mARGBFilter::DropShadow(d, a.n[0], a.n[1], a.n[2]); }
void RunFade(cDIB& d, const Arguments&) { mARGBFilter::Fade(d); }
void RunScanLines(cDIB& d, const Arguments&) { mARGBFilter::ScanLines(d); }
void RunColorize(cDIB& d, const Arguments& a) { mARGBFilter::Colorize(d, a.color); }
void RunGreyScale(cDIB& d, const Arguments&) { mARGBFilter::GreyScale(d); }
void RunNegative(cDIB& d, const Arguments&) { mARGBFilter::Negative(d); }
// Soften and sharpen read their strength from n[0], where ParseStrength or the table's defaults
// put it.
void RunSoften(cDIB& d, const Arguments& a) { mARGBFilter::Soften(d, a.n[0]); }
void RunSharpen(cDIB& d, const Arguments& a) { mARGBFilter::Sharpen(d, a.n[0]); }
void RunDespeckle(cDIB& d, const Arguments&) { mARGBFilter::Despeckle(d); }

// --- How the command line gives their arguments ---------------------------------------------

std::string_view Trimmed(std::string_view text) {
    // Blank means a space or any of the ASCII controls 9 to 13: tab, newline, vertical tab, form
    // feed and carriage return.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number in base (10 or 16) as Qt's toInt reads one: blanks around it, a sign in base
// 10, a 0x in base 16.
bool ParseNumber(std::string_view text, int base, long long limit, long long& value) {
    text = Trimmed(text);
    bool negative = false;
    if (base == 10 && !text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The prefix is stripped only when a digit could follow, so "0x" alone is read as '0' then 'x'
    // and fails.
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty()) return false;
    long long v = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // A sign in base 16 also ends here, since '+' and '-' are not digits.
        if (digit < 0) return false;
        v = v * base + digit;
        // Stopping once v passes limit + 1 keeps v * base far from overflowing a long long, even
        // for the 32-bit hexadecimal limit. Letting limit + 1 itself through is what lets
        // "-2147483648" pass while "2147483648" fails below.
        if (v > limit + 1) return false;
    }
    value = negative ? -v : v;
    return value >= -limit - 1 && value <= limit;
}

bool ParseInt(std::string_view text, int& value) {
    long long v = 0;
    if (!ParseNumber(text, 10, 2147483647LL, v)) return false;
    value = int(v);
    return true;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Any '=' counts as given, so "fade=" with an empty argument is refused as well.
bool ParseNone(std::string_view name, std::string_view, bool given, Arguments&, std::string& error) {
    if (!given) return true;
    error = std::string(name) + " takes no argument";
    return false;
}

// Strengths are limited so that no pixel's divisor can reach 0 or go below it: soften divides
// by at least 101 - s, sharpen by at least 109 - s - 9. Without a value the menu's 75.
template <int MaxValue>
bool ParseStrength(std::string_view name, std::string_view text, bool given, Arguments& args, std::string& error) {
    // No '=' means the default strength 75; no lower bound is checked, so negative strengths are
    // read too.
    if (!given) {
        args.n[0] = 75;
        return true;
    }
    // The upper bounds keep every divisor at least 1. Soften at s = 100 has weight 101 - 100 = 1
    // plus its neighbours. Sharpen at s = 99 has weight 10, minus at most 9 neighbours, which
    // leaves 1.
    if (!ParseInt(text, args.n[0]) || args.n[0] > MaxValue) {
        error = std::string(name) + " strength must be a whole number no greater than " + std::to_string(MaxValue) +
                ", not '" + std::string(text) + "'";
        return false;
    }
    return true;
}

bool ParseColor(std::string_view, std::string_view text, bool, Arguments& args, std::string& error) {
    long long rgb = 0;
    // The length counts any "0x", so "0xABCD" passes as 00ABCD. "colorize" without '=' reaches
    // here with empty text and fails the length check.
    if (text.size() != 6 || text[0] == '+' || text[0] == '-' || !ParseNumber(text, 16, 0xFFFFFFFFLL, rgb)) {
        error = "colorize needs a colour RRGGBB in hexadecimal, not '" + std::string(text) + "'";
        return false;
    }
    // "FF8000" splits into red 255, green 128 and blue 0.
    args.color = ColorValue::RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    return true;
}

bool ParseShadow(std::string_view, std::string_view text, bool, Arguments& args, std::string& error) {
    // Each of the three parts may have blanks around it; dx and dy take any int, and only p is
    // limited to 0..100.
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 3 || !ParseInt(parts[0], args.n[0]) || !ParseInt(parts[1], args.n[1]) ||
        !ParseInt(parts[2], args.n[2]) || args.n[2] < 0 || args.n[2] > 100) {
        error = "shadow needs dx,dy,p with whole numbers and p from 0 to 100, not '" + std::string(text) + "'";
        return false;
    }
    return true;
}

std::string FormatNone(const Arguments&) { return {}; }
std::string FormatStrength(const Arguments& a) { return std::to_string(a.n[0]); }
// The inverse of ParseColor: six upper-case hexadecimal digits, and the eight-byte buffer also
// holds the terminating zero.
std::string FormatColor(const Arguments& a) {
    const uint32_t rgb = (uint32_t(ColorValue::Red(a.color)) << 16) | (uint32_t(ColorValue::Green(a.color)) << 8) |
                         ColorValue::Blue(a.color);
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(rgb));
    return text;
}
// The table's shadow defaults format as "1,1,75".
std::string FormatShadow(const Arguments& a) {
    return std::to_string(a.n[0]) + "," + std::to_string(a.n[1]) + "," + std::to_string(a.n[2]);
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

    {.id = Shadow, .caption = QT_TRANSLATE_NOOP("fMain", "阴影\tShift+S"), .menu = Menu::Alpha, .key = 'S',
     .rule = Rule::Picture32, .cliName = "shadow", .cliUsage = "shadow=dx,dy,p", .defaults = {{1, 1, 75}},
     .run = RunShadow, .parse = ParseShadow, .format = FormatShadow},
    // Spelled "shadow=0,0,100" on the command line.
    {.id = BlurredShadow, .caption = QT_TRANSLATE_NOOP("fMain", "模糊阴影\tShift+B"), .menu = Menu::Alpha,
     .key = 'B', .rule = Rule::Picture32, .defaults = {{0, 0, 100}}, .run = RunShadow, .parse = ParseShadow,
     .format = FormatShadow},
    {.id = Fade, .caption = QT_TRANSLATE_NOOP("fMain", "衰减\tShift+F"), .menu = Menu::Alpha, .key = 'F',
     .rule = Rule::Picture32, .cliName = "fade", .cliUsage = "fade", .run = RunFade, .parse = ParseNone,
     .format = FormatNone},
    {.id = ScanLines, .caption = QT_TRANSLATE_NOOP("fMain", "扫描线\tShift+L"), .menu = Menu::Alpha,
     .key = 'L', .rule = Rule::Picture32, .cliName = "scanlines", .cliUsage = "scanlines", .run = RunScanLines,
     .parse = ParseNone, .format = FormatNone},

    {.id = Colorize, .caption = QT_TRANSLATE_NOOP("fMain", "上色 A\tShift+C"), .menu = Menu::Color,
     .key = 'C', .rule = Rule::Picture32ColorA, .cliName = "colorize", .cliUsage = "colorize=RRGGBB",
     .takesColorA = true, .run = RunColorize, .parse = ParseColor, .format = FormatColor},
    {.id = GreyScale, .caption = QT_TRANSLATE_NOOP("fMain", "灰度\tShift+G"), .menu = Menu::Color, .key = 'G',
     .rule = Rule::Picture32, .cliName = "grey", .cliUsage = "grey", .run = RunGreyScale, .parse = ParseNone,
     .format = FormatNone},
    {.id = Negative, .caption = QT_TRANSLATE_NOOP("fMain", "负片\tShift+N"), .menu = Menu::Color, .key = 'N',
     .rule = Rule::Picture32, .cliName = "negative", .cliUsage = "negative", .run = RunNegative, .parse = ParseNone,
     .format = FormatNone},

    {.id = Soften, .caption = QT_TRANSLATE_NOOP("fMain", "柔和\tShift+O"), .menu = Menu::Enhance, .key = 'O',
     .rule = Rule::Picture32, .cliName = "soften", .cliUsage = "soften[=s]", .defaults = {{75}}, .run = RunSoften,
     .parse = ParseStrength<100>, .format = FormatStrength},
    {.id = Sharpen, .caption = QT_TRANSLATE_NOOP("fMain", "锐化\tShift+H"), .menu = Menu::Enhance, .key = 'H',
     .rule = Rule::Picture32, .cliName = "sharpen", .cliUsage = "sharpen[=s]", .defaults = {{75}}, .run = RunSharpen,
     .parse = ParseStrength<99>, .format = FormatStrength},
    {.id = Despeckle, .caption = QT_TRANSLATE_NOOP("fMain", "去斑\tShift+D"), .menu = Menu::Enhance,
     .key = 'D', .rule = Rule::Picture32, .cliName = "despeckle", .cliUsage = "despeckle", .run = RunDespeckle,
     .parse = ParseNone, .format = FormatNone},
};

// Only filter entries that have a command-line name can be found, so the blurred shadow, which has
// none, is never chosen by name.
const Effect* FindFilter(std::string_view name) {
    for (const Effect& e : kTable)
        if (e.kind == Kind::Filter && e.cliName && name == e.cliName) return &e;
    return nullptr;
}

// The filters as the command line has always listed them: Enhance, Color, then Alpha.
std::string FilterNames() {
    // Each menu's filters appear in table order, and only entries with a usage text are listed.
    std::vector<std::string> names;
    for (Menu menu : {Menu::Enhance, Menu::Color, Menu::Alpha})
        for (const Effect& e : kTable)
            if (e.menu == menu && e.kind == Kind::Filter && e.cliUsage) names.emplace_back(e.cliUsage);
    return Join(names);
}

}  // namespace

bool Allows(Rule rule, const State& state) {
    // A tool that refuses overrides every rule, NotText included.
    if (state.toolRefuses) return false;
    switch (rule) {
        case Rule::NotText: return true;
        case Rule::Picture32: return state.bpp == 32;
        case Rule::Picture32ColorA: return state.bpp == 32 && !state.colorAIsScreen;
    }
    // Reached only by a Rule value outside the three enumerators.
    return false;
}

std::span<const Effect> Table() { return kTable; }

const Effect* Find(int id) {
    // A linear search where the first entry with the id wins; an unknown id answers null.
    const auto it = std::find_if(std::begin(kTable), std::end(kTable), [id](const Effect& e) { return e.id == id; });
    return it == std::end(kTable) ? nullptr : &*it;
}

Arguments MenuArguments(const Effect& effect, uint32_t colorA) {
    // The table's defaults, except that a filter taking colour A uses the caller's colour in place
    // of a parsed one.
    Arguments args = effect.defaults;
    if (effect.takesColorA) args.color = colorA;
    return args;
}

void Run(const Effect& effect, cDIB& dib, const Arguments& args) {
    // An entry without a run function does nothing here.
    if (effect.run) effect.run(dib, args);
}

bool ParseFilter(std::string_view text, const Effect*& effect, Arguments& args, std::string& error) {
    // "soften=50" splits into "soften" and "50"; without '=' the whole text is the name. "soften="
    // counts as given with an empty argument, which ParseInt refuses.
    const size_t eq = text.find('=');
    const std::string_view name = text.substr(0, eq);
    const std::string_view arg = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
    effect = FindFilter(name);
    if (!effect) {
        error = "unknown filter '" + std::string(name) + "' (" + FilterNames() + ")";
        return false;
    }
    // Cleared so that nothing from an earlier parse or the table's defaults reaches the parser;
    // each parser fills in what it needs.
    args = Arguments{};
    return effect->parse(name, arg, eq != std::string_view::npos, args, error);
}

bool ParseOp(std::string_view text, const Effect*& effect, Arguments& args, std::string& error) {
    // A turn must match the whole text, so "flip-h=1" falls through to ParseFilter and is reported
    // as an unknown filter.
    for (const Effect& e : kTable)
        if (e.kind == Kind::Turn && text == e.cliName) {
            effect = &e;
            args = Arguments{};
            return true;
        }
    return ParseFilter(text, effect, args, error);
}

std::string TurnNames() {
    // The four turns in table order: "flip-h, flip-v, rotate-left, rotate-right".
    std::vector<std::string> names;
    for (const Effect& e : kTable)
        if (e.kind == Kind::Turn) names.emplace_back(e.cliName);
    return Join(names);
}

std::string CommandLine(const Effect& effect, const Arguments& args) {
    // The blurred shadow has no name, but it shares its kind and RunShadow with the shadow entry.
    // It is therefore written "shadow=0,0,100" with its defaults.
    const char* name = effect.cliName;
    // An entry without a name of its own is spelled with the name of the filter it runs.
    for (const Effect& e : kTable)
        if (!name && e.cliName && e.kind == effect.kind && e.run == effect.run) name = e.cliName;
    // Entries with no name and no named twin, such as the submenus and the mask fix, give an empty
    // string.
    if (!name) return {};
    const std::string arguments = effect.format ? effect.format(args) : std::string();
    // An effect with no argument text is its bare name, such as "fade", otherwise "soften=75".
    return arguments.empty() ? std::string(name) : std::string(name) + "=" + arguments;
}

}  // namespace mEffects
