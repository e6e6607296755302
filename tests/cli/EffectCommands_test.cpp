// tarnek-cli effect and fixmask against the editor's own Effect menu: the same formats must come
// out byte for byte.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/CliProcess.h"
#include "dialogs/fMaskFix.h"
#include "mainwindow/fMainFixture.h"
#include "support/ParamName.h"

namespace {

using CliProcess::CliRun;
using CliProcess::Cli;
using CliProcess::FileBytes;

using fMainTesting::FMainTest;

// A document of three formats; the 32-bit one has every alpha level, clear and dark pixels
// among them, so that filters and the mask fix all have work.
void FillDocument(cIcon& icon) {
    // Clears the icon first, so that a document can be refilled.
    icon.Destroy();
    // The 16 x 32 format is not square, so turning it changes its shape.
    icon.AddFormat(16, 16, 32, true);
    icon.AddFormat(16, 32, 8, true);
    icon.AddFormat(32, 32, 4, true);
    for (int i = 0; i < icon.Count(); ++i) {
        cDIB& image = icon.oXORDIB(i);
        cDIB& mask = icon.oANDDIB(i);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                // Sets the mask bit where (x + 2y) is a multiple of 7.
                mask.SetPixelIndex(x, y, (x + 2 * y) % 7 == 0 ? 1 : 0);
                if (image.BPP() == 32) {
                    uint8_t* px = image.ScanLine(y) + x * 4;
                    // Every fifth column is black in the 32-bit format.
                    const bool dark = x % 5 == 0;
                    px[0] = dark ? 0 : uint8_t(x * 15);
                    px[1] = dark ? 0 : uint8_t(y * 13);
                    px[2] = dark ? 0 : uint8_t(200 - x * y);
                    // Alpha runs over every byte value: x * 16 + y gives 0 at (0,0) and 255 at
                    // (15,15).
                    px[3] = uint8_t((x * 16 + y) & 0xFF);
                } else {
                    // Palette indexes stay below 1 << BPP, so 0 to 255 at 8 bits and 0 to 15 at 4
                    // bits.
                    image.SetPixelIndex(x, y, uint8_t((x + y) % (1 << image.BPP())));
                }
            }
    }
}

// One effect: the --op words for the command, the format it is applied to, and a callback that
// does the same thing in the editor. An empty op list means the mask fix.
struct EffectCase {
    const char* name;
    QStringList cliOps;   // after "--op" each
    int format;           // the format's key index in the saved document
    std::function<void(fMain&, fMainTesting::Seams&)> editor;
};

// Prints a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const EffectCase& c) { return os << c.name; }

// Takes one of fMain's menu accessors and an index, and returns a callback that runs that menu
// item on the window.
auto Item(QAction* (fMain::*menu)(int) const, int index) {
    return [menu, index](fMain& w, fMainTesting::Seams&) { w.RunMenuItem((w.*menu)(index)); };
}

class EffectCommands : public FMainTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(EffectCommands, MatchTheEditorByteForByte) {
    const EffectCase& c = GetParam();
    const QString in = dir.filePath(QStringLiteral("in.ico")), fromCli = dir.filePath(QStringLiteral("cli.ico")),
                  fromEditor = dir.filePath(QStringLiteral("editor.ico"));
    cIcon source;
    FillDocument(source);
    ASSERT_TRUE(source.SaveToFile(in));

    // The editor loads the same file as the command, so both start from identical bytes.
    ASSERT_TRUE(window->Icon().LoadFromFile(in));
    window->NewResource(false, true);
    // The editor works on the same format that the command gets through --index.
    window->SelectFormat(c.format);
    window->ChooseTool(ucIconCanvas::ToolPencil);
    c.editor(*window, seams);
    ASSERT_TRUE(window->Icon().SaveToFile(fromEditor));

