// The File menu: new, open, save, save as, import, exit, the save question and the status
// bar's file information, with every dialog and message behind the window's seams.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>

#include "dialogs/fNew.h"
#include "fMainFixture.h"
#include "image/FileIO.h"
#include "import/fImport.h"

namespace fMainTesting {
namespace {

// The exact save question, with its CR-LF line breaks, shown whenever a command would replace or
// close an unsaved document.
const QString Question = QStringLiteral("Current icon has been changed.\r\n\r\nSave changes before continuing ?");

class FMainFileTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // One pencil stroke on the current format: a change that needs saving.
    void Edit() {
        // Drags the current tool from (2, 2) to (6, 2); the assertion guards every test that
        // relies on this being an unsaved change.
        ucIconCanvas* canvas = window->Canvas();
        CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 6, 2)});
        ASSERT_FALSE(Document().IsSaved());
    }
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Queues the answer for the next file dialog the window runs. With none queued the dialog
    // gives no file, as a cancelled one would, which the Save and question tests rely on.
    void ChooseFile(const QString& path, const QString& pattern = QStringLiteral("*.ico")) {
        seams.fileAnswers.push_back({path, pattern});
    }
    // The new-resource dialog answers OK with an icon or a cursor.
    void AnswerNew(int resourceType) {
        // Ticks the cursor option for 2 and the icon option for anything else, presses OK and
        // returns the dialog's result.
        seams.dialog = [resourceType](QDialog& d) {
            auto& dialog = dynamic_cast<fNew&>(d);
            (resourceType == 2 ? dialog.optCursor() : dialog.optIcon())->setChecked(true);
            dialog.cmdOk()->click();
            return dialog.result();
        };
    }
    bool Close() {
        // Sends a close event straight to the window and reports whether the window accepted it,
        // that is, agreed to close.
        QCloseEvent event;
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    QString FileText() const { return window->StatusBar()->TextFile(); }

    QTemporaryDir dir;
};

