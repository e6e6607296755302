// copy: load and save, as the editor's Open and Save; many files at once with --output-dir.
#include "Arguments.h"
#include "Batch.h"
#include "Commands.h"
#include "image/cIcon.h"

namespace cli {
namespace {

int CopyOne(const std::string& in, const std::string& out, PngPolicy policy) {
    cIcon icon;
    if (!icon.LoadFromFile(in, true))
        return Fail(in + ": Unexpected error loading resource. (" + icon.LastError() + ")");
    if (icon.SaveToFile(out, policy)) return ExitOk;
    return Fail(out + ": Unexpected error saving resource. (" + icon.LastError() + ")");
}

}  // namespace

Job CmdCopy(const cArgs& args, std::string& error) {
    const std::string png = args.Get("--png", "keep");  // one of the three: the table's choices
    const PngPolicy policy = png == "all" ? PngPolicy::All : png == "none" ? PngPolicy::None : PngPolicy::Keep;
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        return [inputs, dir = args.Get("--output-dir"), policy] {
            return RunBatch(inputs, dir, [policy](const std::string& in, cOutputDir& outDir) {
                std::string out, why;
                if (!outDir.Claim(FileName(in), in, out, why)) return Fail(why);
                return CopyOne(in, out, policy);
            });
        };
    }
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [in = args.Positional()[0], out = args.Positional()[1], policy] { return CopyOne(in, out, policy); };
}

}  // namespace cli
