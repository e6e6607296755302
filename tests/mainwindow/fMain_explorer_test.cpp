// The resource explorer: its list of a program's groups, saving them into a folder, and the
// group chosen there opening in the window, from the File menu or by a drop.
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include "dialogs/fResourceExplorer.h"
#include "fMainFixture.h"
#include "support/ResourceFixtures.h"

namespace fMainTesting {
namespace {

// SetUp writes a program that ResourceFixtures builds from its sample resources into sample.dll,
// in a fresh temporary folder that every test opens.
class FMainExplorerTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        dll = dir.filePath(QStringLiteral("sample.dll"));
        const ResourceFixtures::Bytes bytes = ResourceFixtures::MakePE(ResourceFixtures::SampleResources());
        QFile f(dll);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    void TearDown() override {
        // The file and folder choosers are static hooks. They are reset to empty so a lambda
        // holding this test's path or this pointer does not outlive the test.
        fResourceExplorer::SetChooseFile({});
        fResourceExplorer::SetChooseFolder({});
        FMainTest::TearDown();
    }
    // The explorer, when it runs, opens the row whose text starts with name.
    void OpenRowOnRun(const QString& name) {
        // The loop goes on after a match, so when several rows start with name the last one is
        // chosen, and when none does the current row stays. The returned result is what the window
        // sees as the dialog's outcome.
        seams.dialog = [name](QDialog& d) {
            auto& explorer = dynamic_cast<fResourceExplorer&>(d);
            for (int row = 0; row < explorer.lstGroups()->count(); ++row)
                if (explorer.lstGroups()->item(row)->text().startsWith(name)) explorer.lstGroups()->setCurrentRow(row);
            explorer.cmdOpen()->click();
            return explorer.result();
        };
    }
    QTemporaryDir dir;
    QString dll;
};

TEST_F(FMainExplorerTest, ListsEachGroupWithThumbnailLanguageAndSizes) {
    fResourceExplorer& explorer = window->ExplorerDialog();
    ASSERT_TRUE(explorer.OpenFile(dll));
    EXPECT_EQ(explorer.windowTitle(), QStringLiteral("资源管理器"));
    // The sample program holds five groups, each with a thumbnail. Row 2 is #1, with language 1033
    // and its four sizes given as width×height×bits.
    ASSERT_EQ(explorer.lstGroups()->count(), 5);
    const QString text = explorer.lstGroups()->item(2)->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("#1  ("))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1033"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("16×16×4, 32×32×8, 48×48×32, 256×256×32"))) << text.toStdString();
    for (int row = 0; row < 5; ++row) EXPECT_FALSE(explorer.lstGroups()->item(row)->icon().isNull());
    EXPECT_TRUE(explorer.cmdSave()->isEnabled());

    // Not a program: says why, lists nothing.
    EXPECT_FALSE(explorer.OpenFile(dir.filePath(QStringLiteral("missing.dll"))));
    // A failed open empties the list, explains why in the status label and disables Open.
    EXPECT_EQ(explorer.lstGroups()->count(), 0);
    EXPECT_FALSE(explorer.lblStatus()->text().isEmpty());
    EXPECT_FALSE(explorer.cmdOpen()->isEnabled());
}

TEST_F(FMainExplorerTest, SavesTheSelectedGroupsOrAllIntoAFolder) {
    fResourceExplorer& explorer = window->ExplorerDialog();
    ASSERT_TRUE(explorer.OpenFile(dll));
    const QString all = dir.filePath(QStringLiteral("all")), some = dir.filePath(QStringLiteral("some"));
    QDir().mkpath(all);
    QDir().mkpath(some);
    // With nothing selected, Save writes every group, icons as .ico and cursors as .cur, into the
    // folder the hook returns.
    explorer.lstGroups()->clearSelection();
    fResourceExplorer::SetChooseFolder([&all](QWidget*, const QString&) { return all; });
    explorer.cmdSave()->click();
    EXPECT_EQ(QDir(all).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' ')),
              QStringLiteral("1.ico 32512.cur APP_ICON-1031.ico APP_ICON-1033.ico HAND.cur"));
    explorer.lstGroups()->item(2)->setSelected(true);
    explorer.lstGroups()->item(4)->setSelected(true);
    // With rows 2 and 4 selected, only those two files are written, and SaveInto's report starts
    // with that count.
    EXPECT_TRUE(explorer.SaveInto(some).startsWith(QStringLiteral("2 ")));
    EXPECT_EQ(QDir(some).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' ')), QStringLiteral("1.ico 32512.cur"));
}

TEST_F(FMainExplorerTest, TheMenuItemOpensTheChosenGroupUntitled) {
    QAction* item = window->mnuFile(fMain::FileExplorer);
    ASSERT_TRUE(item->isVisible());
    // Browse asks the file hook, which answers with the sample program.
    fResourceExplorer::SetChooseFile([this](QWidget*, const QString&) { return dll; });
    seams.dialog = [](QDialog& d) {
        auto& explorer = dynamic_cast<fResourceExplorer&>(d);
        explorer.cmdBrowse()->click();
        explorer.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&explorer));
        explorer.lstGroups()->setCurrentRow(4);  // the arrow cursor
        explorer.lstGroups()->scrollToItem(explorer.lstGroups()->item(4));
        // A double-click is a press, a release, then the double-click event.
        const QPoint at = explorer.lstGroups()->visualItemRect(explorer.lstGroups()->item(4)).center();
        QTest::mouseClick(explorer.lstGroups()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(explorer.lstGroups()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return explorer.result();
    };
    // Row 4 opens as a cursor of two images, with hot spot x 20 in image 1. Having no file of its
    // own it is untitled and unsaved, and the open-save path becomes the program's folder with a
    // trailing slash.
    window->FileMenu(fMain::FileExplorer);
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fResourceExplorer")});
    EXPECT_EQ(window->Icon().ResourceType(), 2);
    ASSERT_EQ(window->Icon().Count(), 2);
    EXPECT_EQ(window->Icon().HotSpotX(1), 20);
    EXPECT_TRUE(window->IsUntitled());
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_EQ(window->OpenSavePath(), dir.path() + QLatin1Char('/'));
}

TEST_F(FMainExplorerTest, ADroppedProgramOpensInTheExplorerAfterTheSaveQuestion) {
    ucIconCanvas* canvas = window->Canvas();
    // A stroke makes the document unsaved so the drop must ask first; the queued No lets it go on
    // without saving.
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 6, 2)});
    ASSERT_FALSE(Document().IsSaved());
    OpenRowOnRun(QStringLiteral("#1 "));
    seams.answers.push_back(QMessageBox::No);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dll)});
    QWidget* target = window->Canvas()->Surface();
    // The drag-enter must be accepted before a drop is delivered to the surface.
    QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // processEvents runs anything the drop left queued before the checks.
    QApplication::processEvents();
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fResourceExplorer")});
    // The question first; then the editor's own note that the 4-bit palette lacks black.
    ASSERT_FALSE(seams.Texts().isEmpty());
    EXPECT_EQ(seams.Texts().front(), QStringLiteral("Current icon has been changed.\r\n\r\nSave changes before continuing ?"));
    // Group #1 opens as an icon of four images, matching the four sizes listed for it, and
    // untitled.
    EXPECT_EQ(window->Icon().ResourceType(), 1);
    EXPECT_EQ(window->Icon().Count(), 4);
    EXPECT_TRUE(window->IsUntitled());
}

}  // namespace
}  // namespace fMainTesting
