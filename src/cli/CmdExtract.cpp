// tarnek-cli extract: the icon and cursor groups inside Windows programs, libraries and .res
// files, listed or written out as .ico / .cur documents. No toolkit: runs in the fast front end.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Arguments.h"
#include "Commands.h"
#include "image/FileIO.h"
#include "image/mIconInfo.h"
#include "image/mResourceFile.h"

namespace cli {
namespace {

// Programs far larger than any icon document are fine: only the directories are read.
constexpr size_t kMaxInput = size_t(1) << 32;

// Holds the mapped input and its group listing. Build later reads group data through the same
// mapping, so the file must stay open while groups are rebuilt.
struct Source {
    cMappedFile file;
    mResourceFile::Listing listing;
};

// The mapping is limited to kMaxInput bytes. Listing messages go to stderr even when the open
// succeeds.
bool Open(const std::string& path, Source& source, int& status) {
    std::string error;
    if (!source.file.Open(path, kMaxInput, &error) ||
        !mResourceFile::List(source.file.Data(), source.file.Size(), source.listing, error)) {
        status = Fail(path + ": " + error);
        return false;
    }
    for (const std::string& m : source.listing.messages) std::fprintf(stderr, "tarnek-cli: %s: %s\n", path.c_str(), m.c_str());
    return true;
}

// A group rebuilt and checked the way an opened document would be; its images in info.
bool Rebuild(const Source& source, size_t group, mResourceFile::Built& built, mIconInfo::ResourceInfo& info,
             std::string& error) {
    // Inspect runs only if Build succeeded; together they decide whether a group counts as
    // readable.
    return mResourceFile::Build(source.file.Data(), source.file.Size(), source.listing, group, built, error) &&
           mIconInfo::Inspect(built.bytes.data(), built.bytes.size(), info, error, false);
}

// Escapes '"', '\\' and bytes below 0x20. Bytes from 0x80 up pass through unchanged.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (uint8_t(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", unsigned(uint8_t(c)));
            out += hex;
        } else out += c;
    }
    return out + "\"";
}

// A group that cannot be rebuilt still appears: in JSON with an empty images array and an "error"
// field, in text with "(unreadable: ...)". The listing itself always returns 0.
int List(const Source& source, bool json) {
    const auto& groups = source.listing.groups;
    if (json) std::printf("{\"container\":%s,\"groups\":[", Json(mResourceFile::ContainerName(source.listing.container)).c_str());
    for (size_t g = 0; g < groups.size(); ++g) {
        const mResourceFile::Group& group = groups[g];
        mResourceFile::Built built;
        mIconInfo::ResourceInfo info;
        std::string error;
        const bool ok = Rebuild(source, g, built, info, error);
        const char* kind = group.cursor ? "cursor" : "icon";
        if (json) {
            // The temporary string behind the name or id text lives until this printf returns.
            std::printf("%s{\"kind\":\"%s\",%s,\"language\":%u,\"images\":[", g ? "," : "", kind,
                        group.item.named ? ("\"name\":" + Json(group.item.name)).c_str()
                                         : ("\"id\":" + std::to_string(group.item.id)).c_str(),
                        unsigned(group.item.language));
            for (size_t i = 0; ok && i < info.images.size(); ++i) {
                const mIconInfo::ImageInfo& image = info.images[i];
                std::printf("%s{\"width\":%d,\"height\":%d,\"bpp\":%d,\"png\":%s", i ? "," : "", image.layout.width,
                            image.layout.height, image.layout.bpp, image.layout.png ? "true" : "false");
                // In a cursor's directory entry, the planes and bit-count fields hold the hot
                // spot's X and Y.
                if (group.cursor) std::printf(",\"hotSpotX\":%d,\"hotSpotY\":%d", image.dir.planes, image.dir.bitCount);
                std::printf("}");
            }
            std::printf("]%s}", ok ? "" : (",\"error\":" + Json(error)).c_str());
            continue;
        }
        std::printf("%s %s %u", kind, mResourceFile::DisplayName(group.item).c_str(), unsigned(group.item.language));
        for (size_t i = 0; ok && i < info.images.size(); ++i)
            std::printf(" %dx%dx%d", info.images[i].layout.width, info.images[i].layout.height, info.images[i].layout.bpp);
        if (!ok) std::printf(" (unreadable: %s)", error.c_str());
        std::printf("\n");
    }
    if (json) std::printf("]}\n");
    return 0;
}

