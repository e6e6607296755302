// addformat: a new format made from one the file has, as the new-format dialog makes it "from
// the current format".
#include "Arguments.h"
#include "CliCommon.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"
#include "import/mFormatFrom.h"

namespace cli {
namespace {

// Loads the file, checks --from against the format count and its depth, picks the source format,
// adds the new format and saves to out. Any failure returns Fail's status before anything is
// saved.
int AddFormat(const QString& in, const QString& out, int width, int height, int depth, int from, bool diffuse) {
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    // from is -1 when --from was not given, so this passes for it. With 3 formats, --from 3 fails
    // with "the file has 3 format(s)".
    if (from >= icon.Count())
        return Fail(QStringLiteral("--from %1: the file has %2 format(s)").arg(from).arg(icon.Count()));
    // The depth check is skipped when --from is absent and SourceFormat chooses the source.
    if (from >= 0 && icon.BPP(from) != 32)
        return Fail(QStringLiteral("--from %1: format %1 has %2 bits; a new format is made from a 32-bit one")
                        .arg(from)
                        .arg(icon.BPP(from)));
    // Without --from, as the dialog does without a 32-bit current format: the largest 32-bit one.
    const int source = mFormatFrom::SourceFormat(icon, from);
    if (source < 0) return Fail(QStringLiteral("%1 has no 32-bit format to make the new one from").arg(in));
    const mFormatFrom::Result made = mFormatFrom::AddFrom(icon, source, width, height, depth, diffuse);
    // A negative index from AddFrom means nothing was added, and its error text is reported as it
    // stands.
    if (made.index < 0) return Fail(QString::fromStdString(made.error));
    return SaveDocument(document, out);
}

}  // namespace

Job CmdAddFormat(const cArgs& args, std::string& error) {
    const std::vector<std::string>& words = args.Positional();
    // Exactly two positional words, input then output, are needed, and --size and --depth are both
    // required.
    if (words.size() != 2 || !args.Has("--size") || !args.Has("--depth")) {
        error = args.UsageError();
        return {};
    }
    const std::string size = args.Get("--size"), depthText = args.Get("--depth");
    int width = 0, height = 0, depth = 0, from = -1;
    const size_t x = size.find('x');
    // The size is split at the first 'x': "48x32" gives width 48 and height 32. "48" has no 'x'
    // and is rejected, as is any side outside 1..MaxSide.
    if (x == std::string::npos || !ParseInt(size.substr(0, x), width) || !ParseInt(size.substr(x + 1), height) ||
        width < 1 || height < 1 || width > cIcon::MaxSide || height > cIcon::MaxSide) {
        error = "--size wants WxH, each side 1 to " + std::to_string(cIcon::MaxSide) + ", not '" + size + "'";
        return {};
    }
    if (!ParseInt(depthText, depth) || (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)) {
        error = "--depth wants 1, 4, 8, 24 or 32, not '" + depthText + "'";
        return {};
    }
    // --from must be non-negative when given; otherwise from stays -1.
    if (args.Has("--from") && (!ParseInt(args.Get("--from"), from) || from < 0)) {
        error = "--from wants a format index, not '" + args.Get("--from") + "'";
        return {};
    }
    // All parsing happens now. The returned job only loads and writes when it is run, using its
    // captured copies.
    return [in = Q(words[0]), out = Q(words[1]), width, height, depth, from, diffuse = args.Has("--diffuse")] {
        return AddFormat(in, out, width, height, depth, from, diffuse);
    };
}

}  // namespace cli
