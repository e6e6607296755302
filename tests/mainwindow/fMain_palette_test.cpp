// The Palette menu: its enabling, JASC files loaded and saved through the file-dialog seam,
// the predefined and optimal palettes, and what applying a palette does to the pixels, the
// palette record, the picker and the undo history. Also the Help menu's about box.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/CliProcess.h"
#include "dialogs/fAbout.h"
#include "fMainFixture.h"
#include "image/cPalette.h"
#include "support/FileSizeLimit.h"
#include "support/ParamName.h"

namespace fMainTesting {
namespace {

using CliProcess::FileBytes;

using RGB = std::array<int, 3>;

// True only if the file opens and every byte is written; a short write counts as a failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Entry i of palette bytes (blue, green, red, 0) as red, green, blue.
RGB EntryOf(const std::vector<uint8_t>& bytes, int i) {
    // Each entry takes four bytes, so entry i starts at byte 4i: entry 16 starts at byte 64.
    const size_t at = size_t(i) * 4;
    return {bytes[at + 2], bytes[at + 1], bytes[at]};
}

// Integer luma with weights 299, 587 and 114 per thousand, truncated: pure red gives 76245 / 1000
// = 76.
int GreyLevel(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// Messages are matched against these strings exactly, so they must keep the program's wording.
const QString DitherQuestion = QStringLiteral("Dither to palette ?");
const QString LoadError = QStringLiteral("Unexpected error loading palette.");
const QString SaveError = QStringLiteral("Unexpected error saving palette.");

class FMainPaletteMenuTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        // Checked after the base SetUp so that every test has a directory for its files.
        ASSERT_TRUE(dir.isValid());
    }

