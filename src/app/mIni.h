#pragma once
// Reading and writing single keys of a small INI file: "[Section]" lines, then "Key=Value" lines.
// Every call opens the file anew, as the settings are read once at start and written once at exit.
#include <QList>
#include <QString>

namespace mIni {

// The longest value text a read answers; longer values are cut.
inline constexpr int IniValueMax = 259;

// Files larger than this are not settings of ours: reads answer the default, writes refuse.
inline constexpr qint64 IniFileMax = 1024 * 1024;

// The value of the key, or defaultValue when the file, the section or the key is missing.
// Section and key names compare without regard to case; blanks around the key and the value
// are dropped, and so is one pair of matching quotes around the value.
QString IniRead(const QString& fileName, const QString& section, const QString& key,
                const QString& defaultValue);

// Sets one key, creating the file and the section as needed; other lines stay as they were.
// False when the names or the value cannot be stored in this format (line breaks, NUL, "=" in
// a key, "]" in a section) or the file cannot be read or replaced; the file is then unchanged.
bool IniWrite(const QString& fileName, const QString& section, const QString& key,
              const QString& value);

// False for a value this format cannot hold (a line break or NUL).
bool IniValueStorable(const QString& value);

struct IniEntry {
    QString section, key, value;
};
// Sets several keys in one replacement of the file: either all of them are written or, on
// any refusal or failure, none and the file stays byte for byte as it was.
bool IniWriteAll(const QString& fileName, const QList<IniEntry>& entries);

// The folder of the program's executable, ending in a separator (empty without an application).
QString IniFolder();

}  // namespace mIni
