#include <QApplication>
#include <QSessionManager>
#include <QStringList>

#include "app/mLanguage.h"
#include "app/mMain.h"
#include "app/mSettings.h"
#include "engine/cUndo.h"
#include "engine/mUndoStores.h"
#include "mainwindow/fMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Undo folders of runs that ended without cleaning up go; ours goes even if a signal ends us.
    mUndoStores::RemoveStale(cUndo::TempFolder());
    mUndoStores::RemoveOnSignals();
    // Before any caption is made.
    mLanguage::Apply(app, mSettings::SettingsFile());
    fMain window;
    mSettings::Settings settings = mSettings::LoadSettings(window);
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    mMain::StartUp(window, settings, arguments);
    // A logout asks about unsaved changes as closing the window does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        bool cancel = false;
        window.QuerySaveChanges(cancel);
        manager.release();
        if (cancel) manager.cancel();
    });
    window.show();
    const int result = app.exec();
    mMain::ShutDown(window, std::move(settings), mSettings::SettingsFile(), mSettings::PrimaryScreenInfo());
    return result;
}
