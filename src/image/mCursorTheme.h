#pragma once
// A Linux cursor theme (a folder with cursors/ and index.theme) made from a Windows cursor set
// whose files are named after the Windows cursor roles. The one table of roles and their names
// is here.
#include <string>
#include <vector>

namespace mCursorTheme {

struct Role {
    const char* windowsName;          // the file's base name, matched without regard to case
    const char* name;                 // the file written: the CSS cursor name where there is one
    std::vector<const char*> links;   // classic X names, links to name
};

const std::vector<Role>& Roles();

// The role a file of the set stands for by its name ("ARROW.cur", "wait.ani"), or nullptr:
// the base name names a role and the extension is .cur or .ani, whatever their case.
const Role* RoleOfFile(const std::string& fileName);

struct Report {
    std::vector<std::string> written;   // the role names written, in table order
    std::vector<std::string> notes;     // files passed over, sizes skipped
};

// Writes outDir/cursors/ (one Xcursor file per role found, its links beside it) and
// outDir/index.theme named themeName. Fails when no file of the set names a role, or a file
// names one but cannot be read or written.
bool Write(const std::string& setDir, const std::string& outDir, const std::string& themeName, Report& report,
           std::string& error);

}  // namespace mCursorTheme
