#include "mMain.h"

#include "cli/Help.h"
#include "mainwindow/fMain.h"

namespace mMain {

CommandLine ReadCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool options = true;
    for (const QString& word : arguments) {
        if (!options || word.size() < 2 || !word.startsWith(QLatin1Char('-'))) {
            line.fileWords << word;
        } else if (word == QLatin1String("--")) {
            options = false;
        } else if (word == QLatin1String("-h") || word == QLatin1String("--help")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (word == QLatin1String("-V") || word == QLatin1String("--version")) {
            return {CommandLine::Action::Version, {}, {}};
        } else if (line.problem.isEmpty()) {
            // Help asked for later on the line still wins.
            line.action = CommandLine::Action::Usage;
            line.problem = QStringLiteral("unknown option '%1' (see tarnek --help; tarnek -- %1 opens a file of that name)")
                               .arg(word);
        }
    }
    if (line.action == CommandLine::Action::Usage) line.fileWords.clear();
    return line;
}

QString HelpText() { return QString::fromStdString(cli::EditorHelp()); }

QString VersionText() { return QString::fromStdString(cli::EditorVersion()); }

QString CommandLineFile(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).remove(QLatin1Char('"'));
}

void StartUp(fMain& window, const mSettings::Settings& settings, const QStringList& arguments) {
    window.SetColorScreen(uint32_t(settings.ColorScreen));
    window.SetCheckerboard(settings.Checkerboard);
    window.SetOpenSavePath(settings.OpenSavePath);
    window.SetImportPath(settings.ImportPath);
    window.SetPalettePath(settings.PalettePath);
    window.SetRecentFiles(settings.RecentFiles);
    // A file that does not open leaves a new icon, as no arguments do. Closing at once then asks
    // nothing; an opened file is saved as it is, unless only part of a damaged one was read.
    // Nothing is open before the start-up: opening asks no save question.
    window.Document().SetSaved(true);
    if (arguments.isEmpty() || !window.OpenResource(CommandLineFile(arguments))) {
        window.Icon().SetResourceType(1);
        window.NewResource(true, true);
        window.Document().SetSaved(true);
    }
}

bool ShutDown(fMain& window, mSettings::Settings settings, const QString& fileName,
              const mSettings::ScreenInfo& screen) {
    window.Document().Undo().ClearUndo();
    settings.ColorScreen = int32_t(window.ColorScreen());
    settings.Checkerboard = window.Checkerboard();
    settings.OpenSavePath = window.OpenSavePath();
    settings.ImportPath = window.ImportPath();
    settings.PalettePath = window.PalettePath();
    settings.RecentFiles = window.RecentFiles();
    const bool saved = mSettings::SaveSettingsTo(window, std::move(settings), fileName, screen);
    window.Document().Undo().EndUndo();
    return saved;
}

}  // namespace mMain
