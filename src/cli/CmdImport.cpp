// import: a picture becomes a new icon (or a cursor, for an OUT.cur), with the choices the
// import dialog offers.
#include <QStringList>

#include "CliArgs.h"
#include "CliCommon.h"
#include "Commands.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "engine/cDocument.h"
#include "import/mImport.h"

namespace cli {

int CmdImport(QStringList args) {
    ImportRequest request;
    QString error;
    if (!ParseImport(std::move(args), request, error)) return Fail(error);
    cDIB picture, loaded, working;
    if (!mImport::PictureFromFile(request.picture, picture))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(request.picture));
    // The dialog works on the picture as its preview holds it.
    if (!mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded))
        return Fail(QStringLiteral("%1: Unexpected error importing image.").arg(request.picture));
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
    if (!mImport::BuildIcon(working, request.choices, icon))
        return Fail(QStringLiteral("the formats could not be made"));
    if (request.cursor) {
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
    return SaveDocument(document, request.out);
}

}  // namespace cli
