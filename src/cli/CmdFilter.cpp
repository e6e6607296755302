// The filter command: ARGB filters applied in order to a 32-bit picture.
#include <QImage>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "image/cDIB.h"
#include "image/mGDIp.h"

namespace cli {

int CmdFilter(QStringList args) {
    FilterRequest request;
    QString error;
    if (!ParseFilter(std::move(args), request, error)) return Fail(error);
    cDIB picture;
    if (!LoadPicture32(request.picture, request.index, picture, error)) return Fail(error);
    for (const Filter& f : request.filters) f(picture);
    if (!SavePicture(mGDIp::CreateBitmapFromDIB(picture), request.out))
        return Fail(QStringLiteral("%1: cannot write the picture").arg(request.out));
    return 0;
}

}  // namespace cli