    // The document becomes one format of the given depth, painted by paint before the window
    // takes it in (so its palette record and first undo snapshot hold the painted state).
    void UseFormat(int size, int bpp, const std::function<void(cDIB& image)>& paint = {}) {
        // The icon is emptied and given one square format with a mask; paint, if given, draws on
        // that format's image before NewResource.
        cIcon& icon = window->Icon();
        icon.Destroy();
        icon.AddFormat(size, size, bpp, true);
        if (paint) paint(icon.oXORDIB(0));
        window->NewResource(false, true);
    }
    // Opens the menu as the user does, then clicks the entry, which must be enabled.
    void Choose(QAction* item) {
        // Emitting aboutToShow runs the enabling the menu does when it opens, so the item's state
        // matches the current document.
        emit window->mnuPaletteTop()->aboutToShow();
        // The test stops here if the entry is disabled, instead of triggering it.
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        item->trigger();
    }
    void ChoosePredefined(int index) { Choose(window->mnuPalettePredefined(index)); }
    void LoadFile(const QString& path) {
        // The seam answers the next file dialog with this path and filter, as if the user had
        // picked them.
        seams.fileAnswers.push_back({path, QStringLiteral("*.pal")});
        Choose(window->mnuPalette(fMain::PaletteLoad));
    }
    void SaveFile(const QString& path) {
        seams.fileAnswers.push_back({path, QStringLiteral("*.pal")});
        Choose(window->mnuPalette(fMain::PaletteSave));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The palette record of format 0; a full record is 256 entries of four bytes.
    const std::vector<uint8_t>& Record() { return window->FormatPalettes()[0].Palette; }
    cDIB& Image() { return window->Icon().oXORDIB(0); }
    std::vector<uint8_t> PickerPalette() {
        std::vector<uint8_t> bytes;
        window->ucPalettePicker()->GetPalette(bytes);
        return bytes;
    }
    // Position in format 0's undo history; each applied change moves it on by one.
    int UndoPosition() { return Document().Undo().History(0).Position; }
    bool Asked(const QString& text) { return seams.Texts().contains(text); }
    // A copy of format 0's pixel bytes, taken so the pixels can be compared before and after.
    QByteArray ImageBytes() { return QByteArray(reinterpret_cast<const char*>(Image().lpBits()), Image().Size()); }

    QTemporaryDir dir;
};

// --- Menu layout and enabling ----------------------------------------------------------------

TEST_F(FMainPaletteMenuTest, CaptionsIndexesAndPlaceInTheMenuBar) {
    // The Palette menu sits just before Help, which is last in the menu bar.
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[bar.size() - 2], window->mnuPaletteTop()->menuAction());
    EXPECT_EQ(bar.last(), window->mnuHelpTop()->menuAction()) << "Help comes last";
    EXPECT_EQ(window->mnuPaletteTop()->title(), QStringLiteral("调色板"));
    EXPECT_EQ(window->mnuPalette(fMain::PaletteLoad)->text(), QStringLiteral("载入..."));
    EXPECT_EQ(window->mnuPalette(fMain::PaletteSave)->text(), QStringLiteral("保存..."));
    const QList<QAction*> entries = window->mnuPaletteTop()->actions();
    // Load, Save, a separator, then the Predefined submenu.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], window->mnuPalette(fMain::PaletteLoad));
    EXPECT_EQ(entries[1], window->mnuPalette(fMain::PaletteSave));
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3], window->mnuPalette(fMain::PalettePredefined));
    EXPECT_EQ(window->mnuPalette(fMain::PalettePredefined)->text(), QStringLiteral("预定义"));
    EXPECT_NE(window->mnuPalette(fMain::PalettePredefined)->menu(), nullptr);
    const std::pair<int, const char*> predefined[] = {{fMain::PredefinedHalftone, "灰度 216"},
                                                      {fMain::PredefinedGreyScale, "灰色标度"},
                                                      {fMain::PredefinedSpectrum, "光谱"},
                                                      {fMain::PredefinedWindowsXP, "Windows XP"},
                                                      {fMain::PredefinedOptimal, "最优的"}};
    const QList<QAction*> palettes = window->mnuPalette(fMain::PalettePredefined)->menu()->actions();
    // Five palettes and one separator, placed before the fifth palette, Optimal; the loop checks
    // for it when position reaches 4.
    ASSERT_EQ(palettes.size(), 6);
    int position = 0;
    for (const auto& [id, caption] : predefined) {
        if (position == 4) {
            EXPECT_TRUE(palettes[position++]->isSeparator());
        }
        EXPECT_EQ(palettes[position++], window->mnuPalettePredefined(id)) << caption;
        EXPECT_EQ(window->mnuPalettePredefined(id)->text(), QString::fromUtf8(caption)) << id;
    }
}

// One row of the enabling table: the format's depth, whether a selection exists, and whether the
// palette entries and Optimal are expected to be enabled.
struct EnablingCase {
    int bpp;
    bool selection;
    bool palettes;  // Load, Save and the predefined palettes
    bool optimal;
};
// Prints cases as "24_bits" or "24_bits_with_selection".
void PrintTo(const EnablingCase& c, std::ostream* os) {
    *os << c.bpp << "_bits" << (c.selection ? "_with_selection" : "");
}

class PaletteEnabling : public FMainPaletteMenuTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(PaletteEnabling, FollowsDepthAndSelectionWhenTheMenuOpens) {
    const EnablingCase& c = GetParam();
    UseFormat(16, c.bpp);
    // With a selection, every case in the table expects every entry to be disabled.
    if (c.selection) window->SelectAll();
    // Opened once before, in another state, so that only the opening now decides.
    emit window->mnuPaletteTop()->aboutToShow();
    emit window->mnuPaletteTop()->aboutToShow();
    for (int i : {int(fMain::PaletteLoad), int(fMain::PaletteSave), int(fMain::PalettePredefined)})
        EXPECT_EQ(window->mnuPalette(i)->isEnabled(), c.palettes) << "item " << i;
    for (int i : {int(fMain::PredefinedHalftone), int(fMain::PredefinedGreyScale), int(fMain::PredefinedSpectrum),
                  int(fMain::PredefinedWindowsXP)})
        EXPECT_EQ(window->mnuPalettePredefined(i)->isEnabled(), c.palettes) << "predefined " << i;
    EXPECT_EQ(window->mnuPalettePredefined(fMain::PredefinedOptimal)->isEnabled(), c.optimal);
}

