// copy: load and save, as the editor's Open and Save; many files at once with --output-dir; the
// readable images of a damaged file with --salvage.
#include "Arguments.h"
#include "Batch.h"
#include "Commands.h"
#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace cli {
namespace {

int CopyOne(const std::string& in, const std::string& out, PngPolicy policy, bool salvage) {
    if (IsAniFile(in)) return RunAniCopy(in, out, policy);
    cIcon icon;
    if (!salvage) {
        if (!icon.LoadFromFile(in, true))
            return Fail(in + ": Unexpected error loading resource. (" + icon.LastError() + ")");
    } else {
        // The readable images of a damaged file; each one left out is named on stderr.
        std::vector<std::string> skipped;
        const bool loaded = icon.LoadReadableFromFile(in, skipped, true);
        const std::string summary =
            skipped.empty() ? std::string()
                            : mIconInfo::UnreadableSummary(size_t(icon.Count()) + skipped.size(), skipped, "; ",
                                                           skipped.size());
        if (!loaded)
            return Fail(in + ": Unexpected error loading resource. (" + icon.LastError() + ")" +
                        (summary.empty() ? "" : " " + summary));
        if (!summary.empty()) Fail(in + ": " + summary);
    }
    if (icon.SaveToFile(out, policy)) return ExitOk;
    return Fail(out + ": Unexpected error saving resource. (" + icon.LastError() + ")");
}

}  // namespace

Job CmdCopy(const cArgs& args, std::string& error) {
    const std::string png = args.Get("--png", "keep");  // one of the three: the table's choices
    const PngPolicy policy = png == "all" ? PngPolicy::All : png == "none" ? PngPolicy::None : PngPolicy::Keep;
    const bool salvage = args.Has("--salvage");
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        return [inputs, dir = args.Get("--output-dir"), policy, salvage] {
            return RunBatch(inputs, dir, [policy, salvage](const std::string& in, cOutputDir& outDir) {
                std::string out, why;
                if (!outDir.Claim(FileName(in), in, out, why)) return Fail(why);
                return CopyOne(in, out, policy, salvage);
            });
        };
    }
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [in = args.Positional()[0], out = args.Positional()[1], policy, salvage] {
        return CopyOne(in, out, policy, salvage);
    };
}

}  // namespace cli
