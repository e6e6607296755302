// filter: ARGB filters applied in order to a 32-bit picture.
#include "CliPicture.h"
#include "Commands.h"
#include "PictureRequests.h"
#include "effects/mEffects.h"
#include "image/cDIB.h"

namespace cli {

// ParseFilter takes only filters, not turns. The effect and its arguments are captured in a
// closure that runs on a picture later.
bool ParseFilterOp(const std::string& text, Filter& filter, std::string& error) {
    const mEffects::Effect* effect = nullptr;
    mEffects::Arguments args;
    if (!mEffects::ParseFilter(text, effect, args, error)) return false;
    filter = [effect, args](cDIB& d) { mEffects::Run(*effect, d, args); };
    return true;
}

// Ops are parsed before the positional words are checked, so a bad op is reported first. At least
// one op and exactly two words, picture then output, are required.
bool ReadFilter(const cArgs& args, FilterRequest& request, std::string& error) {
    request.index = args.Get("--index");
    for (const std::string& op : args.All("--op")) {
        Filter filter;
        if (!ParseFilterOp(op, filter, error)) return false;
        request.filters.push_back(std::move(filter));
    }
    if (request.filters.empty()) {
        error = "filter needs at least one --op";
        return false;
    }
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return false;
    }
    request.picture = args.Positional()[0];
    request.out = args.Positional()[1];
    return true;
}

bool FilterNeedsQt(const cArgs& args) {
    const std::vector<std::string>& words = args.Positional();
    // True when either the input cannot be read or the output cannot be written without the Qt
    // readers and writers; false when the word count is wrong.
    return words.size() == 2 && (!ReadsPicture(words[0]) || !WritesPicture(words[1]));
}

Job CmdFilter(const cArgs& args, std::string& error) {
    FilterRequest request;
    if (!ReadFilter(args, request, error)) return {};
    // The job loads the picture at 32 bits, applies the filters in command-line order, and then
    // saves it.
    return [request] {
        cDIB picture;
        std::string error;
        if (!LoadPicture32(request.picture, request.index, picture, error)) return Fail(error);
        for (const Filter& f : request.filters) f(picture);
        if (!SavePicture(picture, request.out)) return Fail(request.out + ": cannot write the picture");
        return 0;
    };
}

}  // namespace cli
