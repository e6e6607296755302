#pragma once
// The ARGB filters by name, shared by the filter and effect commands.
#include <QString>

#include <functional>

class cDIB;

namespace cli {

using Filter = std::function<void(cDIB&)>;

// Parses "NAME[=ARGS]" (soften[=s], sharpen[=s], despeckle, colorize=RRGGBB, grey, negative,
// shadow=dx,dy,p, fade, scanlines); false with error for anything else.
bool ParseFilterOp(const QString& text, Filter& filter, QString& error);

}  // namespace cli
