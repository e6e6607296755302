/*
 * Reads a command's words against its option table. cArgs::Read goes through the words once,
 * collecting positional words and checked name and value pairs, and stops at the first bad word
 * with a message in error. Has, Get, All and Int then read those pairs, Get taking the last one
 * given. ParseInt, OneLine and Fail are the shared helpers for parsing numbers and reporting
 * errors.
 */
#include "Arguments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace cli {
namespace {

const Option* FindOption(const Command& command, std::string_view name) {
    for (const Option& o : command.options)
        if (name == o.name) return &o;
    return nullptr;
}

// meta holds the choices separated by '|', and the value must equal one piece exactly. Example:
// "keep|all|none" with "all" fails on "keep" and then matches.
bool IsChoice(const Option& option, std::string_view value) {
    std::string_view words = option.meta;
    while (!words.empty()) {
        const size_t bar = words.find('|');
        if (words.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) break;
        words.remove_prefix(bar + 1);
    }
    return false;
}

// "keep, all or none"
std::string ChoiceList(const Option& option) {
    std::string words = option.meta, out;
    // Only the last bar becomes " or "; a single choice gives the word alone.
    const size_t last = words.rfind('|');
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != '|') out += words[i];
        else out += i == last ? " or " : ", ";
    }
    return out;
}

}  // namespace

bool cArgs::Read(const Command& command, const std::vector<std::string>& words, std::string& error) {
    pvCommand = &command;
    bool options = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" and any word not starting with '-' are positional, and after "--" every word
        // is.
        if (!options || word.size() < 2 || word[0] != '-') {
            pvPositional.push_back(word);
            continue;
        }
        if (word == "--") {
            options = false;
            continue;
        }
        if (word == "-h" || word == "--help") {
            pvHelp = true;
            continue;
        }
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        // Only long options are looked up, by the text before '='; any other short form than -h is
        // unknown.
        const Option* option = word.compare(0, 2, "--") == 0 ? FindOption(command, name) : nullptr;
        if (!option) {
            error = "unknown option '" + name + "' for " + command.name + " (see tarnek-cli " + command.name +
                    " --help)";
            return false;
        }
        std::string value;
        if (option->value == Value::None) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            // The value comes from after '=' or else from the next word, even one starting with
            // '-', as in "--size -5".
            value = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            value = words[++i];
        } else {
            error = name + " needs a value";
            return false;
        }
        // An empty file or folder name would stand for no file at all ("--output-dir=").
        if ((option->value == Value::File || option->value == Value::Dir) && value.empty()) {
            error = name + " needs a " + (option->value == Value::Dir ? "folder" : "file") + " name";
            return false;
        }
        if (option->value == Value::Choice && !IsChoice(*option, value)) {
            error = name + " wants " + ChoiceList(*option) + ", not '" + value + "'";
            return false;
        }
        int number = 0;
        // A number is only checked here and is stored as text; Int parses it again against a
        // range.
        if (option->value == Value::Number && !ParseInt(value, number)) {
            error = name + " wants a whole number, not '" + value + "'";
            return false;
        }
        // Repeated options are all kept, in the order given.
        pvGiven.emplace_back(name, std::move(value));
    }
    return true;
}

bool cArgs::Has(std::string_view name) const {
    return std::any_of(pvGiven.begin(), pvGiven.end(), [&](const auto& g) { return g.first == name; });
}

std::string cArgs::Get(std::string_view name, const std::string& fallback) const {
    // Searching from the end makes the last occurrence win.
    for (auto it = pvGiven.rbegin(); it != pvGiven.rend(); ++it)
        if (it->first == name) return it->second;
    return fallback;
}

std::vector<std::string> cArgs::All(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& g : pvGiven)
        if (g.first == name) values.push_back(g.second);
    return values;
}

bool cArgs::Int(std::string_view name, int lo, int hi, int& value, bool& present, std::string& error) const {
    // An absent option is no error: present is false, value is left untouched and the result is
    // true.
    present = Has(name);
    if (!present) return true;
    const std::string text = Get(name);
    if (ParseInt(text, value) && value >= lo && value <= hi) return true;
    error = std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", not '" + text + "'";
    return false;
}

std::string cArgs::UsageError() const {
    std::string line = "usage:";
    // usage holds one form per line. Example: forms "a\nb" for command "x" give "usage: x a; x b".
    std::string_view forms = pvCommand->usage;
    const char* separator = " ";
    while (!forms.empty()) {
        const size_t end = forms.find('\n');
        line.append(separator).append(pvCommand->name).append(" ").append(forms.substr(0, end));
        separator = "; ";
        if (end == std::string_view::npos) break;
        forms.remove_prefix(end + 1);
    }
    return line;
}

bool ParseInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading '+', so one is skipped, but not when it is alone or followed by
    // '-', so "+-5" fails.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Empty text, trailing characters and values out of int's range (errc::result_out_of_range)
    // all fail.
    return ec == std::errc() && end == last && first != last;
}

std::string OneLine(const std::string& message) {
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        // Line breaks are escaped so that each message stays on one line of stderr.
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else line += c;
    }
    return line;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tarnek-cli: %s\n", OneLine(message).c_str());
    // Returns ExitFailed for the caller to pass on as the exit code.
    return ExitFailed;
}

}  // namespace cli
