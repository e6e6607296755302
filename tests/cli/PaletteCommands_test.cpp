/*
 * Compares tarnek-cli's palette, reduce and filter commands with the core library calls. Before
 * each test the fixture writes a 23x17 PNG and loads it back through mGDIp into reference_, a
 * 32-bit cDIB. Tests build the expected result on a clone of it with cPalette, cDIBDither or
 * mARGBFilter and compare it byte for byte with what the CLI wrote. Other tests check that bad
 * command lines exit with one prefixed line, and that the static program reads PNG, JPEG and BMP
 * alone but not TIFF.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

#include "support/CliProcess.h"
#include "effects/mARGBFilter.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cIcon.h"
#include "image/cPalette.h"
#include "image/mGDIp.h"

namespace {

using CliProcess::CliRun;
using CliProcess::Cli;
using CliProcess::FileBytes;

class PaletteCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // A small "photograph": smooth gradients with noise, fully opaque, and a few
        // transparent pixels in one corner.
        QImage image(23, 17, QImage::Format_ARGB32);
        // A fixed seed keeps the noise, and so every expected byte, the same from run to run.
        std::mt19937 rng(4);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x * 11 + int(rng() % 9), y * 15, 255 - x * 5 - y * 3, x + y < 3 ? 0 : 255));
        picture_ = dir_.filePath(QStringLiteral("pic.png"));
        ASSERT_TRUE(image.save(picture_));
        // CreateFromImage returns the depth it made, so 32 confirms an ARGB surface.
        ASSERT_EQ(reference_.CreateFromImage(mGDIp::LoadPicture(picture_), true), 32);
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Returns a clone, so a test can filter or dither its copy without touching reference_ for
    // later cases.
    cDIB Reference() const {
        cDIB copy;
        reference_.CloneTo(copy);
        return copy;
    }

    QTemporaryDir dir_;
    QString picture_;
    cDIB reference_;
};

// Each name is written as a JASC palette and must hold the same entries and the same bytes as the
// cPalette call beside it. Grey at level 2 gives 256 entries, and halftone levels 0, 2 and 4 give
// 8, 64 and 216.
TEST_F(PaletteCommands, NamedPalettesMatchTheCore) {
    const struct {
        const char* name;
        void (*make)(cPalette&);
        int entries;
    } cases[] = {
        {"grey", [](cPalette& p) { p.CreateGreyScale(2); }, 256},
        {"ega", [](cPalette& p) { p.CreateEGA(); }, 16},
        {"spectrum", [](cPalette& p) { p.CreateSpectrum(); }, 256},
        {"halftone0", [](cPalette& p) { p.CreateHalftone(0); }, 8},
        {"halftone2", [](cPalette& p) { p.CreateHalftone(2); }, 64},
        {"halftone4", [](cPalette& p) { p.CreateHalftone(4); }, 216},
        {"websafe", [](cPalette& p) { p.CreateWebsafe(); }, 256},
        {"xp", [](cPalette& p) { p.CreateWindowXPBasic(); }, 33},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same output path.
        const QString out = Path("named.pal");
        const CliRun r = Cli({QStringLiteral("palette"), QString::fromLatin1(c.name), out});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        cPalette written, expected;
        ASSERT_TRUE(written.LoadFromJASCFile(out));
        c.make(expected);
        EXPECT_EQ(written.Entries(), c.entries) << c.name;
        EXPECT_EQ(written.Bytes(), expected.Bytes()) << c.name;
    }
}

// --colors 256 pads xp's 33 entries to 256 and --sort sorts them, matching SetEntries then
// SortPalette in that order. The file text shows the JASC header, the count, and white sorted
// first.
TEST_F(PaletteCommands, ColoursAndSortOptions) {
    const QString out = Path("xp.pal");
    ASSERT_EQ(Cli({QStringLiteral("palette"), QStringLiteral("xp"), QStringLiteral("--colors"), QStringLiteral("256"),
                   QStringLiteral("--sort"), out})
                  .status,
              0);
    cPalette written, expected;
    ASSERT_TRUE(written.LoadFromJASCFile(out));
    expected.CreateWindowXPBasic();
    expected.SetEntries(256);
    expected.SortPalette();
    EXPECT_EQ(written.Bytes(), expected.Bytes());
    EXPECT_TRUE(FileBytes(out).startsWith("JASC-PAL\r\n0100\r\n256\r\n255 255 255\r\n"));
}

// With no options, optimal builds 255 colours at level 8 and writes 256 entries. --colors and
// --level override these and are accepted both as separate words and with '='.
TEST_F(PaletteCommands, OptimalPalette) {
    const struct {
        QStringList options;
        int colors, level, entries;
        bool sort;
    } cases[] = {
        {{}, 255, 8, 256, false},
        {{QStringLiteral("--colors"), QStringLiteral("16"), QStringLiteral("--sort")}, 16, 8, 16, true},
        {{QStringLiteral("--colors=4"), QStringLiteral("--level=3")}, 4, 3, 4, false},
    };
    for (const auto& c : cases) {
        const QString out = Path("optimal.pal");
        const CliRun r = Cli(QStringList{QStringLiteral("palette"), QStringLiteral("optimal"), QStringLiteral("--from"), picture_} +
                          c.options + QStringList{out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        cPalette written, expected;
        ASSERT_TRUE(written.LoadFromJASCFile(out));
        ASSERT_TRUE(expected.CreateOptimal(reference_, c.colors, uint8_t(c.level)));
        // The written count can exceed colors, as in the default case, so the expected palette is
        // resized the same way before comparing.
        expected.SetEntries(c.entries);
        if (c.sort) expected.SortPalette();
        EXPECT_EQ(written.Bytes(), expected.Bytes()) << c.colors;
    }
}

// For each depth, palette and dither setting, the CLI's BMP must equal, byte for byte, a BMP saved
// from the same core dither on a clone of the reference.
TEST_F(PaletteCommands, ReduceWritesTheSurfaceBytes) {
    const struct {
        int depth;
        const char* palette;
        bool dither;
        bool grey;  // the grey-level reduction
    } cases[] = {
        {4, "ega", true, false}, {4, "ega", false, false}, {8, "websafe", true, false},
        {1, "grey", true, true}, {8, "grey", false, true}, {4, "grey", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.palette);
        SCOPED_TRACE(c.depth);
        const QString out = Path("reduced.bmp");
        QStringList args{QStringLiteral("reduce"), picture_, out, QStringLiteral("--depth"), QString::number(c.depth),
                         QStringLiteral("--palette"), QString::fromLatin1(c.palette)};
        if (c.dither) args << QStringLiteral("--dither");
        const CliRun r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();

        cPalette palette;
        // The grey level follows the depth: 0 for 1 bit, 1 for 4 bits, 2 for 8 bits. The last case
        // pairs a 4-bit grey palette with the colour-palette dither instead of the grey reduction.
        if (QByteArray(c.palette) == "grey")
            palette.CreateGreyScale(c.depth == 1 ? 0 : (c.depth == 4 ? 1 : 2));
        else if (QByteArray(c.palette) == "ega")
            palette.CreateEGA();
        else
            palette.CreateWebsafe();
        cDIB source = Reference();
        cDIB expected;
        expected.Create(source.Width(), source.Height(), c.depth);
        // Bytes(1 << depth) sizes the colour table to the depth, giving 16 entries at 4 bits.
        expected.SetPalette(palette.Bytes(1 << c.depth));
        if (c.grey)
            cDIBDither().DitherToGreyScale(source, expected, c.dither);
        else
            cDIBDither().DitherToColorPalette(palette, source, expected, c.dither);
        const QString expectedPath = Path("expected.bmp");
        ASSERT_TRUE(expected.Save(expectedPath));
        EXPECT_EQ(FileBytes(out), FileBytes(expectedPath));
        // Also checks that Qt decodes the result at the source size.
        EXPECT_EQ(QImage(out).size(), QSize(23, 17));
    }
}

TEST_F(PaletteCommands, ReduceWithPaletteFileAndOptimal) {
    // A two-entry palette file with no line ending after its last entry; reduce must still accept
    // it at depth 1.
    const QString pal = Path("two.pal");
    {
        QFile f(pal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255");
    }
    const QString out = Path("file.bmp");
    ASSERT_EQ(Cli({QStringLiteral("reduce"), picture_, out, QStringLiteral("--depth"), QStringLiteral("1"),
                   QStringLiteral("--palette"), pal})
                  .status,
              0);
    EXPECT_EQ(QImage(out).colorCount(), 2);
    // The optimal palette reuses the output path. The 8-bit result must be indexed, with black as
    // its last entry.
    ASSERT_EQ(Cli({QStringLiteral("reduce"), picture_, out, QStringLiteral("--depth"), QStringLiteral("8"),
                   QStringLiteral("--palette"), QStringLiteral("optimal"), QStringLiteral("--dither")})
                  .status,
              0);
    const QImage reduced(out);
    EXPECT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_EQ(reduced.colorTable().last(), qRgb(0, 0, 0)) << "255 colours plus black, brightest first";
}

// Four ops run left to right and must match the core calls in the same order. --op=value is taken
// like --op value, and scanlines takes no value.
TEST_F(PaletteCommands, FilterMatchesTheCoreInOrder) {
    const QString out = Path("filtered.png");
    const CliRun r = Cli({QStringLiteral("filter"), picture_, out, QStringLiteral("--op"), QStringLiteral("soften=40"),
                       QStringLiteral("--op"), QStringLiteral("colorize=FF8000"), QStringLiteral("--op=shadow=1,-2,60"),
                       QStringLiteral("--op"), QStringLiteral("scanlines")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    cDIB expected = Reference();
    mARGBFilter::Soften(expected, 40);
    // The text FF8000 reads as red FF, green 80, blue 00, and the core value holds red in its
    // lowest byte, so it becomes 0x0080FF.
    mARGBFilter::Colorize(expected, 0x0080FF);
    mARGBFilter::DropShadow(expected, 1, -2, 60);
    mARGBFilter::ScanLines(expected);
    cDIB written;
    // The written picture is read back as 32-bit, and its whole pixel buffer is compared with the
    // expected one.
    ASSERT_EQ(written.CreateFromImage(QImage(out), true), 32);
    ASSERT_EQ(written.Size(), expected.Size());
    EXPECT_EQ(0, memcmp(written.lpBits(), expected.lpBits(), size_t(expected.Size())));
}

// An icon gets an 8-bit and a 32-bit format; the 32-bit one is filled with the i*7 byte pattern
// and saved. --index picks that format, and two negatives must give its bytes back unchanged. The
// run with 1 - index is expected to fail with status 1 and a message naming 32-bit.
TEST_F(PaletteCommands, TakesA32BitFormatOfAnIcon) {
    cIcon icon;
    icon.AddFormat(16, 16, 8);
    const int index = icon.AddFormat(16, 16, 32);
    cDIB& xorDib = icon.oXORDIB(index);
    for (int i = 0; i < xorDib.Size(); ++i) xorDib.lpBits()[i] = uint8_t(i * 7);
    const QString ico = Path("in.ico");
    ASSERT_TRUE(icon.SaveToFile(ico));
    const QString out = Path("neg.png");
    ASSERT_EQ(Cli({QStringLiteral("filter"), ico, out, QStringLiteral("--index"), QString::number(index),
                   QStringLiteral("--op"), QStringLiteral("negative"), QStringLiteral("--op"), QStringLiteral("negative")})
                  .status,
              0);
    cDIB written;
    ASSERT_EQ(written.CreateFromImage(QImage(out), true), 32);
    EXPECT_EQ(0, memcmp(written.lpBits(), xorDib.lpBits(), size_t(xorDib.Size())));
    const CliRun eightBit = Cli({QStringLiteral("filter"), ico, out, QStringLiteral("--index"), QString::number(1 - index),
                              QStringLiteral("--op"), QStringLiteral("grey")});
    EXPECT_EQ(eightBit.status, 1);
    EXPECT_TRUE(eightBit.err.contains(QStringLiteral("32-bit"))) << eightBit.err.toStdString();
}

TEST_F(PaletteCommands, BadInputExitsWithOneLine) {
    // The lower-case "jasc-pal" header is used below as a palette file that reduce must reject
    // with status 1.
    const QString bad = Path("bad.pal");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jasc-pal\r\n0100\r\n1\r\n1 2 3");
    }
    const QString out = Path("x.out");
    const QString P = QStringLiteral("palette"), R = QStringLiteral("reduce"), F = QStringLiteral("filter");
    const QString pic = picture_;
    // 2: a command line the command cannot run with; 1: a picture, palette or folder it cannot use.
    const struct {
        int status;
        QStringList args;
    } cases[] = {
        {2, {P, QStringLiteral("bogus"), out}},
        {2, {P, QStringLiteral("optimal"), out}},
        {2, {P, QStringLiteral("optimal"), QStringLiteral("--from"), pic, QStringLiteral("--colors"), QStringLiteral("0"), out}},
        {2, {P, QStringLiteral("optimal"), QStringLiteral("--from"), pic, QStringLiteral("--colors"), QStringLiteral("257"), out}},
        {2, {P, QStringLiteral("optimal"), QStringLiteral("--from"), pic, QStringLiteral("--colors"), QStringLiteral("x"), out}},
        {2, {P, QStringLiteral("optimal"), QStringLiteral("--from"), pic, QStringLiteral("--level"), QStringLiteral("0"), out}},
        {2, {P, QStringLiteral("optimal"), QStringLiteral("--from"), pic, QStringLiteral("--level"), QStringLiteral("9"), out}},
        {1, {P, QStringLiteral("optimal"), QStringLiteral("--from"), Path("missing.png"), out}},
        {2, {P, QStringLiteral("ega"), QStringLiteral("--from"), pic, out}},
        {2, {P, QStringLiteral("ega"), QStringLiteral("--colors")}},
        {1, {P, QStringLiteral("ega"), Path("no/such/dir/x.pal")}},
        {2, {R, pic, out, QStringLiteral("--palette"), QStringLiteral("ega")}},
        {2, {R, pic, out, QStringLiteral("--depth"), QStringLiteral("3"), QStringLiteral("--palette"), QStringLiteral("ega")}},
        {1, {R, pic, out, QStringLiteral("--depth"), QStringLiteral("4"), QStringLiteral("--palette"), QStringLiteral("spectrum")}},
        {1, {R, pic, out, QStringLiteral("--depth"), QStringLiteral("8"), QStringLiteral("--palette"), bad}},
        {1, {R, pic, out, QStringLiteral("--depth"), QStringLiteral("8"), QStringLiteral("--palette"), QStringLiteral("bogus")}},
        {1, {R, pic, out, QStringLiteral("--depth"), QStringLiteral("8"), QStringLiteral("--palette"), QStringLiteral("ega"),
         QStringLiteral("--index"), QStringLiteral("0")}},
        {2, {F, pic, out}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("soften=101")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("sharpen=100")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("sharpen=x")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("shadow=1,1,101")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("shadow=1,1")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("colorize=zz0000")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("colorize=12345")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("negative=1")}},
        {2, {F, pic, out, QStringLiteral("--op"), QStringLiteral("blur")}},
        {1, {F, pic, Path("x.unknownformat"), QStringLiteral("--op"), QStringLiteral("grey")}},
    };
    // Whatever the status, stderr must start with the program prefix and hold exactly one newline.
    for (const auto& [status, args] : cases) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, status) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("tarnek-cli: "))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
}

// The static tarnek-cli reads PNG, JPEG and BMP pictures itself: alone in a folder, without
// tarnek-cli-qt beside it, it runs filter, reduce and palette on them, with the outputs
// tarnek-cli-qt (Qt's readers) makes of the same pictures. A TIFF it hands on, so alone it fails.
TEST_F(PaletteCommands, TheStaticProgramRunsCommonPicturesWithoutQt) {
    // The built program is copied alone into a new folder, so tarnek-cli-qt is not beside it;
    // qtCli points at the one next to the original.
    const QString alone = Path("alone");
    ASSERT_TRUE(QDir().mkpath(alone));
    const QString staticCli = alone + QStringLiteral("/tarnek-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNEK_CLI), staticCli));
    const QString qtCli = QFileInfo(QStringLiteral(TARNEK_CLI)).dir().filePath(QStringLiteral("tarnek-cli-qt"));
    // Runs a program directly rather than through Cli and returns its exit code and stderr.
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    // The first three columns are at alpha 90, so the inputs carry partial transparency where the
    // format holds it.
    QImage photo(37, 29, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgba(x * 7, y * 9, (x * y) % 256, x < 3 ? 90 : 255));
    struct Job {
        const char* what;
        QStringList args;  // "IN" for the picture, "OUT" for the output
        bool pixels;       // compare decoded pixels (PNG output) rather than bytes
    };
    // "IN" and "OUT" are replaced per run below. Only the filter job writes a PNG, so it alone is
    // compared by decoded pixels.
    const Job jobs[] = {
        {"filter", {"filter", "IN", "OUT.png", "--op", "soften", "--op", "colorize=3080C0"}, true},
        {"reduce", {"reduce", "IN", "OUT.bmp", "--depth", "4", "--palette", "optimal", "--dither"}, false},
        {"palette", {"palette", "optimal", "--from", "IN", "--colors", "40", "OUT.pal"}, false},
    };
    for (const char* format : {"png", "jpg", "bmp"}) {
        const QString in = Path("photo.") + QLatin1String(format);
        // JPEG is named with quality 90; for PNG and BMP a null format lets Qt pick the writer
        // from the suffix.
        ASSERT_TRUE(photo.save(in, format == std::string("jpg") ? "JPEG" : nullptr, 90)) << format;
        for (const Job& job : jobs) {
            QStringList mine = job.args, theirs = job.args;
            for (QStringList* list : {&mine, &theirs})
                for (QString& a : *list) {
                    // "IN" becomes the photo's path, and "OUT.png" becomes the mine or theirs path
                    // plus ".png", keeping what follows the first three characters, so the two
                    // runs never share an output.
                    if (a == QLatin1String("IN")) a = in;
                    else if (a.startsWith(QLatin1String("OUT")))
                        a = Path(list == &mine ? "mine" : "theirs") + a.mid(3);
                }
            const auto [status, err] = run(staticCli, mine);
            ASSERT_EQ(status, 0) << job.what << " " << format << ": " << err.toStdString();
            ASSERT_EQ(run(qtCli, theirs).first, 0) << job.what << " " << format;
            // The output is the one argument that holds the mine or theirs path.
            const QString outMine = mine.filter(Path("mine")).front(), outTheirs = theirs.filter(Path("theirs")).front();
            if (job.pixels)
                EXPECT_EQ(QImage(outMine).convertToFormat(QImage::Format_ARGB32),
                          QImage(outTheirs).convertToFormat(QImage::Format_ARGB32))
                    << job.what << " " << format;
            else
                EXPECT_EQ(FileBytes(outMine), FileBytes(outTheirs)) << job.what << " " << format;
        }
    }
    // TIFF is not among the formats the static program reads, so run alone it must fail to start
    // tarnek-cli-qt. The program Cli runs, which has tarnek-cli-qt beside it, must succeed.
    const QString tiff = Path("photo.tif");
    ASSERT_TRUE(photo.save(tiff, "TIFF"));
    const auto [status, err] = run(staticCli, {QStringLiteral("filter"), tiff, Path("g.png"), QStringLiteral("--op"),
                                               QStringLiteral("grey")});
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("cannot start tarnek-cli-qt"))) << err.toStdString();
    EXPECT_EQ(Cli({QStringLiteral("filter"), tiff, Path("g.png"), QStringLiteral("--op"), QStringLiteral("grey")}).status,
              0) << "handed to tarnek-cli-qt beside it";
}

}  // namespace
