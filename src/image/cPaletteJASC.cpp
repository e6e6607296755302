// JASC palette files: "JASC-PAL", "0100", the count, then one "r g b" line per entry, lines
// separated by CR LF.
#include <QFile>
#include <QString>

#include "FileIO.h"
#include "cPalette.h"

namespace {

// A whole, unsigned decimal number no greater than limit.
bool ParseDecimal(const QByteArray& text, int limit, int& value) {
    if (text.isEmpty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return false;
    value = v;
    return true;
}

// Lines end at LF; a CR before it belongs to the line end, so files written with CR LF (as
// this editor writes them) and with LF alone (as most programs here do) read alike.
QList<QByteArray> SplitLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

}  // namespace


bool cPalette::LoadFromJASCFile(const QString& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), bytes, MaxJASCFileSize, nullptr)) return false;
    return LoadFromJASCBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

bool cPalette::LoadFromJASCBytes(const QByteArray& text) {
    const QList<QByteArray> lines = SplitLines(text);
    if (lines.size() < 3) return false;
    if (lines[0] != "JASC-PAL" || lines[1] != "0100") return false;
    int count = 0;
    if (!ParseDecimal(lines[2], MaxEntries, count)) return false;
    Initialize(count);
    int taken = 0;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 3) continue;
        int rgb[3];
        for (int c = 0; c < 3; ++c)
            if (!ParseDecimal(fields[c], 255, rgb[c])) return false;
        // A file with more colour lines than entries fails below; never write past the table.
        if (taken < MaxEntries) SetEntry(taken, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
        ++taken;
    }
    return taken == count;
}

QByteArray cPalette::JASCBytes() const {
    if (entries_ > 0 && table_.empty()) return {};
    QByteArray text = "JASC-PAL\r\n0100\r\n" + QByteArray::number(entries_);
    for (int i = 0; i < entries_; ++i) {
        text += "\r\n" + QByteArray::number(rgbR(i)) + ' ' + QByteArray::number(rgbG(i)) + ' ' +
                QByteArray::number(rgbB(i));
    }
    return text;
}

bool cPalette::SaveToJASCFile(const QString& path) const {
    const QByteArray text = JASCBytes();
    if (text.isEmpty()) return false;
    // Written beside the old file and renamed over it: a failed write leaves the old one whole.
    return WriteFileAtomic(QFile::encodeName(path).toStdString(), reinterpret_cast<const uint8_t*>(text.constData()),
                           size_t(text.size()), nullptr);
}
