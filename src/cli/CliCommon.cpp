#include "CliCommon.h"

#include <cstdio>

#include "engine/cDocument.h"

namespace cli {

QString OneLine(QString message) {
    return message.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

int Fail(const QString& message) {
    std::fprintf(stderr, "tarnek-cli: %s\n", OneLine(message).toLocal8Bit().constData());
    return 1;
}

void Out(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

bool TakeFlag(QStringList& args, const QString& flag) { return args.removeAll(flag) > 0; }

bool TakeOption(QStringList& args, const QString& name, QString& value, QString& error) {
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            value = args[i + 1];
            args.remove(i, 2);
            return true;
        }
        if (args[i].startsWith(name + QLatin1Char('='))) {
            value = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return true;
        }
    }
    return false;
}

bool ParseInt(const QString& text, int& value) {
    bool ok = false;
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
    if (document.Save(path)) return 0;
    return Fail(QStringLiteral("%1: Unexpected error saving resource. (%2)").arg(path, document.LastError()));
}

}  // namespace cli
