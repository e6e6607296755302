#pragma once
// The manual pages and the shells' completion scripts, written from the command table by
// tarnek-cli-doc at build time. No Qt.
#include <string>

namespace cli {

std::string ManualCli();     // tarnek-cli.1, roff
std::string ManualEditor();  // tarnek.1, roff
std::string BashCompletion();  // for tarnek-cli and tarnek
std::string ZshCompletion();   // _tarnek-cli, for tarnek-cli and tarnek

}  // namespace cli
