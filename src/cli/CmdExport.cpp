// export: formats of an icon or cursor as PNG pictures, through libpng, so the static
// tarnek-cli runs it without starting Qt.
#include "Arguments.h"
#include "Batch.h"
#include "Commands.h"
#include "image/cIcon.h"
#include "image/mExportPng.h"

namespace cli {
namespace {

using mExportPng::Stored;

// Shared by the single and batch paths; returns ExitOk or Fail's status.
int WritePng(const cIcon& icon, int index, const std::string& out, Stored stored) {
    // The editor's "export format as PNG..." writes the same bytes as Stored::Keep.
    std::string why;
    if (!mExportPng::ExportFormat(icon, index, out, why, stored))
        return Fail(out + ": cannot write the PNG file (" + why + ")");
    return ExitOk;
}

bool Load(cIcon& icon, const std::string& file, int& status) {
    if (icon.LoadFromFile(file, true)) return true;
    status = Fail(file + ": Unexpected error loading resource. (" + icon.LastError() + ")");
    return false;
}

// Reports the failure itself, so callers only need to return ExitFailed.
bool InRange(const cIcon& icon, int index) {
    if (index >= 0 && index < icon.Count()) return true;
    Fail("format index " + std::to_string(index) + " out of range 0.." + std::to_string(icon.Count() - 1));
    return false;
}

// With Stored::Keep the direct path is tried first. Direct::Load means the format must be decoded,
// so control falls through to a full load, the same as with --encode.
int ExportOne(const std::string& file, int index, const std::string& out, Stored stored) {
    if (stored == Stored::Keep) {
        // Stored PNG data goes out without the whole file being decoded first.
        std::string why;
        switch (mExportPng::ExportStoredFile(file, index, out, why)) {
            case mExportPng::Direct::Written: return ExitOk;
            case mExportPng::Direct::Failed: return Fail(out + ": cannot write the PNG file (" + why + ")");
            case mExportPng::Direct::Load: break;
        }
    }
    cIcon icon;
    int status = 0;
    if (!Load(icon, file, status)) return status;
    if (!InRange(icon, index)) return ExitFailed;
    return WritePng(icon, index, out, stored);
}

// Every format of file (or the one index names) as DIR/<stem>-<W>x<H>-<bits>.png.
int ExportInto(const std::string& file, bool hasIndex, int index, Stored stored, cOutputDir& dir) {
    cIcon icon;
    int status = 0;
    if (!Load(icon, file, status)) return status;
    if (hasIndex && !InRange(icon, index)) return ExitFailed;
    // With --index only that one format is written; otherwise every format is. For stem "app", a
    // 48x48 8-bit format becomes "app-48x48-8.png".
    for (int i = hasIndex ? index : 0; i < (hasIndex ? index + 1 : icon.Count()); ++i) {
        const std::string name = Stem(file) + "-" + std::to_string(icon.Width(i)) + "x" + std::to_string(icon.Height(i)) +
                                 "-" + std::to_string(icon.BPP(i)) + ".png";
        std::string out, why;
        // A refused name or failed write marks the file as failed, but the remaining formats are
        // still written.
        if (!dir.Claim(name, file, out, why)) {
            status = Fail(why);
            continue;
        }
        if (WritePng(icon, i, out, stored) != ExitOk) status = ExitFailed;
    }
    return status;
}

}  // namespace

Job CmdExport(const cArgs& args, std::string& error) {
    int index = 0;
    // --encode makes every PNG be encoded from the decoded picture; without it, stored PNG data is
    // kept.
    const Stored stored = args.Has("--encode") ? Stored::Encode : Stored::Keep;
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        // In batch mode --index is optional and selects one format per input.
        const bool hasIndex = args.Has("--index");
        if (hasIndex) ParseInt(args.Get("--index"), index);  // a whole number: the table's kind
        return [inputs, dir = args.Get("--output-dir"), hasIndex, index, stored] {
            return RunBatch(inputs, dir, [&](const std::string& in, cOutputDir& out) {
                return ExportInto(in, hasIndex, index, stored, out);
            });
        };
    }
    const std::vector<std::string>& words = args.Positional();
    // The single form takes file, index and output as positional words, so --index is rejected
    // there.
    if (words.size() != 3 || args.Has("--index")) {
        error = args.UsageError();
        return {};
    }
    if (!ParseInt(words[1], index)) {
        error = "bad format index '" + words[1] + "'";
        return {};
    }
    return [file = words[0], index, out = words[2], stored] { return ExportOne(file, index, out, stored); };
}

}  // namespace cli
