// tarnek-cli's --help and COMMAND --help, written from the command table.
#include "Help.h"

#include <algorithm>
#include <string_view>

#ifndef TARNEK_VERSION
// Without a version from the build, --version prints "tarnek-cli 0".
#define TARNEK_VERSION "0"
#endif

namespace cli {

std::string ProgramHelp() {
    std::string out =
        "usage: tarnek-cli COMMAND [OPTIONS] [ARGUMENTS]\n"
        "       tarnek-cli help [COMMAND]\n"
        "       tarnek-cli -h|--help | -V|--version\n"
        "Icons and cursors (.ico, .cur) from scripts, with the editor TARNEK's own codec and effects.\n\n"
        "Commands:\n";
    // Names are padded to the longest name plus two, so every summary starts in the same column;
    // with a longest name of 7 letters, each summary begins after 2 + 9 characters.
    size_t width = 0;
    for (const Command& c : Commands()) width = std::max(width, std::string_view(c.name).size());
    for (const Command& c : Commands()) {
        std::string name = c.name;
        name.resize(width + 2, ' ');
        out += "  " + name + c.summary + "\n";
    }
    out += "\n";
    out += FillText("tarnek-cli COMMAND --help (or tarnek-cli help COMMAND) shows a command's forms and options. "
                    "Commands that take many inputs go on past an input that fails.",
                    0, 79);
    out += "\n" + FillText(ConventionsText(), 0, 79) + "\n" + FillText(ExitStatusText(), 0, 79);
    return out;
}

std::string CommandHelp(const Command& command) {
    // The first usage form follows "usage: tarnek-cli NAME " and the others follow seven spaces in
    // place of "usage: ", so all the forms line up.
    std::string out = TextLines(command.usage, std::string("usage: tarnek-cli ") + command.name + " ",
                                std::string("       tarnek-cli ") + command.name + " ");
    // Summaries carry no full stop, so one is added here.
    out += std::string(command.summary) + ".\n\nOptions:\n";
    for (const Option& o : command.options) out += OptionHelpLine(o);
    out += OptionHelpLine(HelpOption());
    // Empty details add nothing, not even a blank line.
    if (*command.details) out += "\n" + FillText(command.details, 0, 79);
    out += "\n" + FillText(ExitStatusText(), 0, 79);
    return out;
}

std::string VersionText() { return std::string("tarnek-cli ") + TARNEK_VERSION + "\n"; }

}  // namespace cli