// The group is rebuilt, its messages are sent to stderr, and its bytes are written with
// WriteFileAtomic. Errors name the group by its display name.
int Write(const Source& source, size_t group, const std::string& path) {
    mResourceFile::Built built;
    mIconInfo::ResourceInfo info;
    std::string error;
    const std::string name = mResourceFile::DisplayName(source.listing.groups[group].item);
    if (!Rebuild(source, group, built, info, error)) return Fail("group " + name + ": " + error);
    for (const std::string& m : built.messages) std::fprintf(stderr, "tarnek-cli: %s\n", m.c_str());
    if (!WriteFileAtomic(path, built.bytes.data(), built.bytes.size(), &error)) return Fail(path + ": " + error);
    return 0;
}

bool EndsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    if (text.size() < n) return false;
    // Only the text is lower-cased, so end must be given in lower case. "APP.ICO" matches ".ico".
    return std::equal(text.end() - long(n), text.end(), end, [](char a, char b) { return std::tolower(uint8_t(a)) == b; });
}

bool Number(const std::string& text, unsigned& value) {
    // At most five digits, then the range check: "65536" passes the length test but fails here,
    // and "007" gives 7. value is set even when false is returned.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    value = unsigned(std::stoul(text));
    return value <= 0xFFFF;
}

}  // namespace

Job CmdExtract(const cArgs& args, std::string& error) {
    const bool list = args.Has("--list"), json = args.Has("--json"), all = args.Has("--all");
    const bool byName = args.Has("--name"), byId = args.Has("--id"), byLang = args.Has("--lang");
    const std::vector<std::string>& words = args.Positional();
    if (list || all) {
        // --list and --all exclude each other and take one file. They accept no group selection,
        // and --json is allowed only with --list.
        if (words.size() != 1 || (list && all) || byName || byId || byLang || (json && !list)) {
            error = args.UsageError();
            return {};
        }
        return [file = words[0], list, json, dir = args.Get("--all")]() -> int {
            Source source;
            int status = 0;
            if (!Open(file, source, status)) return status;
            if (list) return List(source, json);
            // An existing entry of that name is accepted, so groups are saved into a directory
            // that is already there.
            if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return Fail(dir + ": " + std::strerror(errno));
            // Every group index is passed so that SaveGroups writes them all. A failed group sets
            // the status, but the rest are still saved.
            std::vector<size_t> every(source.listing.groups.size());
            for (size_t g = 0; g < every.size(); ++g) every[g] = g;
            for (const mResourceFile::Saved& saved :
                 mResourceFile::SaveGroups(source.file.Data(), source.file.Size(), source.listing, every, dir)) {
                for (const std::string& m : saved.messages) std::fprintf(stderr, "tarnek-cli: %s\n", m.c_str());
                if (!saved.ok) status = Fail(dir + "/" + saved.fileName + ": " + saved.error);
            }
            return status;
        };
    }
    // Exactly one of --name and --id is required: byName == byId rejects both and neither.
    if (words.size() != 2 || json || byName == byId) {
        error = args.UsageError();
        return {};
    }
    const std::string out = words[1];
    // The extension picks which kind of group is searched for.
    if (!EndsWith(out, ".ico") && !EndsWith(out, ".cur")) {
        error = out + ": the output's extension, .ico or .cur, chooses an icon or a cursor group";
        return {};
    }
    const std::string id = args.Get("--id"), lang = args.Get("--lang"), name = args.Get("--name");
    unsigned wantedId = 0, wantedLang = 0;
    if (byId && !Number(id, wantedId)) {
        error = "--id wants a number from 0 to 65535, not '" + id + "'";
        return {};
    }
    if (byLang && !Number(lang, wantedLang)) {
        error = "--lang wants a number from 0 to 65535, not '" + lang + "'";
        return {};
    }
    return [file = words[0], out, cursor = EndsWith(out, ".cur"), byName, name, id, wantedId, byLang, lang,
            wantedLang]() -> int {
        Source source;
        int status = 0;
        if (!Open(file, source, status)) return status;
        const auto& groups = source.listing.groups;
        for (size_t g = 0; g < groups.size(); ++g) {
            const mResourceFile::Item& item = groups[g].item;
            // Groups of the other kind are skipped, and so are groups in another language when
            // --lang is given; without it, any language matches.
            if (groups[g].cursor != cursor || (byLang && item.language != wantedLang)) continue;
            // The first group matching by name or by number is written, and the search ends there.
            if (byName ? item.named && item.name == name : !item.named && item.id == wantedId)
                return Write(source, g, out);
        }
        // The message repeats the --id text as typed, after '#'.
        return Fail(file + ": no " + (cursor ? "cursor" : "icon") + " group " + (byName ? name : "#" + id) +
                    (byLang ? " in language " + lang : std::string()));
    };
}

}  // namespace cli
