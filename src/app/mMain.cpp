#include "mMain.h"

#include "mainwindow/fMain.h"

namespace mMain {

QString CommandLineFile(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).remove(QLatin1Char('"'));
}

void StartUp(fMain& window, const mSettings::Settings& settings, const QStringList& arguments) {
    window.SetColorScreen(uint32_t(settings.ColorScreen));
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
    settings.OpenSavePath = window.OpenSavePath();
    settings.ImportPath = window.ImportPath();
    settings.PalettePath = window.PalettePath();
    settings.RecentFiles = window.RecentFiles();
    const bool saved = mSettings::SaveSettingsTo(window, std::move(settings), fileName, screen);
    window.Document().Undo().EndUndo();
    return saved;
}

}  // namespace mMain
