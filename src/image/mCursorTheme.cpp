/*
 * Builds a Linux cursor theme from a folder of Windows cursor files. Roles() holds the one table
 * of roles, and RoleOfFile matches a file to a role by its lower-cased base name, accepting only
 * .cur and .ani extensions. Write scans the folder and groups the matching files by role, then
 * goes through the roles in table order. For each role it loads one file with cAniCursor and saves
 * it with mXcursor under cursors/, then links the classic X names to it. It stops at the first
 * failure, and only after every role is done does it write index.theme.
 */
#include "mCursorTheme.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "FileIO.h"
#include "cAniCursor.h"
#include "mXcursor.h"

namespace mCursorTheme {
namespace {

namespace fs = std::filesystem;

// Each byte goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const std::vector<Role>& Roles() {
    // The table is built once, on the first call, and lives for the rest of the program, so Write
    // can key its map by Role addresses.
    static const std::vector<Role> roles = {
        {"Arrow", "default", {"left_ptr", "arrow", "top_left_arrow"}},
        {"Help", "help", {"question_arrow", "whats_this", "left_ptr_help"}},
        {"AppStarting", "progress", {"left_ptr_watch", "half-busy"}},
        {"Wait", "wait", {"watch"}},
        {"Crosshair", "crosshair", {"cross", "tcross"}},
        {"IBeam", "text", {"xterm", "ibeam"}},
        {"NWPen", "pencil", {"draft"}},
        {"No", "not-allowed", {"crossed_circle", "forbidden", "no-drop", "circle"}},
        {"SizeNS", "ns-resize", {"sb_v_double_arrow", "v_double_arrow", "size_ver", "row-resize"}},
        {"SizeWE", "ew-resize", {"sb_h_double_arrow", "h_double_arrow", "size_hor", "col-resize"}},
        {"SizeNWSE", "nwse-resize", {"size_fdiag", "bd_double_arrow"}},
        {"SizeNESW", "nesw-resize", {"size_bdiag", "fd_double_arrow"}},
        {"SizeAll", "move", {"fleur", "size_all", "all-scroll"}},
        {"UpArrow", "up-arrow", {"center_ptr", "up_arrow"}},
        {"Hand", "pointer", {"hand2", "hand1", "pointing_hand"}},
        {"Pin", "pin", {}},
        {"Person", "person", {}},
    };
    return roles;
}

const Role* RoleOfFile(const std::string& fileName) {
    const fs::path p(fileName);
    const std::string ext = Lower(p.extension().string());
    // Both sides are lower-cased, so "ARROW.Cur" gives extension ".cur" and stem "arrow", which
    // matches the "Arrow" role.
    if (ext != ".cur" && ext != ".ani") return nullptr;
    const std::string stem = Lower(p.stem().string());
    for (const Role& r : Roles())
        if (Lower(r.windowsName) == stem) return &r;
    return nullptr;
}

bool Write(const std::string& setDir, const std::string& outDir, const std::string& themeName, Report& report,
           std::string& error) {
    std::error_code ec;
    std::map<const Role*, std::vector<std::string>> found;
    // The loop stops at the first iteration error, and that error is reported after the loop
    // rather than inside it.
    for (fs::directory_iterator it(setDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // An unmatched directory or other non-regular entry is skipped without a note.
        if (const Role* role = RoleOfFile(name)) found[role].push_back(name);
        else if (it->is_regular_file(ec)) report.notes.push_back(name + ": no cursor role of that name; passed over");
    }
    if (ec) {
        error = setDir + ": " + ec.message();
        return false;
    }
    if (found.empty()) {
        error = setDir + ": no file named after a cursor role (Arrow.cur, Wait.ani, ...)";
        return false;
    }
    const fs::path cursors = fs::path(outDir) / "cursors";
    fs::create_directories(cursors, ec);
    if (ec) {
        error = cursors.string() + ": " + ec.message();
        return false;
    }
    for (const Role& role : Roles()) {
        auto f = found.find(&role);
        if (f == found.end()) continue;
        // Both Wait.cur and Wait.ani: the animation wins, as Windows would show it.
        std::vector<std::string>& names = f->second;
        // The pair is (not .ani, name). Since false sorts before true, ".ani" files come first and
        // ties fall back to the name, so {"Wait.cur", "Wait.ani"} sorts to Wait.ani, Wait.cur.
        auto aniFirst = [](const std::string& n) {
            return std::make_pair(Lower(fs::path(n).extension().string()) != ".ani", n);
        };
        std::sort(names.begin(), names.end(),
                  [&](const std::string& a, const std::string& b) { return aniFirst(a) < aniFirst(b); });
        for (size_t i = 1; i < names.size(); ++i) report.notes.push_back(names[i] + ": " + names[0] + " is used for that role");
        const std::string in = (fs::path(setDir) / names[0]).string();
        cAniCursor ani;
        std::string reason;
        if (!ani.LoadAnyFromFile(in)) {
            error = in + ": " + ani.LastError();
            return false;
        }
        std::vector<std::string> notes;
        if (!mXcursor::Save(ani, (cursors / role.name).string(), reason, &notes)) {
            error = (cursors / role.name).string() + ": " + reason;
            return false;
        }
        for (const std::string& n : notes) report.notes.push_back(names[0] + ": " + n);
        for (const char* link : role.links) {
            const fs::path at = cursors / link;
            // A link left by an earlier run would make create_symlink fail, so it is removed
            // first. The target is the bare role name, which makes the link resolve inside
            // cursors/.
            fs::remove(at, ec);
            fs::create_symlink(role.name, at, ec);
            if (ec) {
                error = at.string() + ": " + ec.message();
                return false;
            }
        }
        report.written.push_back(role.name);
    }
    // index.theme is written only after every role has succeeded, and it is written atomically.
    const std::string index = "[Icon Theme]\nName=" + themeName + "\nComment=" + themeName +
                              ", made by TARNEK from a Windows cursor set\n";
    return WriteFileAtomic((fs::path(outDir) / "index.theme").string(), reinterpret_cast<const uint8_t*>(index.data()),
                           index.size(), &error);
}

}  // namespace mCursorTheme
