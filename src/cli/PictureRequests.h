#pragma once
// The requests of the commands on pictures (palette, reduce, filter, import): read before any file is
// touched, so that a request holds only values its command can run with. No Qt: the static
// tarnek-cli runs them. Each Read function lives in its command's CmdName.cpp; the argument
// fuzzer checks what they accept.
#include <functional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "image/mImportBuild.h"

class cDIB;

namespace cli {

struct PaletteRequest {
    std::string name, out;
    std::string from, index;  // --from PICTURE and its --index; empty when not given
    bool sort = false;
    bool hasColors = false;
    int colors = 0;   // 1 .. 256 when given
    bool hasLevel = false;
    int level = 8;    // 1 .. 8
};

struct ReduceRequest {
    std::string picture, out, index;
    std::string palette;  // a palette name, "optimal", "grey" or a .pal file
    int depth = 0;        // 1, 4 or 8
    bool dither = false;
};

using Filter = std::function<void(cDIB&)>;

// One filter "NAME[=ARGS]" as the effects table spells it (soften[=s], sharpen[=s], despeckle,
// colorize=RRGGBB, grey, negative, shadow=dx,dy,p, fade, scanlines).
bool ParseFilterOp(const std::string& text, Filter& filter, std::string& error);

struct FilterRequest {
    std::string picture, out, index;
    std::vector<Filter> filters;  // at least one, in the order given
};

struct ImportRequest {
    std::vector<std::string> pictures;  // one, or many with --output-dir
    std::string out, outputDir;         // one of them
    // Passes mImportBuild::CheckChoices; the pick is not negative and checked against the
    // picture when it is read. An output named .cur (any case) is a cursor; its hot spot is not
    // negative and only given for a cursor, and is checked against the formats when they are made.
    mImportBuild::Request make;
};

// Each answers false with a one-line error for arguments its command cannot run with.
bool ReadPalette(const cArgs& args, PaletteRequest& request, std::string& error);
bool ReadReduce(const cArgs& args, ReduceRequest& request, std::string& error);
bool ReadFilter(const cArgs& args, FilterRequest& request, std::string& error);
bool ReadImport(const cArgs& args, ImportRequest& request, std::string& error);

}  // namespace cli
