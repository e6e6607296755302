// libFuzzer target: the settings file. Any file is read without a fault and answers values no
// longer than the limit; a key written into it reads back as written, another key keeps the
// value it had, and a refused write leaves the file byte for byte as it was.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "app/mIni.h"

namespace {

struct Place {
    const char* section;
    const char* key;
};
// Keys the program reads and writes, and names that differ only in case from them.
constexpr Place kPlaces[] = {
    {"Forms", "MainWidth"},   {"Forms", "MainWindowState"}, {"Color", "ColorScreen"},
    {"Paths", "OpenSavePath"}, {"paths", "importpath"},      {"New Section", "Key"},
};
constexpr int kPlaceCount = int(sizeof kPlaces / sizeof kPlaces[0]);

QString Value(uint8_t selector) {
    switch (selector % 8) {
        case 0: return {};
        case 1: return QStringLiteral("  blanks around  ");
        case 2: return QStringLiteral("\"quoted\"");
        case 3: return QStringLiteral("a=b;c#[d]");
        case 4: return QString(300, QLatin1Char('x'));
        case 5: return QStringLiteral("/home/\u00fcser/\u56fe\u6807");
        case 6: return QStringLiteral("'");
        default: return QStringLiteral("bad\nline");  // refused
    }
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Cut(const QString& value) { return value.left(mIni::IniValueMax); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every input is written, read and replaced: keep the file in memory where possible.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/tarnek-ini-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tarnek-ini-XXXXXX"));
    if (size < 2 || !folder.isValid()) return 0;
    const Place& place = kPlaces[data[0] % kPlaceCount];
    const Place& other = kPlaces[(data[0] / kPlaceCount + 1 + data[0] % kPlaceCount) % kPlaceCount];
    const QString value = Value(data[1]);
    const QString path = folder.filePath(QStringLiteral("tarnek.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data + 2), qint64(size - 2));
    }
    const QString section = QString::fromLatin1(place.section), key = QString::fromLatin1(place.key);
    const QString otherSection = QString::fromLatin1(other.section), otherKey = QString::fromLatin1(other.key);
    const QString before = mIni::IniRead(path, section, key, QStringLiteral("default"));
    if (before.size() > mIni::IniValueMax) std::abort();
    const QString otherBefore = mIni::IniRead(path, otherSection, otherKey, QStringLiteral("default"));
    const QByteArray bytesBefore = Contents(path);

    if (!mIni::IniWrite(path, section, key, value)) {
        if (Contents(path) != bytesBefore) std::abort();
        return 0;
    }
    if (mIni::IniRead(path, section, key, QStringLiteral("default")) != Cut(value)) std::abort();
    const bool sameKey = section.compare(otherSection, Qt::CaseInsensitive) == 0 &&
                         key.compare(otherKey, Qt::CaseInsensitive) == 0;
    if (!sameKey && mIni::IniRead(path, otherSection, otherKey, QStringLiteral("default")) != otherBefore)
        std::abort();
    return 0;
}