    // No ops means fixmask; otherwise effect, with one --op per word in the list.
    QStringList args{c.cliOps.size() ? QStringLiteral("effect") : QStringLiteral("fixmask"), in, fromCli};
    for (const QString& op : c.cliOps) args << QStringLiteral("--op") << op;
    // --index is passed even to fixmask, so both sides work on the same format.
    args << QStringLiteral("--index") << QString::number(c.format);
    const CliRun r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(FileBytes(fromCli), FileBytes(fromEditor));
    // If neither side changed anything, the two outputs would match trivially; this rules that
    // out.
    EXPECT_NE(FileBytes(fromCli), FileBytes(in)) << "the command changed nothing";
}

// Sets the dialog seam to click OK on the mask fix dialog and return its result, then runs the
// Mask menu item.
const auto maskOk = [](fMain& w, fMainTesting::Seams& s) {
    s.dialog = [](QDialog& d) {
        dynamic_cast<fMaskFix&>(d).cmdOk()->click();
        return d.result();
    };
    w.RunMenuItem(w.mnuEffect(fMain::EffectMask));
};

INSTANTIATE_TEST_SUITE_P(
    Ops, EffectCommands,
    ::testing::Values(EffectCase{"FlipH32", {"flip-h"}, 0, Item(&fMain::mnuEffect, fMain::EffectFlipH)},
                      EffectCase{"FlipV4", {"flip-v"}, 2, Item(&fMain::mnuEffect, fMain::EffectFlipV)},
                      EffectCase{"RotateLeftNonSquare", {"rotate-left"}, 1, Item(&fMain::mnuEffect, fMain::EffectRotateLeft)},
                      EffectCase{"RotateRight32", {"rotate-right"}, 0, Item(&fMain::mnuEffect, fMain::EffectRotateRight)},
                      EffectCase{"Shadow", {"shadow=1,1,75"}, 0, Item(&fMain::mnuAlpha, fMain::AlphaShadow)},
                      EffectCase{"BlurredShadow", {"shadow=0,0,100"}, 0, Item(&fMain::mnuAlpha, fMain::AlphaBlurredShadow)},
                      EffectCase{"Fade", {"fade"}, 0, Item(&fMain::mnuAlpha, fMain::AlphaFade)},
                      EffectCase{"ScanLines", {"scanlines"}, 0, Item(&fMain::mnuAlpha, fMain::AlphaScanLines)},
                      EffectCase{"Grey", {"grey"}, 0, Item(&fMain::mnuColor, fMain::ColorGreyScale)},
                      EffectCase{"Negative", {"negative"}, 0, Item(&fMain::mnuColor, fMain::ColorNegative)},
                      EffectCase{"Soften", {"soften"}, 0, Item(&fMain::mnuEnhance, fMain::EnhanceSoften)},
                      EffectCase{"Sharpen", {"sharpen"}, 0, Item(&fMain::mnuEnhance, fMain::EnhanceSharpen)},
                      EffectCase{"Despeckle", {"despeckle"}, 0, Item(&fMain::mnuEnhance, fMain::EnhanceDespeckle)},
                      EffectCase{"MaskFix", {}, 0, maskOk}),
    ParamName::Printed());

