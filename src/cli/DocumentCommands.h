#pragma once
// The document commands that need no toolkit: they run in the fast front end of tarnek-cli.
#include <string>
#include <vector>

#include "image/cIcon.h"

namespace cli {

using Args = std::vector<std::string>;

// Prints "tarnek-cli: <message>" on stderr and answers exit status 1.
int FailLine(const std::string& message);

int RunInfo(Args args);
int RunCopy(Args args);
int RunNew(Args args);

// Animated cursors, which info and copy hand on by the file's contents (CmdAni.cpp).
bool IsAniFile(const std::string& path);
int RunAniInfo(const std::string& path, bool json);
int RunAniCopy(const std::string& in, const std::string& out, PngPolicy policy);
// Xcursor files and Linux cursor themes, in tarnek-cli-qt (CmdXcursor.cpp, CmdTheme.cpp).
int RunXcursor(Args args);
int RunTheme(Args args);

}  // namespace cli