// Without a selection, the palette entries need 8 bits or more, and Optimal needs 24 or 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteEnabling,
    ::testing::Values(EnablingCase{1, false, false, false}, EnablingCase{4, false, false, false},
                      EnablingCase{8, false, true, false}, EnablingCase{24, false, true, true},
                      EnablingCase{32, false, true, true}, EnablingCase{1, true, false, false},
                      EnablingCase{4, true, false, false}, EnablingCase{8, true, false, false},
                      EnablingCase{24, true, false, false}, EnablingCase{32, true, false, false}),
    ParamName::Printed());

// --- Loading ---------------------------------------------------------------------------------

TEST_F(FMainPaletteMenuTest, SixteenColourFileOnAnEightBitFormatPadsWithBlackInOneUndoStep) {
    UseFormat(16, 8);
    // A header line, a version line and a count of 16, then one "red green blue" line per colour:
    // entry 15 is 240 200 240.
    QByteArray text = "JASC-PAL\r\n0100\r\n16";
    for (int i = 0; i < 16; ++i) text += "\r\n" + QByteArray::number(i * 16) + " 200 " + QByteArray::number(255 - i);
    const QString file = Path(QStringLiteral("sixteen.pal"));
    ASSERT_TRUE(WriteBytes(file, text));
    // A remembered palette path is offered to the dialog as its starting path.
    window->SetPalettePath(Path(QStringLiteral("before.pal")));
    const int position = UndoPosition();

    LoadFile(file);

    ASSERT_EQ(seams.fileRequests.size(), 1u);
    const mDialogFile::Request& r = seams.fileRequests[0];
    EXPECT_EQ(r.path, Path(QStringLiteral("before.pal")));
    EXPECT_EQ(r.filter, QStringLiteral("JASC palette|*.pal"));
    EXPECT_EQ(r.filterIndex, 1) << "the filter that matches the path";
    EXPECT_EQ(r.title, QStringLiteral("Load"));
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.view, mDialogFile::View::List);
    EXPECT_EQ(window->PalettePath(), file);

    // 1,024 bytes are 256 entries of four, so a 16-colour file still fills the whole record.
    ASSERT_EQ(Record().size(), 1024u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(EntryOf(Record(), i), (RGB{i * 16, 200, 255 - i})) << i;
    // The entries past the file's 16 are black padding.
    for (int i = 16; i < 256; ++i) ASSERT_EQ(EntryOf(Record(), i), (RGB{0, 0, 0})) << i;
    std::vector<uint8_t> table;
    Image().GetPalette(table);
    EXPECT_EQ(table, Record()) << "the colour table follows";
    EXPECT_EQ(PickerPalette(), Record()) << "and the picker";
    // Loading the palette and remapping the pixels take one undo step together.
    EXPECT_EQ(UndoPosition(), position + 1);
    EXPECT_FALSE(Asked(DitherQuestion)) << "8 bits remap without asking";
}

