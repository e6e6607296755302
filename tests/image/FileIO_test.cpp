/*
 * Exercises WriteFileAtomic, ReadWholeFile and cMappedFile on real files in a fresh temporary
 * folder for each test. Each replacement is checked from outside the writer: the new content reads
 * back, the folder holds only the target afterwards, earlier mode bits and symbolic links survive,
 * and every failure leaves the previous content readable. Failures come from SetWriteFault, which
 * makes one named step of the write fail with a chosen errno, and from permissions the test sets
 * and then restores itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "image/FileIO.h"

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    // Paths go through QFile::encodeName because the file functions take a std::string in the
    // local 8-bit encoding, not a QString.
    std::string Path(const char* name) const { return QFile::encodeName(dir_.filePath(QString::fromLatin1(name))).toStdString(); }
    bool Write(const std::string& path, const std::string& text, std::string* error = nullptr) const {
        return WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
    }
    std::string Read(const std::string& path) const {
        std::vector<uint8_t> bytes;
        // Reads are capped at 1 << 20 (1,048,576) bytes; a failed read yields a marker text that
        // no test writes, so it shows up as a content mismatch.
        if (!ReadWholeFile(path, bytes, 1 << 20, nullptr)) return "<unreadable>";
        return std::string(bytes.begin(), bytes.end());
    }

    QTemporaryDir dir_;
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNothingBeside) {
    const std::string path = Path("a.ico");
    ASSERT_TRUE(Write(path, "first"));
    ASSERT_TRUE(Write(path, "second, longer"));
    EXPECT_EQ(Read(path), "second, longer");
    // QDir::Hidden makes dot-prefixed entries count too, so a temporary file left beside the
    // target would break the one-entry list.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ico"});
}

TEST_F(AtomicWrite, AnExistingFileKeepsItsPermissions) {
    const std::string path = Path("private.ico");
    ASSERT_TRUE(Write(path, "old"));
    // The mode is narrowed after the first write so that the second write has something other than
    // the default mode to carry over.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(Write(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicWrite, ALinkStaysALinkAndItsTargetIsReplaced) {
    const std::string target = Path("target.ico"), link = Path("link.ico");
    ASSERT_TRUE(Write(target, "old"));
    // The link holds an absolute target path, so it resolves whatever the working directory is.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(Write(link, "new"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    EXPECT_EQ(Read(target), "new");
}

TEST_F(AtomicWrite, AFailureSaysWhichStepAndKeepsTheFile) {
    const std::string path = Path("a.ico");
    ASSERT_TRUE(Write(path, "kept"));
    struct Case {
        WriteStep step;
        const char* message;
    };
    const Case cases[] = {{WriteStep::Create, "cannot create file"}, {WriteStep::Write, "write error"},
                          {WriteStep::Sync, "write error"},          {WriteStep::Close, "write error"},
                          {WriteStep::Rename, "cannot replace file"}};
    for (const Case& c : cases) {
        // Each pass injects ENOSPC at one step; the message is checked only as a prefix (rfind at
        // position 0), since detail may follow it.
        SetWriteFault(c.step, 1, ENOSPC);
        std::string error;
        EXPECT_FALSE(Write(path, "replacement text", &error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(Read(path), "kept");
    }
    // The injection is reset with zeros before the listing, which then shows that none of the five
    // failed writes left a temporary file.
    SetWriteFault(WriteStep::Create, 0, 0);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ico"});
}

TEST_F(AtomicWrite, AReadOnlyFileOrFolderIsRefusedWithItsReason) {
    // The superuser may write anywhere: the system grants what these cases refuse.
    if (::geteuid() == 0) GTEST_SKIP() << "run as root";
    const std::string path = Path("locked.ico");
    ASSERT_TRUE(Write(path, "kept"));
    ::chmod(path.c_str(), 0444);
    std::string error;
    EXPECT_FALSE(Write(path, "replacement", &error));
    // A read-only target fails at the rename step, while a read-only folder fails earlier, when
    // the temporary file is created beside the target.
    EXPECT_EQ(error, "cannot replace file: the file is read-only");
    EXPECT_EQ(Read(path), "kept");

    ::chmod(path.c_str(), 0644);
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0555);
    // The folder's mode goes back to 0755 right after the call and before any check, so the
    // temporary directory can still be emptied and removed.
    EXPECT_FALSE(Write(path, "replacement", &error));
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    // The message names the folder and ends with the system's text for EACCES.
    EXPECT_EQ(error, "cannot create file: no temporary file can be made beside it in " +
                         QFile::encodeName(dir_.path()).toStdString() + ": Permission denied");
    EXPECT_EQ(Read(path), "kept");
}

// A named pipe is refused at once, not read (which would wait for a writer that never comes).
TEST_F(AtomicWrite, ANamedPipeIsRefusedWithoutWaiting) {
    const std::string path = Path("pipe.ico");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, bytes, 1 << 20, &error));
    EXPECT_EQ(error, "not a regular file");
    cMappedFile mapped;
    // The mapping path applies the same check and gives the same message as the whole-file read.
    EXPECT_FALSE(mapped.Open(path, 1 << 20, &error));
    EXPECT_EQ(error, "not a regular file");
}

}  // namespace
