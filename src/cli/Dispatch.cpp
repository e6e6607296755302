// The command line of both programs: their own options, help, then the command the table names.
#include <cstdio>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Help.h"

namespace cli {

// The steps come in this order: program help and version, then `help COMMAND`, then the command's
// own arguments are read. That order lets --help on a command work even where the command cannot
// run here. With no arguments, the program help goes to stderr with status 2; when asked for, it
// goes to stdout with 0.
int Main(int argc, char** argv, int (*handOff)(char** argv)) {
    const std::string first = argc >= 2 ? argv[1] : "";
    if (argc < 2) {
        std::fputs(ProgramHelp().c_str(), stderr);
        return ExitUsage;
    }
    if (first == "-h" || first == "--help" || (first == "help" && argc == 2)) {
        std::fputs(ProgramHelp().c_str(), stdout);
        return ExitOk;
    }
    if (first == "-V" || first == "--version") {
        std::fputs(VersionText().c_str(), stdout);
        return ExitOk;
    }
    if (first == "help") {
        // `help` alone was answered above, so argc is at least 3 here and argv[2] exists.
        const Command* command = FindCommand(argv[2]);
        if (!command || argc > 3) {
            Fail(argc > 3 ? "usage: help [COMMAND]" : "unknown command '" + std::string(argv[2]) + "' (see tarnek-cli --help)");
            return ExitUsage;
        }
        std::fputs(CommandHelp(*command).c_str(), stdout);
        return ExitOk;
    }
    const Command* command = FindCommand(first);
    if (!command) {
        Fail((first[0] == '-' ? "unknown option '" : "unknown command '") + first + "' (see tarnek-cli --help)");
        return ExitUsage;
    }
    cArgs args;
    std::string error;
    if (!args.Read(*command, std::vector<std::string>(argv + 2, argv + argc), error)) {
        Fail(error);
        return ExitUsage;
    }
    if (args.HelpAsked()) {
        std::fputs(CommandHelp(*command).c_str(), stdout);
        return ExitOk;
    }
    // A command without a prepare function, or whose handsOn answers true for this command line,
    // goes to handOff with the untouched argv. handOff's answer becomes the exit status.
    if (!command->prepare || (command->handsOn && command->handsOn(args))) return handOff(argv);
    const Job job = command->prepare(args, error);
    // An empty job is a usage error: status 2, with the reason prepare wrote.
    if (!job) {
        Fail(error);
        return ExitUsage;
    }
    return job();
}

}  // namespace cli
