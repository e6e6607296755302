#pragma once
// Command lines read into requests before any file is touched: every option is checked here,
// so a request that parsed holds only values its command can run with. The commands and the
// argument fuzzer share these functions.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "import/mImport.h"

class cDIB;

namespace cli {

struct ExportRequest {
    QString file, out;
    int index = 0;
};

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
// colorize=RRGGBB, grey, negative, shadow=dx,dy,p, fade, scanlines). The filter command uses it.
bool ParseFilterOp(const QString& text, Filter& filter, QString& error);

struct FilterRequest {
    QString picture, out, index;
    std::vector<Filter> filters;  // at least one, in the order given
};

struct ImportRequest {
    QString picture, out;
    mImport::Choices choices;  // passes mImport::CheckChoices
    bool hasPick = false;
    int pickX = 0, pickY = 0;  // not negative; checked against the picture when it is read
    // An output named .cur (any case) is a cursor; its hot spot is not negative and only
    // given for a cursor, and is checked against the formats when they are made.
    bool cursor = false;
    int hotSpotX = 0, hotSpotY = 0;
};

// The two paths left after the options, neither of them an option; false otherwise.
bool TwoPaths(const QStringList& args, QString& first, QString& second);

// Each answers false with a one-line error for arguments its command cannot run with.
bool ParseExport(QStringList args, ExportRequest& request, QString& error);
bool ParsePalette(QStringList args, PaletteRequest& request, QString& error);
bool ParseReduce(QStringList args, ReduceRequest& request, QString& error);
bool ParseFilter(QStringList args, FilterRequest& request, QString& error);
bool ParseImport(QStringList args, ImportRequest& request, QString& error);

}  // namespace cli
