// tarnek-cli as a script writer meets it: help and version, exit statuses, both spellings of an
// option, "--", and batches over many files in one process.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/CommandTable.h"
#include "image/cIcon.h"
#include "support/CliProcess.h"

namespace {

using CliProcess::Cli;
using CliProcess::CliRun;
using CliProcess::FileBytes;

// Turns UTF-8 literals into a QStringList for shorter case tables.
QStringList Q(std::initializer_list<const char*> words) {
    QStringList out;
    for (const char* w : words) out << QString::fromUtf8(w);
    return out;
}

// Each test gets a new temporary folder that holds the same inputs, made before the test runs.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Two icons of different formats, a cursor, a file that is not an icon, a picture.
        cIcon icon;
        // A 16 x 16 format at 32 bits and a 32 x 32 format at 8 bits, so tests see two formats of
        // different depths.
        icon.AddFormat(16, 16, 32);
        icon.AddFormat(32, 32, 8, true);
        // Fills the first format with a byte pattern so that it is not blank; i * 5 wraps around
        // in uint8_t.
        for (int i = 0; i < icon.oXORDIB(0).Size(); ++i) icon.oXORDIB(0).lpBits()[i] = uint8_t(i * 5);
        ASSERT_TRUE(icon.SaveToFile(Path("a.ico").toStdString()));
        // b.ico and c.cur are written by the command itself, so later tests can compare other
        // commands' output with what "new" writes.
        ASSERT_EQ(Cli({QStringLiteral("new"), Path("b.ico")}).status, 0);
        ASSERT_EQ(Cli({QStringLiteral("new"), QStringLiteral("--cursor"), Path("c.cur")}).status, 0);
        // A file that is not an icon, for the load-error paths.
        QFile bad(Path("bad.ico"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not an icon");
        bad.close();
        // A 40 x 30 gradient that import can turn into an icon.
        QImage picture(40, 30, QImage::Format_ARGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgba(x * 6, y * 8, 100, 255));
        ASSERT_TRUE(picture.save(Path("pic.png")));
    }
    // Resolves a name inside the temporary folder.
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Path(const char* name) const { return Path(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

// Each row gives a command line, the exit status it must end with, how stdout must start, and what
// stderr must contain.
TEST_F(CommandLine, ExitStatusesAndWhereTheTextGoes) {
    const struct {
        QStringList args;
        int status;
        const char* out;  // stdout starts with this ("" = empty stdout)
        const char* err;  // stderr holds this ("" = empty stderr)
    } cases[] = {
        {Q({"--version"}), 0, "tarnek-cli 0.", ""},
        {Q({"-V"}), 0, "tarnek-cli 0.", ""},
        {Q({"--help"}), 0, "usage: tarnek-cli COMMAND", ""},
        {Q({"-h"}), 0, "usage: tarnek-cli COMMAND", ""},
        {Q({"help"}), 0, "usage: tarnek-cli COMMAND", ""},
        {Q({"help", "copy"}), 0, "usage: tarnek-cli copy IN OUT", ""},
        {Q({"export", "-h"}), 0, "usage: tarnek-cli export FILE INDEX OUT.png", ""},
        {Q({}), 2, "", "usage: tarnek-cli COMMAND"},
        {Q({"frobnicate"}), 2, "", "tarnek-cli: unknown command 'frobnicate'"},
        {Q({"--frobnicate"}), 2, "", "tarnek-cli: unknown option '--frobnicate'"},
        {Q({"help", "frobnicate"}), 2, "", "unknown command 'frobnicate'"},
        {Q({"info"}), 2, "", "tarnek-cli: usage: info [--json] FILE..."},
        {Q({"copy", "x.ico", "y.ico", "--png=some"}), 2, "", "--png wants keep, all or none, not 'some'"},
        {Q({"copy", "x.ico", "y.ico", "--bogus"}), 2, "", "unknown option '--bogus' for copy"},
        {Q({"export", "x.ico", "zero", "y.png"}), 2, "", "bad format index 'zero'"},
        {Q({"import", "x.png"}), 2, "", "usage: import"},
        {Q({"filter", "x.png", "y.png", "--op", "spin"}), 2, "", "tarnek-cli: "},
        {Q({"info", "missing.ico"}), 1, "", "missing.ico: Unexpected error loading resource."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Runs with the temporary folder as the working folder, so the relative names in the rows
        // resolve there.
        const CliRun r = Cli(c.args, dir.path());
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(*c.out ? r.out.startsWith(QString::fromUtf8(c.out)) : r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(*c.err ? r.err.contains(QString::fromUtf8(c.err)) : r.err.isEmpty()) << r.err.toStdString();
        // An error that does not start with "usage:" must fit on one line; the full usage text, as
        // printed for an empty command line, may run over several lines.
        if (c.status != 0 && *c.err && !r.err.startsWith(QLatin1String("usage:"))) {
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << "one line: " << r.err.toStdString();
        }
    }
}

// "CMD --help" must print exactly what "help CMD" prints, for each command in the table.
TEST_F(CommandLine, HelpOfACommandIsWhatHelpCommandPrints) {
    for (const cli::Command& c : cli::Commands()) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const CliRun asked = Cli({name, QStringLiteral("--help")}, dir.path());
        const CliRun help = Cli({QStringLiteral("help"), name}, dir.path());
        EXPECT_EQ(asked.status, 0);
        EXPECT_EQ(asked.out, help.out);
        EXPECT_TRUE(asked.out.contains(QStringLiteral("Exit status: 0 on success, 1")));
    }
    // Help is asked, not a file named --help written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("help")), QStringList());
}

// "--png all" and "--png=all" must write the same bytes.
TEST_F(CommandLine, BothSpellingsOfAValueAndTheEndOfOptions) {
    ASSERT_EQ(Cli(Q({"copy", "a.ico", "spaced.ico", "--png", "all"}), dir.path()).status, 0);
    ASSERT_EQ(Cli(Q({"copy", "--png=all", "a.ico", "equals.ico"}), dir.path()).status, 0);
    EXPECT_EQ(FileBytes(Path("spaced.ico")), FileBytes(Path("equals.ico")));
    EXPECT_NE(FileBytes(Path("spaced.ico")), FileBytes(Path("a.ico"))) << "--png all stores the 32-bit format as PNG";
    // "--" ends the options, so "--odd.ico" is a file name; the output matches b.ico, which "new"
    // wrote with no options.
    const CliRun odd = Cli(Q({"new", "--", "--odd.ico"}), dir.path());
    EXPECT_EQ(odd.status, 0) << odd.err.toStdString();
    EXPECT_EQ(FileBytes(Path("--odd.ico")), FileBytes(Path("b.ico")));
    EXPECT_EQ(Cli(Q({"info", "--", "--odd.ico"}), dir.path()).status, 0);
}

// info goes on past the bad file: the two good files are still listed, the run ends with status 1,
// and one error line is written.
TEST_F(CommandLine, InfoListsManyFilesAndGoesOnPastABadOne) {
    const CliRun r = Cli(Q({"info", "a.ico", "bad.ico", "c.cur"}), dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tarnek-cli: bad.ico: Unexpected error loading resource.")));
    // Text blocks are separated by a blank line, and the bad file adds no block, so there are two.
    const QStringList blocks = r.out.split(QStringLiteral("\n\n"));
    ASSERT_EQ(blocks.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(blocks[0].startsWith(QStringLiteral("a.ico: icon, 2 format(s)\n")));
    EXPECT_TRUE(blocks[1].startsWith(QStringLiteral("c.cur: cursor, 1 format(s)\n")));
    // One block each, as info of that file alone prints it.
    EXPECT_EQ(blocks[0] + QLatin1Char('\n'), Cli(Q({"info", "a.ico"}), dir.path()).out);

    // With --json each readable file gives one JSON object on its own line; the bad file again
    // gives none.
    const CliRun json = Cli(Q({"info", "--json", "a.ico", "bad.ico", "c.cur"}), dir.path());
    EXPECT_EQ(json.status, 1);
    const QStringList lines = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    const QJsonObject second = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(first.value(QStringLiteral("file")).toString(), QStringLiteral("a.ico"));
    EXPECT_EQ(first.value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(second.value(QStringLiteral("file")).toString(), QStringLiteral("c.cur"));
    // c.cur, made with "new --cursor", reports type 2.
    EXPECT_EQ(second.value(QStringLiteral("type")).toInt(), 2);
}

// A file name with a quote, a backslash and a tab must be escaped, so the line still parses and
// gives the name back.
TEST_F(CommandLine, InfoJsonNamesAnyFileAsValidJson) {
    const QString name = QStringLiteral("q\"b\\s\tt.ico");
    ASSERT_TRUE(QFile::copy(Path("b.ico"), Path(name)));
    const CliRun r = Cli({QStringLiteral("info"), QStringLiteral("--json"), name}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(object.value(QStringLiteral("file")).toString(), name);
}

// For each command, the batch form and the single form must write the same bytes for a.ico.
TEST_F(CommandLine, OutputDirWritesOneFilePerInputAsOneByOne) {
    // copy, effect and fixmask: DIR/<input's file name>, byte for byte what one run writes.
    const struct {
        QStringList batchOptions;
        QStringList singleOptions;
    } cases[] = {
        {Q({"copy", "--png=all"}), Q({"copy", "--png", "all"})},
        {Q({"effect", "--op", "rotate-left", "--op=negative"}), Q({"effect", "--op", "rotate-left", "--op", "negative"})},
        {Q({"fixmask"}), Q({"fixmask"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batchOptions.join(QLatin1Char(' ')).toStdString());
        // The output folder is cleared before each case, so the file list checked below holds only
        // this case's output.
        QDir(Path("out")).removeRecursively();
        // sub/a.ico does not exist, yet its error is the name clash, so the output name is claimed
        // before the input is read.
        const CliRun r = Cli(c.batchOptions + Q({"--output-dir", "out", "a.ico", "bad.ico", "sub/a.ico"}), dir.path());
        EXPECT_EQ(r.status, 1);
        // Two error lines: one for bad.ico and one for sub/a.ico.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("bad.ico: Unexpected error loading resource."))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("sub/a.ico: a.ico was written for a.ico already"))) << r.err.toStdString();
        const CliRun single = Cli(c.singleOptions + Q({"a.ico", "single.ico"}), dir.path());
        ASSERT_EQ(single.status, 0) << single.err.toStdString();
        EXPECT_EQ(FileBytes(Path("out/a.ico")), FileBytes(Path("single.ico")));
        // Only a.ico is written: bad.ico and the clashing input leave nothing behind.
        EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), QStringList{QStringLiteral("a.ico")});
    }
}

// Without --index, export writes each format of each input as STEM-WxH-BPP.png.
TEST_F(CommandLine, ExportOutputDirWritesEveryFormatByItsSize) {
    const CliRun r = Cli(Q({"export", "--output-dir", "png", "a.ico", "c.cur"}), dir.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(Path("png")).entryList(QDir::Files),
              Q({"a-16x16-32.png", "a-32x32-8.png", "c-32x32-1.png"}));
    ASSERT_EQ(Cli(Q({"export", "a.ico", "0", "one.png"}), dir.path()).status, 0);
    // The batch file for format 0 is the same as a single export of index 0.
    EXPECT_EQ(FileBytes(Path("png/a-16x16-32.png")), FileBytes(Path("one.png")));
    // --index limits the batch to that format; a.ico has no format 2, so the next run fails with
    // 1.
    const CliRun index = Cli(Q({"export", "--output-dir=only", "--index", "1", "a.ico"}), dir.path());
    ASSERT_EQ(index.status, 0) << index.err.toStdString();
    EXPECT_EQ(QDir(Path("only")).entryList(QDir::Files), Q({"a-32x32-8.png"}));
    EXPECT_EQ(Cli(Q({"export", "--output-dir=only", "--index", "2", "a.ico"}), dir.path()).status, 1);
    // --index together with the FILE INDEX OUT form is refused as a usage error, 2.
    EXPECT_EQ(Cli(Q({"export", "a.ico", "0", "x.png", "--index", "1"}), dir.path()).status, 2);
}

// A format stored as PNG data goes out byte for byte, 16 bits a sample here; --encode asks for
// 8-bit RGBA of the same pixels, in both forms of the command.
TEST_F(CommandLine, ExportWritesStoredPngAsItIsUnlessEncodeAsks) {
    // Samples that are multiples of 257 have one 8-bit value, however a reader rounds.
    const auto sample = [](int x, int y, int c) { return (x * 11 + y * 29 + c * 70) % 256; };
    // Sixteen-bit samples built as an 8-bit value times 257; for example 100 becomes 25700, and
    // its top byte is 100 again. Alpha falls from 255 as x grows.
    QImage deep(20, 10, QImage::Format_RGBA64);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(QRgba64::fromRgba64(
                                         quint16(sample(x, y, 0) * 257), quint16(sample(x, y, 1) * 257),
                                         quint16(sample(x, y, 2) * 257), quint16((255 - x) * 257))));
    // The PNG is built in memory so that its bytes can be put into an icon file by hand.
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && deep.save(&buffer, "PNG"));
    // Byte 24 of a PNG is the bit depth in its header chunk: an 8-byte signature, then 4 bytes
    // each of chunk length, type, width and height.
    ASSERT_EQ(png[24], 16) << "the stored data is 16-bit";
    // A 6-byte file header and one 16-byte directory entry; the data offset at byte 18 is 22, so
    // the PNG starts right after the entry.
    QByteArray ico(22, '\0');
    ico[2] = 1, ico[4] = 1, ico[6] = 20, ico[7] = 10, ico[10] = 1, ico[12] = 32, ico[18] = 22;
    // The PNG's length goes into bytes 14 to 17 of the entry, lowest byte first.
    for (int i = 0; i < 4; ++i) ico[14 + i] = char(uint32_t(png.size()) >> (8 * i));
    QFile file(Path("deep.ico"));
    // The whole header and PNG must be written, or the file would be cut short.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ico + png) == ico.size() + png.size());
    file.close();

    // Without --encode, export copies the stored PNG bytes unchanged.
    ASSERT_EQ(Cli(Q({"export", "deep.ico", "0", "stored.png"}), dir.path()).status, 0);
    EXPECT_EQ(FileBytes(Path("stored.png")), png);
    ASSERT_EQ(Cli(Q({"export", "--encode", "deep.ico", "0", "encoded.png"}), dir.path()).status, 0);
    const QByteArray encoded = FileBytes(Path("encoded.png"));
    ASSERT_GT(encoded.size(), 26);
    // The re-encoded PNG has a bit depth of 8 and colour type 6.
    EXPECT_EQ(encoded[24], 8);
    EXPECT_EQ(encoded[25], 6) << "RGBA";
    // Because each sample came from an 8-bit value, the decoded pixels must match exactly.
    const QImage back = QImage::fromData(encoded).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), QSize(20, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(back.pixel(x, y), qRgba(sample(x, y, 0), sample(x, y, 1), sample(x, y, 2), 255 - x))
                << x << "," << y;

    // The batch form keeps the same rule; the name comes from the entry's 20 x 10 size and 32
    // bits.
    ASSERT_EQ(Cli(Q({"export", "--output-dir", "kept", "deep.ico"}), dir.path()).status, 0);
    EXPECT_EQ(FileBytes(Path("kept/deep-20x10-32.png")), png);
    ASSERT_EQ(Cli(Q({"export", "--output-dir", "new", "--encode", "deep.ico"}), dir.path()).status, 0);
    EXPECT_EQ(FileBytes(Path("new/deep-20x10-32.png")), encoded);
}

// With no sizes given, import makes 16, 24, 32, 48 and 256 pixel formats, all at 32 bits, in that
// order.
TEST_F(CommandLine, ImportWithoutSizesMakesTheUsualSetAt32Bits) {
    const CliRun r = Cli(Q({"import", "pic.png", "pic.ico"}), dir.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(Path("pic.ico").toStdString()));
    std::vector<std::array<int, 3>> formats;
    for (int i = 0; i < icon.Count(); ++i) formats.push_back({icon.Width(i), icon.Height(i), icon.BPP(i)});
    EXPECT_EQ(formats, (std::vector<std::array<int, 3>>{{16, 16, 32}, {24, 24, 32}, {32, 32, 32}, {48, 48, 32}, {256, 256, 32}}));
    // --output-dir: DIR/<picture's stem>.ico, the same file.
    const CliRun batch = Cli(Q({"import", "--output-dir", "icons", "pic.png", "missing.png"}), dir.path());
    EXPECT_EQ(batch.status, 1);
    EXPECT_TRUE(batch.err.contains(QStringLiteral("missing.png: Unexpected error importing image."))) << batch.err.toStdString();
    EXPECT_EQ(FileBytes(Path("icons/pic.ico")), FileBytes(Path("pic.ico")));
    // This command line, with --hotspot, is refused as a usage error (2).
    EXPECT_EQ(Cli(Q({"import", "--output-dir", "icons", "--hotspot", "1,1", "pic.png"}), dir.path()).status, 2);
}

}  // namespace