TEST_F(FMainFileTest, FileMenuComesFirstWithItsCaptionsShortcutsAndIndexes) {
    // File must be the menu bar's first menu.
    ASSERT_EQ(window->menuBar()->actions().value(0), window->mnuFileTop()->menuAction());
    struct Item {
        int index;
        const char* caption;
        QKeySequence key;
    };
    // Only New, Open and Save have shortcuts; every other item expects an empty key sequence.
    const Item items[] = {
        {fMain::FileNew, "新建...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {fMain::FileOpen, "打开...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {fMain::FileSave, "保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {fMain::FileSaveAs, "另存为...", {}},
        {fMain::FileExportPng, "导出格式为 PNG...", {}},
        {fMain::FileRecent, "最近的文件", {}},
        {fMain::FileImport, "导入文件...", {}},
        {fMain::FileImportClipboard, "导入到剪切板...", {}},
        {fMain::FileExplorer, "资源管理器...", {}},
        {fMain::FileExit, "退出", {}},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.index);
        EXPECT_EQ(window->mnuFile(item.index)->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(window->mnuFile(item.index)->shortcut(), item.key);
    }
    const QList<QAction*> actions = window->mnuFileTop()->actions();
    ASSERT_EQ(actions.size(), 13);
    for (int separator : {2, 7, 11}) EXPECT_TRUE(actions[separator]->isSeparator()) << separator;
    // -1 marks the three separator slots at 2, 7 and 11 checked above.
    const int order[] = {fMain::FileNew, fMain::FileOpen, -1, fMain::FileSave, fMain::FileSaveAs,
                         fMain::FileExportPng, fMain::FileRecent, -1, fMain::FileImport, fMain::FileImportClipboard,
                         fMain::FileExplorer, -1, fMain::FileExit};
    for (int i = 0; i < 13; ++i) {
        if (order[i] >= 0) {
            EXPECT_EQ(actions[i], window->mnuFile(order[i])) << i;
        }
    }
    EXPECT_TRUE(window->mnuFile(fMain::FileExplorer)->isVisible());
}

TEST_F(FMainFileTest, ImportFromTheClipboardIsEnabledWhileItHoldsAPicture) {
    // The item is disabled while the clipboard holds no picture and follows each clipboard change
    // once events are processed.
    EXPECT_FALSE(window->mnuFile(fMain::FileImportClipboard)->isEnabled());
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    QApplication::processEvents();
    EXPECT_TRUE(window->mnuFile(fMain::FileImportClipboard)->isEnabled());
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(window->mnuFile(fMain::FileImportClipboard)->isEnabled());
}

TEST_F(FMainFileTest, NewMakesAnIconOrACursorAndCancelKeepsTheDocument) {
    window->FileMenu(fMain::FileNew);  // cancelled by the seam
    EXPECT_EQ(window->Icon().ResourceType(), 1);

    // A cursor New replaces the icon with one 32 x 32 monochrome format and enables the hot spot
    // tool. The document counts as untitled yet saved, and no message is shown.
    AnswerNew(2);
    window->FileMenu(fMain::FileNew);
    ASSERT_EQ(window->Icon().Count(), 1);
    EXPECT_EQ(window->Icon().ResourceType(), 2);
    EXPECT_EQ(FormatIndex(32, 32, 1), 0);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("32x32 Monochrome"));
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_TRUE(Document().IsSaved());
    EXPECT_TRUE(seams.messages.empty());

    // An icon New gives one 32 x 32 8-bit format and disables the hot spot tool again.
    AnswerNew(1);
    window->FileMenu(fMain::FileNew);
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
    EXPECT_FALSE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
}

TEST_F(FMainFileTest, StatusBarShowsTheFileAndTheImageBytes) {
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    // 2,216 matches a 40-byte header, 256 four-byte palette entries, 1,024 bytes of 8-bit pixels
    // and a 128-byte 1-bit mask for one 32 x 32 8-bit image.
    EXPECT_EQ(window->StatusBar()->TextInfo1(), QStringLiteral("1 image/s: 2,216 bytes"));
}

// Each way the question can be answered, for a command that replaces the document.
struct QuestionCase {
    const char* name;
    // Answers queued for the message seam; each case gives exactly one, to the save question.
    std::vector<QMessageBox::StandardButton> answers;
    bool chooseSaveFile;  // the save dialog of Yes gets a file
    bool newDocument;     // the command went on
    // Whether kept.ico exists afterwards.
    bool savedFile;
};

class SaveQuestion : public FMainFileTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveQuestion, DecidesWhetherTheCommandGoesOn) {
    const QuestionCase& c = GetParam();
    Edit();
    // Answers, the file choice and the New dialog's reply are all queued before the command,
    // because the seams answer in the order the window asks.
    for (auto a : c.answers) seams.answers.push_back(a);
    if (c.chooseSaveFile) ChooseFile(Path(QStringLiteral("kept")));
    AnswerNew(2);
    window->FileMenu(fMain::FileNew);

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, Question);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(seams.messages[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Only the new cursor's type 2 shows the command went on; the edited icon keeps type 1.
    EXPECT_EQ(window->Icon().ResourceType(), c.newDocument ? 2 : 1);
    // Yes with a file writes kept.ico, with the icon extension added. Yes with no file cancels the
    // save and with it the whole command, so nothing is written or replaced.
    EXPECT_EQ(QFile::exists(Path(QStringLiteral("kept.ico"))), c.savedFile);
}

// The lambda names each instance after its case, so a failure reads as
// Answers/SaveQuestion.DecidesWhetherTheCommandGoesOn/No and the like.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestion,
    ::testing::Values(QuestionCase{"Cancel", {QMessageBox::Cancel}, false, false, false},
                      QuestionCase{"No", {QMessageBox::No}, false, true, false},
                      QuestionCase{"YesAndSaved", {QMessageBox::Yes}, true, true, true},
                      // The changes would be lost: the command stops instead.
                      QuestionCase{"YesButSaveCancelled", {QMessageBox::Yes}, false, false, false}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(FMainFileTest, SaveAsAddsTheFilterExtensionAndShowsThePath) {
    Edit();
    ChooseFile(Path(QStringLiteral("a")));
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    // The recorded request holds the filter as description|pattern, the dialog title and whether
    // it opens or saves.
    const mDialogFile::Request& r = seams.fileRequests[0];
    EXPECT_EQ(r.filter, QStringLiteral("Icon|*.ico"));
    EXPECT_EQ(r.title, QStringLiteral("Save"));
    EXPECT_FALSE(r.open);
    // The bare name a gets .ico added. The status bar and remembered path show the full written
    // path, and the document counts as saved.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("a.ico"))));
    EXPECT_EQ(FileText(), Path(QStringLiteral("a.ico")));
    EXPECT_EQ(window->OpenSavePath(), Path(QStringLiteral("a.ico")));
    EXPECT_TRUE(Document().IsSaved());

    // Another extension is kept and the icon's is added after it.
    ChooseFile(Path(QStringLiteral("picture.png")));
    window->FileMenu(fMain::FileSaveAs);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("picture.png.ico"))));

    // What was written reads back with the stroke.
    cIcon back;
    // Reloading the file and comparing every image byte with the window's shows the stroke was
    // written.
    ASSERT_TRUE(back.LoadFromFile(Path(QStringLiteral("a.ico"))));
    const cDIB& saved = back.oXORDIB(0);
    const cDIB& shown = window->Icon().oXORDIB(0);
    ASSERT_EQ(saved.Size(), shown.Size());
    EXPECT_TRUE(std::equal(saved.lpBits(), saved.lpBits() + saved.Size(), shown.lpBits()));
}

