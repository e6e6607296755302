// tarnek-cli extract on files written at test time, and against icoutils' wrestool: for the
// same group both give the same images (sizes, depths, hot spots, pixels).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "image/cIcon.h"
#include "support/CliProcess.h"
#include "support/ParamName.h"
#include "support/ResourceFixtures.h"

using CliProcess::Cli;
using namespace ResourceFixtures;

namespace {

// Writes the bytes to name inside dir and returns the full path, or an empty string when the file
// cannot be opened for writing. The QFile closes when it leaves scope, so the data is on disk
// before any caller starts the CLI on it.
QString WriteFixture(const QTemporaryDir& dir, const QString& name, const Bytes& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// Feeds a QByteArray to cIcon's pointer-and-length loader; the result says whether the bytes
// parsed as an icon or cursor file.
bool Load(cIcon& icon, const QByteArray& bytes) {
    return icon.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// wrestool's own mistakes, undone so that its images can be compared: a cursor record counts
// the 4 hot-spot bytes into its size, and a cursor's height is half the group's stored one.
QByteArray UndoWrestoolMistakes(QByteArray file) {
    // Byte 2 of the file header holds the type, so only cursor files (type 2) are rewritten. Files
    // shorter than the six-byte header, and icon files, come back unchanged.
    if (file.size() < 6 || file[2] != 2) return file;
    auto* p = reinterpret_cast<uint8_t*>(file.data());
    const int count = mLittleEndian::Get16(p + 4);
    // Each directory entry is 16 bytes and follows the 6-byte header. The second condition stops
    // at the first entry that would run past the end of the file, whatever the count claims.
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        uint8_t* e = p + 6 + 16 * i;
        // Bytes 8 to 11 of an entry hold the image's byte size; taking 4 off turns, say, 308 into
        // 304.
        mLittleEndian::Put32(e + 8, mLittleEndian::Get32(e + 8) - 4);
        const uint32_t offset = mLittleEndian::Get32(e + 12);
        // Bytes 12 to 15 of an entry give the image's offset. The 32-bit value 8 bytes into that
        // image is its bitmap height, read as signed, and half of it becomes the entry's height
        // byte, so a bitmap height of 64 gives 32. The bound check keeps that read inside the
        // file.
        if (offset + 12 <= uint32_t(file.size())) e[1] = uint8_t(int32_t(mLittleEndian::Get32(p + offset + 8)) / 2);
    }
    return file;
}

// The plain listing gives one line per group: kind, then name or #id, then language, then width x
// height x bits per pixel for each image. The groups appear in the order the CLI finds them, and
// stderr stays empty on success.
TEST(ExtractCommand, ListsEachGroupOnOneLine) {
    QTemporaryDir dir;
    const QString dll = WriteFixture(dir, QStringLiteral("sample.dll"), MakePE(SampleResources()));
    const CliProcess::CliRun run = Cli({QStringLiteral("extract"), dll, QStringLiteral("--list")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "icon APP/ICON 1031 24x24x24\n"
              "icon APP/ICON 1033 32x32x1\n"
              "icon #1 1033 16x16x4 32x32x8 48x48x32 256x256x32\n"
              "cursor HAND 1033 32x32x4\n"
              "cursor #32512 1033 32x32x1 48x48x32\n");
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // The JSON form carries the same five groups in the same order. Index 4 is therefore the
    // cursor #32512 line, and its second image is the 48x48x32 one whose hot spot is checked here.
    const CliProcess::CliRun json = Cli({QStringLiteral("extract"), dll, QStringLiteral("--list"), QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root[QStringLiteral("container")].toString(), QStringLiteral("PE32"));
    const QJsonArray groups = root[QStringLiteral("groups")].toArray();
    ASSERT_EQ(groups.size(), 5);
    const QJsonObject arrow = groups[4].toObject();
    EXPECT_EQ(arrow[QStringLiteral("kind")].toString(), QStringLiteral("cursor"));
    EXPECT_EQ(arrow[QStringLiteral("id")].toInt(), 32512);
    const QJsonObject large = arrow[QStringLiteral("images")].toArray()[1].toObject();
    EXPECT_EQ(large[QStringLiteral("width")].toInt(), 48);
    EXPECT_EQ(large[QStringLiteral("hotSpotX")].toInt(), 20);
    EXPECT_EQ(large[QStringLiteral("hotSpotY")].toInt(), 21);
    EXPECT_EQ(groups[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("APP/ICON"));
}

// A .res input is extracted into a new folder. Numeric ids name files by number and a '/' in a
// name becomes '_'. The two APP/ICON groups, which differ only by language, carry it after a dash,
// while HAND and the numeric groups do not. The list is sorted by name, so digits come before
// letters.
TEST(ExtractCommand, AllWritesEveryGroupNamedByNameIdAndLanguage) {
    QTemporaryDir dir;
    const QString res = WriteFixture(dir, QStringLiteral("sample.res"), MakeRes(SampleResources()));
    const QString out = dir.filePath(QStringLiteral("out"));
    const CliProcess::CliRun run = Cli({QStringLiteral("extract"), res, QStringLiteral("--all"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), "1.ico 32512.cur APP_ICON-1031.ico APP_ICON-1033.ico HAND.cur");
    for (const QString& name : names) {
        cIcon icon;
        EXPECT_TRUE(Load(icon, CliProcess::FileBytes(QDir(out).filePath(name)))) << name.toStdString();
        // ResourceType is 2 for the .cur files and 1 for the .ico files, so each extension matches
        // what was written inside.
        EXPECT_EQ(icon.ResourceType(), name.endsWith(QStringLiteral(".cur")) ? 2 : 1);
    }
}

// One bad command line for extract: its case name, the arguments after the input file, a piece of
// text stderr must hold, and the expected exit status.
struct ErrorCase {
    const char* name;
    QStringList args;  // after "extract FILE"
    const char* says;
    int status;  // 2: the command line cannot be run; 1: the file has no such group
};

// Lets GoogleTest print a case by its name rather than its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ExtractErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each case runs on a fresh sample.dll. The output file must not appear, and stderr must be
// exactly one line holding the expected text.
TEST_P(ExtractErrors, FailWithOneLine) {
    QTemporaryDir dir;
    const QString dll = WriteFixture(dir, QStringLiteral("sample.dll"), MakePE(SampleResources()));
    QStringList args{QStringLiteral("extract"), dll};
    args += GetParam().args;
    // $DIR stands for the temporary folder, which is known only once the test runs, so the output
    // paths land inside it.
    for (QString& a : args) a.replace(QStringLiteral("$DIR"), dir.path());
    const CliProcess::CliRun run = Cli(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.ico"))));
}

// The first three cases ask the file for groups it lacks under those terms and exit 1: id 7 is
// absent, id 1 is an icon not a cursor, and APP/ICON has no language 9. The rest fail as command
// lines and exit 2: a .png output, --id with --name, an id of 70000, and --list with --all.
const ErrorCase kErrors[] = {
    {"no_such_id", {QStringLiteral("$DIR/x.ico"), QStringLiteral("--id"), QStringLiteral("7")}, "no icon group #7", 1},
    {"icon_id_asked_as_cursor", {QStringLiteral("$DIR/x.cur"), QStringLiteral("--id"), QStringLiteral("1")}, "no cursor group #1", 1},
    {"no_such_language",
     {QStringLiteral("$DIR/x.ico"), QStringLiteral("--name"), QStringLiteral("APP/ICON"), QStringLiteral("--lang"), QStringLiteral("9")},
     "in language 9", 1},
    {"other_extension", {QStringLiteral("$DIR/x.png"), QStringLiteral("--id"), QStringLiteral("1")}, "extension", 2},
    {"name_and_id", {QStringLiteral("$DIR/x.ico"), QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("A")}, "usage", 2},
    {"bad_id", {QStringLiteral("$DIR/x.ico"), QStringLiteral("--id"), QStringLiteral("70000")}, "--id wants", 2},
    {"list_and_all", {QStringLiteral("--list"), QStringLiteral("--all"), QStringLiteral("$DIR")}, "usage", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtractErrors, ::testing::ValuesIn(kErrors), ParamName::Printed());

TEST(ExtractCommand, RefusesFilesThatHoldNoResourceTable) {
    QTemporaryDir dir;
    // Six bytes form an icon file header with no images and no resource table, so listing it exits
    // 1.
    const QString ico = WriteFixture(dir, QStringLiteral("a.ico"), Bytes{0, 0, 1, 0, 0, 0});
    const CliProcess::CliRun run = Cli({QStringLiteral("extract"), ico, QStringLiteral("--list")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("not a Windows program"))) << run.err.toStdString();
}

// ----- the same groups as wrestool extracts them -----

struct OracleCase {
    const char* name;
    // Builds the container bytes from the resource list, so one case can pick PE32, PE32+ or NE.
    std::function<Bytes(const std::vector<Resource>&)> make;
    int type;          // 14 icon group, 12 cursor group
    const char* group;  // id or name
    int language;      // -1: not given
};

void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

class ExtractAgainstWrestool : public ::testing::TestWithParam<OracleCase> {};

// The case is skipped when wrestool is not on PATH. Both programs pull the same group from the
// same file, each result is loaded with cIcon, and the images are compared entry by entry: key,
// hot spot, and the XOR and AND bitmap bytes.
TEST_P(ExtractAgainstWrestool, GivesTheSameImages) {
    const QString wrestool = QStandardPaths::findExecutable(QStringLiteral("wrestool"));
    if (wrestool.isEmpty()) GTEST_SKIP() << "wrestool (icoutils) is not installed";
    const OracleCase& c = GetParam();
    QTemporaryDir dir;
    const QString input = WriteFixture(dir, QStringLiteral("input.dll"), c.make(SampleResources()));
    const bool cursor = c.type == 12;
    const QString ours = dir.filePath(cursor ? QStringLiteral("ours.cur") : QStringLiteral("ours.ico"));
    const QString theirs = dir.filePath(cursor ? QStringLiteral("theirs.cur") : QStringLiteral("theirs.ico"));
    const QString group = QString::fromUtf8(c.group);
    // A group that parses as an integer is asked for with --id, and any other with --name, while
    // wrestool takes both as --name. So "32512" gives --id 32512 and "HAND" gives --name HAND.
    bool numeric = false;
    group.toInt(&numeric);
    QStringList args{QStringLiteral("extract"), input, ours, numeric ? QStringLiteral("--id") : QStringLiteral("--name"), group};
    QStringList wrestoolArgs{QStringLiteral("-x"), QStringLiteral("--type=%1").arg(c.type), QStringLiteral("--name=%1").arg(group)};
    // Both tools get the language only when the case gives one; -1 passes no language option to
    // either.
    if (c.language >= 0) {
        args << QStringLiteral("--lang") << QString::number(c.language);
        wrestoolArgs << QStringLiteral("--language=%1").arg(c.language);
    }
    const CliProcess::CliRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QProcess p;
    p.start(wrestool, wrestoolArgs << QStringLiteral("-o") << theirs << input);
    // Waits up to 60 seconds for wrestool. A timeout or a nonzero exit stops the case and shows
    // wrestool's stderr.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    cIcon a, b;
    ASSERT_TRUE(Load(a, CliProcess::FileBytes(ours))) << a.LastError();
    // Only wrestool's file passes through UndoWrestoolMistakes before loading; ours is loaded as
    // written.
    ASSERT_TRUE(Load(b, UndoWrestoolMistakes(CliProcess::FileBytes(theirs)))) << b.LastError();
    EXPECT_EQ(a.ResourceType(), b.ResourceType());
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        SCOPED_TRACE(a.Key(i));
        EXPECT_EQ(a.Key(i), b.Key(i));
        EXPECT_EQ(a.HotSpotX(i), b.HotSpotX(i));
        EXPECT_EQ(a.HotSpotY(i), b.HotSpotY(i));
        EXPECT_EQ(a.oXORDIB(i).Size(), b.oXORDIB(i).Size());
        EXPECT_TRUE(std::equal(a.oXORDIB(i).lpBits(), a.oXORDIB(i).lpBits() + a.oXORDIB(i).Size(), b.oXORDIB(i).lpBits()));
        EXPECT_TRUE(std::equal(a.oANDDIB(i).lpBits(), a.oANDDIB(i).lpBits() + a.oANDDIB(i).Size(), b.oANDDIB(i).lpBits()));
    }
}

// The flag passed to MakePE picks PE32+ when true and PE32 when false; NE files come from MakeNE.
const auto kPE32 = [](const std::vector<Resource>& r) { return MakePE(r, false); };
const auto kPE64 = [](const std::vector<Resource>& r) { return MakePE(r, true); };
const auto kNE = [](const std::vector<Resource>& r) { return MakeNE(r); };

// Covers numeric and named groups, icons and cursors, with and without a language, across PE32,
// PE32+ and NE.
const OracleCase kOracle[] = {
    {"PE32_icon_1", kPE32, 14, "1", -1},
    {"PE32_icon_named_german", kPE32, 14, "APP/ICON", 1031},
    {"PE32_cursor_32512", kPE32, 12, "32512", 1033},
    {"PE32_cursor_named", kPE32, 12, "HAND", -1},
    {"PE32plus_icon_1", kPE64, 14, "1", 1033},
    {"PE32plus_cursor_32512", kPE64, 12, "32512", -1},
    {"NE_icon_1", kNE, 14, "1", -1},
    {"NE_cursor_32512", kNE, 12, "32512", -1},
};

INSTANTIATE_TEST_SUITE_P(Groups, ExtractAgainstWrestool, ::testing::ValuesIn(kOracle), ParamName::Printed());

}  // namespace
