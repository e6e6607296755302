// import: a picture becomes a new icon, with the choices the import dialog offers.
#include <QStringList>

#include "CliArgs.h"
#include "CliCommon.h"
#include "Commands.h"
#include "image/cDIB.h"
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
    if (!mImport::BuildIcon(working, request.choices, document.Icon()))
        return Fail(QStringLiteral("the formats could not be made"));
    return SaveDocument(document, request.out);
}

}  // namespace cli
