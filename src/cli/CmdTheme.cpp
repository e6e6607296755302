// theme: a Windows cursor set (files named after the cursor roles) to a Linux cursor theme.
#include <cstdio>
#include <string>

#include "DocumentCommands.h"
#include "image/mCursorTheme.h"

namespace cli {

int RunTheme(Args args) {
    std::string name;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--name") {
            name = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            break;
        }
    if (args.size() != 2) return FailLine("usage: theme SET_DIR OUT_THEME_DIR [--name NAME]");
    if (name.empty()) {
        std::string out = args[1];
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        name = out.substr(out.rfind('/') == std::string::npos ? 0 : out.rfind('/') + 1);
    }
    mCursorTheme::Report report;
    std::string error;
    const bool written = mCursorTheme::Write(args[0], args[1], name, report, error);
    for (const std::string& n : report.notes) std::fprintf(stderr, "tarnek-cli: %s\n", n.c_str());
    if (!written) return FailLine(error);
    std::printf("%s: %zu cursor(s):", args[1].c_str(), report.written.size());
    for (const std::string& w : report.written) std::printf(" %s", w.c_str());
    std::printf("\n");
    return 0;
}

}  // namespace cli
