// The editor's (tarnek's) command line as its --help, --version and manual page show it.
#include "Help.h"

#ifndef TARNEK_VERSION
// A build that defines no version still compiles, and the help then reports "0".
#define TARNEK_VERSION "0"
#endif

namespace cli {
namespace {

// Only the long spellings are listed, while the help strings name -h and -V. EditorOptions hands
// this table to the help, the manual page and completion.
constexpr Option kEditorOptions[] = {
    {"--help", Value::None, "", "show this help and exit (also -h)", false},
    {"--version", Value::None, "", "show the version and exit (also -V)", false},
};

const char* const kEditorDetails =
    "The words after the options name one file: they are joined by single spaces and every double quote is "
    "removed, so a path with spaces needs no quoting. Words after -- are never options: tarnek -- --odd.ico "
    "opens a file of that name. A file that cannot be opened is reported and a new icon is shown.";

}  // namespace

std::string EditorHelp() {
    std::string out =
        "usage: tarnek [FILE]\n"
        "       tarnek -- FILE\n"
        "       tarnek -h|--help | -V|--version\n"
        "The icon and cursor editor TARNEK, on FILE (an .ico or .cur) or on a new icon.\n\nOptions:\n";
    for (const Option& o : EditorOptions()) out += OptionHelpLine(o);
    // The details and the exit status are each filled to 79 columns with no indent, after a blank
    // line.
    out += "\n" + FillText(kEditorDetails, 0, 79);
    out += "\n" + FillText("Exit status: 0 when the editor closed, 2 on a usage error (an unknown option).", 0, 79);
    return out;
}

std::string EditorVersion() { return std::string("tarnek ") + TARNEK_VERSION + "\n"; }

std::span<const Option> EditorOptions() { return kEditorOptions; }

}  // namespace cli
