// Files dropped on the main window, sent as the platform sends them: a drag entering over the
// canvas, then the drop.
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include "fMainFixture.h"
#include "import/fImport.h"

namespace fMainTesting {
namespace {

// The save-changes question expected before a drop replaces an edited document.
const QString Question = QStringLiteral("Current icon has been changed.\r\n\r\nSave changes before continuing ?");

// A fixture for drops that writes its test files into a temporary directory, which lives as long
// as the test.
class FMainDropTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        // Every helper writes into dir, so a directory that could not be made stops the test here.
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Writes an icon whose formats are squares of 16, 24, 32 and so on at 4 bits each; a name
    // ending in .cur gives resource type 2, and any other name gives type 1.
    QString SaveIcon(const char* name, int formats) {
        cIcon icon;
        icon.SetResourceType(QString::fromLatin1(name).endsWith(QLatin1String(".cur")) ? 2 : 1);
        for (int i = 0; i < formats; ++i) icon.AddFormat(16 + 8 * i, 16 + 8 * i, 4);
        EXPECT_TRUE(icon.SaveToFile(Path(name)));
        return Path(name);
    }
    QString SavePicture(const char* name) {
        // A 40 x 20 picture in one colour, saved in the format that its file name's suffix
        // selects.
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(QColor(0, 128, 255));
        EXPECT_TRUE(picture.save(Path(name)));
        return Path(name);
    }
    void Edit() {
        ucIconCanvas* canvas = window->Canvas();
        // A drag on the canvas draws, so the document is unsaved before the drop.
        CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 6, 2)});
        ASSERT_FALSE(Document().IsSaved());
    }
    // A drag of these files entering over the canvas, then dropped there; answers whether the
    // window took the drag.
    bool Drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        QWidget* target = window->Canvas()->Surface();
        const QPoint at = target->rect().center();
        // The enter event is sent first because its acceptance is what decides whether the window
        // takes the drag; the drop is sent even when the drag was refused.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The file opens once the drop has returned.
        QApplication::processEvents();
        return enter.isAccepted();
    }
    QString FileText() const { return window->StatusBar()->TextFile(); }

    QTemporaryDir dir;
};

TEST_F(FMainDropTest, AnIconOrCursorOpensAsOpenDoes) {
    for (const char* name : {"two.ico", "three.cur"}) {
        SCOPED_TRACE(name);
        // "two.ico" gets 2 formats and "three.cur" gets 3; the later checks choose the expected
        // count and resource type by the same second letter.
        const QString path = SaveIcon(name, name[0] == 't' && name[1] == 'w' ? 2 : 3);
        EXPECT_TRUE(Drop({path}));
        EXPECT_EQ(window->Icon().Count(), name[1] == 'w' ? 2 : 3);
        EXPECT_EQ(window->Icon().ResourceType(), name[1] == 'w' ? 1 : 2);
        EXPECT_EQ(FileText(), path);
        EXPECT_EQ(window->OpenSavePath(), path);
        EXPECT_TRUE(Document().IsSaved());
    }
    // Opening a dropped file raises no message and asks for no file name.
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(seams.fileRequests.empty());
}

TEST_F(FMainDropTest, ChangesAreAskedAboutFirstAndCancelKeepsThem) {
    const QString path = SaveIcon("two.ico", 2);
    Edit();
    // The queued Cancel answers the save question, so the edited one-format document stays.
    seams.answers.push_back(QMessageBox::Cancel);
    Drop({path});
    EXPECT_EQ(seams.Texts(), QStringList{Question});
    EXPECT_EQ(window->Icon().Count(), 1);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_FALSE(Document().IsSaved());

    // Answering No discards the edit, and the drop then opens the two-format icon.
    seams.answers.push_back(QMessageBox::No);
    Drop({path});
    EXPECT_EQ(window->Icon().Count(), 2);
}

TEST_F(FMainDropTest, AnUnreadableIconSaysWhyAndKeepsTheDocument) {
    QFile bad(Path("bad.ico"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an icon");
    bad.close();
    Drop({bad.fileName()});
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error opening resource.\r\n\r\n"
                                                        "not an icon or cursor (type 8308)")});
    // The starting 32 x 32 8-bit format is still first, so the failed open left the document as it
    // was.
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
}

TEST_F(FMainDropTest, APictureGoesThroughTheImportDialog) {
    const QString path = SavePicture("p.PNG");
    // The dialog seam ticks the first size box and presses OK, then returns the dialog's result to
    // the window.
    seams.dialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<fImport&>(d);
        dialog.chkSize(0)->click();  // 16 x 16
        dialog.cmdOk()->click();
        return dialog.result();
    };
    EXPECT_TRUE(Drop({path}));
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fImport")});
    EXPECT_TRUE(seams.fileRequests.empty());
    EXPECT_EQ(window->ImportPath(), path);
    // The 40 x 20 picture becomes one 16 x 16 32-bit format; the document gets no file name and
    // stays unsaved.
    EXPECT_EQ(FormatIndex(16, 16, 32), 0);
    EXPECT_EQ(FileText(), QStringLiteral("[Untitled]"));
    EXPECT_FALSE(Document().IsSaved());
}

TEST_F(FMainDropTest, AnUnreadablePictureIsNotImported) {
    QFile bad(Path("broken.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The content cannot be read as a picture, so the import fails before its dialog runs.
    bad.write("\x89PNG broken");
    bad.close();
    Drop({bad.fileName()});
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("Unexpected error importing image.")});
    EXPECT_TRUE(seams.dialogsRun.isEmpty());
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
}

TEST_F(FMainDropTest, SeveralFilesOpenTheFirstAndTheStatusBarSaysSo) {
    const QString first = SaveIcon("two.ico", 2);
    const QString second = SavePicture("p.png");
    // Three files of two kinds are dropped; only the first, an icon, is opened, and no import
    // dialog runs for the picture.
    Drop({first, second, SaveIcon("three.ico", 3)});
    EXPECT_EQ(FileText(), first);
    EXPECT_TRUE(seams.dialogsRun.isEmpty());
    EXPECT_EQ(window->StatusBar()->TextInfo2(), QStringLiteral("Opened the first of 3 dropped files"));
}

TEST_F(FMainDropTest, OtherFilesAreRefused) {
    QFile text(Path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    // A text file is refused when the drag enters, so no message is shown and the document is
    // kept.
    EXPECT_FALSE(Drop({text.fileName()}));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(FormatIndex(32, 32, 8), 0);
}

TEST_F(FMainDropTest, NothingHappensWhileADialogIsOpen) {
    const QString path = SaveIcon("two.ico", 2);
    QDialog dialog(window.get());
    // While a modal dialog is up the drag is refused and the document keeps its one format.
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_FALSE(Drop({path}));
    EXPECT_EQ(window->Icon().Count(), 1);
    dialog.close();

    // The capture dialog keeps the window disabled while it is up.
    window->setEnabled(false);
    EXPECT_FALSE(Drop({path}));
    EXPECT_EQ(window->Icon().Count(), 1);
    window->setEnabled(true);
    // Once the window is enabled again, the same drop opens the two-format icon.
    EXPECT_TRUE(Drop({path}));
    EXPECT_EQ(window->Icon().Count(), 2);
}

}  // namespace
}  // namespace fMainTesting
