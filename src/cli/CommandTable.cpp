// The table of tarnek-cli's commands. Compiled once without Qt, for the static tarnek-cli (which
// hands the commands that need Qt to tarnek-cli-qt) and the manual's generator, and once with
// TARNEK_CLI_QT for tarnek-cli-qt and the argument fuzzer, which run every command.
#include "CommandTable.h"

#include "Commands.h"

#ifdef TARNEK_CLI_QT
// In the Qt build every command keeps its function and no hand-on check is set, since that build
// runs every command itself and never has to pass one on.
#define WITH_QT(prepare) prepare
#define HANDS_ON(check) nullptr
#else
// In the static build each command wrapped in WITH_QT has no function, and HANDS_ON keeps the
// check that looks at a command's arguments and decides whether they need Qt, in which case the
// command is handed on rather than run.
#define WITH_QT(prepare) nullptr
#define HANDS_ON(check) check
#endif

namespace cli {
namespace {

// The --index shared by palette, reduce and filter. An Option holds the flag, its kind of value,
// the value's name in the usage, its help, and a final flag that in this table is true only for
// the two --op options, which each filter step repeats.
constexpr Option kIndex{"--index", Value::Number, "N", "the format of an .ico/.cur input to take (default 0)", false};
// Shared by copy, export, effect, fixmask and import: with it, every positional is an input and
// each output is named inside DIR.
constexpr Option kOutputDir{"--output-dir", Value::Dir, "DIR",
                            "write one output per input into DIR (made when missing); every input then is one "
                            "FILE",
                            false};

// Each entry holds the name, a one-line summary, the usage (alternative forms separated by
// newlines), the options, a longer description that may be empty, a flag that is true exactly for
// the six commands wrapped in WITH_QT, and the function that reads the arguments into a Job.
// Palette, reduce, filter and import add a hand-on check; the other entries leave that member at
// its default. Commands() returns the entries in this order.
const Command kCommands[] = {
    {"info", "List the formats of icons and cursors, in key order", "[--json] FILE...",
     {{"--json", Value::None, "", "one JSON object per file and line instead of a table", false}},
     "For each FILE a block like icotool -l gives: a line naming the file, its kind and its number of "
     "formats, then one line per format with its index, width, height, bits per pixel, whether it is "
     "stored as PNG, its size and offset in the file, and for a cursor its hot spot. Blocks are "
     "separated by an empty line.\n\n"
     "Only the directory and the image headers are read, with the same checks as a full load. A file "
     "that cannot be read gets its one-line error and the others are still listed.",
     false, CmdInfo},
    {"copy", "Load and save an icon or cursor, as the editor's Open and Save",
     "IN OUT [--png keep|all|none] [--salvage]\n--output-dir DIR [--png keep|all|none] [--salvage] IN...",
     {{"--png", Value::Choice, "keep|all|none",
       "which 32-bit formats are saved as PNG: those read as PNG and the 256 x 256 ones (keep, the default), "
       "all, or none",
       false},
      {"--salvage", Value::None, "",
       "keep the readable images of a damaged file; those left out are named on stderr", false},
      kOutputDir},
     "With --output-dir each IN is written to DIR/<its file name>. With --salvage a file whose directory "
     "reads but some of whose images do not is copied without them, and the command still succeeds.",
     false, CmdCopy},
    {"export", "Write formats of an icon or cursor as PNG pictures",
     "FILE INDEX OUT.png [--encode]\n--output-dir DIR [--index N] [--encode] FILE...",
     {kOutputDir, {"--index", Value::Number, "N", "with --output-dir: only format N of each FILE", false},
      {"--encode", Value::None, "", "encode formats stored as PNG data anew as 8-bit RGBA too", false}},
     "Formats below 32 bits take their alpha from the mask. With --output-dir every format of each FILE "
     "(or format N) is written as DIR/<FILE's stem>-<W>x<H>-<bits>.png. A format stored as PNG data and "
     "not changed is written as it is stored, whatever its depth and colour type, unless --encode asks for "
     "8-bit RGBA; every other format is written as 8-bit RGBA.",
     false, CmdExport},
    {"new", "Write the new document File, New makes", "[--cursor] OUT",
     {{"--cursor", Value::None, "", "a cursor (one 32 x 32 format of 2 colours) instead of an icon (256 colours)",
       false}},
     "", false, CmdNew},
    {"palette", "Write a predefined or optimal palette as a JASC .pal file",
     "NAME [--from PICTURE [--index N]] [--colors N] [--level L] [--sort] OUT.pal",
     {{"--from", Value::File, "PICTURE", "the picture an optimal palette is made for", false},
      kIndex,
      {"--colors", Value::Number, "N", "the number of entries, 1 to 256", false},
      {"--level", Value::Number, "L", "the optimal palette's colour tree depth, 1 to 8 (default 8)", false},
      {"--sort", Value::None, "", "sort the entries", false}},
     "NAME is one of grey, ega, spectrum, halftone0 .. halftone4, websafe, xp, optimal; optimal needs "
     "--from.",
     false, CmdPalette, HANDS_ON(PaletteNeedsQt)},
    {"reduce", "Reduce a picture to a palette as a 1, 4 or 8-bit bitmap",
     "PICTURE OUT.bmp --depth 1|4|8 --palette NAME|FILE.pal [--dither] [--index N]",
     {{"--depth", Value::Choice, "1|4|8", "bits per pixel of the bitmap", false},
      {"--palette", Value::File, "NAME|FILE.pal", "a palette name (as palette takes, or grey), or a JASC file", false},
      {"--dither", Value::None, "", "diffuse the error (Floyd-Steinberg)", false},
      kIndex},
     "", false, CmdReduce, HANDS_ON(ReduceNeedsQt)},
    {"filter", "Apply ARGB filters in order to a 32-bit picture", "PICTURE OUT.png --op NAME[=ARGS]... [--index N]",
     {{"--op", Value::Text, "NAME[=ARGS]", "a filter; each --op runs after the one before it", true}, kIndex},
     "NAME: soften[=s], sharpen[=s], despeckle, colorize=RRGGBB, grey, negative, shadow=dx,dy,p, fade, "
     "scanlines.",
     false, CmdFilter, HANDS_ON(FilterNeedsQt)},
    {"effect", "Apply the Effect menu to the formats of an icon or cursor",
     "FILE OUT --op OP... [--index N]\n--output-dir DIR --op OP... [--index N] FILE...",
     {{"--op", Value::Text, "OP", "flip-h, flip-v, rotate-left, rotate-right or a filter NAME[=ARGS]", true},
      {"--index", Value::Number, "N", "only format N (default: every format; filters take the 32-bit ones)", false},
      kOutputDir},
     "The filters are those of the filter command. With --output-dir each FILE is written to DIR/<its file "
     "name>.",
     true, WITH_QT(CmdEffect)},
    {"fixmask", "Make the masks of 32-bit formats from their alpha", "FILE OUT [--index N]\n--output-dir DIR [--index N] FILE...",
     {{"--index", Value::Number, "N", "only format N (default: every 32-bit format)", false}, kOutputDir},
     "With --output-dir each FILE is written to DIR/<its file name>.", true, WITH_QT(CmdFixMask)},
    {"import", "Make an icon or cursor of a picture, as the import dialog does",
     "PICTURE OUT.ico|OUT.cur [OPTIONS]\n--output-dir DIR [OPTIONS] PICTURE...",
     {{"--sizes", Value::Text, "16,24,32,...", "square sizes to make, 16 to 256 (default 16,24,32,48,256)", false},
      {"--custom", Value::Text, "WxH", "one more size of any shape", false},
      {"--8bit", Value::None, "", "also make 256-colour formats", false},
      {"--4bit", Value::None, "", "also make 16-colour formats", false},
      {"--1bit", Value::None, "", "also make 2-colour formats", false},
      {"--diffuse", Value::None, "", "diffuse the error when reducing colours", false},
      {"--resample", Value::None, "", "resample smoothly (bicubic) instead of taking the nearest pixels", false},
      {"--stretch", Value::None, "", "stretch to each size instead of keeping the picture's shape", false},
      {"--pick", Value::Text, "X,Y", "make the colour at X,Y of the preview picture transparent", false},
      {"--hotspot", Value::Text, "X,Y", "the hot spot of every format of a cursor (default 0,0)", false},
      kOutputDir},
     "Every size is made at 32 bits; --8bit, --4bit and --1bit add formats of fewer colours beside them. "
     "An OUT.cur makes a cursor. With --output-dir each PICTURE becomes DIR/<its stem>.ico.",
     false, CmdImport, HANDS_ON(ImportNeedsQt)},
    {"addformat", "Add a format made from a 32-bit one, as the new-format dialog does",
     "FILE OUT --size WxH --depth 1|4|8|24|32 [--from INDEX] [--diffuse]",
     {{"--size", Value::Text, "WxH", "the new format's size, each side 1 to 256", false},
      {"--depth", Value::Choice, "1|4|8|24|32", "the new format's bits per pixel", false},
      {"--from", Value::Number, "INDEX", "the 32-bit format to make it from (default: the largest 32-bit one)", false},
      {"--diffuse", Value::None, "", "diffuse the error when reducing colours", false}},
     "The picture is resampled as the import does and reduced to 8, 4 or 1 bits with its palettes; a cursor's "
     "hot spot is scaled with it.",
     true, WITH_QT(CmdAddFormat)},
    {"extract", "List or write the icon and cursor groups inside Windows programs and .res files",
     "FILE --list [--json]\nFILE OUT.ico|OUT.cur --name NAME|--id N [--lang L]\nFILE --all DIR",
     {{"--list", Value::None, "", "one line per group: kind, name or #id, language, sizes", false},
      {"--json", Value::None, "", "with --list: one JSON object", false},
      {"--name", Value::Text, "NAME", "the group of that name", false},
      {"--id", Value::Number, "N", "the group of that number", false},
      {"--lang", Value::Number, "L", "the group's language (default: the first listed)", false},
      {"--all", Value::Dir, "DIR", "every group into DIR as NAME.ico / NAME.cur", false}},
     "FILE is a PE (.exe, .dll, .ocx, .cpl, .scr, .mui, .sys), a 16-bit NE program or .icl library, or a "
     "32-bit .res file. OUT's extension chooses an icon or a cursor group: Windows programs use the same ids "
     "for both. Only the directories are read, from the mapped file.",
     false, CmdExtract},
    {"xcursor", "Convert a cursor or animated cursor to an Xcursor file, or back",
     "IN.cur|IN.ani OUT\nIN OUT.cur|OUT.ico|OUT.ani", {},
     "The kind of IN decides the direction: an Xcursor file becomes OUT (an .ani keeps every frame and its "
     "delay, a .cur or .ico the first frame); a .cur, .ico or .ani becomes the Xcursor file OUT, each size a "
     "nominal size, hot spots and rates kept. Read and written with libXcursor.",
     true, WITH_QT(CmdXcursor)},
    {"theme", "Make a Linux cursor theme of a Windows cursor set", "SET_DIR OUT_THEME_DIR [--name NAME]",
     {{"--name", Value::Text, "NAME", "the theme's name in index.theme (default: OUT_THEME_DIR's name)", false}},
     "SET_DIR holds .cur and .ani files named by their Windows roles (Arrow, Help, AppStarting, Wait, "
     "Crosshair, IBeam, NWPen, No, SizeNS, SizeWE, SizeNWSE, SizeNESW, SizeAll, UpArrow, Hand, Pin, Person; "
     "any case). Each role is written under its CSS cursor name in OUT_THEME_DIR/cursors, linked under the "
     "classic X names, with an index.theme.",
     true, WITH_QT(CmdTheme)},
    {"pack", "Make an icon of pictures, each enlarged by a whole factor", "OUT.ico PICTURE[*FACTOR]...", {},
     "Each picture becomes one 32-bit format, enlarged without smoothing so that pixel art stays sharp.",
     true, WITH_QT(CmdPack)},
};

// --help is kept out of every command's option list and reached through HelpOption, as the one
// option all commands share.
constexpr Option kHelp{"--help", Value::None, "", "show this help and exit (also -h)", false};

}  // namespace

// A view of the whole table in its written order; the array lives for the whole run, so the span
// stays valid.
std::span<const Command> Commands() { return kCommands; }

// A linear search that compares the whole name exactly, so a prefix such as "exp" or an unknown
// name gives nullptr.
const Command* FindCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

const Option& HelpOption() { return kHelp; }

}  // namespace cli
