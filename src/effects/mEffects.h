#pragma once
// The Effect menu as one table. Each row is an entry of the menu or of one of its submenus: its
// identifier, caption, place, Shift key, when it may run, the arguments the menu gives it, what
// it does and how `tarnek-cli filter --op` and `effect --op` spell it. The menu, the window's
// keys, the enabling and both commands are built from it, so an effect is written down once.
// No Qt: the static tarnek-cli runs the filters.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "effects/Turn.h"

class cDIB;

namespace mEffects {

// Identifiers of the entries. The window's menu constants take these values; they are not
// positions, and no other menu of the window uses this range.
enum Id : int {
    FlipH = 500, FlipV, RotateLeft, RotateRight, AlphaMenu, ColorMenu, EnhanceMenu, FixMask,
    Shadow = 520, BlurredShadow, Fade, ScanLines,
    Colorize = 530, GreyScale, Negative,
    Soften = 540, Sharpen, Despeckle,
};

// The menu an entry sits in.
enum class Menu { Effect, Alpha, Color, Enhance };

enum class Kind {
    Turn,     // a flip or a rotation of the whole format (or of the selection)
    Filter,   // an ARGB filter of a 32-bit picture
    MaskFix,  // the mask made from the alpha, through its dialog
    Submenu,  // opens the submenu named in `opens`
};

// What the enabling looks at, without widgets.
struct State {
    int bpp = 0;                  // of the current format; 0 without one
    bool toolRefuses = false;     // the current tool takes no effects (the text tool)
    bool colorAIsScreen = false;  // colour A is the screen colour
};

// When an entry may run.
enum class Rule {
    NotText,          // anything but the text tool
    Picture32,        // and a 32-bit picture
    Picture32ColorA,  // and colour A a real colour
};
bool Allows(Rule rule, const State& state);

// A filter's arguments: up to three numbers (strength; or dx, dy, opacity) and a colour.
struct Arguments {
    std::array<int, 3> n{};
    uint32_t color = 0;  // 0x00BBGGRR
    bool operator==(const Arguments&) const = default;
};

using RunFilter = void (*)(cDIB& dib, const Arguments& args);
// Reads what follows "NAME=" (given says whether there was a "="); false with the command line's
// one-line error otherwise.
using ParseArguments = bool (*)(std::string_view name, std::string_view text, bool given, Arguments& args,
                                std::string& error);
// What follows "NAME=" for args; empty when the filter takes none.
using FormatArguments = std::string (*)(const Arguments& args);

struct Effect {
    Id id;
    // The menu caption before translation (context fMain); a Shift key is named after a tab.
    const char* caption;
    Menu menu = Menu::Effect;
    bool separatorBefore = false;
    Kind kind = Kind::Filter;
    Menu opens = Menu::Effect;  // Kind::Submenu only
    int key = 0;                // the letter run with Shift (its capital, Qt's key code for it), or 0
    Rule rule = Rule::NotText;
    // The --op name; null for an entry spelled with another's name (same run) or with its own
    // command (the mask fix).
    const char* cliName = nullptr;
    const char* cliUsage = nullptr;  // as the command line lists it, e.g. "soften[=s]"
    Arguments defaults{};            // what the menu and the key give
    bool takesColorA = false;        // the menu gives colour A as the colour
    RunFilter run = nullptr;
    ParseArguments parse = nullptr;
    FormatArguments format = nullptr;
    mFormatEffect::Turn turn = mFormatEffect::Turn::FlipHorizontal;  // Kind::Turn only
};

// Every entry, in menu order (the Effect menu's own first, then Alpha, Color, Enhance).
std::span<const Effect> Table();
const Effect* Find(int id);

// The arguments the menu and its key give effect, colour A being colorA (0x00BBGGRR).
Arguments MenuArguments(const Effect& effect, uint32_t colorA);
// Runs a filter entry on a 32-bit picture.
void Run(const Effect& effect, cDIB& dib, const Arguments& args);

// "NAME[=ARGS]" of a filter; false with the one-line error the command line prints.
bool ParseFilter(std::string_view text, const Effect*& effect, Arguments& args, std::string& error);
// A turn by its whole name ("flip-h" ...) or else a filter, as `effect --op` takes them.
bool ParseOp(std::string_view text, const Effect*& effect, Arguments& args, std::string& error);
// The turns' names for the command line's error, "flip-h, flip-v, rotate-left, rotate-right".
std::string TurnNames();
// The --op text that runs effect with args, e.g. "shadow=0,0,100".
std::string CommandLine(const Effect& effect, const Arguments& args);

}  // namespace mEffects
