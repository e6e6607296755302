// Text helpers of help, shared by tarnek-cli's help and the editor's; they know no table, so the
// editor links them without the commands.
#include "Help.h"

#include <string_view>

namespace cli {

// For "A\nB" with first "usage: x " and rest "       x ", the result is "usage: x A\n       x
// B\n". A trailing newline adds no empty line, and empty text gives empty output.
std::string TextLines(std::string_view text, const std::string& first, const std::string& rest) {
    std::string out;
    const std::string* prefix = &first;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        out += *prefix;
        out += text.substr(0, end);
        out += '\n';
        prefix = &rest;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// A single newline counts as a space between words, and "\n\n" ends the paragraph with a blank
// line. The width includes the indent, so at indent 26 and width 79 a line holds at most 53
// characters of text. A longer word still gets a line of its own rather than being split.
std::string FillText(std::string_view text, size_t indent, size_t width) {
    std::string out, line;
    const auto flush = [&] {
        if (!line.empty()) out += std::string(indent, ' ') + line + '\n';
        line.clear();
    };
    while (!text.empty()) {
        if (text.substr(0, 2) == "\n\n") {
            flush();
            out += '\n';
            text.remove_prefix(2);
            continue;
        }
        if (text[0] == ' ' || text[0] == '\n') {
            text.remove_prefix(1);
            continue;
        }
        const size_t end = text.find_first_of(" \n");
        const std::string_view word = text.substr(0, end);
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) flush();
        if (!line.empty()) line += ' ';
        line += word;
        text.remove_prefix(word.size());
    }
    flush();
    return out;
}

std::string OptionHelpLine(const Option& option) {
    std::string spelling = OptionSpelling(option);
    if (option.repeats) spelling += " ...";
    std::string out = "  " + spelling;
    // A spelling under 24 characters is padded to column 26; for example, "  --png keep|all|none"
    // (21 characters) gains five spaces. A longer spelling puts the help on the next line,
    // starting at column 26.
    if (spelling.size() < 24) out.resize(26, ' ');
    else out += "\n" + std::string(26, ' ');
    // The help filled to the width, its first line beside the option.
    const std::string help = FillText(option.help, 26, 79);
    // FillText indents every line by 26, and the first line's spaces are dropped because out
    // already reaches column 26.
    return out + help.substr(help.find_first_not_of(' '));
}

std::string OptionSpelling(const Option& option) {
    return option.value == Value::None ? option.name : std::string(option.name) + " " + option.meta;
}

const char* ExitStatusText() {
    return "Exit status: 0 on success, 1 when a file could not be read, made or written (with many inputs: "
           "when any of them failed), 2 on a usage error (an unknown command or option, a missing or bad option "
           "value, a wrong number of arguments).";
}

const char* ConventionsText() {
    return "Options may come before, between or after the arguments; --name VALUE and --name=VALUE are the same; "
           "-- ends the options, for file names that start with -. Errors go to standard error, one line each, "
           "starting with \"tarnek-cli: \".";
}

}  // namespace cli