// A 16-grey palette is all grey but not the 256-step ramp: the pixels must be searched in it,
// not written as grey levels (which would name entries 16..255, all black).
TEST_F(FMainPaletteMenuTest, SixteenGreysFromAFileKeepTheBrightnessOfAnEightBitPicture) {
    // Every pixel uses entry 1, a mid grey of 128 on each channel; bytes 4 to 6 are that entry's
    // blue, green and red.
    UseFormat(16, 8, [](cDIB& image) {
        std::vector<uint8_t> palette(1024, 0);
        palette[4] = palette[5] = palette[6] = 128;  // entry 1: mid grey
        image.SetPalette(palette);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) image.SetPixelIndex(x, y, 1);
    });
    // Sixteen greys in steps of 17: 0, 17, ... up to 255.
    QByteArray text = "JASC-PAL\r\n0100\r\n16";
    for (int i = 0; i < 16; ++i) text += "\r\n" + QByteArray::number(i * 17) + ' ' +
                                         QByteArray::number(i * 17) + ' ' + QByteArray::number(i * 17);
    const QString file = Path(QStringLiteral("greys.pal"));
    ASSERT_TRUE(WriteBytes(file, text));

    LoadFile(file);

    long sum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int index = Image().PixelIndex(x, y);
            ASSERT_LT(index, 16) << x << "," << y;
            // The red channel of each pixel's entry, which for a grey is its level.
            sum += EntryOf(Record(), index)[0];
        }
    // 128 lies between 7 × 17 = 119 and 8 × 17 = 136, so a diffused remap mixes those two entries
    // and averages within 3 of 128.
    EXPECT_NEAR(double(sum) / 256.0, 128.0, 3.0) << "diffused between 119 and 136, not black";
}

TEST_F(FMainPaletteMenuTest, FilesWrittenByAnotherProgramLoad) {
    // The test is skipped, not failed, when python3 cannot be found.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    // Three colours as a short script of another program writes them, with either line end.
    const char* script =
        "import sys\n"
        "end = sys.argv[2].encode().decode('unicode_escape')\n"
        "lines = ['JASC-PAL', '0100', '3', '255 0 0', '0 128 0', '10 20 30']\n"
        "open(sys.argv[1], 'w', newline='').write(end.join(lines) + end)\n";
    // The line end is passed as escaped text and decoded by Python's unicode_escape, and
    // newline='' stops Python from translating it, so the file gets exactly CRLF or LF.
    for (const char* end : {"\\r\\n", "\\n"}) {
        SCOPED_TRACE(end);
        UseFormat(16, 8);
        const QString file = Path(QStringLiteral("python.pal"));
        // The file is removed first so that each pass loads only what the script has just written.
        QFile::remove(file);
        ASSERT_EQ(QProcess::execute(python, {QStringLiteral("-c"), QString::fromLatin1(script), file,
                                             QString::fromLatin1(end)}),
                  0);
        // Cleared so the check below sees only the messages of this pass.
        seams.messages.clear();
        LoadFile(file);
        EXPECT_FALSE(Asked(LoadError));
        EXPECT_EQ(EntryOf(Record(), 0), (RGB{255, 0, 0}));
        EXPECT_EQ(EntryOf(Record(), 1), (RGB{0, 128, 0}));
        EXPECT_EQ(EntryOf(Record(), 2), (RGB{10, 20, 30}));
        // Entries past the three colours are black padding.
        EXPECT_EQ(EntryOf(Record(), 3), (RGB{0, 0, 0}));
    }
}