// in.ico is the three-format document; eight.ico has no 32-bit format; crossed.ico holds both a 16
// x 32 and a 32 x 16 format, so turning either gives the size of the other.
class EffectCommandErrors : public ::testing::Test {
protected:
    void SetUp() override {
        cIcon icon;
        FillDocument(icon);
        ASSERT_TRUE(icon.SaveToFile(Path("in.ico")));
        cIcon noTrueColour;
        noTrueColour.AddFormat(16, 16, 8, true);
        ASSERT_TRUE(noTrueColour.SaveToFile(Path("eight.ico")));
        cIcon crossed;
        crossed.AddFormat(16, 32, 8, true);
        crossed.AddFormat(32, 16, 8, true);
        ASSERT_TRUE(crossed.SaveToFile(Path("crossed.ico")));
    }
    QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(EffectCommandErrors, EachFailsWithOneLineAndWritesNothing) {
    // A command line the command cannot run with is a usage error (2); a file it cannot work on
    // a failure (1).
    const struct {
        QStringList args;
        const char* says;
        int status;
    } cases[] = {
        {{"effect", "in.ico", "out.ico"}, "at least one --op", 2},
        {{"effect", "in.ico", "out.ico", "--op", "spin"}, "unknown filter 'spin'", 2},
        {{"effect", "in.ico", "out.ico", "--op", "flip-h", "--index", "3"}, "no format 3", 1},
        {{"effect", "in.ico", "out.ico", "--op", "grey", "--index", "1"}, "is not 32-bit", 1},
        {{"effect", "eight.ico", "out.ico", "--op", "grey"}, "no 32-bit format", 1},
        {{"effect", "crossed.ico", "out.ico", "--op", "rotate-left"}, "cannot rotate format 0 (16x32, 8-bit)", 1},
        {{"effect", "missing.ico", "out.ico", "--op", "flip-h"}, "Unexpected error loading resource.", 1},
        {{"effect", "in.ico", "--op", "flip-h"}, "usage: effect", 2},
        {{"fixmask", "in.ico", "out.ico", "--index", "2"}, "is not 32-bit", 1},
        {{"fixmask", "eight.ico", "out.ico"}, "no 32-bit format", 1},
        {{"fixmask", "in.ico"}, "usage: fixmask", 2},
    };
    for (const auto& c : cases) {
        QStringList args;
        // Names ending in ".ico" are resolved inside the temporary folder; the other words are
        // passed as they are.
        for (const QString& a : c.args) args << (a.endsWith(QLatin1String(".ico")) ? Path(a.toLatin1().constData()) : a);
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, c.status);
        // Each failure writes exactly one line to stderr.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // No case may leave out.ico behind, whatever its status.
        EXPECT_FALSE(QFile::exists(Path("out.ico")));
    }
}

// With no --index, every format is turned, but only the 32-bit one takes the negative filter.
TEST_F(EffectCommandErrors, WithoutIndexTurnsEveryFormatAndFiltersEveryTrueColourOne) {
    const CliRun r = Cli({QStringLiteral("effect"), Path("in.ico"), Path("out.ico"), QStringLiteral("--op"),
                          QStringLiteral("rotate-right"), QStringLiteral("--op"), QStringLiteral("negative")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    cIcon before, after;
    ASSERT_TRUE(before.LoadFromFile(Path("in.ico")));
    ASSERT_TRUE(after.LoadFromFile(Path("out.ico")));
    ASSERT_EQ(after.Count(), 3);
    // The 16 x 32 format of the input must come out as a 32 x 16 format.
    const int tall = before.GetFormatIndex(16, 32, 8), wide = after.GetFormatIndex(32, 16, 8);
    ASSERT_GE(wide, 0) << "the 16 x 32 format turned on its side";
    // Turned right, the pixel at (x, y) comes from (y, height - 1 - x); only 32-bit pictures
    // take the filter, and negative keeps alpha and leaves clear pixels alone.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(after.oXORDIB(wide).PixelIndex(x, y), before.oXORDIB(tall).PixelIndex(y, 31 - x)) << x << "," << y;
    const cDIB& was = before.oXORDIB(before.GetFormatIndex(16, 16, 32));
    const cDIB& now = after.oXORDIB(after.GetFormatIndex(16, 16, 32));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The 16 x 16 format follows the same turn, with height - 1 = 15.
            const uint32_t from = was.PixelBGRA(y, 15 - x);
            // Negative flips the three colour bytes and keeps the alpha byte.
            const uint32_t negative = (from & 0xFF000000u) | (~from & 0xFFFFFFu);
            // Pixels with alpha 0 are left alone: the source's only clear pixel, at (0,0), ends up
            // unchanged at (15,0).
            ASSERT_EQ(now.PixelBGRA(x, y), from >> 24 ? negative : from) << x << "," << y;
        }
}

}  // namespace
