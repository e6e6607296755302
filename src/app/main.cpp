#include <QApplication>
#include <QFile>
#include <QSessionManager>
#include <QStringList>

#include <cstdio>

#include "app/mLanguage.h"
#include "app/mMain.h"
#include "app/mSettings.h"
#include "engine/cUndo.h"
#include "engine/mUndoStores.h"
#include "mainwindow/mAccessibleWindow.h"
#include "mainwindow/fMain.h"
#include "mainwindow/mReadAhead.h"

namespace {

// Help, the version and usage errors are answered without the window; answers -1 to go on.
int Answer(const mMain::CommandLine& line) {
    switch (line.action) {
        case mMain::CommandLine::Action::Help:
            std::fputs(mMain::HelpText().toLocal8Bit().constData(), stdout);
            return 0;
        case mMain::CommandLine::Action::Version:
            std::fputs(mMain::VersionText().toLocal8Bit().constData(), stdout);
            return 0;
        case mMain::CommandLine::Action::Usage:
            std::fprintf(stderr, "tarnek: %s\n", line.problem.toLocal8Bit().constData());
            return 2;
        case mMain::CommandLine::Action::Start:
            break;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version need no display. Qt's own options (-platform, -style, ...) are
    // known only once QApplication has taken them out, so other answers wait for it.
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    const mMain::CommandLine early = mMain::ReadCommandLine(raw);
    if (early.action == mMain::CommandLine::Action::Help || early.action == mMain::CommandLine::Action::Version)
        return Answer(early);
    QApplication app(argc, argv);
    // Our controls in the accessibility tree, from the first widget on.
    mAccessibleWindow::Install();
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    const mMain::CommandLine line = mMain::ReadCommandLine(arguments);
    if (const int status = Answer(line); status >= 0) return status;
    // Undo folders of runs that ended without cleaning up go; ours goes even if a signal ends us.
    mUndoStores::RemoveStale(cUndo::TempFolder());
    mUndoStores::RemoveOnSignals();
    // Before any caption is made.
    mLanguage::Apply(app, mSettings::SettingsFile());
    // The file is read while the window is built. (Started earlier, its page faults would queue
    // behind Qt's loading of its libraries and plug-ins.)
    mReadAhead::Pending readAhead;
    if (!line.fileWords.isEmpty())
        readAhead = mReadAhead::Start(QFile::encodeName(mMain::CommandLineFile(line.fileWords)).toStdString());
    fMain window;
    window.SetReadAhead(std::move(readAhead));
    mSettings::Settings settings = mSettings::LoadSettings(window);
    mMain::StartUp(window, settings, line.fileWords);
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