// name labels the case; bytes become the palette file's contents.
struct BadFile {
    const char* name;
    QByteArray bytes;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class PaletteLoadRefused : public FMainPaletteMenuTest, public ::testing::WithParamInterface<BadFile> {};

// A refused file must leave the record, the pixels and the undo history as they were, with a
// single warning.
TEST_P(PaletteLoadRefused, TellsAndChangesNothing) {
    UseFormat(16, 8);
    const std::vector<uint8_t> record = Record();
    const QByteArray pixels = ImageBytes();
    const int position = UndoPosition();
    const QString file = Path(QStringLiteral("bad.pal"));
    ASSERT_TRUE(WriteBytes(file, GetParam().bytes));

    LoadFile(file);

    EXPECT_EQ(seams.Texts(), QStringList{LoadError});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(ImageBytes(), pixels);
    EXPECT_EQ(UndoPosition(), position);
    EXPECT_EQ(window->PalettePath(), file) << "the choice is remembered all the same";
}

// The result is exactly one byte over cPalette::MaxJASCFileSize: a 24-byte palette followed by
// MaxJASCFileSize - 24 + 1 newlines.
QByteArray Oversized() {
    // A valid palette followed by blank lines until it is one byte larger than a palette may be.
    QByteArray bytes = "JASC-PAL\r\n0100\r\n1\r\n1 2 3";
    bytes += QByteArray(qsizetype(cPalette::MaxJASCFileSize) - bytes.size() + 1, '\n');
    return bytes;
}

// A count larger than the colours that follow, a file without the JASC header, and a file over the
// size limit.
INSTANTIATE_TEST_SUITE_P(Files, PaletteLoadRefused,
                         ::testing::Values(BadFile{"count 3, two colours", "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6"},
                                           BadFile{"not a palette", "GIF89a"},
                                           BadFile{"larger than a palette can be", Oversized()}),
                         ParamName::Printed());

// No file answers are queued, so both dialogs come back empty. Each still records a request, but
// no message appears and nothing changes.
TEST_F(FMainPaletteMenuTest, CancelledDialogsDoNothing) {
    UseFormat(16, 8);
    const std::vector<uint8_t> record = Record();
    const int position = UndoPosition();
    Choose(window->mnuPalette(fMain::PaletteLoad));
    Choose(window->mnuPalette(fMain::PaletteSave));
    EXPECT_EQ(seams.fileRequests.size(), 2u);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(UndoPosition(), position);
}

// --- Saving ----------------------------------------------------------------------------------

TEST_F(FMainPaletteMenuTest, SaveAsksForANameWithoutThePalettePath) {
    // Save opens its dialog with an empty path even though a palette path is set, and it leaves
    // that path unchanged.
    UseFormat(16, 8);
    window->SetPalettePath(Path(QStringLiteral("loaded.pal")));
    SaveFile(Path(QStringLiteral("saved")));
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    const mDialogFile::Request& r = seams.fileRequests[0];
    EXPECT_TRUE(r.path.isEmpty());
    EXPECT_EQ(r.filter, QStringLiteral("JASC palette|*.pal"));
    EXPECT_EQ(r.title, QStringLiteral("Save"));
    EXPECT_FALSE(r.open);
    EXPECT_EQ(window->PalettePath(), Path(QStringLiteral("loaded.pal"))) << "saving leaves it";
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("saved.pal")))) << "the filter's extension is added";
}

// What the editor saves is what `tarnek-cli palette` writes for the same colours.
struct SameAsCli {
    const char* name;
    int bpp;
    int predefined;  // applied first; -1 for the format's palette as it is
    const char* cliPalette;
};
void PrintTo(const SameAsCli& c, std::ostream* os) { *os << c.name; }

class PaletteSaveMatchesCli : public FMainPaletteMenuTest, public ::testing::WithParamInterface<SameAsCli> {};

// Saves from the editor, runs the command-line tool with "palette", the palette name and an output
// path, and compares the two files byte for byte.
TEST_P(PaletteSaveMatchesCli, ByteForByte) {
    const SameAsCli& c = GetParam();
    UseFormat(16, c.bpp);
    if (c.predefined >= 0) ChoosePredefined(c.predefined);
    const QString ours = Path(QStringLiteral("ours.pal")), theirs = Path(QStringLiteral("theirs.pal"));
    SaveFile(ours);
    ASSERT_TRUE(seams.Texts().filter(SaveError).isEmpty());
    QProcess cli;
    // The TARNEK_CLI macro holds the command-line tool's path.
    cli.start(QStringLiteral(TARNEK_CLI), {QStringLiteral("palette"), QString::fromLatin1(c.cliPalette), theirs});
    // Waits up to 60 seconds; a timeout fails the test.
    ASSERT_TRUE(cli.waitForFinished(60000));
    // On failure, the tool's error output is shown.
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray bytes = FileBytes(ours);
    // Both cases expect a 256-entry file with CRLF line ends.
    EXPECT_TRUE(bytes.startsWith("JASC-PAL\r\n0100\r\n256\r\n"));
    EXPECT_EQ(bytes, FileBytes(theirs));
}

