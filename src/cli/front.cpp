// tarnek-cli: the front end. The document commands run here without loading any toolkit, so
// inspecting files in bulk stays cheap; the commands that need Qt are handed to tarnek-cli-qt,
// which lives beside this program. Help and usage errors of every command are answered here.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "Arguments.h"
#include "Help.h"

namespace {

std::string SiblingPath(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + name;
}

int HandOff(char** argv) {
    const std::string full = SiblingPath("tarnek-cli-qt");
    if (!full.empty()) {
        argv[0] = const_cast<char*>("tarnek-cli");
        ::execv(full.c_str(), argv);
    }
    return cli::Fail("cannot start tarnek-cli-qt: " + std::string(std::strerror(errno)));
}

}  // namespace

int main(int argc, char** argv) { return cli::Main(argc, argv, HandOff); }
