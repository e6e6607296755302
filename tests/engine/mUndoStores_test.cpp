#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <ctime>
#include <string>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "engine/cUndo.h"
#include "engine/mUndoStores.h"
#include "image/cIcon.h"

namespace {

void Touch(const QString& path, bool old) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    if (!old) return;
    const time_t hourAgo = std::time(nullptr) - 3600;
    const utimbuf times{hourAgo, hourAgo};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
}

void MakeOld(const QString& folder) {
    const time_t hourAgo = std::time(nullptr) - 3600;
    const utimbuf times{hourAgo, hourAgo};
    ASSERT_EQ(utime(QFile::encodeName(folder).constData(), &times), 0);
}

// A process id that no process has now.
qint64 DeadProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(UndoStores, StaleFoldersOfEndedRunsGoOthersStay) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir dir(temp.path());
    const QString dead = QString::number(DeadProcess());
    const QString alive = QString::number(getpid());

    // A live store of this process: its lock is held.
    qputenv("tmp", QFile::encodeName(temp.path()));
    cUndo live;
    ASSERT_TRUE(live.InitUndo());
    MakeOld(live.Directory());

    struct Case {
        const char* name;
        bool lockFile;
        const char* snapshotOf;  // run number in the snapshot's name, or null
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"tarnek-lockfree", true, nullptr, false, true},       // its run ended: the lock is free
        {"tarnek-legacydead", false, "dead", true, true},     // older kind, its run is gone
        {"tarnek-legacyalive", false, "alive", true, false},  // older kind, its run still lives
        {"tarnek-legacynew", false, "dead", false, false},    // too young: a run may be making it
        {"tarnek-legacyempty", false, nullptr, true, true},
        {"other-lockfree", true, nullptr, true, false},         // not a store's name
    };
    for (const Case& c : cases) {
        const QString folder = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(dir.mkdir(QLatin1String(c.name)));
        if (c.lockFile) Touch(QDir(folder).filePath(QLatin1String(mUndoStores::LockName)), false);
        if (c.snapshotOf)
            Touch(QDir(folder).filePath(QStringLiteral("uVEX") +
                                        (QLatin1String(c.snapshotOf) == QLatin1String("dead") ? dead : alive) +
                                        QStringLiteral("001000.tmp")),
                  c.old);
        if (c.old) MakeOld(folder);
    }
    // A link named like a store is never followed.
    QTemporaryDir target;
    ASSERT_TRUE(QFile::link(target.path(), dir.filePath(QStringLiteral("tarnek-link"))));

    int expected = 0;
    for (const Case& c : cases) expected += c.removed;
    EXPECT_EQ(mUndoStores::RemoveStale(temp.path()), expected);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(live.Directory()).isDir());
    EXPECT_TRUE(QFileInfo(target.path()).isDir());
    live.EndUndo();
    qunsetenv("tmp");
}

// The program ended by a signal leaves no undo folder behind, and still ends by that signal.
TEST(UndoStores, SignalsRemoveTheFolderAndStillEndTheProgram) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            cIcon icon;
            icon.SetResourceType(1);
            icon.AddFormat(32, 32, 8);
            std::vector<FormatPalette> palettes(1);
            cUndo undo(&icon, &palettes);
            if (!undo.InitUndo()) _exit(3);
            undo.ResetUndo();
            undo.SaveUndo(0);
            mUndoStores::RemoveOnSignals();
            const QByteArray folder = QFile::encodeName(undo.Directory()) + '\n';
            if (write(pipeEnds[1], folder.constData(), size_t(folder.size())) != folder.size()) _exit(4);
            close(pipeEnds[1]);
            raise(signal);
            _exit(5);  // not reached: the signal ends the process
        }
        close(pipeEnds[1]);
        std::string folder;
        char c;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') folder += c;
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        ASSERT_FALSE(folder.empty());
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(folder.c_str())));
    }
}

}  // namespace
