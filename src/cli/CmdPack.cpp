// pack: pictures become the 32-bit formats of one icon, each enlarged by a whole factor
// without smoothing, so pixel art stays sharp at the large sizes.
#include <QStringList>

#include "CliCommon.h"
#include "Commands.h"
#include "engine/cDocument.h"
#include "engine/cIconCanvasEx.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace cli {
namespace {

constexpr const char* kUsage = "usage: pack OUT.ico PICTURE[*FACTOR] ...";

// "name.png*4" is the picture and its factor; a name without "*N" has factor 1.
bool SplitFactor(const QString& item, QString& path, int& factor) {
    // The last '*' splits, so "a*b.png*2" is the picture a*b.png at factor 2; "x.png*0", "*3" and
    // "x*y.png" (no number after the star) are refused.
    const qsizetype star = item.lastIndexOf(QLatin1Char('*'));
    path = item;
    factor = 1;
    if (star < 0) return true;
    path = item.left(star);
    return ParseInt(item.mid(star + 1), factor) && factor >= 1 && !path.isEmpty();
}

int RunPack(const QString& out, const QStringList& args) {
    cDocument document;
    cIcon& icon = document.Icon();
    icon.SetResourceType(1);
    for (const QString& item : args) {
        QString path;
        int factor = 1;
        SplitFactor(item, path, factor);  // checked when the command line was read
        cDIB picture;
        if (!mImport::PictureFromFile(path, picture))
            return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(path));
        // Multiplied in 64 bits, so a large factor cannot overflow before the comparison with
        // cIcon::MaxSide; a 64 x 48 picture at *4 becomes a 256 x 192 format.
        const qint64 width = qint64(picture.Width()) * factor, height = qint64(picture.Height()) * factor;
        if (width > cIcon::MaxSide || height > cIcon::MaxSide)
            return Fail(QStringLiteral("%1 enlarged %2 times is larger than %3 x %3")
                            .arg(path).arg(factor).arg(cIcon::MaxSide));
        // Two pictures ending at the same size would make two 32-bit formats of one size, so the
        // second is refused.
        if (icon.GetFormatIndex(int(width), int(height), 32) >= 0)
            return Fail(QStringLiteral("%1: a %2 x %3 format is already there").arg(path).arg(width).arg(height));
        const int index = icon.AddFormat(int(width), int(height), 32);
        // A negative index or a format without a bitmap means AddFormat could not make it.
        if (index < 0 || !icon.oXORDIB(index).hDIB()) return Fail(QStringLiteral("the formats could not be made"));
        cDIB& xorDib = icon.oXORDIB(index);
        // The new bitmap is reset before Make32bit fills it from the picture, and the mask is then
        // made from that alpha so that the two agree.
        xorDib.Reset();
        if (!mImport::Make32bit(picture, xorDib, false, true) ||
            !cIconCanvasEx::FixMaskFromAlpha(xorDib, icon.oANDDIB(index)))
            return Fail(QStringLiteral("the formats could not be made"));
    }
    return SaveDocument(document, out);
}

}  // namespace

Job CmdPack(const cArgs& args, std::string& error) {
    if (args.Positional().size() < 2) {
        error = args.UsageError();
        return {};
    }
    QStringList pictures;
    // Every item is checked here, before any picture is read, so a bad factor fails at once with
    // the usage; the item is kept whole and split again in RunPack.
    for (size_t i = 1; i < args.Positional().size(); ++i) {
        const QString item = Q(args.Positional()[i]);
        QString path;
        int factor = 1;
        if (!SplitFactor(item, path, factor)) {
            error = S(QStringLiteral("bad picture '%1' (%2)").arg(item, kUsage));
            return {};
        }
        pictures << item;
    }
    return [out = Q(args.Positional()[0]), pictures] { return RunPack(out, pictures); };
}

}  // namespace cli