TEST_F(FMainFileTest, SaveAsOfAnUntitledDocumentStartsInTheLastFolder) {
    // With an untitled document the dialog starts in the remembered path's folder, with the file
    // name dropped and a trailing slash kept.
    window->SetOpenSavePath(Path(QStringLiteral("y.ico")));
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].path, dir.path() + QLatin1Char('/'));
}

TEST_F(FMainFileTest, SaveWritesTheDocumentsFileWithoutADialogOnceItHasOne) {
    window->FileMenu(fMain::FileSave);  // untitled: the save dialog
    // No answer is queued, so nothing is written and only this one request is recorded.
    EXPECT_EQ(seams.fileRequests.size(), 1u);
    ChooseFile(Path(QStringLiteral("b")));
    window->FileMenu(fMain::FileSave);
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("b.ico"))));
    // Deleting the file and editing again shows that the next Save writes it anew without a new
    // dialog request.
    QFile::remove(Path(QStringLiteral("b.ico")));
    Edit();
    window->FileMenu(fMain::FileSave);
    EXPECT_EQ(seams.fileRequests.size(), 2u);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("b.ico"))));
    EXPECT_TRUE(Document().IsSaved());
}

TEST_F(FMainFileTest, AFailedSaveSaysWhyAndKeepsTheChangesUnsaved) {
    Edit();
    // The missing subfolder does not exist, so the save fails before any file is made there.
    const QString path = Path(QStringLiteral("missing/c.ico"));
    ChooseFile(path);
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error saving resource.\r\n\r\n"
                                                        "cannot create file: no temporary file can be made beside "
                                                        "it in %1: No such file or directory")
                                             .arg(Path(QStringLiteral("missing")))});
    // A failed save warns, leaves the document unsaved and does not name it after a file it never
    // wrote.
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(Document().IsSaved());
    // Nothing holds the document yet: still untitled.
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_TRUE(window->IsUntitled());
    // So closing still asks.
    seams.answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(Close());
}

// A save that fails at one step of the write: the message gives the system's reason, and the
// status bar and remembered path stay on the file that holds the document.
struct SaveFault {
    const char* name;
    // The write step at which SetWriteFault makes the save fail, together with the errno in error.
    WriteStep step;
    int error;
    // Text the message must contain for that step.
    const char* step_says;
    // Text the message must end with: the system's wording for error.
    const char* reason;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const SaveFault& f, std::ostream* os) { *os << f.name; }

class FailedSave : public FMainFileTest, public ::testing::WithParamInterface<SaveFault> {
protected:
    void TearDown() override {
        // Clears the injected fault so saves in later tests are not failed.
        SetWriteFault(WriteStep::Create, 0, 0);
        FMainFileTest::TearDown();
    }
};

