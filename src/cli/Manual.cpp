// The manual pages in roff (man(7) macros), from the command table and the editor's options.
#include <string>
#include <string_view>

#include "Docs.h"
#include "Help.h"

#ifndef TARNEK_VERSION
// The build can define the version; without it, the page header's source field reads "tarnek 0".
#define TARNEK_VERSION "0"
#endif

namespace cli {
namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line starting as a request.
std::string Roff(std::string_view text) {
    // Each input character is copied once, with escapes added before or instead of it.
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // A line that starts with '.' or '\'' would be taken as a request; "\&" is a zero-width
        // character that keeps it as text, so ".ico" at the start of a line becomes "\&.ico".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        // A backslash prints as "\e". A hyphen becomes "\-", so option names like "--json" print
        // as minus signs that can be copied into a shell.
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
        // Only the character right after a newline, or the very first one, counts as the start of
        // a line.
        lineStart = c == '\n';
    }
    return out;
}

// Paragraphs separated by blank lines, each filled by roff.
std::string Paragraphs(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // The text is split on blank lines, and a find that fails takes the rest as the last
        // paragraph. "a\nb\n\nc" becomes ".PP\na b\n.PP\nc\n".
        const size_t end = text.find("\n\n");
        std::string paragraph(text.substr(0, end));
        for (char& c : paragraph)
            if (c == '\n') c = ' ';
        // Single newlines have already become spaces, so roff fills each paragraph. After that,
        // only the paragraph's first character can start a line for Roff to guard.
        out += ".PP\n" + Roff(paragraph) + "\n";
        if (end == std::string_view::npos) break;
        // Skips the two newlines that end this paragraph.
        text.remove_prefix(end + 2);
    }
    return out;
}

// One tagged paragraph per option. The tag is the bold name, then the italic meta when the option
// takes a value, then "..." when it repeats; the help follows with a full stop added, so help
// texts carry none.
std::string OptionItem(const Option& option) {
    std::string out = ".TP\n\\fB" + Roff(option.name) + "\\fR";
    if (option.value != Value::None) out += " \\fI" + Roff(option.meta) + "\\fR";
    if (option.repeats) out += " ...";
    return out + "\n" + Roff(option.help) + ".\n";
}

std::string Header(const char* name, const char* title) {
    // The first line is a roff comment. .TH gives the page name, section 1, an empty date,
    // "tarnek" with the version as the source, and "User Commands" as the manual.
    return std::string(".\\\" Written by tarnek-cli-doc from tarnek-cli's command table.\n.TH ") + name + " 1 \"\" \"tarnek " +
           TARNEK_VERSION + "\" \"User Commands\"\n"
           // Left-adjusted and unhyphenated: command lines are read and copied as they stand.
           ".ad l\n.nh\n.SH NAME\n" + Roff(title) + "\n";
}

}  // namespace

