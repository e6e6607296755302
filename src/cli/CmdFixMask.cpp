// fixmask: the masks of 32-bit formats made from their alpha, as the editor's mask fix.
#include <vector>

#include "Batch.h"
#include "CliCommon.h"
#include "Commands.h"
#include "effects/mFormatEffect.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {
namespace {

// SelectFormats picks formats by the index text, and Keep32 narrows them to 32-bit ones. The first
// format whose mask cannot be fixed ends the run without saving.
int RunFixMask(const QString& in, const QString& out, const QString& indexText) {
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    std::vector<int> formats;
    QString error;
    if (!SelectFormats(icon, indexText, formats, error) || !Keep32(icon, indexText, formats, error))
        return Fail(error);
    for (int i : formats)
        if (!mFormatEffect::FixMask(icon, i)) return Fail(QStringLiteral("cannot fix the mask of %1").arg(Describe(icon, i)));
    return SaveDocument(document, out);
}

}  // namespace

Job CmdFixMask(const cArgs& args, std::string& error) {
    const QString index = Q(args.Get("--index"));
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        return [inputs, dir = args.Get("--output-dir"), index] {
            // Each batch input claims its own file name under the output directory before it is
            // processed.
            return RunBatch(inputs, dir, [&](const std::string& in, cOutputDir& outDir) {
                std::string out, why;
                if (!outDir.Claim(FileName(in), in, out, why)) return Fail(why);
                return RunFixMask(Q(in), Q(out), index);
            });
        };
    }
    // The single form takes exactly input and output.
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [in = Q(args.Positional()[0]), out = Q(args.Positional()[1]), index] { return RunFixMask(in, out, index); };
}

}  // namespace cli
