// info and copy of animated cursors (.ani), reached from the document commands when the file
// is a RIFF 'ACON' form.
#include <cstdio>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "image/cAniCursor.h"

namespace cli {
namespace {

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\', out += char(c);
        else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);  // bytes of the file's code page, shown as Latin-1
            out += buf;
        } else out += char(c);
    }
    return out + "\"";
}

// A load failure stores Fail's status for the caller to return. A load that needed repairs still
// succeeds, and each repair is reported on stderr.
bool LoadAni(cAniCursor& ani, const std::string& path, int& status) {
    if (!ani.LoadFromFile(path)) {
        status = Fail(path + ": Unexpected error loading resource. (" + ani.LastError() + ")");
        return false;
    }
    for (const std::string& r : ani.Repairs()) std::fprintf(stderr, "tarnek-cli: %s: repaired: %s\n", path.c_str(), r.c_str());
    return true;
}

// Writes one JSON object: title, author, default rate, the steps array, and a frames array holding
// each frame's formats. A comma is printed before every element except the first.
void PrintJson(const cAniCursor& ani) {
    std::printf("{\"type\":\"ani\",\"title\":%s,\"author\":%s,\"defaultJiffies\":%u,\"steps\":[",
                Json(ani.Title()).c_str(), Json(ani.Author()).c_str(), ani.DefaultJiffies());
    for (size_t i = 0; i < ani.Steps().size(); ++i)
        std::printf("%s{\"frame\":%d,\"jiffies\":%u}", i ? "," : "", ani.Steps()[i].frame, ani.Steps()[i].jiffies);
    std::printf("],\"frames\":[");
    for (int f = 0; f < ani.FrameCount(); ++f) {
        const cIcon& icon = ani.Frame(f);
        std::printf("%s{\"type\":%d,\"count\":%d,\"formats\":[", f ? "," : "", icon.ResourceType(), icon.Count());
        for (int i = 0; i < icon.Count(); ++i)
            std::printf("%s{\"index\":%d,\"width\":%d,\"height\":%d,\"bpp\":%d,\"png\":%s,\"hotSpotX\":%d,\"hotSpotY\":%d}",
                        i ? "," : "", i, icon.Width(i), icon.Height(i), icon.BPP(i), icon.IsPng(i) ? "true" : "false",
                        icon.HotSpotX(i), icon.HotSpotY(i));
        std::printf("]}");
    }
    std::printf("]}\n");
}

// Title and author lines are left out when empty, and hot spots are printed only for cursor
// frames.
void PrintText(const cAniCursor& ani, const std::string& path) {
    std::printf("%s: animated cursor, %d frame(s), %zu step(s), default rate %u jiffies\n", path.c_str(),
                ani.FrameCount(), ani.Steps().size(), ani.DefaultJiffies());
    if (!ani.Title().empty()) std::printf("title: %s\n", ani.Title().c_str());
    if (!ani.Author().empty()) std::printf("author: %s\n", ani.Author().c_str());
    std::printf("step  frame  jiffies\n");
    for (size_t i = 0; i < ani.Steps().size(); ++i)
        std::printf("%4zu  %5d  %7u\n", i, ani.Steps()[i].frame, ani.Steps()[i].jiffies);
    for (int f = 0; f < ani.FrameCount(); ++f) {
        const cIcon& icon = ani.Frame(f);
        // Resource type 2 marks a cursor frame; any other value is printed as an icon.
        const bool cursor = icon.ResourceType() == 2;
        std::printf("frame %d: %s, %d format(s)\n", f, cursor ? "cursor" : "icon", icon.Count());
        for (int i = 0; i < icon.Count(); ++i) {
            std::printf("  %5d  %3dx%-3d  %2d bpp%s", i, icon.Width(i), icon.Height(i), icon.BPP(i),
                        icon.IsPng(i) ? "  png" : "");
            if (cursor) std::printf("  hot spot %d,%d", icon.HotSpotX(i), icon.HotSpotY(i));
            std::printf("\n");
        }
    }
}

}  // namespace

bool IsAniFile(const std::string& path) { return cAniCursor::FileLooksLikeAni(path); }

int RunAniInfo(const std::string& path, bool json) {
    cAniCursor ani;
    int status = 0;
    if (!LoadAni(ani, path, status)) return status;
    if (json) PrintJson(ani);
    else PrintText(ani, path);
    return 0;
}

// The animation is copied by loading it whole and saving it with the PNG policy. A save failure
// reports the object's LastError.
int RunAniCopy(const std::string& in, const std::string& out, PngPolicy policy) {
    cAniCursor ani;
    int status = 0;
    if (!LoadAni(ani, in, status)) return status;
    if (ani.SaveToFile(out, policy)) return 0;
    return Fail(out + ": Unexpected error saving resource. (" + ani.LastError() + ")");
}

}  // namespace cli