// The 32-bit case saves the palette a new format already has, expected to match the tool's
// spectrum; the 8-bit case first applies the grey scale.
INSTANTIATE_TEST_SUITE_P(Palettes, PaletteSaveMatchesCli,
                         ::testing::Values(SameAsCli{"spectrum of a new 32-bit format", 32, -1, "spectrum"},
                                           SameAsCli{"greys applied to 8 bits", 8, fMain::PredefinedGreyScale, "grey"}),
                         ParamName::Printed());

TEST_F(FMainPaletteMenuTest, FailedSaveKeepsTheOldFile) {
    UseFormat(16, 8);
    const QString file = Path(QStringLiteral("old.pal"));
    const QByteArray old = "JASC-PAL\r\n0100\r\n1\r\n1 2 3";
    ASSERT_TRUE(WriteBytes(file, old));
    {
        // The disk fills up after 1000 bytes; the palette needs some 3 KiB.
        const FileSizeLimit full(1000);
        // The size limit lasts only while full is in scope, so this save alone runs under it.
        SaveFile(file);
    }
    EXPECT_EQ(seams.Texts(), QStringList{SaveError});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(FileBytes(file), old);
    // Hidden files are listed too, which shows that no partial or temporary file was left beside
    // the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pal")});
}

// --- Predefined palettes and the remap -------------------------------------------------------

struct Predefined {
    const char* name;
    int index;
    // Builds the palette that the menu entry is expected to store.
    std::function<void(cPalette&)> build;  // what the entry's palette holds
};
void PrintTo(const Predefined& c, std::ostream* os) { *os << c.name; }

class PredefinedOnEightBits : public FMainPaletteMenuTest, public ::testing::WithParamInterface<Predefined> {};

TEST_P(PredefinedOnEightBits, StoresTheWholePaletteAndRemapsWithoutAsking) {
    // Spreads pixels over many entries of the default palette with (x * 16 + y * 7) % 256: pixel
    // (3, 5) uses entry 83.
    UseFormat(16, 8, [](cDIB& image) {
        // A colourful picture in the default palette.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) image.SetPixelIndex(x, y, (x * 16 + y * 7) % 256);
    });
    const int position = UndoPosition();
    ChoosePredefined(GetParam().index);

    cPalette expected;
    GetParam().build(expected);
    // Bytes(256) gives the full 1,024-byte form, padding included.
    EXPECT_EQ(Record(), expected.Bytes(256));
    std::vector<uint8_t> table;
    Image().GetPalette(table);
    EXPECT_EQ(table, Record());
    EXPECT_EQ(PickerPalette(), Record());
    EXPECT_FALSE(Asked(DitherQuestion));
    // Storing the palette and remapping the pixels take one undo step together.
    EXPECT_EQ(UndoPosition(), position + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, PredefinedOnEightBits,
    ::testing::Values(Predefined{"halftone 216, then black", fMain::PredefinedHalftone,
                                 [](cPalette& p) {
                                     // Halftone first, then padded with black to 256 entries, as
                                     // the case name says.
                                     p.CreateHalftone(4);
                                     p.SetEntries(256);
                                 }},
                      Predefined{"256 greys", fMain::PredefinedGreyScale, [](cPalette& p) { p.CreateGreyScale(2); }},
                      Predefined{"spectrum", fMain::PredefinedSpectrum, [](cPalette& p) { p.CreateSpectrum(); }},
                      Predefined{"Windows XP, then black", fMain::PredefinedWindowsXP,
                                 [](cPalette& p) {
                                     p.CreateWindowXPBasic();
                                     p.SetEntries(256);
                                 }}),
    ParamName::Printed());

// Every pixel must land in the first 33 entries and never in the black padding after them.
TEST_F(FMainPaletteMenuTest, WindowsXPRemapsOnlyToItsThirtyThreeColours) {
    UseFormat(16, 8, [](cDIB& image) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) image.SetPixelIndex(x, y, (x * 16 + y) % 256);
    });
    ChoosePredefined(fMain::PredefinedWindowsXP);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_LT(Image().PixelIndex(x, y), 33) << x << "," << y;
}

