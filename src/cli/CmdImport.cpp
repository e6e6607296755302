// import: a picture becomes a new icon, with the choices the import dialog offers.
#include <QStringList>

#include <algorithm>

#include "CliCommon.h"
#include "Commands.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: import PICTURE OUT.ico [--sizes 16,24,32,48,64,128,256] [--custom WxH] [--8bit] [--4bit] [--1bit] "
    "[--diffuse] [--resample] [--stretch] [--pick X,Y]";

bool ParsePair(const QString& text, QChar separator, int& a, int& b) {
    const QStringList parts = text.split(separator);
    return parts.size() == 2 && ParseInt(parts[0], a) && ParseInt(parts[1], b);
}

}  // namespace

int CmdImport(QStringList args) {
    mImport::Choices choices;
    choices.import8bit = TakeFlag(args, QStringLiteral("--8bit"));
    choices.import4bit = TakeFlag(args, QStringLiteral("--4bit"));
    choices.import1bit = TakeFlag(args, QStringLiteral("--1bit"));
    choices.diffuseError = TakeFlag(args, QStringLiteral("--diffuse"));
    choices.resample = TakeFlag(args, QStringLiteral("--resample"));
    choices.stretch = TakeFlag(args, QStringLiteral("--stretch"));

    QString error, sizes, custom, pick;
    TakeOption(args, QStringLiteral("--sizes"), sizes, error);
    TakeOption(args, QStringLiteral("--custom"), custom, error);
    TakeOption(args, QStringLiteral("--pick"), pick, error);
    if (!error.isEmpty()) return Fail(error);
    if (args.size() != 2) return Fail(QString::fromLatin1(kUsage));

    if (!sizes.isEmpty())
        for (const QString& item : sizes.split(QLatin1Char(','))) {
            int side = 0;
            if (!ParseInt(item, side) || side < mImport::CustomMin || side > cIcon::MaxSide)
                return Fail(QStringLiteral("size '%1' is not a side from %2 to %3 (use --custom WxH for others)")
                                .arg(item)
                                .arg(mImport::CustomMin)
                                .arg(cIcon::MaxSide));
            // The dialog's own sizes tick its boxes; the others are made after them.
            const auto it = std::find(mImport::StandardSizes.begin(), mImport::StandardSizes.end(), side);
            if (it != mImport::StandardSizes.end())
                choices.size[size_t(it - mImport::StandardSizes.begin())] = true;
            else
                choices.extraSides.push_back(side);
        }
    if (!custom.isEmpty()) {
        int w = 0, h = 0;
        if (!ParsePair(custom, QLatin1Char('x'), w, h) || w < mImport::CustomMin || w > mImport::CustomMax ||
            h < mImport::CustomMin || h > mImport::CustomMax)
            return Fail(QStringLiteral("--custom wants WxH with sides %1..%2").arg(mImport::CustomMin).arg(mImport::CustomMax));
        choices.size[mImport::SizeBoxes - 1] = true;
        choices.customWidth = w;
        choices.customHeight = h;
    }
    const mImport::Refusal refusal = mImport::CheckChoices(choices);
    if (refusal != mImport::Refusal::None) return Fail(mImport::RefusalMessage(refusal));

    cDIB picture, loaded, working;
    if (!mImport::PictureFromFile(args[0], picture))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(args[0]));
    // The dialog works on the picture as its preview holds it.
    if (!mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(args[0]));
    loaded.CloneTo(working);
    if (!pick.isEmpty()) {
        int x = 0, y = 0;
        if (!ParsePair(pick, QLatin1Char(','), x, y) || x < 0 || y < 0 || x >= loaded.Width() || y >= loaded.Height())
            return Fail(QStringLiteral("--pick wants X,Y inside the %1 x %2 preview picture")
                            .arg(loaded.Width())
                            .arg(loaded.Height()));
        mImport::MakeColorTransparent(loaded, loaded.PixelBGRA(x, y), working);
    }

    cIcon icon;
    if (!mImport::BuildIcon(working, choices, icon)) return Fail(QStringLiteral("the formats could not be made"));
    if (!icon.SaveToFile(args[1]))
        return Fail(QStringLiteral("%1: Unexpected error saving resource. (%2)")
                        .arg(args[1], QString::fromStdString(icon.LastError())));
    return 0;
}

}  // namespace cli
