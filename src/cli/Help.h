#pragma once
// The texts written from the command table: tarnek-cli --help, COMMAND --help (what `help
// COMMAND` prints too) and --version. The manual page and the completion scripts are written
// from the same table by tarnek-cli-doc.
#include <string>
#include <string_view>

#include "CommandTable.h"

namespace cli {

std::string ProgramHelp();
std::string CommandHelp(const Command& command);
std::string VersionText();  // "tarnek-cli 0.1"
// Text split at '\n', each line after first (the first) or rest (the others).
std::string TextLines(std::string_view text, const std::string& first, const std::string& rest);
// Words filled into lines of at most width characters, each after indent; "\n\n" keeps a blank line.
std::string FillText(std::string_view text, size_t indent, size_t width);
// "  --png keep|all|none     which ...": an option and its help as help lists them.
std::string OptionHelpLine(const Option& option);
// "--png keep|all|none" or "--json": an option as help and the manual show it.
std::string OptionSpelling(const Option& option);
// The editor's (tarnek's) --help and --version.
std::string EditorHelp();
std::string EditorVersion();  // "tarnek 0.1"
// The editor's options, for its manual page and completion.
std::span<const Option> EditorOptions();

// The exit statuses, one sentence, as --help and the manual give them.
const char* ExitStatusText();
// The conventions every command follows, one sentence.
const char* ConventionsText();

// Runs a whole command line (Dispatch.cpp): the program's own options, help, then the command. Without the
// command's prepare function (a command that needs Qt in the static tarnek-cli), handOff runs
// instead and answers the status. Answers the process's exit status.
int Main(int argc, char** argv, int (*handOff)(char** argv));

}  // namespace cli