TEST_F(FMainPaletteMenuTest, GreyScaleWritesEachGreyLevelAsTheIndexWithoutDiffusion) {
    // Colours whose nearest grey would differ after any diffused error.
    const RGB colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 200, 90}, {128, 128, 128}, {250, 5, 250}};
    // Six colours in entries 0 to 5, laid out diagonally so that neighbouring pixels differ.
    UseFormat(16, 8, [&](cDIB& image) {
        std::vector<uint8_t> palette(1024, 0);
        for (int i = 0; i < 6; ++i) {
            // Entries are stored blue, green, red: byte 4i holds blue.
            palette[size_t(i) * 4] = uint8_t(colours[i][2]);
            palette[size_t(i) * 4 + 1] = uint8_t(colours[i][1]);
            palette[size_t(i) * 4 + 2] = uint8_t(colours[i][0]);
        }
        image.SetPalette(palette);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) image.SetPixelIndex(x, y, (x + y) % 6);
    });
    // Each pixel's index becomes its grey level: red (255, 0, 0) becomes 76, green 149, blue 29,
    // and mid grey 128.
    ChoosePredefined(fMain::PredefinedGreyScale);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const RGB& c = colours[(x + y) % 6];
            // This holds only when entry n of the grey palette is grey level n.
            ASSERT_EQ(Image().PixelIndex(x, y), GreyLevel(c[0], c[1], c[2])) << x << "," << y;
        }
}

// Opaque and half-transparent pixels of a few colours, with a mask that must not change.
void PaintColours32(cDIB& image) {
    // Opaque red, green, dark and white pixels, a half-transparent blue one and a fully
    // transparent black one.
    const uint32_t argb[] = {0xFFFF0000u, 0xFF00FF00u, 0x800000FFu, 0xFF102030u, 0x00000000u, 0xFFFFFFFFu};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            uint8_t* p = image.ScanLine(y) + x * 4;
            // The colour index is (x + 3y) % 6, so each row shifts the pattern by three.
            const uint32_t c = argb[size_t(x + y * 3) % 6];
            // Written blue, green, red, alpha: the ARGB value's lowest byte first.
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            p[3] = uint8_t(c >> 24);
        }
}

// Answering No at 32 bits leaves the pixels and the mask as they were, but the record and the
// picker still get the grey palette, in one undo step.
TEST_F(FMainPaletteMenuTest, NoAtThirtyTwoBitsChangesOnlyThePickersPaletteInOneUndoStep) {
    UseFormat(16, 32, PaintColours32);
    const QByteArray pixels = ImageBytes();
    const QByteArray mask(reinterpret_cast<const char*>(window->Icon().oANDDIB(0).lpBits()),
                          window->Icon().oANDDIB(0).Size());
    const int position = UndoPosition();
    seams.answers.push_back(QMessageBox::No);

    ChoosePredefined(fMain::PredefinedGreyScale);

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, DitherQuestion);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    // A Yes/No question shown with the information icon.
    EXPECT_EQ(seams.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ImageBytes(), pixels);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(window->Icon().oANDDIB(0).lpBits()),
                         window->Icon().oANDDIB(0).Size()),
              mask);
    cPalette greys;
    greys.CreateGreyScale(2);
    EXPECT_EQ(Record(), greys.Bytes(256));
    EXPECT_EQ(PickerPalette(), greys.Bytes(256));
    EXPECT_EQ(UndoPosition(), position + 1);
}

