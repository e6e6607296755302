// The File menu: new, open, save, save as, import, exit, the save question and the status
// bar's file information, with every dialog and message behind the window's seams.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>

#include "dialogs/fNew.h"
#include "fMainFixture.h"
#include "import/fImport.h"

namespace fMainTesting {
namespace {

const QString Question = QStringLiteral("Current icon has been changed.\r\n\r\nSave changes before continuing ?");

class FMainFileTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // One pencil stroke on the current format: a change that needs saving.
    void Edit() {
        ucIconCanvas* canvas = window->Canvas();
        CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 6, 2)});
        ASSERT_FALSE(Document().IsSaved());
    }
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    void ChooseFile(const QString& path, const QString& pattern = QStringLiteral("*.ico")) {
        seams.fileAnswers.push_back({path, pattern});
    }
    // The new-resource dialog answers OK with an icon or a cursor.
    void AnswerNew(int resourceType) {
        seams.dialog = [resourceType](QDialog& d) {
            auto& dialog = dynamic_cast<fNew&>(d);
            (resourceType == 2 ? dialog.optCursor() : dialog.optIcon())->setChecked(true);
            dialog.cmdOk()->click();
            return dialog.result();
        };
    }
    bool Close() {
        QCloseEvent event;
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    QString FileText() const { return window->StatusBar()->TextFile(); }

    QTemporaryDir dir;
};

TEST_F(FMainFileTest, FileMenuComesFirstWithItsCaptionsShortcutsAndIndexes) {
    ASSERT_EQ(window->menuBar()->actions().value(0), window->mnuFileTop()->menuAction());
    struct Item {
        int index;
        const char* caption;
        QKeySequence key;
    };
    const Item items[] = {
        {fMain::FileNew, "新建...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {fMain::FileOpen, "打开...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {fMain::FileSave, "保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {fMain::FileSaveAs, "另存为...", {}},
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
    ASSERT_EQ(actions.size(), 11);
    for (int separator : {2, 5, 9}) EXPECT_TRUE(actions[separator]->isSeparator()) << separator;
    const int order[] = {fMain::FileNew, fMain::FileOpen, -1, fMain::FileSave, fMain::FileSaveAs, -1,
                         fMain::FileImport, fMain::FileImportClipboard, fMain::FileExplorer, -1, fMain::FileExit};
    for (int i = 0; i < 11; ++i) {
        if (order[i] >= 0) {
            EXPECT_EQ(actions[i], window->mnuFile(order[i])) << i;
        }
    }
    EXPECT_TRUE(window->mnuFile(fMain::FileExplorer)->isVisible());
}

TEST_F(FMainFileTest, ImportFromTheClipboardIsEnabledWhileItHoldsAPicture) {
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

    AnswerNew(1);
    window->FileMenu(fMain::FileNew);
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
    EXPECT_FALSE(window->ucToolbarDrawTools()->IsButtonEnabled(ucIconCanvas::ToolHotSpot));
}

TEST_F(FMainFileTest, StatusBarShowsTheFileAndTheImageBytes) {
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_EQ(window->StatusBar()->TextInfo1(), QStringLiteral("1 image/s: 2,216 bytes"));
}

// Each way the question can be answered, for a command that replaces the document.
struct QuestionCase {
    const char* name;
    std::vector<QMessageBox::StandardButton> answers;
    bool chooseSaveFile;  // the save dialog of Yes gets a file
    bool newDocument;     // the command went on
    bool savedFile;
};

class SaveQuestion : public FMainFileTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveQuestion, DecidesWhetherTheCommandGoesOn) {
    const QuestionCase& c = GetParam();
    Edit();
    for (auto a : c.answers) seams.answers.push_back(a);
    if (c.chooseSaveFile) ChooseFile(Path(QStringLiteral("kept")));
    AnswerNew(2);
    window->FileMenu(fMain::FileNew);

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, Question);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(seams.messages[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(window->Icon().ResourceType(), c.newDocument ? 2 : 1);
    EXPECT_EQ(QFile::exists(Path(QStringLiteral("kept.ico"))), c.savedFile);
}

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
    const mDialogFile::Request& r = seams.fileRequests[0];
    EXPECT_EQ(r.filter, QStringLiteral("Icon|*.ico"));
    EXPECT_EQ(r.title, QStringLiteral("Save"));
    EXPECT_FALSE(r.open);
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
    ASSERT_TRUE(back.LoadFromFile(Path(QStringLiteral("a.ico"))));
    const cDIB& saved = back.oXORDIB(0);
    const cDIB& shown = window->Icon().oXORDIB(0);
    ASSERT_EQ(saved.Size(), shown.Size());
    EXPECT_TRUE(std::equal(saved.lpBits(), saved.lpBits() + saved.Size(), shown.lpBits()));
}

TEST_F(FMainFileTest, SaveAsOfAnUntitledDocumentStartsInTheLastFolder) {
    window->SetOpenSavePath(Path(QStringLiteral("y.ico")));
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].path, dir.path() + QLatin1Char('/'));
}

