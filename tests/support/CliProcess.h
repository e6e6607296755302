#pragma once
// Runs the real tarnek-cli (its path given as TARNEK_CLI by the test's build) and reads files
// back, for tests that compare the command line with the core or the editor.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace CliProcess {

struct CliRun {
    int status = -1;  // -1 when the program did not end normally
    QString out, err;
};

#ifdef TARNEK_CLI
// Runs in workingDir when one is given, for relative file names.
inline CliRun Cli(const QStringList& args, const QString& workingDir = {}) {
    QProcess p;
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(QStringLiteral(TARNEK_CLI), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
#endif

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace CliProcess