TEST_F(FMainPaletteMenuTest, TheQuestionDefaultsToNo) {
    UseFormat(16, 24);
    const QByteArray pixels = ImageBytes();
    // Both lists are emptied so that no earlier answer or message is left over.
    seams.answers.clear();
    seams.messages.clear();
    // The seam answers the default button when the test gives none.
    ChoosePredefined(fMain::PredefinedSpectrum);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(ImageBytes(), pixels);
}

// With Yes, Optimal builds a palette from the picture's colours and repaints the picture in it,
// keeping every pixel's alpha.
TEST_F(FMainPaletteMenuTest, OptimalWithYesAtThirtyTwoBitsPaintsInTheSortedPaletteAndKeepsAlpha) {
    UseFormat(16, 32, PaintColours32);
    const QByteArray before = ImageBytes();
    seams.answers.push_back(QMessageBox::Yes);

    ChoosePredefined(fMain::PredefinedOptimal);

    // The picture has six colours: they come first, brightest first, then black.
    std::vector<RGB> entries;
    for (int i = 0; i < 256; ++i) entries.push_back(EntryOf(Record(), i));
    // GreyLevel never rises from one entry to the next, so black padding ends the table.
    for (int i = 0; i + 1 < 256; ++i)
        ASSERT_GE(GreyLevel(entries[i][0], entries[i][1], entries[i][2]),
                  GreyLevel(entries[i + 1][0], entries[i + 1][1], entries[i + 1][2]))
            << "entry " << i;
    EXPECT_EQ(entries[255], (RGB{0, 0, 0}));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t* now = Image().ScanLine(y) + x * 4;
            // The byte at the same offset in the copy taken before the change.
            const auto* was = reinterpret_cast<const uint8_t*>(before.constData()) +
                              (now - Image().lpBits());
            ASSERT_EQ(now[3], was[3]) << "alpha kept at " << x << "," << y;
            const RGB colour{now[2], now[1], now[0]};
            // Each pixel's colour must be one of the palette's entries.
            ASSERT_NE(std::find(entries.begin(), entries.end(), colour), entries.end()) << x << "," << y;
            // Six colours fit the palette exactly: no pixel changes colour.
            ASSERT_EQ(colour, (RGB{was[2], was[1], was[0]})) << x << "," << y;
        }
    EXPECT_EQ(PickerPalette(), Record());
}

// --- About box -------------------------------------------------------------------------------

TEST_F(FMainPaletteMenuTest, AboutBoxNamesTheProgramVersionAndLicenceWithoutLinks) {
    EXPECT_EQ(window->mnuHelpTop()->title(), QStringLiteral("帮助"));
    QStringList shown;
    // The seam calls this instead of running the dialog. It checks that every label is plain text
    // without external links, collects the texts, presses OK and returns the dialog's result.
    seams.dialog = [&](QDialog& d) {
        // A dynamic_cast to a reference throws std::bad_cast if another dialog arrives, which
        // fails the test.
        auto& about = dynamic_cast<fAbout&>(d);
        for (QLabel* label : about.findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_FALSE(label->openExternalLinks());
            shown.append(label->text());
        }
        about.cmdOk()->click();
        return about.result();
    };
    window->mnuHelp(fMain::HelpAbout)->trigger();
    // The seam records the class name of each dialog it runs; only the about box is expected.
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fAbout")});
    const QString text = shown.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("TARNEK")));
    EXPECT_TRUE(text.contains(QStringLiteral(TARNEK_VERSION))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(fAbout::Licence))) << text.toStdString();
    // No label may hold text containing "http".
    EXPECT_FALSE(text.contains(QStringLiteral("http"))) << text.toStdString();
}

}  // namespace
}  // namespace fMainTesting
