// new: the document the editor's File, New makes.
#include "Arguments.h"
#include "Commands.h"
#include "image/cIcon.h"

namespace cli {

Job CmdNew(const cArgs& args, std::string& error) {
    if (args.Positional().size() != 1) {
        error = args.UsageError();
        return {};
    }
    // A cursor is resource type 2 with one 32 x 32 format at 1 bit; an icon is type 1 with the
    // same size at 8 bits.
    return [out = args.Positional()[0], cursor = args.Has("--cursor")] {
        cIcon icon;
        icon.SetResourceType(cursor ? 2 : 1);
        icon.AddFormat(32, 32, cursor ? 1 : 8, true);
        if (icon.SaveToFile(out)) return ExitOk;
        return Fail(out + ": Unexpected error saving resource. (" + icon.LastError() + ")");
    };
}

}  // namespace cli
