#include "app/mLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/mIni.h"

namespace mLanguage {
namespace {

// "en" alone or followed by a territory, codeset or modifier; not "eng..." nor "en-ish" words.
bool NamesEnglish(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("english")) return true;
    if (!n.startsWith(QLatin1String("en"))) return false;
    return n.size() == 2 || QStringLiteral("_-.@").contains(n.at(2));
}

}  // namespace

bool WantsEnglish(const QString& setting, const QString& messagesLocale) {
    if (!setting.trimmed().isEmpty()) return NamesEnglish(setting);
    return NamesEnglish(messagesLocale);
}

QString MessagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return {};
}

QTranslator* InstallEnglish(QCoreApplication& app) {
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(EnglishTranslation)) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* Apply(QCoreApplication& app, const QString& settingsFile) {
    const QString setting = mIni::IniRead(settingsFile, QString::fromLatin1(SettingSection),
                                          QString::fromLatin1(SettingKey), QString());
    return WantsEnglish(setting, MessagesLocale()) ? InstallEnglish(app) : nullptr;
}

}  // namespace mLanguage
