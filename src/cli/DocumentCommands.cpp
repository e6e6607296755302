/*
 * Runs the info, copy and new commands on a plain vector of argument words. Each Run function
 * first takes its options out of the vector with TakeFlag or TakeOption, then checks that exactly
 * the expected number of words is left, and reports every failure through FailLine, which answers
 * status 1. Info and copy look at the file's contents first and send animated cursors to the ANI
 * functions. Everything else goes through cIcon, and Load and Save turn its errors into one
 * message line that names the path.
 */
#include "DocumentCommands.h"

#include <algorithm>
#include <cstdio>

#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace cli {
namespace {

// std::remove moves the other words forward and every copy of the flag is dropped, so --json given
// twice counts as once.
bool TakeFlag(Args& args, const std::string& flag) {
    const auto it = std::remove(args.begin(), args.end(), flag);
    const bool found = it != args.end();
    args.erase(it, args.end());
    return found;
}

// status is written only on failure, and then holds FailLine's 1 for the caller to return.
bool Load(cIcon& icon, const std::string& path, int& status) {
    if (icon.LoadFromFile(path, true)) return true;
    status = FailLine(path + ": Unexpected error loading resource. (" + icon.LastError() + ")");
    return false;
}

// An absent option answers true and leaves value at its default, and an option that is the last
// word answers false, a usage error. Otherwise only the first occurrence and the word after it,
// whatever that word is, are taken out.
bool TakeOption(Args& args, const std::string& name, std::string& value) {
    const auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

int Save(cIcon& icon, const std::string& path, PngPolicy policy = PngPolicy::Keep) {
    if (icon.SaveToFile(path, policy)) return 0;
    return FailLine(path + ": Unexpected error saving resource. (" + icon.LastError() + ")");
}

}  // namespace

int FailLine(const std::string& message) {
    // One line per error, whatever the file names quoted in it hold.
    std::string line;
    for (const char c : message) line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    std::fprintf(stderr, "tarnek-cli: %s\n", line.c_str());
    return 1;
}

int RunInfo(Args args) {
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 1) return FailLine("usage: info [--json] FILE");
    if (IsAniFile(args[0])) return RunAniInfo(args[0], json);
    // Directory and headers only: the same checks as a full load, without decoding pixels.
    mIconInfo::ResourceInfo info;
    std::string error;
    if (!mIconInfo::InspectFile(args[0], info, error))
        return FailLine(args[0] + ": Unexpected error loading resource. (" + error + ")");
    const int count = int(info.images.size());
    if (json) {
        std::printf("{\"type\":%d,\"count\":%d,\"formats\":[", info.type, count);
        for (int i = 0; i < count; ++i) {
            const mIconInfo::ImageInfo& f = info.images[size_t(i)];
            std::printf("%s{\"index\":%d,\"width\":%d,\"height\":%d,\"bpp\":%d,\"png\":%s,"
                        "\"bytesInResource\":%u,\"offset\":%u,\"hotSpotX\":%d,\"hotSpotY\":%d%s}",
                        i ? "," : "", i, f.layout.width, f.layout.height, f.layout.bpp,
                        f.layout.png ? "true" : "false", f.dir.bytesInRes, f.dir.imageOffset, f.dir.planes,
                        f.dir.bitCount, f.layout.alphaFromMask ? ",\"alpha\":\"from mask\"" : "");
        }
        std::printf("]}\n");
        return 0;
    }
    // In the ICO format, resource type 2 marks a cursor, whose directory keeps the hot spot in the
    // planes and bit-count fields; that is why those two values are printed as the hot spot, here
    // and in the JSON.
    const bool cursor = info.type == 2;
    std::printf("%s: %s, %d format(s)\n", args[0].c_str(), cursor ? "cursor" : "icon", count);
    std::printf("index  width  height  bpp  png  bytes     offset%s\n", cursor ? "    hot spot" : "");
    for (int i = 0; i < count; ++i) {
        const mIconInfo::ImageInfo& f = info.images[size_t(i)];
        std::printf("%5d  %5d  %6d  %3d  %-3s  %-8u  %-8u", i, f.layout.width, f.layout.height, f.layout.bpp,
                    f.layout.png ? "yes" : "no", f.dir.bytesInRes, f.dir.imageOffset);
        if (cursor) std::printf("  %d,%d", f.dir.planes, f.dir.bitCount);
        std::printf("\n");
    }
    return 0;
}

int RunCopy(Args args) {
    static const char* const usage = "usage: copy IN OUT [--png keep|all|none]";
    std::string png = "keep";
    // --png is taken out first so that exactly IN and OUT must remain; a --png with no value after
    // it is a usage error.
    if (!TakeOption(args, "--png", png) || args.size() != 2) return FailLine(usage);
    const struct {
        const char* name;
        PngPolicy policy;
    } policies[] = {{"keep", PngPolicy::Keep}, {"all", PngPolicy::All}, {"none", PngPolicy::None}};
    const auto* chosen = std::find_if(std::begin(policies), std::end(policies),
                                      [&png](const auto& p) { return png == p.name; });
    // A word outside the table, such as --png some, fails with status 1 before any file is opened.
    // The policy is chosen before the ANI check, so animated cursors get it too.
    if (chosen == std::end(policies)) return FailLine("--png wants keep, all or none, not '" + png + "'");
    if (IsAniFile(args[0])) return RunAniCopy(args[0], args[1], chosen->policy);
    cIcon icon;
    int status = 0;
    if (!Load(icon, args[0], status)) return status;
    return Save(icon, args[1], chosen->policy);
}

int RunNew(Args args) {
    const bool cursor = TakeFlag(args, "--cursor");
    if (args.size() != 1) return FailLine("usage: new [--cursor] OUT");
    cIcon icon;
    // Type 2 makes a cursor and 1 an icon; the one format is 32x32, at 1 bit per pixel for a
    // cursor and 8 for an icon.
    icon.SetResourceType(cursor ? 2 : 1);
    icon.AddFormat(32, 32, cursor ? 1 : 8, true);
    return Save(icon, args[0]);
}

}  // namespace cli
