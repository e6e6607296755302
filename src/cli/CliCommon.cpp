/*
 * Qt-side helpers shared by the commands. They convert text between the local 8-bit encoding and
 * QString and route failures into the std::string Fail. They also word the messages for loading
 * and saving documents. SelectFormats chooses the formats, and Keep32 then narrows that choice.
 */
#include "CliCommon.h"

#include "engine/cDocument.h"
#include "image/cIcon.h"

namespace cli {

// Passing the size keeps the whole string, including any zero bytes inside it.
QString Q(const std::string& text) { return QString::fromLocal8Bit(text.data(), qsizetype(text.size())); }

std::string S(const QString& text) { return text.toLocal8Bit().toStdString(); }

int Fail(const QString& message) { return Fail(S(message)); }

bool ParseInt(const QString& text, int& value) {
    bool ok = false;
    // Only base 10 is accepted; when the text is not a number, value becomes the 0 that toInt
    // answers.
    value = text.toInt(&ok, 10);
    return ok;
}

QString LoadError(const cDocument& document, const QString& path) {
    return QStringLiteral("%1: Unexpected error loading resource. (%2)").arg(path, document.LastError());
}

bool LoadDocument(cDocument& document, const QString& path, int& status) {
    if (document.Load(path)) return true;
    status = Fail(LoadError(document, path));
    return false;
}

int SaveDocument(cDocument& document, const QString& path) {
    // 0 here is ExitOk.
    if (document.Save(path)) return 0;
    return Fail(QStringLiteral("%1: Unexpected error saving resource. (%2)").arg(path, document.LastError()));
}

QString Describe(const cIcon& icon, int index) {
    return QStringLiteral("format %1 (%2x%3, %4-bit)")
        .arg(index)
        .arg(icon.Width(index))
        .arg(icon.Height(index))
        .arg(icon.BPP(index));
}

bool SelectFormats(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error) {
    if (indexText.isEmpty()) {
        // A document with no formats succeeds here with an empty list.
        for (int i = 0; i < icon.Count(); ++i) formats.push_back(i);
        return true;
    }
    int index = 0;
    if (!ParseInt(indexText, index) || index < 0 || index >= icon.Count()) {
        error = QStringLiteral("no format %1 (the document has %2)").arg(indexText).arg(icon.Count());
        return false;
    }
    formats.push_back(index);
    return true;
}

bool Keep32(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error) {
    // formats.front() is the single index SelectFormats stored for a named format, so formats must
    // not be empty when indexText is set.
    if (!indexText.isEmpty() && icon.BPP(formats.front()) != 32) {
        error = QStringLiteral("%1 is not 32-bit").arg(Describe(icon, formats.front()));
        return false;
    }
    // Example: formats {0,1,2} with 8, 32 and 32 bits per pixel keep {1,2}.
    std::erase_if(formats, [&](int i) { return icon.BPP(i) != 32; });
    if (formats.empty()) error = QStringLiteral("the document has no 32-bit format");
    return error.isEmpty();
}

}  // namespace cli
