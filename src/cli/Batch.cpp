/*
 * Path helpers and the output folder of a batch run. RunBatch makes the folder once, then hands
 * every input, together with the same cOutputDir, to the command's callback. The Claim calls
 * inside those callbacks share one map from output name to input, so two inputs that produce one
 * name cannot overwrite each other.
 */
#include "Batch.h"

#include <filesystem>
#include <system_error>

namespace cli {

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
    const std::string name = FileName(path);
    const size_t dot = name.rfind('.');
    // A leading dot is not a suffix: ".hidden" stays whole, while "b.tar.gz" gives "b.tar".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool cOutputDir::Make(std::string& error) const {
    std::error_code ec;
    if (std::filesystem::is_directory(pvDir, ec)) return true;
    std::filesystem::create_directories(pvDir, ec);
    if (!ec && std::filesystem::is_directory(pvDir, ec)) return true;
    // When no error code was set but the path is still not a folder, the message says "not a
    // folder".
    error = pvDir + ": cannot make the output folder (" + (ec ? ec.message() : "not a folder") + ")";
    return false;
}

bool cOutputDir::Claim(const std::string& name, const std::string& input, std::string& path, std::string& error) {
    const auto earlier = pvClaimed.find(name);
    if (earlier != pvClaimed.end()) {
        error = input + ": " + name + " was written for " + earlier->second + " already; not overwritten";
        return false;
    }
    pvClaimed.emplace(name, input);
    // With a folder of "out" or "out/", the name "b.png" gives "out/b.png"; an empty folder gives
    // just the name.
    path = pvDir.empty() || pvDir.back() == '/' ? pvDir + name : pvDir + "/" + name;
    return true;
}

bool BatchInputs(const cArgs& args, std::vector<std::string>& inputs, std::string& error) {
    inputs = args.Positional();
    if (!inputs.empty()) return true;
    error = args.UsageError();
    return false;
}

int RunBatch(const std::vector<std::string>& inputs, const std::string& dir,
             const std::function<int(const std::string& input, cOutputDir& out)>& one) {
    cOutputDir out(dir);
    std::string error;
    if (!out.Make(error)) return Fail(error);
    int status = ExitOk;
    for (const std::string& input : inputs)
        if (one(input, out) != ExitOk) status = ExitFailed;
    return status;
}

}  // namespace cli
