// xcursor: a Windows cursor or animated cursor to an Xcursor file, or an Xcursor file to a
// .cur, .ico or .ani, by the kind of the input file.
#include <cstdio>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "image/cAniCursor.h"
#include "image/mXcursor.h"

namespace cli {
namespace {

// The lowercased text from the last dot, dot included, or empty when there is no dot or it lies in
// a directory name: "A/B.ANI" gives ".ani" and "dir.d/file" gives "".
std::string Extension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string ext = path.substr(dot);
    for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

void Notes(const std::string& path, const std::vector<std::string>& notes) {
    for (const std::string& n : notes) std::fprintf(stderr, "tarnek-cli: %s: %s\n", path.c_str(), n.c_str());
}

int FromXcursor(const std::string& in, const std::string& out) {
    const std::string ext = Extension(out);
    // The output kind is checked before the Xcursor file is read.
    if (ext != ".ani" && ext != ".cur" && ext != ".ico")
        return Fail(out + ": the output of an Xcursor file is a .cur, .ico or .ani");
    cAniCursor ani;
    std::string error;
    std::vector<std::string> notes;
    if (!mXcursor::Load(in, ani, error, &notes)) return Fail(in + ": " + error);
    Notes(in, notes);
    if (ext == ".ani") {
        if (ani.SaveToFile(out)) return 0;
        return Fail(out + ": Unexpected error saving resource. (" + ani.LastError() + ")");
    }
    // A .cur or .ico holds one frame, so only frame 0 is written and the loss is reported.
    if (ani.FrameCount() > 1)
        std::fprintf(stderr, "tarnek-cli: %s: only the first of %d frames written (an .ani keeps them all)\n",
                     out.c_str(), ani.FrameCount());
    cIcon& frame = ani.Frame(0);
    // An .ico output is marked as resource type 1; a .cur keeps the frame's own type.
    if (ext == ".ico") frame.SetResourceType(1);
    if (frame.SaveToFile(out)) return 0;
    return Fail(out + ": Unexpected error saving resource. (" + frame.LastError() + ")");
}

int Xcursor(const std::string& in, const std::string& out) {
    // The direction is chosen by the content of in, not by its name.
    if (mXcursor::FileLooksLikeXcursor(in)) return FromXcursor(in, out);
    cAniCursor ani;
    if (!ani.LoadAnyFromFile(in)) return Fail(in + ": Unexpected error loading resource. (" + ani.LastError() + ")");
    // Repairs made while loading are reported before the conversion and Save's notes after it,
    // both under in's name.
    Notes(in, ani.Repairs());
    std::string error;
    std::vector<std::string> notes;
    if (!mXcursor::Save(ani, out, error, &notes)) return Fail(out + ": " + error);
    Notes(in, notes);
    return ExitOk;
}

}  // namespace

Job CmdXcursor(const cArgs& args, std::string& error) {
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return {};
    }
    return [in = args.Positional()[0], out = args.Positional()[1]] { return Xcursor(in, out); };
}

}  // namespace cli
