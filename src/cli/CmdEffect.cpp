// The editor's Effect menu without the editor: turns, filters and the mask fix on the formats of
// an icon or cursor.
#include <variant>
#include <vector>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "effects/mEffects.h"
#include "effects/mFormatEffect.h"
#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {
namespace {

using Op = std::variant<mFormatEffect::Turn, Filter>;

bool ParseEffectOp(const QString& text, Op& op, QString& error) {
    const mEffects::Effect* effect = nullptr;
    mEffects::Arguments args;
    if (!mEffects::ParseOp(text, effect, args, error)) return false;
    if (effect->kind == mEffects::Kind::Turn) op = effect->turn;
    else op = Filter([effect, args](cDIB& d) { mEffects::Run(*effect, d, args); });
    return true;
}

// The formats named by --index, or every format; answers false with error for a bad index.
bool SelectFormats(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error) {
    if (indexText.isEmpty()) {
        for (int i = 0; i < icon.Count(); ++i) formats.push_back(i);
        return true;
    }
    int index = 0;
    if (!ParseInt(indexText, index) || index < 0 || index >= icon.Count()) {
        error = QStringLiteral("no format %1 (the document has %2)").arg(indexText).arg(icon.Count());
        return false;
    }
    formats.push_back(index);
    return true;
}

QString Describe(const cIcon& icon, int index) {
    return QStringLiteral("format %1 (%2x%3, %4-bit)")
        .arg(index)
        .arg(icon.Width(index))
        .arg(icon.Height(index))
        .arg(icon.BPP(index));
}

// Filters and the mask fix need a 32-bit picture: a named format must be one, and without
// --index at least one format of the document must be.
bool Keep32(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error) {
    if (!indexText.isEmpty() && icon.BPP(formats.front()) != 32) {
        error = QStringLiteral("%1 is not 32-bit").arg(Describe(icon, formats.front()));
        return false;
    }
    std::erase_if(formats, [&](int i) { return icon.BPP(i) != 32; });
    if (formats.empty()) error = QStringLiteral("the document has no 32-bit format");
    return error.isEmpty();
}

}  // namespace

int CmdEffect(QStringList args) {
    static const QString usage = QStringLiteral("usage: effect FILE OUT --op OP ... [--index N]");
    QString error, indexText;
    if (!TakeIndexOption(args, indexText, error)) return Fail(error);
    std::vector<Op> ops;
    bool filters = false;
    for (;;) {
        QString text;
        if (!TakeOption(args, QStringLiteral("--op"), text, error)) {
            if (!error.isEmpty()) return Fail(error);
            break;
        }
        Op op;
        if (!ParseEffectOp(text, op, error))
            return Fail(error + QStringLiteral(" (or %1)").arg(mEffects::TurnNames()));
        filters = filters || std::holds_alternative<Filter>(op);
        ops.push_back(std::move(op));
    }
    if (ops.empty()) return Fail(QStringLiteral("effect needs at least one --op"));
    QString in, out;
    if (!TwoPaths(args, in, out)) return Fail(usage);
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    std::vector<int> formats;
    if (!SelectFormats(icon, indexText, formats, error)) return Fail(error);
    std::vector<int> formats32 = formats;
    if (filters && !Keep32(icon, indexText, formats32, error)) return Fail(error);
    for (const Op& op : ops) {
        if (const auto* filter = std::get_if<Filter>(&op)) {
            for (int i : formats32) (*filter)(icon.oXORDIB(i));
            continue;
        }
        const auto turn = std::get<mFormatEffect::Turn>(op);
        for (int i : formats) {
            const int w = icon.Width(i), h = icon.Height(i);
            if (!mFormatEffect::TurnFormat(icon, i, turn))
                return Fail(QStringLiteral("cannot rotate %1: the document has a %2x%3 format of this depth already")
                                .arg(Describe(icon, i))
                                .arg(h)
                                .arg(w));
        }
    }
    return SaveDocument(document, out);
}

int CmdFixMask(QStringList args) {
    static const QString usage = QStringLiteral("usage: fixmask FILE OUT [--index N]");
    QString error, indexText;
    if (!TakeIndexOption(args, indexText, error)) return Fail(error);
    QString in, out;
    if (!TwoPaths(args, in, out)) return Fail(usage);
    cDocument document;
    int status = 0;
    if (!LoadDocument(document, in, status)) return status;
    cIcon& icon = document.Icon();
    std::vector<int> formats;
    if (!SelectFormats(icon, indexText, formats, error) || !Keep32(icon, indexText, formats, error))
        return Fail(error);
    for (int i : formats)
        if (!mFormatEffect::FixMask(icon, i)) return Fail(QStringLiteral("cannot fix the mask of %1").arg(Describe(icon, i)));
    return SaveDocument(document, out);
}

}  // namespace cli
