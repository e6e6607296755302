// Completion for bash and zsh, from the command table: the commands, each command's options,
// the words of a choice, folders for a folder and files for the rest.
#include <string>
#include <string_view>

#include "Docs.h"
#include "Help.h"

namespace cli {
namespace {

// "keep|all|none" as "keep all none".
std::string Words(std::string_view meta) {
    // Both bash's compgen -W and zsh's (a b c) action take their choices separated by spaces.
    std::string out(meta);
    for (char& c : out)
        if (c == '|') c = ' ';
    return out;
}

// All command names in table order, one space apart with none trailing, for the bash script's
// commands list.
std::string CommandNames() {
    std::string out;
    for (const Command& c : Commands()) out += std::string(out.empty() ? "" : " ") + c.name;
    return out;
}

// Text inside single quotes of a shell word.
std::string Quoted(std::string_view text) {
    // Each quote becomes '\'' (close the quote, an escaped quote, reopen), so it's inside '...'
    // comes out as it'\''s and the shell rejoins it into one word.
    std::string out;
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out;
}

// An option's help as zsh's _arguments shows it inside [...].
std::string ZshHelp(std::string_view text) {
    // _arguments reads the text between [ and ] as the description, so brackets and backslashes
    // get a backslash. A colon, which would end the spec's field, becomes a semicolon, and the
    // result is then quoted for the surrounding single quotes.
    std::string out;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == '\\') out += '\\';
        out += c == ':' ? ';' : c;
    }
    return Quoted(out);
}

// A leading * lets _arguments accept the option more than once. A flag becomes '--json[help]', and
// an option with a value becomes, for example, '--png=[help]:keep|all|none:(keep all none)'. The =
// lets the value follow in the same word or the next, meta is the message and the last field is
// the action.
std::string ZshOption(const Option& o) {
    std::string form = o.repeats ? "'*" : "'";
    form += o.name;
    if (o.value == Value::None) return form + "[" + ZshHelp(o.help) + "]'";
    form += "=[" + ZshHelp(o.help) + "]:" + Quoted(o.meta) + ":";
    switch (o.value) {
        case Value::Choice: form += "(" + Words(o.meta) + ")"; break;
        case Value::Dir: form += "_files -/"; break;
        case Value::File: form += "_files"; break;
        // An action of a single space shows the message but offers no completions, which suits a
        // number or free text.
        default: form += " "; break;
    }
    return form + "'";
}

}  // namespace

// The script holds two functions. _tarnek_cli completes the first word from the commands, help and
// the program options, then each command's options or an option's value. _tarnek completes the
// editor's options, .ico/.cur files and folders. After a -- word, both offer files only.
std::string BashCompletion() {
    std::string out =
        "# bash completion for tarnek-cli and tarnek, written by tarnek-cli-doc from tarnek-cli's command table.\n"
        "_tarnek_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
        "    local commands='" + CommandNames() + "'\n"
        "    COMPREPLY=()\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        COMPREPLY=($(compgen -W \"$commands help -h --help -V --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local command=${COMP_WORDS[1]}\n"
        "    if [ \"$command\" = help ]; then\n"
        "        [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    # After --, every word is a file.\n"
        "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
        "        if [ \"${COMP_WORDS[i]}\" = -- ]; then\n"
        "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "            return\n"
        "        fi\n"
        "    done\n"
        "    # The value of an option, in the word after it or after its \"=\" (a word of its own where\n"
        "    # COMP_WORDBREAKS holds \"=\", as it does by default).\n"
        "    local options= kind= choices= prefix= value=$cur option=$prev\n"
        "    if [ \"$cur\" = = ]; then value=\n"
        "    elif [ \"$prev\" = = ]; then option=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    elif [[ $cur == --*=* ]]; then option=${cur%%=*}; value=${cur#*=}; prefix=$option=\n"
        "    fi\n"
        "    case \"$command\" in\n";
    // Each command gets one case arm that sets options and, in a nested case on $option, the kind
    // of value the option before the cursor wants.
    for (const Command& c : Commands()) {
        std::string options;
        std::string values;
        for (const Option& o : c.options) {
            options += std::string(o.name) + " ";
            std::string kind;
            if (o.value == Value::Choice) kind = "kind=W choices='" + Words(o.meta) + "'";
            else if (o.value == Value::Dir) kind = "kind=d";
            else if (o.value == Value::File) kind = "kind=f";
            else if (o.value != Value::None) kind = "kind=:";  // a number or text: nothing to offer
            // Flags get no arm, so kind stays empty and the script goes on to offer options or
            // files. kind=: is a kind that matches none of W, d and f, so the script returns with
            // nothing offered.
            if (!kind.empty()) values += std::string("                ") + o.name + ") " + kind + " ;;\n";
        }
        out += std::string("        ") + c.name + ")\n            options='" + options + "--help'\n";
        if (!values.empty()) out += "            case $option in\n" + values + "            esac\n";
        out += "            ;;\n";
    }
    // An unknown command leaves options empty, so only files are offered.
    out += "        *) ;;\n"
           "    esac\n"
           "    if [ -n \"$kind\" ]; then\n"
           "        case $kind in\n"
           "            W) COMPREPLY=($(compgen -P \"$prefix\" -W \"$choices\" -- \"$value\")) ;;\n"
           "            d) COMPREPLY=($(compgen -P \"$prefix\" -d -- \"$value\")) ;;\n"
           "            f) COMPREPLY=($(compgen -P \"$prefix\" -f -- \"$value\")) ;;\n"
           "        esac\n"
           "        return\n"
           "    fi\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -o bashdefault -F _tarnek_cli tarnek-cli\n\n"
           "_tarnek() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} i\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        [ \"${COMP_WORDS[i]}\" = -- ] && { COMPREPLY=($(compgen -f -- \"$cur\")); return; }\n"
           "    done\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W '-h --help -V --version --' -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -f -X '!*.@(ico|cur|ICO|CUR)' -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -o bashdefault -F _tarnek tarnek\n";
    return out;
}

