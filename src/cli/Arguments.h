#pragma once
// The argument toolkit every command reads its command line with, over std::string so that the
// static tarnek-cli and the argument fuzzer use the same code as tarnek-cli-qt.
// Conventions, as GNU tools have them: "--name value" and "--name=value" alike; "--" ends the
// options; -h and --help anywhere before "--" ask for help; a lone "-" is an argument.
#include <string>
#include <utility>
#include <vector>

#include "CommandTable.h"

namespace cli {

// Exit statuses, as --help and the manual document them.
constexpr int ExitOk = 0, ExitFailed = 1, ExitUsage = 2;

class cArgs {
public:
    // Reads the words after the command's name. False with a one-line error for an unknown
    // option, a missing value, a value given to a flag or a choice not offered.
    bool Read(const Command& command, const std::vector<std::string>& words, std::string& error);

    const Command& Of() const { return *pvCommand; }
    bool HelpAsked() const { return pvHelp; }
    const std::vector<std::string>& Positional() const { return pvPositional; }

    bool Has(std::string_view name) const;
    // The option's value (the last one given), or fallback when absent.
    std::string Get(std::string_view name, const std::string& fallback = {}) const;
    // Every value of a repeated option, in the order given.
    std::vector<std::string> All(std::string_view name) const;
    // The value as a whole number inside lo..hi; present says whether it was given. False with
    // error for anything else.
    bool Int(std::string_view name, int lo, int hi, int& value, bool& present, std::string& error) const;

    // "usage: copy IN OUT [...]; copy ...": the command's forms on one line, for errors.
    std::string UsageError() const;

private:
    const Command* pvCommand = nullptr;
    bool pvHelp = false;
    std::vector<std::string> pvPositional;
    std::vector<std::pair<std::string, std::string>> pvGiven;  // option name, value
};

// A whole decimal number that fits an int, nothing else ("+1", " 1", "1x" are refused).
bool ParseInt(const std::string& text, int& value);
// The message with its line breaks shown as \n and \r: file names quoted in a message may hold
// them, and scripts read one line per error.
std::string OneLine(const std::string& message);
// Prints "tarnek-cli: <message>" on stderr as one line; answers ExitFailed.
int Fail(const std::string& message);

}  // namespace cli
