// tarnek-cli addformat against the editor's new-format dialog "from the current format": the
// same file must come out byte for byte, for each depth and with or without diffusion.
#include <QTemporaryDir>

#include <algorithm>

#include "dialogs/fNewFormat.h"
#include "mainwindow/fMainFixture.h"
#include "support/CliProcess.h"

namespace {

using CliProcess::Cli;
using CliProcess::CliRun;
using CliProcess::FileBytes;
using fMainTesting::FMainTest;

// A 256 x 256 and a 48 x 48 format at 32 bits with a gradient, a soft edge and a clear corner,
// and a 32 x 32 one at 8 bits, so that every reduction has work.
void FillDocument(cIcon& icon, int resourceType) {
    icon.Destroy();
    icon.SetResourceType(int16_t(resourceType));
    for (const int side : {256, 48}) {
        const int i = icon.AddFormat(side, side, 32);
        cDIB& image = icon.oXORDIB(i);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* px = image.ScanLine(y) + x * 4;
                px[0] = uint8_t(x * 255 / side);
                px[1] = uint8_t(y * 255 / side);
                px[2] = uint8_t((x * y) % 251);
                px[3] = x + y < side / 4 ? 0 : uint8_t(std::min(255, (x + y) * 2));
            }
    }
    icon.AddFormat(32, 32, 8);
    if (resourceType == 2)
        for (int i = 0; i < icon.Count(); ++i) {
            icon.SetHotSpotX(i, icon.Width(i) / 2);
            icon.SetHotSpotY(i, icon.Height(i) / 4);
        }
}

struct AddCase {
    const char* name;
    int resourceType;
    int current;     // the format selected in the editor
    int sizeOption;  // of the dialog
    int width, height;  // for the custom size
    int depthOption;
    int bpp;
    bool diffuse;
    QStringList cliOptions;  // besides --size and --depth
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddFormatCommand : public FMainTest, public ::testing::WithParamInterface<AddCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(AddFormatCommand, MatchesTheEditorByteForByte) {
    const AddCase& c = GetParam();
    const QString in = dir.filePath(QStringLiteral("in.ico")), fromCli = dir.filePath(QStringLiteral("cli.ico")),
                  fromEditor = dir.filePath(QStringLiteral("editor.ico"));
    cIcon source;
    FillDocument(source, c.resourceType);
    ASSERT_TRUE(source.SaveToFile(in));

    ASSERT_TRUE(window->Icon().LoadFromFile(in));
    window->NewResource(false, true);
    window->SelectFormat(c.current);
    QString fromCaption;
    seams.dialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<fNewFormat&>(d);
        dialog.optSize(c.sizeOption)->click();
        dialog.ucWidth()->SetValue(c.width);
        dialog.ucHeight()->SetValue(c.height);
        dialog.optBPP(c.depthOption)->click();
        fromCaption = dialog.chkFromSource()->text();
        EXPECT_TRUE(dialog.chkFromSource()->isChecked());
        dialog.chkDiffuse()->setChecked(c.diffuse);
        dialog.cmdOk()->click();
        return dialog.result();
    };
    window->AddFormat();
    ASSERT_TRUE(seams.messages.empty()) << seams.Texts().join('\n').toStdString();
    ASSERT_EQ(window->Icon().Count(), 4);
    ASSERT_TRUE(window->Icon().SaveToFile(fromEditor));

    QStringList args{QStringLiteral("addformat"), in, fromCli, QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(c.width).arg(c.height), QStringLiteral("--depth"),
                     QString::number(c.bpp)};
    args << c.cliOptions;
    if (c.diffuse) args << QStringLiteral("--diffuse");
    const CliRun r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(FileBytes(fromCli), FileBytes(fromEditor));
    // The dialog says which format it starts from.
    // Selected: the 32x32 8-bit one (index 0), so the largest 32-bit one is used; else the current.
    const bool current = c.current != 0;
    EXPECT_TRUE(fromCaption.contains(current ? QStringLiteral("当前") : QStringLiteral("最大"))) << fromCaption.toStdString();
}

// Format order in the file: 32x32x8 (0), 48x48x32 (1), 256x256x32 (2).
INSTANTIATE_TEST_SUITE_P(
    Cases, AddFormatCommand,
    ::testing::Values(
        AddCase{"From256To16At4Bits", 1, 2, fNewFormat::Size16, 16, 16, 1, 4, false, {QStringLiteral("--from"), QStringLiteral("2")}},
        AddCase{"From256To16At4BitsDiffused", 1, 2, fNewFormat::Size16, 16, 16, 1, 4, true, {QStringLiteral("--from"), QStringLiteral("2")}},
        AddCase{"From48To24At1Bit", 1, 1, fNewFormat::Size24, 24, 24, 0, 1, true, {QStringLiteral("--from"), QStringLiteral("1")}},
        AddCase{"From48To64At8Bits", 1, 1, fNewFormat::Size64, 64, 64, 2, 8, false, {QStringLiteral("--from"), QStringLiteral("1")}},
        AddCase{"LargestTo20x40At24Bits", 1, 0, fNewFormat::SizeCustom, 20, 40, 3, 24, false, {}},
        AddCase{"LargestTo128At32Bits", 1, 0, fNewFormat::Size128, 128, 128, 4, 32, false, {}},
        AddCase{"CursorHotSpotScaled", 2, 2, fNewFormat::Size32, 32, 32, 4, 32, false, {QStringLiteral("--from"), QStringLiteral("2")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddFormatCommandErrors, SayWhatIsWrong) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.ico")), out = dir.filePath(QStringLiteral("out.ico"));
    cIcon source;
    FillDocument(source, 1);
    ASSERT_TRUE(source.SaveToFile(in));
    // A command line that cannot be run is a usage error (2); one the file refuses, a failure (1).
    const struct {
        QStringList args;
        QString error;
        int status;
    } cases[] = {
        {{QStringLiteral("--size"), QStringLiteral("300x16"), QStringLiteral("--depth"), QStringLiteral("8")},
         QStringLiteral("--size wants WxH, each side 1 to 256, not '300x16'"), 2},
        {{QStringLiteral("--size"), QStringLiteral("16x16"), QStringLiteral("--depth"), QStringLiteral("16")},
         QStringLiteral("--depth wants 1, 4, 8, 24 or 32, not '16'"), 2},
        {{QStringLiteral("--size"), QStringLiteral("16x16"), QStringLiteral("--depth"), QStringLiteral("8"),
          QStringLiteral("--from"), QStringLiteral("0")},
         QStringLiteral("--from 0: format 0 has 8 bits; a new format is made from a 32-bit one"), 1},
        {{QStringLiteral("--size"), QStringLiteral("32x32"), QStringLiteral("--depth"), QStringLiteral("8")},
         QStringLiteral("the format 32x32 at 8 bits exists already"), 1},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(QStringList{QStringLiteral("addformat"), in, out} + c.args);
        EXPECT_EQ(r.status, c.status) << c.error.toStdString();
        EXPECT_EQ(r.err.trimmed(), QStringLiteral("tarnek-cli: ") + c.error);
        EXPECT_FALSE(QFile::exists(out));
    }
}

}  // namespace
