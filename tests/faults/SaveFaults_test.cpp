// What the user keeps when a save goes wrong: each row of the table names the data, the fault
// and what must be left, and runs the save with that fault. Faults come from the write seam of
// FileIO (the nth create, write, sync, close or rename fails as the system would), from a real
// read-only folder and a real full file system (a small tmpfs in a mount namespace of a child
// process, where the machine allows it), and from a child killed in the middle of its saves.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "app/mIni.h"
#include "app/mSettings.h"
#include "engine/FormatPalette.h"
#include "engine/cUndo.h"
#include "image/FileIO.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/cPalette.h"
#include "support/ParamName.h"

namespace {

enum class Data { Icon, Palette, Bitmap, Settings, UndoHistory };
enum class Fault {
    CreateFails,
    WriteFailsHalfWay,
    SyncFails,
    CloseFails,
    RenameFails,
    ReadOnlyFolder,
    FullFileSystem,
    ProcessKilled,
};

struct Row {
    Data data;
    Fault fault;
    const char* keeps;
};

const char* Name(Data d) {
    switch (d) {
        case Data::Icon: return "Icon";
        case Data::Palette: return "Palette";
        case Data::Bitmap: return "Bitmap";
        case Data::Settings: return "Settings";
        case Data::UndoHistory: return "UndoHistory";
    }
    return "?";
}

const char* Name(Fault f) {
    switch (f) {
        case Fault::CreateFails: return "CreateFails";
        case Fault::WriteFailsHalfWay: return "WriteFailsHalfWay";
        case Fault::SyncFails: return "SyncFails";
        case Fault::CloseFails: return "CloseFails";
        case Fault::RenameFails: return "RenameFails";
        case Fault::ReadOnlyFolder: return "ReadOnlyFolder";
        case Fault::FullFileSystem: return "FullFileSystem";
        case Fault::ProcessKilled: return "ProcessKilled";
    }
    return "?";
}

void PrintTo(const Row& row, std::ostream* os) { *os << Name(row.data) << '_' << Name(row.fault); }

constexpr const char* kOldFile = "the previous file, byte for byte, and a save that says it failed";
constexpr const char* kOldSettings = "the previous settings file, byte for byte, every key as it was";
constexpr const char* kHistory =
    "the present picture; undo goes back to the last recorded state, redo of an abandoned state is gone";
constexpr const char* kWholeFile = "the previous icon or the new one, whole, never a truncated one";

// fault -> what the user keeps
const Row kTable[] = {
    {Data::Icon, Fault::CreateFails, kOldFile},
    {Data::Icon, Fault::WriteFailsHalfWay, kOldFile},
    {Data::Icon, Fault::SyncFails, kOldFile},
    {Data::Icon, Fault::CloseFails, kOldFile},
    {Data::Icon, Fault::RenameFails, kOldFile},
    {Data::Icon, Fault::ReadOnlyFolder, kOldFile},
    {Data::Icon, Fault::FullFileSystem, kOldFile},
    {Data::Icon, Fault::ProcessKilled, kWholeFile},
    {Data::Palette, Fault::CreateFails, kOldFile},
    {Data::Palette, Fault::WriteFailsHalfWay, kOldFile},
    {Data::Palette, Fault::RenameFails, kOldFile},
    {Data::Palette, Fault::FullFileSystem, kOldFile},
    {Data::Bitmap, Fault::WriteFailsHalfWay, kOldFile},
    {Data::Bitmap, Fault::SyncFails, kOldFile},
    {Data::Bitmap, Fault::RenameFails, kOldFile},
    {Data::Settings, Fault::CreateFails, kOldSettings},
    {Data::Settings, Fault::WriteFailsHalfWay, kOldSettings},
    {Data::Settings, Fault::CloseFails, kOldSettings},
    {Data::Settings, Fault::RenameFails, kOldSettings},
    {Data::Settings, Fault::ReadOnlyFolder, kOldSettings},
    {Data::Settings, Fault::FullFileSystem, kOldSettings},
    {Data::UndoHistory, Fault::CreateFails, kHistory},
    {Data::UndoHistory, Fault::WriteFailsHalfWay, kHistory},
    {Data::UndoHistory, Fault::RenameFails, kHistory},
    {Data::UndoHistory, Fault::FullFileSystem, kHistory},
};

WriteStep StepOf(Fault f) {
    switch (f) {
        case Fault::CreateFails: return WriteStep::Create;
        case Fault::WriteFailsHalfWay: return WriteStep::Write;
        case Fault::SyncFails: return WriteStep::Sync;
        case Fault::CloseFails: return WriteStep::Close;
        default: return WriteStep::Rename;
    }
}

int ErrorOf(Fault f) {
    switch (f) {
        case Fault::WriteFailsHalfWay: return ENOSPC;
        case Fault::RenameFails: return EBUSY;
        case Fault::CreateFails: return EACCES;
        default: return EIO;
    }
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An icon of a few formats with pixels that differ from one version to the next.
void MakeIcon(cIcon& icon, int version) {
    icon.Destroy();
    icon.SetResourceType(1);
    icon.AddFormat(16, 16, 4);
    icon.AddFormat(32, 32, 32);
    if (version > 0) icon.AddFormat(48, 48, 32);
    for (int f = 0; f < icon.Count(); ++f) {
        cDIB& dib = icon.oXORDIB(f);
        for (int i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = uint8_t(i * 7 + version * 13 + f);
    }
}

mSettings::Settings SettingsVersion(int version) {
    mSettings::Settings s;
    s.MainWindowState = mSettings::StateNormal;
    s.MainWidth = 9000 + version;
    s.MainHeight = 7000 + version;
    s.OpenSavePath = QStringLiteral("/home/user/icon-%1.ico").arg(version);
    s.ImportPath = QStringLiteral("/home/user/pictures/%1").arg(version);
    return s;
}

// Writes the data the user has (version 0) or the data of a later save (version 1).
bool Save(Data data, const QString& path, int version) {
    switch (data) {
        case Data::Icon: {
            cIcon icon;
            MakeIcon(icon, version);
            return icon.SaveToFile(path);
        }
        case Data::Palette: {
            cPalette palette;
            version ? palette.CreateWebsafe() : palette.CreateEGA();
            return palette.SaveToJASCFile(path);
        }
        case Data::Bitmap: {
            cDIB dib;
            dib.Create(20 + version * 30, 20, 24);
            dib.Cls(version ? 0x00FF8040u : 0x00123456u);
            return dib.Save(path);
        }
        case Data::Settings: return mSettings::WriteSettings(path, SettingsVersion(version));
        case Data::UndoHistory: break;
    }
    return false;
}

// Names in the folder other than the one file: what a failed save may not leave behind.
QStringList Leftovers(const QString& folder, const QString& keep) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QFileInfo(keep).fileName());
    return names;
}

// Runs body in a child process with a fresh tmpfs of the given size mounted on folder, in a
// mount namespace of its own (a user namespace too when not root). The child's exit status is
// the answer: 0 passed, 77 the machine does not allow such a mount, anything else failed.
int InSmallFileSystem(const QString& folder, int kilobytes, const std::function<int()>& body) {
    const QByteArray where = QFile::encodeName(folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
            const auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            put("/proc/self/setgroups", "deny");
            if (!put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
                !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
                ::_exit(77);
        } else if (::unshare(CLONE_NEWNS) != 0) {
            ::_exit(77);
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.c_str()) != 0) ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Fills the file system holding folder until a write fails for want of room.
bool FillUp(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    bool full = false;
    for (int i = 0; i < 100000 && !full; ++i) full = ::write(fd, block.data(), block.size()) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

class SaveFaults : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { SetWriteFault(WriteStep::Create, 0, 0); }

    QString FileName(Data data) const {
        switch (data) {
            case Data::Icon: return QStringLiteral("work.ico");
            case Data::Palette: return QStringLiteral("colours.pal");
            case Data::Bitmap: return QStringLiteral("picture.bmp");
            default: return QStringLiteral("uVEX.ini");
        }
    }

    // The seam's faults: the user's file is there, the next save meets the fault.
    void SeamFault(const Row& row) {
        const QString path = dir_.filePath(FileName(row.data));
        ASSERT_TRUE(Save(row.data, path, 0));
        const QByteArray before = Contents(path);
        SetWriteFault(StepOf(row.fault), 1, ErrorOf(row.fault));
        EXPECT_FALSE(Save(row.data, path, 1));
        EXPECT_EQ(WriteStepCalls(StepOf(row.fault)), 1) << "the fault was never reached";
        SetWriteFault(WriteStep::Create, 0, 0);
        EXPECT_EQ(Contents(path), before);
        EXPECT_EQ(Leftovers(dir_.path(), path), QStringList());
        // The fault was a passing one: the next save goes through.
        EXPECT_TRUE(Save(row.data, path, 1));
        EXPECT_NE(Contents(path), before);
    }

    // The same in a real folder: made read-only, or filled up, after the user's file was saved.
    void RealFault(const Row& row) {
        const QString folder = dir_.filePath(QStringLiteral("mounted"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + FileName(row.data);
        const bool readOnly = row.fault == Fault::ReadOnlyFolder;
        const int status = InSmallFileSystem(folder, 64, [&] {
            if (!Save(row.data, path, 0)) return 2;
            const QByteArray before = Contents(path);
            if (readOnly) {
                if (::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                            nullptr) != 0)
                    return 77;
            } else if (!FillUp(folder)) {
                return 3;
            }
            if (Save(row.data, path, 1)) return 4;
            if (Contents(path) != before) return 5;
            QStringList left = Leftovers(folder, path);
            left.removeAll(QStringLiteral("filler"));
            return left.isEmpty() ? 0 : 6;
        });
        if (status == 77) GTEST_SKIP() << "this machine does not allow mounting a small file system";
        EXPECT_EQ(status, 0) << "2: first save failed, 3: could not fill, 4: save said it succeeded, "
                                "5: the file changed, 6: a temporary file was left";
    }

    // A child saves two versions of the icon in turn and is killed at a random moment; the file
    // must then always be one of the two versions, whole.
    void Killed(const Row&) {
        const QString path = dir_.filePath(QStringLiteral("work.ico"));
        const std::string local = QFile::encodeName(path).toStdString();
        cIcon a, b;
        MakeIcon(a, 0);
        MakeIcon(b, 1);
        const std::vector<uint8_t> bytesA = a.SaveToBytes(), bytesB = b.SaveToBytes();
        // Kills are spread over a few saves' time, however fast this machine (or this build)
        // saves, so that they land before, inside and after whole saves.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(a.SaveToFile(local));
        const auto saveMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        const uint32_t spread = uint32_t(std::max<int64_t>(2000, 6 * saveMicros));
        std::mt19937 random(12);
        int sawA = 0, sawB = 0;
        constexpr int kRuns = 150;
        for (int run = 0; run < kRuns; ++run) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (int i = 0;; ++i) (i % 2 ? a : b).SaveToFile(local);
            }
            ASSERT_GT(pid, 0);
            ::usleep(useconds_t(random() % spread));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            std::vector<uint8_t> now;
            ASSERT_TRUE(ReadWholeFile(local, now, size_t(1) << 20, nullptr)) << "run " << run;
            ASSERT_TRUE(now == bytesA || now == bytesB) << "run " << run << ": " << now.size() << " bytes";
            (now == bytesA ? sawA : sawB)++;
            cIcon loaded;
            ASSERT_TRUE(loaded.LoadFromFile(local));
            // A kill between create and rename may leave its temporary file; never the icon.
            for (const QString& name : Leftovers(dir_.path(), path)) QFile::remove(dir_.filePath(name));
        }
        // Kills landed before and after completed saves, not only before the first one began.
        EXPECT_GT(sawA, 0);
        EXPECT_GT(sawB, 0);
    }

    // A stroke whose snapshot cannot be written: the picture is kept, the history still works.
    void Undo(const Row& row) {
        cIcon icon;
        std::vector<FormatPalette> palettes;
        MakeIcon(icon, 0);
        palettes.resize(size_t(icon.Count()));
        for (int f = 0; f < icon.Count(); ++f) icon.oXORDIB(f).GetPalette(palettes[size_t(f)].Palette);
        cUndo undo(&icon, &palettes);
        ASSERT_TRUE(undo.InitUndo());
        undo.ResetUndo();
        const int f = icon.GetFormatIndex(32, 32, 32);
        const uint8_t initial = icon.oXORDIB(f).lpBits()[0];
        ASSERT_LT(initial, 200);
        const auto stroke = [&](uint8_t value) {
            icon.oXORDIB(f).lpBits()[0] = value;
            return undo.SaveUndo(f);
        };
        ASSERT_TRUE(stroke(201));
        ASSERT_TRUE(stroke(202));
        ASSERT_TRUE(undo.UndoFormat(f));  // back to 1; 2 can be redone
        ASSERT_TRUE(undo.CanRedo(f));

        if (row.fault == Fault::FullFileSystem) {
            const int status = InSmallFileSystem(undo.Directory(), 64, [&] {
                // The snapshots so far are hidden under the new mount: the history starts anew.
                undo.ResetUndo();
                if (!stroke(201) || !FillUp(undo.Directory())) return 2;
                if (stroke(203)) return 3;
                if (icon.oXORDIB(f).lpBits()[0] != 203 || undo.CanRedo(f) || !undo.UndoFormat(f)) return 4;
                return icon.oXORDIB(f).lpBits()[0] == 201 ? 0 : 5;
            });
            undo.EndUndo();
            if (status == 77) GTEST_SKIP() << "this machine does not allow mounting a small file system";
            EXPECT_EQ(status, 0) << "2: set-up failed, 3: the snapshot said it was written, 4: history "
                                    "unusable, 5: undo restored the wrong state";
            return;
        }
        SetWriteFault(StepOf(row.fault), 1, ErrorOf(row.fault));
        const bool failed = !stroke(203);
        SetWriteFault(WriteStep::Create, 0, 0);
        EXPECT_TRUE(failed);
        EXPECT_EQ(icon.oXORDIB(f).lpBits()[0], 203) << "the change itself is kept";
        EXPECT_FALSE(undo.CanRedo(f)) << "the redo state was abandoned by the new change";
        ASSERT_TRUE(undo.CanUndo(f));
        ASSERT_TRUE(undo.UndoFormat(f));
        EXPECT_EQ(icon.oXORDIB(f).lpBits()[0], 201) << "undo returns to the last recorded state";
        ASSERT_TRUE(undo.UndoFormat(f));
        EXPECT_EQ(icon.oXORDIB(f).lpBits()[0], initial);
        EXPECT_TRUE(undo.RedoFormat(f));
        EXPECT_EQ(icon.oXORDIB(f).lpBits()[0], 201);
        EXPECT_TRUE(stroke(204)) << "the next snapshot is written again";
        undo.EndUndo();
    }

    QTemporaryDir dir_;
};

TEST_P(SaveFaults, UserKeepsTheirData) {
    const Row& row = GetParam();
    SCOPED_TRACE(std::string("the user keeps ") + row.keeps);
    ASSERT_TRUE(dir_.isValid());
    if (row.data == Data::UndoHistory) return Undo(row);
    switch (row.fault) {
        case Fault::ReadOnlyFolder:
        case Fault::FullFileSystem: return RealFault(row);
        case Fault::ProcessKilled: return Killed(row);
        default: return SeamFault(row);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, ::testing::ValuesIn(kTable), ParamName::Printed());

// Every step of a save can fail, one after another; each time the file stays as it was.
TEST(SaveFaultSteps, EveryCallOfEveryStepOfAnIconSave) {
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath(QStringLiteral("work.ico"))).toStdString();
    cIcon old, next;
    MakeIcon(old, 0);
    MakeIcon(next, 1);
    ASSERT_TRUE(old.SaveToFile(path));
    const std::vector<uint8_t> before = old.SaveToBytes();
    for (int step = 0; step < int(WriteStep::Count); ++step) {
        SetWriteFault(WriteStep(step), 0, 0);
        ASSERT_TRUE(next.SaveToFile(path + ".probe"));
        const int calls = WriteStepCalls(WriteStep(step));
        ASSERT_GE(calls, 1) << "step " << step;
        for (int nth = 1; nth <= calls; ++nth) {
            SetWriteFault(WriteStep(step), nth, EIO);
            EXPECT_FALSE(next.SaveToFile(path)) << "step " << step << " call " << nth;
            EXPECT_FALSE(next.LastError().empty());
            std::vector<uint8_t> now;
            ASSERT_TRUE(ReadWholeFile(path, now, size_t(1) << 20, nullptr));
            EXPECT_EQ(now, before) << "step " << step << " call " << nth;
        }
    }
    SetWriteFault(WriteStep::Create, 0, 0);
}

}  // namespace
