#pragma once
// What happens between the process starting and the main window taking its first user action,
// and again when it closes: the settings, the command line and the undo store's files.
#include <QString>
#include <QStringList>

#include "app/mSettings.h"

class fMain;

namespace mMain {

// What the editor's command line asks for. Options are read before a "--": -h/--help and
// -V/--version answer and end the program, any other word starting with "-" is a usage error
// (exit status 2); the remaining words name the file, as CommandLineFile joins them.
struct CommandLine {
    enum class Action { Start, Help, Version, Usage };
    Action action = Action::Start;
    QStringList fileWords;  // for StartUp; empty for a new icon
    QString problem;        // the usage error, one line
};
CommandLine ReadCommandLine(const QStringList& arguments);
// The texts of --help and --version.
QString HelpText();
QString VersionText();

// The file the command line names: every argument joined by single spaces with all double
// quotes removed, so a path with spaces needs no quoting. Empty when there are no arguments.
QString CommandLineFile(const QStringList& arguments);

// After the settings were loaded onto the window: the screen colour, then the document the
// command line names (a new untitled icon when none; the open failure message and a new icon
// when it cannot be loaded). The document starts as saved.
void StartUp(fMain& window, const mSettings::Settings& settings, const QStringList& arguments);

// On exit: the undo snapshots are dropped, the window's placement and screen colour written to
// fileName, then the undo store's folder removed. False when the settings could not be written.
bool ShutDown(fMain& window, mSettings::Settings settings, const QString& fileName,
              const mSettings::ScreenInfo& screen);

}  // namespace mMain