TEST_F(FMainFileTest, SaveWritesTheDocumentsFileWithoutADialogOnceItHasOne) {
    window->FileMenu(fMain::FileSave);  // untitled: the save dialog
    EXPECT_EQ(seams.fileRequests.size(), 1u);
    ChooseFile(Path(QStringLiteral("b")));
    window->FileMenu(fMain::FileSave);
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("b.ico"))));
    QFile::remove(Path(QStringLiteral("b.ico")));
    Edit();
    window->FileMenu(fMain::FileSave);
    EXPECT_EQ(seams.fileRequests.size(), 2u);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("b.ico"))));
    EXPECT_TRUE(Document().IsSaved());
}

TEST_F(FMainFileTest, AFailedSaveSaysSoAndKeepsTheChangesUnsaved) {
    Edit();
    const QString path = Path(QStringLiteral("missing/c.ico"));
    ChooseFile(path);
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error saving resource.")});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_EQ(FileText(), path);
    // So closing still asks.
    seams.answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(Close());
}

TEST_F(FMainFileTest, OpenLoadsAFileAndACursorEnablesTheHotSpotTool) {
    cIcon cursor;
    cursor.SetResourceType(2);
    cursor.AddFormat(32, 32, 1);
    cursor.AddFormat(16, 16, 4);
    ASSERT_TRUE(cursor.SaveToFile(Path(QStringLiteral("p.cur"))));
    ChooseFile(Path(QStringLiteral("p.cur")), QStringLiteral("*.cur"));
    window->FileMenu(fMain::FileOpen);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, QStringLiteral("Icon|*.ico|Cursor|*.cur"));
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

    // The next open offers the cursor filter.
    window->FileMenu(fMain::FileOpen);
    EXPECT_EQ(seams.fileRequests[1].filterIndex, 2);
}

TEST_F(FMainFileTest, AFailedOpenStartsANewDocumentOfThePreviousTypeThatClosingAsksAbout) {
    AnswerNew(2);
    window->FileMenu(fMain::FileNew);
    QFile bad(Path(QStringLiteral("bad.ico")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an icon");
    bad.close();
    ChooseFile(bad.fileName());
    window->FileMenu(fMain::FileOpen);
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error loading resource.")});
    EXPECT_EQ(window->Icon().ResourceType(), 2);
    EXPECT_EQ(FormatIndex(32, 32, 1), 0);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_EQ(window->OpenSavePath(), bad.fileName());
    EXPECT_FALSE(Document().IsSaved());
}

TEST_F(FMainFileTest, ClosingAsksOnlyWhenThereAreChangesAndCancelKeepsTheWindow) {
    EXPECT_TRUE(Close());
    EXPECT_TRUE(seams.messages.empty());
    Edit();
    seams.answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(Close());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, Question);
    seams.answers.push_back(QMessageBox::No);
    EXPECT_TRUE(Close());
}

TEST_F(FMainFileTest, ExitClosesTheWindowThroughTheQuestion) {
    Edit();
    seams.answers.push_back(QMessageBox::Cancel);
    window->FileMenu(fMain::FileExit);
    EXPECT_TRUE(window->isVisible());
    seams.answers.push_back(QMessageBox::No);
    window->FileMenu(fMain::FileExit);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FMainFileTest, ImportFileMakesAnUntitledUnsavedDocument) {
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
    EXPECT_EQ(seams.fileRequests[0].title, QStringLiteral("Import"));
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 1);
    EXPECT_EQ(seams.fileRequests[0].view, mDialogFile::View::Thumbnails);
    EXPECT_EQ(window->ImportPath(), path);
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
    f.write("\x89PNG broken");
    f.close();
    ChooseFile(path, QString());
    window->FileMenu(fMain::FileImport);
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
    window->FileMenu(fMain::FileImportClipboard);
    EXPECT_EQ(FormatIndex(24, 24, 32), 0);
    EXPECT_FALSE(Document().IsSaved());
}

TEST_F(FMainFileTest, AnUndoStoreThatStopsWorkingIsReportedOnce) {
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
