// tarnek-cli: the front end. The document commands run here without loading any toolkit, so
// inspecting files in bulk stays cheap; every other command is handed to tarnek-cli-qt, which
// lives beside this program.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "DocumentCommands.h"

namespace {

struct FastCommand {
    const char* name;
    int (*run)(cli::Args);
};

constexpr FastCommand kFast[] = {
    {"info", cli::RunInfo},
    {"copy", cli::RunCopy},
    {"new", cli::RunNew},
    {"extract", cli::RunExtract},
};

std::string SiblingPath(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        for (const FastCommand& c : kFast)
            if (std::strcmp(argv[1], c.name) == 0) return c.run(cli::Args(argv + 2, argv + argc));
    }
    const std::string full = SiblingPath("tarnek-cli-qt");
    if (!full.empty()) {
        argv[0] = const_cast<char*>("tarnek-cli");
        ::execv(full.c_str(), argv);
    }
    return cli::FailLine("cannot start tarnek-cli-qt: " + std::string(std::strerror(errno)));
}
