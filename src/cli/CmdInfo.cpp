// info: the formats of icons and cursors, from their directories and image headers only.
#include <cstdio>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "image/mIconInfo.h"

namespace cli {
namespace {

// A JSON string of a file name, which may hold any byte: quotes, backslashes and control
// characters escaped, bytes that are not UTF-8 as U+FFFD.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // The length of a well-formed sequence starting here, or 0.
            const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
            // n is 0 for 0x80 to 0xC1 (continuation bytes and overlong two-byte leads) and for
            // 0xF5 to 0xFF, so these never start a sequence; a sequence must also end inside text.
            bool ok = n > 0 && i + n <= text.size();
            for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (ok && n == 3) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                // E0 followed by less than A0 is an overlong form, ED followed by A0 or more a
                // UTF-16 surrogate; both are replaced.
                ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
            }
            if (ok && n == 4) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                // F0 followed by less than 90 is overlong, F4 followed by 90 or more lies beyond
                // U+10FFFF.
                ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
            }
            if (ok) {
                out.append(text, i, n);
                i += n;
                continue;
            }
            // A failed sequence gives one U+FFFD and i moves on a single byte: ED A0 80, a
            // surrogate, becomes three replacement characters, since A0 and 80 cannot start a
            // sequence either.
            out += "\xEF\xBF\xBD";
        }
        ++i;
    }
    return out + "\"";
}

void PrintJson(const std::string& path, const mIconInfo::ResourceInfo& info) {
    const int count = int(info.images.size());
    // One JSON object per file, on one line of its own.
    std::printf("{\"file\":%s,\"type\":%d,\"count\":%d,\"formats\":[", JsonString(path).c_str(), info.type, count);
    for (int i = 0; i < count; ++i) {
        const mIconInfo::ImageInfo& f = info.images[size_t(i)];
        // The alpha key is added only to a format whose alpha comes from its mask.
        std::printf("%s{\"index\":%d,\"width\":%d,\"height\":%d,\"bpp\":%d,\"png\":%s,"
                    "\"bytesInResource\":%u,\"offset\":%u,\"hotSpotX\":%d,\"hotSpotY\":%d%s}",
                    i ? "," : "", i, f.layout.width, f.layout.height, f.layout.bpp, f.layout.png ? "true" : "false",
                    f.dir.bytesInRes, f.dir.imageOffset, f.dir.planes, f.dir.bitCount,
                    f.layout.alphaFromMask ? ",\"alpha\":\"from mask\"" : "");
    }
    std::printf("]}\n");
}

void PrintTable(const std::string& path, const mIconInfo::ResourceInfo& info) {
    const int count = int(info.images.size());
    // Resource type 2 in the header is a cursor; any other value is listed as an icon.
    const bool cursor = info.type == 2;
    std::printf("%s: %s, %d format(s)\n", path.c_str(), cursor ? "cursor" : "icon", count);
    std::printf("index  width  height  bpp  png  bytes     offset%s\n", cursor ? "    hot spot" : "");
    for (int i = 0; i < count; ++i) {
        const mIconInfo::ImageInfo& f = info.images[size_t(i)];
        std::printf("%5d  %5d  %6d  %3d  %-3s  %-8u  %-8u", i, f.layout.width, f.layout.height, f.layout.bpp,
                    f.layout.png ? "yes" : "no", f.dir.bytesInRes, f.dir.imageOffset);
        // In a cursor's directory entry the planes and bit-count fields hold the hot spot X and Y,
        // which is also why PrintJson prints them under those keys.
        if (cursor) std::printf("  %d,%d", f.dir.planes, f.dir.bitCount);
        std::printf("\n");
    }
}

}  // namespace

Job CmdInfo(const cArgs& args, std::string& error) {
    if (args.Positional().empty()) {
        error = args.UsageError();
        return {};
    }
    // The file list and the flag are copied into the Job. Each file is handled on its own: one
    // failure sets status for the whole run, and later successes do not reset it.
    return [files = args.Positional(), json = args.Has("--json")] {
        int status = ExitOk;
        bool first = true;
        for (const std::string& path : files) {
            // Animated cursors are listed by RunAniInfo with the same --json choice.
            if (IsAniFile(path)) {
                if (!json && !first) std::printf("\n");
                first = false;
                // Flushed so that the blocks already printed come before anything RunAniInfo
                // writes.
                std::fflush(stdout);
                if (RunAniInfo(path, json) != ExitOk) status = ExitFailed;
                continue;
            }
            mIconInfo::ResourceInfo info;
            std::string why;
            if (!mIconInfo::InspectFile(path, info, why)) {
                // What was listed so far comes before the error, as the files were named.
                std::fflush(stdout);
                status = Fail(path + ": Unexpected error loading resource. (" + why + ")");
                continue;
            }
            if (json) {
                PrintJson(path, info);
                continue;
            }
            // first turns false only once something was listed, so a file that failed to load adds
            // no blank line; JSON lines get no separator.
            if (!first) std::printf("\n");
            first = false;
            PrintTable(path, info);
        }
        return status;
    };
}

}  // namespace cli
