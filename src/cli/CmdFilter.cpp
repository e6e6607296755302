// filter: ARGB filters applied in order to a 32-bit picture.
#include <QImage>

#include "CliCommon.h"
#include "CliPicture.h"
#include "Commands.h"
#include "Requests.h"
#include "effects/mEffects.h"
#include "image/cDIB.h"
#include "image/mGDIp.h"

namespace cli {

bool ParseFilterOp(const QString& text, Filter& filter, QString& error) {
    const mEffects::Effect* effect = nullptr;
    mEffects::Arguments args;
    if (!mEffects::ParseFilter(text, effect, args, error)) return false;
    filter = [effect, args](cDIB& d) { mEffects::Run(*effect, d, args); };
    return true;
}

bool ReadFilter(const cArgs& args, FilterRequest& request, QString& error) {
    request.index = Q(args.Get("--index"));
    for (const std::string& op : args.All("--op")) {
        Filter filter;
        if (!ParseFilterOp(Q(op), filter, error)) return false;
        request.filters.push_back(std::move(filter));
    }
    if (request.filters.empty()) {
        error = QStringLiteral("filter needs at least one --op");
        return false;
    }
    if (args.Positional().size() != 2) {
        error = Q(args.UsageError());
        return false;
    }
    request.picture = Q(args.Positional()[0]);
    request.out = Q(args.Positional()[1]);
    return true;
}

Job CmdFilter(const cArgs& args, std::string& error) {
    FilterRequest request;
    QString problem;
    if (!ReadFilter(args, request, problem)) {
        error = S(problem);
        return {};
    }
    return [request] {
        cDIB picture;
        QString error;
        if (!LoadPicture32(request.picture, request.index, picture, error)) return Fail(error);
        for (const Filter& f : request.filters) f(picture);
        if (!SavePicture(mGDIp::CreateBitmapFromDIB(picture), request.out))
            return Fail(QStringLiteral("%1: cannot write the picture").arg(request.out));
        return 0;
    };
}

}  // namespace cli
