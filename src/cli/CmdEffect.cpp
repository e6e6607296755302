// effect: the editor's Effect menu without the editor: turns and filters on the formats of an
// icon or cursor.
#include <algorithm>
#include <variant>
#include <vector>

#include "Batch.h"
#include "CliCommon.h"
#include "Commands.h"
#include "PictureRequests.h"
#include "effects/mEffects.h"
#include "effects/mFormatEffect.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {
namespace {

using Op = std::variant<mFormatEffect::Turn, Filter>;

// A turn is kept as its Turn value. Any other effect is wrapped in a Filter closure that holds the
// effect and its parsed arguments by value, and runs later on each picture.
bool ParseEffectOp(const QString& text, Op& op, QString& error) {
    const mEffects::Effect* effect = nullptr;
    mEffects::Arguments args;
    std::string problem;
    if (!mEffects::ParseOp(S(text), effect, args, problem)) {
        error = Q(problem);
        return false;
    }
    if (effect->kind == mEffects::Kind::Turn) op = effect->turn;
    else op = Filter([effect, args](cDIB& d) { mEffects::Run(*effect, d, args); });
    return true;
}

// Ops run in command-line order. Turns apply to every selected format, while filters apply only to
// the selected formats Keep32 leaves. That narrowing is done only if some op is a filter, so
// turn-only runs accept any depth.
int RunEffect(const QString& in, const QString& out, const QString& indexText, const std::vector<Op>& ops) {
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    std::vector<int> formats;
    QString error;
    if (!SelectFormats(icon, indexText, formats, error)) return Fail(error);
    const bool filters = std::any_of(ops.begin(), ops.end(), [](const Op& op) { return std::holds_alternative<Filter>(op); });
    std::vector<int> formats32 = formats;
    if (filters && !Keep32(icon, indexText, formats32, error)) return Fail(error);
    for (const Op& op : ops) {
        if (const auto* filter = std::get_if<Filter>(&op)) {
            // Each filter changes the format's XOR picture in place.
            for (int i : formats32) (*filter)(icon.oXORDIB(i));
            continue;
        }
        const auto turn = std::get<mFormatEffect::Turn>(op);
        for (int i : formats) {
            const int w = icon.Width(i), h = icon.Height(i);
            // A failed turn returns at once: later ops do not run and nothing is saved. The
            // message names the turned size, height by width, so a 16x32 format reports 32x16.
            if (!mFormatEffect::TurnFormat(icon, i, turn))
                return Fail(QStringLiteral("cannot rotate %1: the document has a %2x%3 format of this depth already")
                                .arg(Describe(icon, i))
                                .arg(h)
                                .arg(w));
        }
    }
    return SaveDocument(document, out);
}

}  // namespace

Job CmdEffect(const cArgs& args, std::string& error) {
    std::vector<Op> ops;
    // Every --op is parsed before any file is touched, and the first bad one rejects the whole
    // command, with the turn names added to its error.
    for (const std::string& text : args.All("--op")) {
        Op op;
        QString problem;
        if (!ParseEffectOp(Q(text), op, problem)) {
            error = S(problem) + " (or " + mEffects::TurnNames() + ")";
            return {};
        }
        ops.push_back(std::move(op));
    }
    if (ops.empty()) {
        error = "effect needs at least one --op";
        return {};
    }
    const QString index = Q(args.Get("--index"));
    if (args.Has("--output-dir")) {
        std::vector<std::string> inputs;
        if (!BatchInputs(args, inputs, error)) return {};
        // In batch mode each input claims a file name under the output directory; a clash or
        // refusal fails that input through Fail.
        return [inputs, dir = args.Get("--output-dir"), index, ops] {
            return RunBatch(inputs, dir, [&](const std::string& in, cOutputDir& outDir) {
                std::string out, why;
                if (!outDir.Claim(FileName(in), in, out, why)) return Fail(why);
                return RunEffect(Q(in), Q(out), index, ops);
            });
        };
    }
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [in = Q(args.Positional()[0]), out = Q(args.Positional()[1]), index, ops] {
        return RunEffect(in, out, index, ops);
    };
}

}  // namespace cli
