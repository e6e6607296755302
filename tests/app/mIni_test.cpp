/*
 * Exercises the mIni reader and writer against real files in a private temporary folder. IniRead
 * gets raw bytes and must find a value by section and key, or else answer the caller's default.
 * IniWrite and IniWriteAll must edit a file in place, keeping untouched bytes, line ends and
 * permissions, and must refuse what the format cannot hold without changing the disk. The
 * fixture's byte helpers let each check compare whole file contents exactly, while pipes, folders,
 * links and oversized files cover the cases around the plain one.
 */
#include <gtest/gtest.h>

#include <string_view>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/mIni.h"

namespace {

using namespace std::literals;

class IniTest : public ::testing::Test {
protected:
    // Without a name this is the file every helper reads and writes; other names give siblings in
    // the same folder.
    QString PathOf(const char* name = "uVEX.ini") const { return dir_.filePath(QString::fromUtf8(name)); }

    // An ASSERT in a void helper only leaves the helper, so the calling test goes on after a
    // failed write; WriteOnly drops whatever the file held before.
    void WriteBytes(const QByteArray& bytes) const {
        QFile file(PathOf());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadBytes() const {
        QFile file(PathOf());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    QTemporaryDir dir_;
};

struct ReadCase {
    const char* name;
    std::string_view content;  // may hold NUL characters
    const char* section;
    const char* key;
    const char* expected;  // the default is "<default>"
};

// Together the rows pin the reader's rules: names match without regard to case or surrounding
// blanks, only a matching pair of quotes is dropped, the first of two equal keys wins, lines
// starting with ; or # and lines without = are skipped, and keys outside the asked section never
// count.
const ReadCase kReadCases[] = {
    {"plain", "[Forms]\nMainWidth=9450\n", "Forms", "MainWidth", "9450"},
    {"names ignore case", "[forms]\nmainwidth=9450\n", "Forms", "MainWidth", "9450"},
    {"blanks around names and value", "  [ Forms ]  \n  MainWidth  =  9450  \n", "Forms", "MainWidth", "9450"},
    {"windows line ends", "[Forms]\r\nMainWidth=9450\r\nMainHeight=7725\r\n", "Forms", "MainHeight", "7725"},
    {"no break after the last line", "[Forms]\nMainWidth=9450", "Forms", "MainWidth", "9450"},
    {"byte order mark", "\xEF\xBB\xBF[Forms]\nMainWidth=9450\n", "Forms", "MainWidth", "9450"},
    {"double quotes dropped", "[Paths]\nImportPath=\" /a b/ \"\n", "Paths", "ImportPath", " /a b/ "},
    {"single quotes dropped", "[Paths]\nImportPath='x'\n", "Paths", "ImportPath", "x"},
    {"one quote kept", "[Paths]\nImportPath=\"x\n", "Paths", "ImportPath", "\"x"},
    {"mixed quotes kept", "[Paths]\nImportPath=\"x'\n", "Paths", "ImportPath", "\"x'"},
    {"empty value is a value", "[Paths]\nImportPath=\n", "Paths", "ImportPath", ""},
    {"equals sign in the value", "[Paths]\nImportPath=a=b\n", "Paths", "ImportPath", "a=b"},
    {"utf-8 value", "[Paths]\nImportPath=/home/j\xC3\xB6rg/\xC3\xA4.png\n", "Paths", "ImportPath", "/home/j\xC3\xB6rg/\xC3\xA4.png"},
    {"first of two keys", "[Forms]\nMainWidth=1\nMainWidth=2\n", "Forms", "MainWidth", "1"},
    {"comment line skipped", "[Forms]\n;MainWidth=1\n#MainWidth=2\nMainWidth=3\n", "Forms", "MainWidth", "3"},
    {"line without equals skipped", "[Forms]\ngarbage\nMainWidth=3\n", "Forms", "MainWidth", "3"},
    {"text after the section bracket", "[Forms] ; window\nMainWidth=3\n", "Forms", "MainWidth", "3"},
    {"key of another section", "[Color]\nMainWidth=1\n[Forms]\nMainHeight=2\n", "Forms", "MainWidth", "<default>"},
    {"key before any section", "MainWidth=1\n[Forms]\n", "Forms", "MainWidth", "<default>"},
    {"missing section", "[Color]\nColorScreen=255\n", "Forms", "MainWidth", "<default>"},
    {"empty file", "", "Forms", "MainWidth", "<default>"},
    {"binary garbage", "\x00\x01\xFF\xFE[\x80=\n=\n[\n]]\n"sv, "Forms", "MainWidth", "<default>"},
};

// The size is passed to QByteArray so the NUL bytes of the binary-garbage row are written rather
// than ending the content; SCOPED_TRACE names the failing row.
TEST_F(IniTest, ReadsValuesAsTheFileHoldsThem) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        WriteBytes(QByteArray(c.content.data(), qsizetype(c.content.size())));
        EXPECT_EQ(mIni::IniRead(PathOf(), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                QStringLiteral("<default>")),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(IniTest, MissingOrUnreadableFilesAnswerTheDefault) {
    EXPECT_EQ(mIni::IniRead(PathOf("none.ini"), "Forms", "MainWidth", "7"), "7");
    EXPECT_EQ(mIni::IniRead(QString(), "Forms", "MainWidth", "7"), "7");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    EXPECT_EQ(mIni::IniRead(PathOf("folder.ini"), "Forms", "MainWidth", "7"), "7");
    // Larger than any settings file: not read at all.
    WriteBytes("[Forms]\nMainWidth=1\n" + QByteArray(mIni::IniFileMax, ' '));
    // The file is the header plus IniFileMax spaces, so it passes the limit by the header's length
    // whatever IniFileMax is, and even the key it holds is not returned.
    EXPECT_EQ(mIni::IniRead(PathOf(), "Forms", "MainWidth", "7"), "7");
}

// mkfifo puts a named pipe under the file name; IniWrite must fail and leave the pipe rather than
// a regular file, which isFile being false confirms.
TEST_F(IniTest, APipeUnderTheFileNameIsNeitherReadNorReplaced) {
    // Opening a pipe to read would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("pipe.ini")).constData(), 0600), 0);
    EXPECT_EQ(mIni::IniRead(PathOf("pipe.ini"), "Forms", "MainWidth", "7"), "7");
    EXPECT_FALSE(mIni::IniWrite(PathOf("pipe.ini"), "Forms", "MainWidth", "1"));
    EXPECT_FALSE(QFileInfo(PathOf("pipe.ini")).isFile());
}

// 300 letters come back as 259, one under the 260-character buffer named below.
TEST_F(IniTest, LongValuesAreCutWithoutSplittingACharacter) {
    const QString longText(300, QLatin1Char('a'));
    WriteBytes("[Paths]\nImportPath=" + longText.toUtf8() + "\n");
    EXPECT_EQ(mIni::IniRead(PathOf(), "Paths", "ImportPath", ""), longText.left(259));
    // The default goes through the same 260-character buffer.
    EXPECT_EQ(mIni::IniRead(PathOf(), "Paths", "PalettePath", longText), longText.left(259));

    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    // 258 letters and one emoji reach 260 UTF-16 units, so a cut at 259 would split the emoji's
    // surrogate pair; the whole emoji is dropped and 258 letters remain.
    const QString straddling = QString(258, QLatin1Char('b')) + smile + smile;
    WriteBytes("[Paths]\nImportPath=" + straddling.toUtf8() + "\n");
    EXPECT_EQ(mIni::IniRead(PathOf(), "Paths", "ImportPath", ""), straddling.left(258));
}

// A missing file is created; a new section goes to the end, a new key follows the last key of its
// section, and a key matched without regard to case takes the new value and the spelling written
// now, while the section header keeps its old spelling.
TEST_F(IniTest, WritingBuildsSectionsInTheOrderOfFirstUse) {
    const QString file = PathOf();
    EXPECT_TRUE(mIni::IniWrite(file, "Forms", "MainWidth", "9450"));
    EXPECT_EQ(ReadBytes(), "[Forms]\nMainWidth=9450\n");
    EXPECT_TRUE(mIni::IniWrite(file, "Color", "ColorScreen", "255"));
    EXPECT_TRUE(mIni::IniWrite(file, "Forms", "MainHeight", "7725"));
    EXPECT_TRUE(mIni::IniWrite(file, "forms", "MAINWIDTH", "9000"));
    EXPECT_EQ(ReadBytes(), "[Forms]\nMAINWIDTH=9000\nMainHeight=7725\n[Color]\nColorScreen=255\n");
}

// New lines take the file's CRLF ending, and the key added to [Forms] lands after Other but before
// the blank line; the comment and the padded line stay byte for byte.
TEST_F(IniTest, WritingKeepsTheRestOfAnEditedFile) {
    WriteBytes("; settings\r\n[Forms]\r\nMainWidth=1\r\nOther = kept \r\n\r\n[Paths]\r\nImportPath=x\r\n");
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Forms", "MainWidth", "2"));
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Forms", "MainHeight", "3"));
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Paths", "PalettePath", "/p.pal"));
    EXPECT_EQ(ReadBytes(),
              "; settings\r\n[Forms]\r\nMainWidth=2\r\nOther = kept \r\nMainHeight=3\r\n\r\n"
              "[Paths]\r\nImportPath=x\r\nPalettePath=/p.pal\r\n");

    // The byte order mark stays in front, and the last line, which had no break, gets one when it
    // is rewritten.
    WriteBytes("\xEF\xBB\xBF[Forms]\nMainWidth=1");
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Forms", "MainWidth", "2"));
    EXPECT_EQ(ReadBytes(), "\xEF\xBB\xBF[Forms]\nMainWidth=2\n");
}

TEST_F(IniTest, ReplacingTheFileKeepsItsPermissions) {
    WriteBytes("[Paths]\nOpenSavePath=/private/a.ico\n");
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(PathOf(), ownerOnly));
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Paths", "OpenSavePath", "/private/b.ico"));
    // The mask leaves out Qt's User flags, which describe what the running user may do rather than
    // the stored mode.
    const auto everyone = QFileDevice::Permissions(0x7077);  // owner, group and others
    EXPECT_EQ(QFile::permissions(PathOf()) & everyone, ownerOnly);
    EXPECT_EQ(ReadBytes(), "[Paths]\nOpenSavePath=/private/b.ico\n");
}

// The reader trims blanks, drops a matching pair of quotes and skips comment-like lines, so the
// writer has to protect such values for them to come back unchanged; writing ImportPath next
// checks the first line still reads right once another key follows it.
TEST_F(IniTest, ValuesReadBackAsWritten) {
    const char* values[] = {"", "plain", " leading", "trailing ", "\"quoted\"", "'quoted'", "\"",
                            "a=b", ";not a comment", "[not a section]", "/path with spaces/x.ico",
                            "/home/j\xC3\xB6rg/\xC3\xA4.ico", "\ttab"};
    for (const char* v : values) {
        const QString value = QString::fromUtf8(v);
        SCOPED_TRACE(v);
        EXPECT_TRUE(mIni::IniWrite(PathOf(), "Paths", "OpenSavePath", value));
        EXPECT_TRUE(mIni::IniWrite(PathOf(), "Paths", "ImportPath", "after"));
        EXPECT_EQ(mIni::IniRead(PathOf(), "Paths", "OpenSavePath", "<default>"), value);
        EXPECT_EQ(mIni::IniRead(PathOf(), "Paths", "ImportPath", "<default>"), "after");
    }
}

TEST_F(IniTest, RefusesWhatTheFormatCannotHoldAndLeavesTheFileAlone) {
    struct Refused {
        const char* name;
        QString section, key, value;
    };
    const Refused cases[] = {
        {"line break in the value", "Paths", "OpenSavePath", "/a\nMainWidth=1"},
        {"carriage return in the value", "Paths", "OpenSavePath", "/a\rb"},
        {"NUL in the value", "Paths", "OpenSavePath", QString("/a") + QChar(0) + "b"},
        {"empty key", "Paths", "", "x"},
        {"blank around the key", "Paths", " OpenSavePath", "x"},
        {"equals sign in the key", "Paths", "a=b", "x"},
        {"key like a section", "Paths", "[x", "x"},
        {"key like a comment", "Paths", ";x", "x"},
        {"line break in the key", "Paths", "a\nb", "x"},
        {"empty section", "", "OpenSavePath", "x"},
        {"bracket in the section", "Pa]ths", "OpenSavePath", "x"},
        {"line break in the section", "Pa\nths", "OpenSavePath", "x"},
    };
    const QByteArray before = "[Paths]\nOpenSavePath=old\n";
    // Each row is tried on an existing file, which must stay as it was, and on a new name, which
    // must not be created.
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(before);
        EXPECT_FALSE(mIni::IniWrite(PathOf(), c.section, c.key, c.value));
        EXPECT_EQ(ReadBytes(), before);
        EXPECT_FALSE(mIni::IniWrite(PathOf("new.ini"), c.section, c.key, c.value));
        EXPECT_FALSE(QFile::exists(PathOf("new.ini")));
    }
}

// A missing parent folder and a folder under the file name both fail, and the folder survives; a
// file over IniFileMax is refused and left untouched.
TEST_F(IniTest, WritesThatCannotBeDoneFailWithoutHarm) {
    EXPECT_FALSE(mIni::IniWrite(dir_.filePath("missing/uVEX.ini"), "Forms", "MainWidth", "1"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    EXPECT_FALSE(mIni::IniWrite(PathOf("folder.ini"), "Forms", "MainWidth", "1"));
    EXPECT_TRUE(QFileInfo(PathOf("folder.ini")).isDir());

    const QByteArray huge = "[Forms]\nMainWidth=1\n" + QByteArray(mIni::IniFileMax, ' ');
    WriteBytes(huge);
    EXPECT_FALSE(mIni::IniWrite(PathOf(), "Forms", "MainWidth", "2"));
    EXPECT_EQ(ReadBytes(), huge);
}

// IniWriteAll checks every entry before touching the file, so the bad value in the second entry
// also blocks the first.
TEST_F(IniTest, SeveralKeysAreWrittenAllOrNone) {
    const QByteArray before = "[Paths]\nOpenSavePath=old\n";
    WriteBytes(before);
    const QList<mIni::IniEntry> refused = {{"Forms", "MainWidth", "1"}, {"Paths", "ImportPath", "a\nb"}};
    EXPECT_FALSE(mIni::IniWriteAll(PathOf(), refused));
    EXPECT_EQ(ReadBytes(), before);

    const QList<mIni::IniEntry> entries = {
        {"Forms", "MainWidth", "1"}, {"Paths", "OpenSavePath", "new"}, {"Forms", "MainHeight", "2"}};
    EXPECT_TRUE(mIni::IniWriteAll(PathOf(), entries));
    // [Paths] existed and stays first; [Forms] is added at its first entry, and MainHeight joins
    // it after MainWidth although a Paths entry came between them.
    EXPECT_EQ(ReadBytes(), "[Paths]\nOpenSavePath=new\n[Forms]\nMainWidth=1\nMainHeight=2\n");
}

// The braces close the QFile before the link is made; writing through the link must change
// real.ini and leave the link a link.
TEST_F(IniTest, ASettingsFileReachedThroughALinkStaysALink) {
    const QString real = PathOf("real.ini");
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Forms]\nMainWidth=1\n");
    }
    ASSERT_TRUE(QFile::link(real, PathOf()));
    EXPECT_TRUE(mIni::IniWrite(PathOf(), "Forms", "MainWidth", "2"));
    EXPECT_TRUE(QFileInfo(PathOf()).isSymLink());
    EXPECT_EQ(mIni::IniRead(real, "Forms", "MainWidth", ""), "2");
}

}  // namespace
