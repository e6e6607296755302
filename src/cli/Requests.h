#pragma once
// Command lines read into requests before any file is touched: a request that was read holds
// only values its command can run with. Each Read function lives in its command's CmdName.cpp;
// the argument fuzzer checks what they accept.
#include <QString>

#include <functional>
#include <vector>

#include "Arguments.h"
#include "import/mImport.h"

class cDIB;

namespace cli {

struct PaletteRequest {
    QString name, out;
    QString from, index;  // --from PICTURE and its --index; empty when not given
    bool sort = false;
    bool hasColors = false;
    int colors = 0;   // 1 .. 256 when given
    bool hasLevel = false;
    int level = 8;    // 1 .. 8
};

struct ReduceRequest {
    QString picture, out, index;
    QString palette;  // a palette name, "optimal", "grey" or a .pal file
    int depth = 0;    // 1, 4 or 8
    bool dither = false;
};

using Filter = std::function<void(cDIB&)>;

// One filter "NAME[=ARGS]" as the effects table spells it (soften[=s], sharpen[=s], despeckle,
// colorize=RRGGBB, grey, negative, shadow=dx,dy,p, fade, scanlines).
bool ParseFilterOp(const QString& text, Filter& filter, QString& error);

struct FilterRequest {
    QString picture, out, index;
    std::vector<Filter> filters;  // at least one, in the order given
};

struct ImportRequest {
    std::vector<QString> pictures;  // one, or many with --output-dir
    QString out, outputDir;         // one of them
    mImport::Choices choices;       // passes mImport::CheckChoices
    bool hasPick = false;
    int pickX = 0, pickY = 0;  // not negative; checked against the picture when it is read
    // An output named .cur (any case) is a cursor; its hot spot is not negative and only
    // given for a cursor, and is checked against the formats when they are made.
    bool cursor = false;
    int hotSpotX = 0, hotSpotY = 0;
};

// Each answers false with a one-line error for arguments its command cannot run with.
bool ReadPalette(const cArgs& args, PaletteRequest& request, QString& error);
bool ReadReduce(const cArgs& args, ReduceRequest& request, QString& error);
bool ReadFilter(const cArgs& args, FilterRequest& request, QString& error);
bool ReadImport(const cArgs& args, ImportRequest& request, QString& error);

}  // namespace cli