// The #compdef line makes zsh use this script for both programs, and the final case on $service
// picks _tarnek for the editor and _tarnek_cli otherwise.
std::string ZshCompletion() {
    std::string out =
        "#compdef tarnek-cli tarnek\n"
        "# zsh completion for tarnek-cli and tarnek, written by tarnek-cli-doc from tarnek-cli's command table.\n\n"
        "_tarnek_cli_commands() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    // These are name:description pairs for _describe, with the help pseudo-command added after the
    // table's commands.
    for (const Command& c : Commands()) out += std::string("        '") + c.name + ":" + Quoted(c.summary) + "'\n";
    out += "        'help:show the help of a command'\n"
           "    )\n"
           "    _describe -t commands 'tarnek-cli command' commands\n"
           "}\n\n"
           "_tarnek_cli() {\n"
           "    if (( CURRENT == 2 )); then\n"
           "        if [[ $PREFIX == -* ]]; then\n"
           "            _arguments '(- *)'{-h,--help}'[show the help]' '(- *)'{-V,--version}'[show the version]'\n"
           "        else\n"
           "            _tarnek_cli_commands\n"
           "        fi\n"
           "        return\n"
           "    fi\n"
           "    local command=$words[2]\n"
           "    shift words\n"
           "    (( CURRENT-- ))\n"
           "    curcontext=\"${curcontext%:*:*}:tarnek-cli-$command:\"\n"
           "    case $command in\n"
           "        help) (( CURRENT == 2 )) && _tarnek_cli_commands ;;\n";
    for (const Command& c : Commands()) {
        // The generated script shifts the command word off first, and each arm then hands the
        // command's options to _arguments. -S stops option completion after --, and
        // '*:file:_files' completes every other word as a file.
        out += std::string("        ") + c.name + ")\n            _arguments -S \\\n";
        for (const Option& o : c.options) out += "                " + ZshOption(o) + " \\\n";
        out += "                '(- *)'{-h,--help}'[show the help of " + std::string(c.name) +
               "]' \\\n                '*:file:_files' ;;\n";
    }
    out += "    esac\n"
           "}\n\n"
           "_tarnek() {\n"
           "    _arguments -S \\\n"
           "        '(- *)'{-h,--help}'[show the help]' \\\n"
           "        '(- *)'{-V,--version}'[show the version]' \\\n"
           "        '*:icon or cursor:_files -g \"*.(ico|cur|ICO|CUR)(-.)\"'\n"
           "}\n\n"
           "case $service in\n"
           "    tarnek) _tarnek \"$@\" ;;\n"
           "    *) _tarnek_cli \"$@\" ;;\n"
           "esac\n";
    return out;
}

}  // namespace cli
