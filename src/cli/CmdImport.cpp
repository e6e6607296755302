// import: a picture becomes a new icon (or a cursor, for an OUT.cur), with the choices the
// import dialog offers; many pictures at once with --output-dir.
#include <QStringList>

#include <algorithm>

#include "Batch.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Requests.h"
#include "engine/cDocument.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace cli {
namespace {

// The sizes made when neither --sizes nor --custom is given: the usual set of an icon.
constexpr int kDefaultSides[] = {16, 24, 32, 48, 256};

bool ParsePair(const QString& text, QChar separator, int& a, int& b) {
    const QStringList parts = text.split(separator);
    return parts.size() == 2 && ParseInt(parts[0], a) && ParseInt(parts[1], b);
}

bool Refuse(QString& error, const QString& message) {
    error = message;
    return false;
}

// Ticks the dialog's box of a side it offers; the others are made after them.
void ChooseSide(mImport::Choices& choices, int side) {
    const auto it = std::find(mImport::StandardSizes.begin(), mImport::StandardSizes.end(), side);
    if (it != mImport::StandardSizes.end()) choices.size[size_t(it - mImport::StandardSizes.begin())] = true;
    else choices.extraSides.push_back(side);
}

int ImportOne(const ImportRequest& request, const QString& pictureFile, const QString& outFile, bool cursor) {
    cDIB picture, loaded, working;
    if (!mImport::PictureFromFile(pictureFile, picture))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(pictureFile));
    // The dialog works on the picture as its preview holds it.
    if (!mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(pictureFile));
    loaded.CloneTo(working);
    if (request.hasPick) {
        if (request.pickX >= loaded.Width() || request.pickY >= loaded.Height())
            return Fail(QStringLiteral("--pick wants X,Y inside the %1 x %2 preview picture")
                            .arg(loaded.Width())
                            .arg(loaded.Height()));
        mImport::MakeColorTransparent(loaded, loaded.PixelBGRA(request.pickX, request.pickY), working);
    }

    cDocument document;
    cIcon& icon = document.Icon();
    if (!mImport::BuildIcon(working, request.choices, icon)) return Fail(QStringLiteral("the formats could not be made"));
    if (cursor) {
        // One hot spot for every format, so it must lie inside the smallest of them.
        for (int i = 0; i < icon.Count(); ++i)
            if (request.hotSpotX >= icon.Width(i) || request.hotSpotY >= icon.Height(i))
                return Fail(QStringLiteral("--hotspot %1,%2 lies outside the %3 x %4 format")
                                .arg(request.hotSpotX)
                                .arg(request.hotSpotY)
                                .arg(icon.Width(i))
                                .arg(icon.Height(i)));
        icon.SetResourceType(2);
        for (int i = 0; i < icon.Count(); ++i) {
            icon.SetHotSpotX(i, request.hotSpotX);
            icon.SetHotSpotY(i, request.hotSpotY);
        }
    }
    return SaveDocument(document, outFile);
}

}  // namespace

bool ReadImport(const cArgs& args, ImportRequest& request, QString& error) {
    mImport::Choices& choices = request.choices;
    choices.import8bit = args.Has("--8bit");
    choices.import4bit = args.Has("--4bit");
    choices.import1bit = args.Has("--1bit");
    choices.diffuseError = args.Has("--diffuse");
    choices.resample = args.Has("--resample");
    choices.stretch = args.Has("--stretch");
    const QString sizes = Q(args.Get("--sizes")), custom = Q(args.Get("--custom")), pick = Q(args.Get("--pick")),
                  hotSpot = Q(args.Get("--hotspot"));
    request.hasPick = args.Has("--pick");
    const bool hasHotSpot = args.Has("--hotspot");

    const std::vector<std::string>& words = args.Positional();
    if (args.Has("--output-dir")) {
        if (words.empty()) return Refuse(error, Q(args.UsageError()));
        request.outputDir = Q(args.Get("--output-dir"));
        for (const std::string& w : words) request.pictures.push_back(Q(w));
    } else {
        if (words.size() != 2) return Refuse(error, Q(args.UsageError()));
        request.pictures = {Q(words[0])};
        request.out = Q(words[1]);
        request.cursor = request.out.endsWith(QStringLiteral(".cur"), Qt::CaseInsensitive);
    }
    if (hasHotSpot && !request.cursor)
        return Refuse(error, QStringLiteral("--hotspot is for a cursor: name the output OUT.cur"));
    if (hasHotSpot && (!ParsePair(hotSpot, QLatin1Char(','), request.hotSpotX, request.hotSpotY) ||
                       request.hotSpotX < 0 || request.hotSpotY < 0))
        return Refuse(error, QStringLiteral("--hotspot wants X,Y, not negative"));

    if (!args.Has("--sizes") && !args.Has("--custom"))
        for (int side : kDefaultSides) ChooseSide(choices, side);
    if (!sizes.isEmpty())
        for (const QString& item : sizes.split(QLatin1Char(','))) {
            int side = 0;
            if (!ParseInt(item, side) || side < mImport::CustomMin || side > cIcon::MaxSide)
                return Refuse(error, QStringLiteral("size '%1' is not a side from %2 to %3 (use --custom WxH for others)")
                                         .arg(item)
                                         .arg(mImport::CustomMin)
                                         .arg(cIcon::MaxSide));
            ChooseSide(choices, side);
        }
    if (!custom.isEmpty()) {
        int w = 0, h = 0;
        if (!ParsePair(custom, QLatin1Char('x'), w, h) || w < mImport::CustomMin || w > mImport::CustomMax ||
            h < mImport::CustomMin || h > mImport::CustomMax)
            return Refuse(error, QStringLiteral("--custom wants WxH with sides %1..%2")
                                     .arg(mImport::CustomMin)
                                     .arg(mImport::CustomMax));
        choices.size[mImport::SizeBoxes - 1] = true;
        choices.customWidth = w;
        choices.customHeight = h;
    }
    const mImport::Refusal refusal = mImport::CheckChoices(choices);
    if (refusal != mImport::Refusal::None) return Refuse(error, mImport::RefusalMessage(refusal));
    if (request.hasPick && (!ParsePair(pick, QLatin1Char(','), request.pickX, request.pickY) || request.pickX < 0 ||
                            request.pickY < 0))
        return Refuse(error, QStringLiteral("--pick wants X,Y inside the preview picture"));
    return true;
}

Job CmdImport(const cArgs& args, std::string& error) {
    ImportRequest request;
    QString problem;
    if (!ReadImport(args, request, problem)) {
        error = S(problem);
        return {};
    }
    if (request.outputDir.isEmpty() && !args.Has("--output-dir"))
        return [request] { return ImportOne(request, request.pictures[0], request.out, request.cursor); };
    std::vector<std::string> inputs;
    for (const QString& p : request.pictures) inputs.push_back(S(p));
    return [request, inputs] {
        return RunBatch(inputs, S(request.outputDir), [&](const std::string& in, cOutputDir& dir) {
            std::string out, why;
            if (!dir.Claim(Stem(in) + ".ico", in, out, why)) return Fail(why);
            return ImportOne(request, Q(in), Q(out), false);
        });
    };
}

}  // namespace cli