TEST_P(FailedSave, SaysWhyAndKeepsTheFileThatHoldsTheDocument) {
    const QString held = Path(QStringLiteral("held.ico"));
    ChooseFile(held);
    // A first good save makes held.ico the file that holds the document.
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(FileText(), held);
    Edit();
    // The fault is armed only after that save and the edit, so only the Save As to other.ico
    // fails.
    SetWriteFault(GetParam().step, 1, GetParam().error);
    ChooseFile(Path(QStringLiteral("other.ico")));
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("Unexpected error saving resource.\r\n\r\n")));
    const QString text = seams.messages[0].text;
    EXPECT_TRUE(text.contains(QString::fromLatin1(GetParam().step_says))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromLatin1(GetParam().reason))) << text.toStdString();
    // After the failure everything still points at held.ico, and no other.ico is left behind.
    EXPECT_EQ(FileText(), held);
    EXPECT_EQ(window->OpenSavePath(), held);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("other.ico"))));
    EXPECT_FALSE(Document().IsSaved());
    // Save goes on writing the file that holds it.
    SetWriteFault(WriteStep::Create, 0, 0);
    // With the fault cleared, Save writes held.ico without a dialog: the request count stays at
    // the two Save As requests.
    window->FileMenu(fMain::FileSave);
    EXPECT_TRUE(Document().IsSaved());
    EXPECT_EQ(seams.fileRequests.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSave,
    ::testing::Values(SaveFault{"ReadOnlyFolder", WriteStep::Create, EACCES,
                                "no temporary file can be made beside it in /", "Permission denied"},
                      SaveFault{"DiskFull", WriteStep::Write, ENOSPC, "write error", "No space left on device"},
                      SaveFault{"RenameRefused", WriteStep::Rename, EPERM, "cannot replace file",
                                "Operation not permitted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FMainFileTest, OpenLoadsAFileAndACursorEnablesTheHotSpotTool) {
    cIcon cursor;
    cursor.SetResourceType(2);
    // Formats are added as 32 x 32 first and 16 x 16 second, yet the window lists the 16 x 16 one
    // first.
    cursor.AddFormat(32, 32, 1);
    cursor.AddFormat(16, 16, 4);
    ASSERT_TRUE(cursor.SaveToFile(Path(QStringLiteral("p.cur"))));
    ChooseFile(Path(QStringLiteral("p.cur")), QStringLiteral("*.cur"));
    window->FileMenu(fMain::FileOpen);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter,
              QStringLiteral("Icons and cursors|*.ico;*.cur;*.ani|Icon|*.ico|Cursor|*.cur|Animated cursor|*.ani|"
                             "Cursor theme file (Xcursor)|*|All files|*"));
    // Index 1 is the combined icons-and-cursors entry, as the later check also expects.
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 1);
    EXPECT_EQ(seams.fileRequests[0].title, QStringLiteral("Load"));
    EXPECT_TRUE(seams.fileRequests[0].open);

    EXPECT_EQ(window->Icon().ResourceType(), 2);
    EXPECT_EQ(window->Icon().Count(), 2);
    EXPECT_EQ(window->FormatList()->ListCount(), 2);
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("16x16 16 colors"));
    EXPECT_EQ(window->FormatPalettes().size(), 2u);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
    EXPECT_EQ(FileText(), Path(QStringLiteral("p.cur")));
    EXPECT_TRUE(Document().IsSaved());

    // Icons and cursors together, whatever was opened last.
    window->FileMenu(fMain::FileOpen);
    // Although the last file came through the *.cur pattern, the next Open starts on index 1
    // again.
    EXPECT_EQ(seams.fileRequests[1].filterIndex, 1);
    // The title names the file, with the modified mark after a change.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("p.cur[*] - TARNEK"));
    EXPECT_EQ(window->windowFilePath(), Path(QStringLiteral("p.cur")));
    EXPECT_FALSE(window->isWindowModified());
    Edit();
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(FMainFileTest, AFailedOpenSaysWhyAndKeepsTheDocumentWithoutAskingToSave) {
    AnswerNew(2);
    // A new cursor makes the document differ from the starting icon, so the checks below can tell
    // that it survived.
    window->FileMenu(fMain::FileNew);
    Edit();
    const QString kept = window->OpenSavePath();
    QFile bad(Path(QStringLiteral("bad.ico")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an icon");
    bad.close();
    ChooseFile(bad.fileName());
    window->FileMenu(fMain::FileOpen);
    // No save question: the file never loaded.
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error loading resource.\r\n\r\n"
                                                        "not an icon or cursor (type 8308)")});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    // The cursor, its format, its untitled state and the remembered path all stay, and the stroke
    // can still be undone.
    EXPECT_EQ(window->Icon().ResourceType(), 2);
    EXPECT_EQ(FormatIndex(32, 32, 1), 0);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_EQ(window->OpenSavePath(), kept);
    // The stroke is still there, unsaved.
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_TRUE(Document().Undo().CanUndo(window->CurrentFormat()));
}

