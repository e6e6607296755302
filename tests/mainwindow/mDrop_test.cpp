/*
 * Tests how a dropped file is sorted into a document, a picture, a resource file or nothing. The
 * extension decides first, in any letter case; for a name it does not know, the file's first bytes
 * decide. The tests then check how a list of dropped URLs is narrowed to one path. Choose takes
 * only local files, lets the first one decide the kind and counts them all, and SeveralFilesNote
 * writes a note only for more than one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mainwindow/mDrop.h"
#include "support/ParamName.h"

namespace {

// A path and the kind its name alone should give. PrintTo is the gtest hook that prints a case as
// its path.
struct KindCase {
    const char* path;
    mDrop::Kind kind;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.path; }

class DropKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(DropKind, FollowsTheExtensionInAnyCase) { EXPECT_EQ(mDrop::KindOf(QString::fromUtf8(GetParam().path)), GetParam().kind); }

// Only the file name's own last extension counts. "/a/ico" has no extension and "/a.ico/readme"
// has its dot in a directory, so both give None. A .wmf name is not taken either.
INSTANTIATE_TEST_SUITE_P(
    Names, DropKind,
    ::testing::Values(KindCase{"/a/icon.ico", mDrop::Kind::Document}, KindCase{"/a/ARROW.CUR", mDrop::Kind::Document},
                      KindCase{"/a/busy.Ani", mDrop::Kind::Document},
                      KindCase{"/a/p.png", mDrop::Kind::Picture}, KindCase{"/a/p.Bmp", mDrop::Kind::Picture},
                      KindCase{"/a/p.gif", mDrop::Kind::Picture}, KindCase{"/a/p.jpg", mDrop::Kind::Picture},
                      KindCase{"/a/p.JPEG", mDrop::Kind::Picture}, KindCase{"/a/p.tif", mDrop::Kind::Picture},
                      KindCase{"/a/p.tiff", mDrop::Kind::Picture}, KindCase{"/a/notes.txt", mDrop::Kind::None},
                      KindCase{"/a/ico", mDrop::Kind::None}, KindCase{"/a.ico/readme", mDrop::Kind::None},
                      KindCase{"/a/p.wmf", mDrop::Kind::None}, KindCase{"/w/shell32.DLL", mDrop::Kind::Resources},
                      KindCase{"/w/app.exe", mDrop::Kind::Resources}, KindCase{"/w/set.icl", mDrop::Kind::Resources},
                      KindCase{"/w/app.res", mDrop::Kind::Resources}, KindCase{"/w/main.cpl", mDrop::Kind::Resources}),
    ParamName::Printed());

// A name the extension table does not know is opened and read. A header starting "Xcur", or a RIFF
// header with form type ACON, makes the file a cursor document. Three bytes are too few to count.
// A known picture extension still wins over Xcur content.
TEST(DropKindOfFile, AFileWithoutAKnownNameOpensWhenItsContentIsACursorFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray content;
        mDrop::Kind kind;
    } cases[] = {
        {"watch", QByteArray("Xcur\x10\0\0\0\0\0\1\0\0\0\0\0", 16), mDrop::Kind::Document},
        {"busy.bin", QByteArray("RIFF\4\0\0\0ACON", 12), mDrop::Kind::Document},
        {"notes", QByteArray("Xcu"), mDrop::Kind::None},
        {"readme.txt", QByteArray("RIFF\4\0\0\0WAVE", 12), mDrop::Kind::None},
        {"p.png", QByteArray("Xcur"), mDrop::Kind::Picture},  // the name still decides first
        {"missing", QByteArray(), mDrop::Kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Empty content means the file is never created, so "missing" tests a path that does not
        // exist.
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        EXPECT_EQ(mDrop::KindOfFile(path), c.kind);
        // Choose on the single path must agree with KindOfFile, so the content check also holds
        // for drops.
        EXPECT_EQ(mDrop::Choose({QUrl::fromLocalFile(path)}).kind, c.kind);
    }
}

TEST(DropChoice, TheFirstLocalFileDecidesAndEveryLocalFileCounts) {
    const mDrop::Choice c = mDrop::Choose({QUrl(QStringLiteral("https://example.invalid/x.ico")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/b.png")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/c.ico")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/d.txt"))});
    EXPECT_EQ(c.kind, mDrop::Kind::Picture);
    EXPECT_EQ(c.path, QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(c.files, 3);
    EXPECT_EQ(mDrop::SeveralFilesNote(c.files), QStringLiteral("Opened the first of 3 dropped files"));
}

// Only the first local file decides; the .ico after it is not looked for, though it is counted.
TEST(DropChoice, AFirstFileOfAnotherKindTakesNothing) {
    const mDrop::Choice c = mDrop::Choose({QUrl::fromLocalFile(QStringLiteral("/tmp/d.txt")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/c.ico"))});
    EXPECT_EQ(c.kind, mDrop::Kind::None);
    EXPECT_EQ(c.files, 2);
}

// A remote URL counts as no file, and an empty list gives None. A single file gets an empty note.
TEST(DropChoice, NoLocalFileTakesNothingAndOneFileNeedsNoNote) {
    EXPECT_EQ(mDrop::Choose({QUrl(QStringLiteral("https://example.invalid/x.ico"))}).files, 0);
    EXPECT_EQ(mDrop::Choose({}).kind, mDrop::Kind::None);
    EXPECT_TRUE(mDrop::SeveralFilesNote(1).isEmpty());
}

}  // namespace
