// tarnek-cli-doc: writes the manual pages and the completion scripts from the command table.
//   tarnek-cli-doc OUTDIR   writes OUTDIR/tarnek.1, tarnek-cli.1, tarnek-cli.bash, _tarnek-cli
#include <cstdio>
#include <string>

#include "Docs.h"

namespace {

// Opened in binary mode so the text is written byte for byte. Success needs every byte written and
// a successful fclose, since buffered data is only flushed at close and a late failure shows up
// there.
bool Write(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, the usage-error status; a failed write exits with 1.
    if (argc != 2) {
        std::fputs("usage: tarnek-cli-doc OUTDIR\n", stderr);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"tarnek.1", cli::ManualEditor()},
        {"tarnek-cli.1", cli::ManualCli()},
        {"tarnek-cli.bash", cli::BashCompletion()},
        {"_tarnek-cli", cli::ZshCompletion()},
    };
    // Stops at the first file that cannot be written; files written before it stay on disk.
    for (const auto& f : files)
        if (!Write(dir + f.name, f.text)) {
            std::fprintf(stderr, "tarnek-cli-doc: cannot write %s%s\n", dir.c_str(), f.name);
            return 1;
        }
    return 0;
}
