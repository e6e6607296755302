#pragma once
// Many inputs in one process: "--output-dir DIR IN..." writes one output per input into DIR and
// goes on past an input that fails, which says so in its own line. No Qt.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Arguments.h"

namespace cli {

// The last part of a path ("a/b.ico" gives "b.ico"), and that without its last suffix ("b").
std::string FileName(const std::string& path);
std::string Stem(const std::string& path);

class cOutputDir {
public:
    explicit cOutputDir(std::string dir) : pvDir(std::move(dir)) {}
    // Makes the folder (and its parents) when missing.
    bool Make(std::string& error) const;
    // DIR/name, unless an earlier input of this run already wrote that name: its output is not
    // overwritten, and error says which input it came from.
    bool Claim(const std::string& name, const std::string& input, std::string& path, std::string& error);

private:
    std::string pvDir;
    std::map<std::string, std::string> pvClaimed;  // name, the input that wrote it
};

// The command's inputs in the --output-dir form: at least one positional. Empty with error when
// there are none.
bool BatchInputs(const cArgs& args, std::vector<std::string>& inputs, std::string& error);

// Runs one(input, dir) for each input in order; every failure reports itself. Answers ExitOk
// when all succeeded, else ExitFailed (also when the folder cannot be made).
int RunBatch(const std::vector<std::string>& inputs, const std::string& dir,
             const std::function<int(const std::string& input, cOutputDir& out)>& one);

}  // namespace cli
