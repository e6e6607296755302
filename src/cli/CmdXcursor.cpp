// xcursor: a Windows cursor or animated cursor to an Xcursor file, or an Xcursor file to a
// .cur, .ico or .ani, by the kind of the input file.
#include <cstdio>
#include <string>

#include "DocumentCommands.h"
#include "image/cAniCursor.h"
#include "image/mXcursor.h"

namespace cli {
namespace {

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
    if (ext != ".ani" && ext != ".cur" && ext != ".ico")
        return FailLine(out + ": the output of an Xcursor file is a .cur, .ico or .ani");
    cAniCursor ani;
    std::string error;
    std::vector<std::string> notes;
    if (!mXcursor::Load(in, ani, error, &notes)) return FailLine(in + ": " + error);
    Notes(in, notes);
    if (ext == ".ani") {
        if (ani.SaveToFile(out)) return 0;
        return FailLine(out + ": Unexpected error saving resource. (" + ani.LastError() + ")");
    }
    if (ani.FrameCount() > 1)
        std::fprintf(stderr, "tarnek-cli: %s: only the first of %d frames written (an .ani keeps them all)\n",
                     out.c_str(), ani.FrameCount());
    cIcon& frame = ani.Frame(0);
    if (ext == ".ico") frame.SetResourceType(1);
    if (frame.SaveToFile(out)) return 0;
    return FailLine(out + ": Unexpected error saving resource. (" + frame.LastError() + ")");
}

}  // namespace

int RunXcursor(Args args) {
    if (args.size() != 2) return FailLine("usage: xcursor IN.cur|IN.ani OUT   or   xcursor IN OUT.cur|OUT.ico|OUT.ani");
    const std::string& in = args[0];
    const std::string& out = args[1];
    if (mXcursor::FileLooksLikeXcursor(in)) return FromXcursor(in, out);
    cAniCursor ani;
    if (!ani.LoadAnyFromFile(in)) return FailLine(in + ": Unexpected error loading resource. (" + ani.LastError() + ")");
    Notes(in, ani.Repairs());
    std::string error;
    std::vector<std::string> notes;
    if (!mXcursor::Save(ani, out, error, &notes)) return FailLine(out + ": " + error);
    Notes(in, notes);
    return 0;
}

}  // namespace cli
