#pragma once
// The language of the captions and messages: the program's own texts, or their English
// translation, chosen by the setting "Language" or else by the user's locale.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace mLanguage {

// Section and key of the setting in the settings file.
inline constexpr char SettingSection[] = "Options";
inline constexpr char SettingKey[] = "Language";
// Where the build puts the compiled English translation.
inline constexpr char EnglishTranslation[] = ":/tarnek/translations/tarnek_en.qm";

// English when the setting names it ("en", "en_GB", "English", any case), the program's own
// texts when the setting names anything else; without a setting, English when the messages
// locale is English ("en", "en_US.UTF-8", "en@quot") and the own texts for every other
// locale, the C and POSIX locales and none.
bool WantsEnglish(const QString& setting, const QString& messagesLocale);

// The locale the user's messages follow: LC_ALL, else LC_MESSAGES, else LANG.
QString MessagesLocale();

// Installs the English translation on the application, which owns it; null when it could not
// be loaded.
QTranslator* InstallEnglish(QCoreApplication& app);

// At start-up, before any window exists: the setting read from settingsFile, then the locale.
// The English translation installed, or null for the program's own texts.
QTranslator* Apply(QCoreApplication& app, const QString& settingsFile);

}  // namespace mLanguage
