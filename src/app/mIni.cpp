#include "mIni.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "image/FileIO.h"

namespace mIni {

namespace {

// The file as lines, with what is needed to write it back the way it was.
struct IniLines {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool hasBom = false;
};

enum class LoadResult { Missing, Loaded, Refused };

LoadResult LoadLines(const QString& fileName, IniLines& out) {
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink()) return LoadResult::Missing;
    // A folder, a pipe or a device under the settings name is not a file to read or replace.
    if (!info.isFile()) return LoadResult::Refused;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return LoadResult::Refused;
    // One byte past the limit tells a file that is too large from one that fits; a buffer of
    // the file's own size spares allocating the whole limit on every read.
    const QByteArray data = file.read(std::min(file.size(), IniFileMax) + 1);
    if (data.size() > IniFileMax || file.error() != QFileDevice::NoError) return LoadResult::Refused;

    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        out.hasBom = true;
        bytes = bytes.sliced(3);
    }
    const qsizetype firstBreak = bytes.indexOf('\n');
    if (firstBreak > 0 && bytes[firstBreak - 1] == '\r') out.eol = QStringLiteral("\r\n");

    const QString text = QString::fromUtf8(bytes);
    out.lines = text.split(QLatin1Char('\n'));
    // The break after the last line is written back by Serialize, not kept as an empty line.
    if (!out.lines.isEmpty() && out.lines.last().isEmpty()) out.lines.removeLast();
    for (QString& line : out.lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return LoadResult::Loaded;
}

bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// True for a "[Name]" line; name then holds the section name.
bool SectionOf(const QString& line, QString& name) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return true;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// True when the line is "key = value" for this key; value then holds the raw value text.
bool MatchKey(const QString& line, const QString& key, QString* value) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || IsComment(trimmed)) return false;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !SameName(line.left(equals).trimmed(), key)) return false;
    if (value) *value = line.mid(equals + 1);
    return true;
}

struct Position {
    qsizetype section = -1;      // line of the first matching "[Section]"
    qsizetype key = -1;          // line of the key inside it
    qsizetype lastContent = -1;  // last non-blank line of the section
};

Position Find(const IniLines& ini, const QString& section, const QString& key, QString* value) {
    Position pos;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        QString name;
        if (SectionOf(ini.lines[i], name)) {
            if (pos.section >= 0) break;  // only the first section of that name counts
            if (SameName(name, section)) pos.section = pos.lastContent = i;
            continue;
        }
        if (pos.section < 0) continue;
        if (!ini.lines[i].trimmed().isEmpty()) pos.lastContent = i;
        if (pos.key < 0 && MatchKey(ini.lines[i], key, value)) pos.key = i;
    }
    return pos;
}

bool IsQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

QString Unquote(const QString& raw) {
    QString value = raw.trimmed();
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// Blanks at either end or a pair of outer quotes would be lost on reading; quoting keeps them.
QString Quote(const QString& value) {
    const bool outerQuotes =
        value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    if (value == value.trimmed() && !outerQuotes) return value;
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString CutValue(const QString& value) {
    if (value.size() <= IniValueMax) return value;
    qsizetype length = IniValueMax;
    if (value[length - 1].isHighSurrogate()) --length;  // never half a character
    return value.left(length);
}

bool HasLineBreakOrNul(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
           text.contains(QChar(0));
}

bool ValidSection(const QString& section) {
    return !section.isEmpty() && section == section.trimmed() && !HasLineBreakOrNul(section) &&
           !section.contains(QLatin1Char(']'));
}

bool ValidKey(const QString& key) {
    return !key.isEmpty() && key == key.trimmed() && !HasLineBreakOrNul(key) &&
           !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char('[')) &&
           !IsComment(key);
}

bool Save(const QString& fileName, const IniLines& ini) {
    QByteArray data;
    if (ini.hasBom) data = QByteArrayLiteral("\xEF\xBB\xBF");
    for (const QString& line : ini.lines) data += (line + ini.eol).toUtf8();
    // Written aside and renamed over the old file, so a failure never leaves half a file.
    return WriteFileAtomic(QFile::encodeName(fileName).toStdString(),
                           reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), nullptr);
}

void SetLine(IniLines& ini, const IniEntry& entry) {
    const QString line = entry.key + QLatin1Char('=') + Quote(entry.value);
    const Position pos = Find(ini, entry.section, entry.key, nullptr);
    if (pos.key >= 0) {
        ini.lines[pos.key] = line;
    } else if (pos.section >= 0) {
        ini.lines.insert(pos.lastContent + 1, line);
    } else {
        ini.lines.append(QLatin1Char('[') + entry.section + QLatin1Char(']'));
        ini.lines.append(line);
    }
}

}  // namespace

QString IniRead(const QString& fileName, const QString& section, const QString& key,
                const QString& defaultValue) {
    IniLines ini;
    if (LoadLines(fileName, ini) != LoadResult::Loaded) return CutValue(defaultValue);
    QString raw;
    if (Find(ini, section, key, &raw).key < 0) return CutValue(defaultValue);
    return CutValue(Unquote(raw));
}

bool IniWrite(const QString& fileName, const QString& section, const QString& key,
              const QString& value) {
    return IniWriteAll(fileName, {IniEntry{section, key, value}});
}

bool IniValueStorable(const QString& value) { return !HasLineBreakOrNul(value); }

bool IniWriteAll(const QString& fileName, const QList<IniEntry>& entries) {
    for (const IniEntry& e : entries)
        if (!ValidSection(e.section) || !ValidKey(e.key) || HasLineBreakOrNul(e.value)) return false;
    IniLines ini;
    if (LoadLines(fileName, ini) == LoadResult::Refused) return false;
    for (const IniEntry& e : entries) SetLine(ini, e);
    return Save(fileName, ini);
}

QString IniFolder() {
    if (!QCoreApplication::instance()) return {};
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace mIni
