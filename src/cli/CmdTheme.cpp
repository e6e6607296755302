// theme: a Windows cursor set (files named after the cursor roles) to a Linux cursor theme.
#include <cstdio>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "image/mCursorTheme.h"

namespace cli {

namespace {

// With no --name, the theme takes the last component of out: "themes/Neon//" loses its trailing
// slashes and gives "Neon".
int Theme(const std::string& set, const std::string& out, std::string name) {
    if (name.empty()) {
        std::string folder = out;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        name = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
    }
    mCursorTheme::Report report;
    std::string error;
    const bool written = mCursorTheme::Write(set, out, name, report, error);
    // The notes go to stderr before success is checked, so they appear even when writing fails.
    for (const std::string& n : report.notes) std::fprintf(stderr, "tarnek-cli: %s\n", n.c_str());
    if (!written) return Fail(error);
    // On success one line gives the count and then the name of each written cursor.
    std::printf("%s: %zu cursor(s):", out.c_str(), report.written.size());
    for (const std::string& w : report.written) std::printf(" %s", w.c_str());
    std::printf("\n");
    return ExitOk;
}

}  // namespace

Job CmdTheme(const cArgs& args, std::string& error) {
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [set = args.Positional()[0], out = args.Positional()[1], name = args.Get("--name")] {
        return Theme(set, out, name);
    };
}

}  // namespace cli
