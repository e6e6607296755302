#pragma once
// The document commands that need no toolkit: they run in the fast front end of tarnek-cli.
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

// Prints "tarnek-cli: <message>" on stderr and answers exit status 1.
int FailLine(const std::string& message);

int RunInfo(Args args);
int RunCopy(Args args);
int RunNew(Args args);
// CmdExtract.cpp: icon and cursor groups out of Windows programs and .res files.
int RunExtract(Args args);

}  // namespace cli