std::string ManualCli() {
    // The CLI page: the fixed synopsis, a description built from the command table, one subsection
    // per command, then the conventions, exit status, examples and see-also sections.
    std::string out = Header("TARNEK-CLI", "tarnek-cli - icons and cursors (.ico, .cur) from scripts");
    out += ".SH SYNOPSIS\n.B tarnek\\-cli\n.I COMMAND\n[\\fIOPTIONS\\fR] [\\fIARGUMENTS\\fR]\n.br\n"
           ".B tarnek\\-cli help\n[\\fICOMMAND\\fR]\n.br\n.B tarnek\\-cli\n"
           "\\fB\\-h\\fR | \\fB\\-\\-help\\fR | \\fB\\-V\\fR | \\fB\\-\\-version\\fR\n";
    std::string plain, pictures;
    // Splits the commands into two lists: those marked handsOn go to pictures and the rest to
    // plain, joined by ", ". A command that needs Qt is left out of both lists, since the
    // description names only the ones that run without a toolkit.
    for (const Command& c : Commands()) {
        std::string& list = c.handsOn ? pictures : plain;
        if (!c.needsQt) list += std::string(list.empty() ? "" : ", ") + c.name;
    }
    out += ".SH DESCRIPTION\n" +
           Paragraphs("tarnek-cli reads, writes and changes Windows icons and cursors with the codec, effects and "
                      "import of the editor tarnek(1). The commands " + plain + " run without any toolkit, and so do " +
                      pictures + " for PNG, JPEG and BMP pictures (filter when it writes PNG); the others, and those for other "
                      "pictures, are handed to tarnek-cli-qt, installed beside it.\n\n"
                      "tarnek-cli COMMAND --help and tarnek-cli help COMMAND show a command's forms and options.");
    out += ".SH COMMANDS\n";
    for (const Command& c : Commands()) {
        out += ".SS " + Roff(c.name) + "\n";
        std::string_view forms = c.usage;
        // Each line of usage is one form of the command. Every form is printed as bold "tarnek-cli
        // NAME" with the form after it and a forced break, so an empty usage prints no form at
        // all.
        while (!forms.empty()) {
            const size_t end = forms.find('\n');
            out += std::string(".B tarnek\\-cli ") + Roff(c.name) + "\n" + Roff(forms.substr(0, end)) + "\n.br\n";
            if (end == std::string_view::npos) break;
            forms.remove_prefix(end + 1);
        }
        out += Roff(c.summary) + ".\n";
        for (const Option& o : c.options) out += OptionItem(o);
        // details must not be null; an empty string adds no paragraph.
        if (*c.details) out += Paragraphs(c.details);
    }
    out += ".SH CONVENTIONS\n" + Paragraphs(ConventionsText());
    out += ".SH EXIT STATUS\n" + Paragraphs(ExitStatusText());
    // .nf and .fi turn filling off and on again, so each example stays on its own line.
    out += ".SH EXAMPLES\n.nf\n" +
           Roff("tarnek-cli info --json icons/*.ico\n"
                "tarnek-cli copy --output-dir fixed --png all icons/*.ico\n"
                "tarnek-cli export --output-dir pngs icons/*.ico\n"
                "tarnek-cli import --output-dir icons pictures/*.png\n"
                "tarnek-cli effect in.ico out.ico --op=rotate-left --op grey\n") +
           ".fi\n";
    out += ".SH SEE ALSO\n.BR tarnek (1),\n.BR icotool (1)\n";
    return out;
}

std::string ManualEditor() {
    // The editor's page: options from EditorOptions plus a hand-written "--" entry, then how the
    // words after the options become one file name.
    std::string out = Header("TARNEK", "tarnek - editor of Windows icons and cursors");
    out += ".SH SYNOPSIS\n.B tarnek\n[\\fIFILE\\fR]\n.br\n.B tarnek \\-\\-\n\\fIFILE\\fR\n.br\n.B tarnek\n"
           "\\fB\\-h\\fR | \\fB\\-\\-help\\fR | \\fB\\-V\\fR | \\fB\\-\\-version\\fR\n";
    out += ".SH DESCRIPTION\n" +
           Paragraphs("tarnek edits Windows icon (.ico) and cursor (.cur) resources: every size and colour depth "
                      "of one resource, painted pixel by pixel, with palettes, filters, picture import and "
                      "screen capture. Without FILE it starts on a new icon.");
    out += ".SH OPTIONS\n";
    for (const Option& o : EditorOptions()) out += OptionItem(o);
    out += ".TP\n.B \\-\\-\nEnd of the options: the words after it name the file.\n";
    out += Paragraphs(
        "The words after the options name one file: they are joined by single spaces and every double quote is "
        "removed, so a path with spaces needs no quoting. A file that cannot be opened is reported and a new "
        "icon is shown.");
    out += ".SH EXIT STATUS\n" +
           Paragraphs("0 when the editor closed, 2 on a usage error (an unknown option).");
    out += ".SH SEE ALSO\n.BR tarnek\\-cli (1)\n";
    return out;
}

}  // namespace cli