// A file of three formats whose 32 x 32 image's header names a depth of 7 bits.
QByteArray DamagedIcon(cIcon& icon) {
    // The formats are written in the order added, so the second directory entry describes the 32 x
    // 32 image, which the message later calls image 1.
    icon.AddFormat(16, 16, 4);
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(48, 48, 24);
    std::vector<uint8_t> bytes = icon.SaveToBytes();
    // An ICO file starts with a 6-byte header followed by 16-byte directory entries. The second
    // entry begins at 6 + 16, and its image-offset field sits 12 bytes into it. Only the field's
    // low three bytes are read, little-endian.
    const size_t offset = bytes[6 + 16 + 12] | bytes[6 + 16 + 13] << 8 | bytes[6 + 16 + 14] << 16;
    // Byte 14 of the image's bitmap header is the low byte of its bit count; writing 7 gives a
    // depth the reader rejects.
    bytes[offset + 14] = 7;
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

struct SalvageCase {
    const char* name;
    // The answer queued for the salvage question.
    QMessageBox::StandardButton answer;
    // Whether the readable images are expected to open.
    bool opened;
};
void PrintTo(const SalvageCase& c, std::ostream* os) { *os << c.name; }

class OpenDamaged : public FMainFileTest, public ::testing::WithParamInterface<SalvageCase> {};

TEST_P(OpenDamaged, SaysWhichImagesCannotBeReadAndOpensTheOthersOnYes) {
    cIcon icon;
    const QByteArray bytes = DamagedIcon(icon);
    QFile file(Path(QStringLiteral("damaged.ico")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The save question is not asked because the starting document is unchanged, so this answer
    // goes to the salvage question.
    seams.answers.push_back(GetParam().answer);
    ChooseFile(file.fileName());
    window->FileMenu(fMain::FileOpen);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("1 of 3 images could not be read: image 1 (32x32, 7 bits): unsupported colour depth 7"
                             "\r\n\r\nOpen the 2 readable images? The file stays as it is until you save."));
    EXPECT_EQ(seams.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // On Yes the two readable formats open in file order. The document takes the file's name but
    // counts as unsaved because it no longer matches the file. On No, the starting untitled
    // document of one format stays.
    if (GetParam().opened) {
        EXPECT_EQ(window->Icon().Count(), 2);
        EXPECT_EQ(FormatIndex(16, 16, 4), 0);
        EXPECT_EQ(FormatIndex(48, 48, 24), 1);
        EXPECT_EQ(FileText(), file.fileName());
        // It differs from its file: closing asks.
        EXPECT_FALSE(Document().IsSaved());
    } else {
        EXPECT_EQ(window->Icon().Count(), 1);
        EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    }
    // The file on disk is untouched either way.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenDamaged,
                         ::testing::Values(SalvageCase{"Yes", QMessageBox::Yes, true},
                                           SalvageCase{"No", QMessageBox::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FMainFileTest, RecentFilesListOpenedAndSavedFilesNewestFirstAndGreyMissingOnes) {
    QStringList files;
    for (int i = 0; i < 9; ++i) {
        // Each path is prepended, so files ends newest first, the order the recent list is
        // expected to keep.
        files.prepend(Path(QStringLiteral("r%1.ico").arg(i)));
        ChooseFile(files.first());
        window->FileMenu(fMain::FileSaveAs);
    }
    // The list keeps only the newest RecentMax entries.
    EXPECT_EQ(window->RecentFiles(), files.mid(0, fMain::RecentMax));
    QFile::remove(files[1]);
    // aboutToShow is emitted by hand so the menu rebuilds and checks which files still exist,
    // greying the deleted second one.
    emit window->mnuRecent()->aboutToShow();
    const QList<QAction*> items = window->mnuRecent()->actions();
    ASSERT_EQ(items.size(), fMain::RecentMax);
    EXPECT_EQ(items[0]->text(), files[0]);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    // Choosing one opens it and puts it first.
    items[3]->trigger();
    EXPECT_EQ(FileText(), files[3]);
    EXPECT_EQ(window->RecentFiles().first(), files[3]);
}

TEST_F(FMainFileTest, ExportFormatAsPngWritesTheFormatsPicture) {
    UseFormats({{16, 16, 32}, {32, 32, 24}}, 1);
    BlackWithOnePixel(window->Icon(), 1, 3, 4, 0x0000FF);
    // The export follows the current 32 x 32 format. Mask bit 1 at (0, 0) comes out as alpha 0,
    // and the pixel 0x0000FF at (3, 4), with red in the low byte, as opaque red. The rest comes
    // out opaque black.
    window->Icon().oANDDIB(1).SetPixelIndex(0, 0, 1);
    const QString path = Path(QStringLiteral("format.png"));
    ChooseFile(path, QStringLiteral("*.png"));
    window->FileMenu(fMain::FileExportPng);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, QStringLiteral("PNG image|*.png"));
    EXPECT_TRUE(seams.messages.empty());
    const QImage png(path);
    ASSERT_EQ(png.size(), QSize(32, 32));
    EXPECT_EQ(png.pixel(3, 4), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(png.pixel(5, 5), qRgba(0, 0, 0, 255));
}

TEST_F(FMainFileTest, ClosingAsksOnlyWhenThereAreChangesAndCancelKeepsTheWindow) {
    // An unchanged document closes without any message.
    EXPECT_TRUE(Close());
    EXPECT_TRUE(seams.messages.empty());
    Edit();
    seams.answers.push_back(QMessageBox::Cancel);
    // Cancel refuses the close; the queued No then lets it close without saving.
    EXPECT_FALSE(Close());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, Question);
    seams.answers.push_back(QMessageBox::No);
    EXPECT_TRUE(Close());
}

TEST_F(FMainFileTest, ExitClosesTheWindowThroughTheQuestion) {
    Edit();
    seams.answers.push_back(QMessageBox::Cancel);
    // Exit goes through the same question: Cancel keeps the window shown, and No lets it close.
    window->FileMenu(fMain::FileExit);
    EXPECT_TRUE(window->isVisible());
    seams.answers.push_back(QMessageBox::No);
    window->FileMenu(fMain::FileExit);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FMainFileTest, ImportFileMakesAnUntitledUnsavedDocument) {
    // A 40 x 20 picture, which the dialog is told to import at 16 x 16.
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 255));
    const QString path = Path(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(path));
    ChooseFile(path, QString());
    seams.dialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<fImport&>(d);
        dialog.chkSize(0)->click();  // 16 x 16
        dialog.cmdOk()->click();
        return dialog.result();
    };
    window->FileMenu(fMain::FileImport);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    // The request uses the title Import, filter index 1 and thumbnail view, and the picture's path
    // is kept as the import path.
    EXPECT_EQ(seams.fileRequests[0].title, QStringLiteral("Import"));
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 1);
    EXPECT_EQ(seams.fileRequests[0].view, mDialogFile::View::Thumbnails);
    EXPECT_EQ(window->ImportPath(), path);
    // The import becomes a new untitled, unsaved document with one 16 x 16 32-bit format.
    ASSERT_EQ(window->Icon().Count(), 1);
    EXPECT_EQ(FormatIndex(16, 16, 32), 0);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(FMainFileTest, AnUnreadablePictureIsNotImported) {
    const QString path = Path(QStringLiteral("broken.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The PNG signature's first bytes followed by junk, so the file looks like a PNG but cannot be
    // decoded.
    f.write("\x89PNG broken");
    f.close();
    ChooseFile(path, QString());
    window->FileMenu(fMain::FileImport);
    // The failure is reported without running the import dialog, and the starting 32 x 32 8-bit
    // document stays.
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error importing image.")});
    EXPECT_TRUE(seams.dialogsRun.isEmpty());
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
}

TEST_F(FMainFileTest, ImportFromTheClipboardTakesItsPicture) {
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QApplication::clipboard()->setImage(picture);
    QApplication::processEvents();
    seams.dialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<fImport&>(d);
        dialog.chkSize(1)->click();  // 24 x 24
        dialog.cmdOk()->click();
        return dialog.result();
    };
    // Clipboard import goes through the same dialog and yields an unsaved document whose first
    // format is 24 x 24 at 32 bits.
    window->FileMenu(fMain::FileImportClipboard);
    EXPECT_EQ(FormatIndex(24, 24, 32), 0);
    EXPECT_FALSE(Document().IsSaved());
}

TEST_F(FMainFileTest, AnUndoStoreThatStopsWorkingIsReportedOnce) {
    // Deleting the undo store's folder makes recording fail; two edits check that the warning is
    // shown only once.
    ASSERT_TRUE(QDir(Document().Undo().Directory()).removeRecursively());
    Edit();
    Edit();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("Undo is not available")));
    // The changes still count, so closing asks.
    seams.answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(Close());
}

}  // namespace
}  // namespace fMainTesting
