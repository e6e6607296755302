#pragma once
// The one table of tarnek-cli's commands. Both programs (the static tarnek-cli and
// tarnek-cli-qt) read their command lines through it, and the usage lines, --help, `help
// COMMAND`, the manual page and the shells' completion are all written from it, so a command
// is described once. A command is one CmdName.cpp plus one row of CommandTable.cpp.
// No Qt here: the static tarnek-cli links this.
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace cli {

class cArgs;

// What an option's value is: how help shows it and what the shells complete.
enum class Value {
    None,    // a flag
    Number,  // a whole number
    Text,
    File,
    Dir,
    Choice,  // one of the words of meta, separated by '|'
};

struct Option {
    const char* name;  // "--png"
    Value value;
    const char* meta;  // what help shows for the value: "keep|all|none", "N"; "" for a flag
    const char* help;  // one line
    bool repeats;      // given many times, every value is kept in order (--op); else the last counts
};

// A command's work after its command line was read and checked: answers 0 when done, 1 when
// something failed (each failure reported as one line on stderr).
using Job = std::function<int()>;
// Reads a command line into a job. A command line the command cannot run with answers an
// empty job and says why in error: a usage error, exit status 2.
using Prepare = Job (*)(const cArgs& args, std::string& error);
// For a command the static tarnek-cli runs itself for the usual pictures (PNG, JPEG, BMP): whether
// this command line names one it does not read or write, so that tarnek-cli-qt must run it.
using HandsOn = bool (*)(const cArgs& args);

struct Command {
    const char* name;
    const char* summary;  // one line, no full stop
    const char* usage;    // the forms after the name, one per line: "IN OUT [--png keep|all|none]"
    std::initializer_list<Option> options;
    const char* details;  // paragraphs of help and the manual, separated by blank lines; may be ""
    bool needsQt;         // runs in tarnek-cli-qt
    Prepare prepare;      // null in a program that cannot run it (the static tarnek-cli, for needsQt)
    HandsOn handsOn = nullptr;  // in the static tarnek-cli only; null: it runs every command line
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);
// The options every command takes besides its own (-h, --help).
const Option& HelpOption();

}  // namespace cli
