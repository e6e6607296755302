// Start-up and exit around the main window: the command line, the screen colour from the
// settings, and what is left on disk after closing.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "canvas/ucIconCanvas.h"
#include "app/mMain.h"
#include "app/mSettings.h"
#include "engine/cIconCanvasEx.h"
#include "image/cIcon.h"
#include "mainwindow/fMain.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"

namespace {

// CommandLineFile joins the words with single spaces and removes every double quote, not only an
// outer pair, so "a"b".ico becomes ab.ico and a lone pair of quotes gives an empty name.
TEST(CommandLineFileTest, JoinsEverythingAndDropsTheQuotes) {
    struct Case { QStringList arguments; const char* file; };
    const Case cases[] = {
        {{}, ""},
        {{"a.ico"}, "a.ico"},
        {{"\"/tmp/my icons/a.ico\""}, "/tmp/my icons/a.ico"},
        // A shell that split an unquoted path with spaces still names the one file.
        {{"/tmp/my", "icons/a.ico"}, "/tmp/my icons/a.ico"},
        {{"a.ico", "b.ico"}, "a.ico b.ico"},
        {{"\"a\"b\".ico"}, "ab.ico"},
        {{"\"\""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mMain::CommandLineFile(c.arguments), QString::fromUtf8(c.file)) << c.file;
}

// Help or version wins wherever it stands before --, even after a file word or an unknown option;
// an unknown option alone gives Usage; a single - is a file word; -- itself is dropped and the
// words on both sides of it stay in order.
TEST(ReadCommandLineTest, OptionsBeforeDoubleDashTheRestNamesTheFile) {
    using Action = mMain::CommandLine::Action;
    struct Case { QStringList arguments; Action action; QStringList fileWords; };
    const Case cases[] = {
        {{}, Action::Start, {}},
        {{"a.ico"}, Action::Start, {"a.ico"}},
        {{"/tmp/my", "icons/a.ico"}, Action::Start, {"/tmp/my", "icons/a.ico"}},
        {{"-"}, Action::Start, {"-"}},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"a.ico", "--help"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"-V"}, Action::Version, {}},
        {{"--bogus", "--help"}, Action::Help, {}},
        {{"--", "--odd-name.ico"}, Action::Start, {"--odd-name.ico"}},
        {{"--", "--help"}, Action::Start, {"--help"}},
        {{"my", "--", "-file.ico"}, Action::Start, {"my", "-file.ico"}},
        {{"--bogus"}, Action::Usage, {}},
        {{"a.ico", "-x"}, Action::Usage, {}},
    };
    for (const Case& c : cases) {
        const mMain::CommandLine line = mMain::ReadCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.fileWords, c.fileWords);
        // A problem text exists exactly when the action is Usage.
        EXPECT_EQ(line.problem.isEmpty(), c.action != Action::Usage);
    }
    // The usage problem shows how to pass the odd word as a file name after --.
    EXPECT_TRUE(mMain::ReadCommandLine({"-x"}).problem.contains(QStringLiteral("tarnek -- -x")));
    EXPECT_TRUE(mMain::HelpText().contains(QStringLiteral("--version")));
    EXPECT_TRUE(mMain::VersionText().startsWith(QStringLiteral("tarnek ")));
}

// Acknowledges the messages the window shows from now on and keeps their texts.
class MessageAnswers {
public:
    // The window calls this function instead of showing a dialog; the function keeps a pointer to
    // this object, which therefore has to live while the window may show a message.
    explicit MessageAnswers(fMain& window) {
        window.SetMessageFunction([this](const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) {
            texts.append(text);
            return answer;
        });
    }
    QStringList texts;
    // Every message gets this answer: Ok by default, Yes where a question must be accepted.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<fMain>();
    }
    // The window goes before the fixture's folder is removed.
    void TearDown() override { window.reset(); }

    // A cursor of two formats saved under name in the test folder.
    QString SaveCursor(const QString& name) {
        // Two formats let Count() tell this file from a new icon, which has one; resource type 2
        // is checked again after opening.
        cIcon icon;
        icon.SetResourceType(2);
        icon.AddFormat(16, 16, 4, true);
        icon.AddFormat(32, 32, 8, true);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(icon.SaveToFile(path));
        return path;
    }

    QTemporaryDir dir;
    std::unique_ptr<fMain> window;
};

TEST_F(StartUpTest, TheCommandLineOpensOneFileOrStartsANewIcon) {
    const QString spaced = SaveCursor(QStringLiteral("my cursor.cur"));
    const QString folder = dir.path();
    struct Case {
        const char* what;
        QStringList arguments;
        bool opens;
    };
    // The split case joins to the spaced path once the stray quote is removed; two paths join to a
    // name that does not exist, and the folder is no resource, so both report one error.
    const Case cases[] = {
        {"no arguments", {}, false},
        {"a quoted path with a space", {"\"" + spaced + "\""}, true},
        {"the same path split by the shell", {folder + "/my", "cursor.cur\""}, true},
        {"two files are one path that does not exist", {spaced, spaced}, false},
        {"a file that is no resource", {folder}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another document first, so that what the start-up leaves is its own doing.
        window->Icon().SetResourceType(2);
        // A type-2 document comes first, so the fallback's type 1, single 8-bit image and
        // [Untitled] can only come from the start-up.
        window->NewResource(true, true);
        MessageAnswers answers(*window);
        mMain::StartUp(*window, mSettings::Settings{}, c.arguments);
        // Whether a file opened or a new icon began, the document starts unchanged.
        EXPECT_TRUE(window->Document().IsSaved());
        if (c.opens) {
            EXPECT_TRUE(answers.texts.isEmpty());
            EXPECT_EQ(window->Icon().ResourceType(), 2);
            EXPECT_EQ(window->Icon().Count(), 2);
            EXPECT_EQ(window->StatusBar()->TextFile(), spaced);
            EXPECT_EQ(window->OpenSavePath(), spaced);
        } else {
            if (c.arguments.isEmpty()) {
                EXPECT_TRUE(answers.texts.isEmpty());
            } else {
                // Only a command line that named something reports an error; an empty one starts
                // silently.
                ASSERT_EQ(answers.texts.size(), 1);
                // The reason follows the message.
                EXPECT_TRUE(answers.texts[0].startsWith(QStringLiteral("Unexpected error opening resource.\r\n\r\n")))
                    << answers.texts[0].toStdString();
            }
            EXPECT_EQ(window->Icon().ResourceType(), 1);
            ASSERT_EQ(window->Icon().Count(), 1);
            EXPECT_EQ(window->Icon().BPP(0), 8);
            EXPECT_EQ(window->StatusBar()->TextFile(), QStringLiteral("[Untitled]"));
        }
    }
}

TEST_F(StartUpTest, PartOfADamagedFileOpenedAtStartIsAChangeToIt) {
    cIcon icon;
    icon.AddFormat(16, 16, 4);
    icon.AddFormat(32, 32, 8);
    std::vector<uint8_t> bytes = icon.SaveToBytes();
    // The second image's header names a depth of 7 bits.
    const size_t offset = bytes[6 + 16 + 12] | bytes[6 + 16 + 13] << 8 | bytes[6 + 16 + 14] << 16;
    bytes[offset + 14] = 7;
    const QString path = dir.filePath(QStringLiteral("damaged.ico"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    file.close();
    MessageAnswers answers(*window);
    // Yes accepts the single question about the damaged file, after which only the readable image
    // is kept.
    answers.answer = QMessageBox::Yes;
    mMain::StartUp(*window, mSettings::Settings{}, {path});
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(window->Icon().Count(), 1);
    EXPECT_EQ(window->StatusBar()->TextFile(), path);
    // Closing now asks before the left-out image is lost from the file.
    EXPECT_FALSE(window->Document().IsSaved());
}

TEST_F(StartUpTest, TheScreenColourComesFromTheSettings) {
    // Both a chosen colour and the default must reach the window, its canvas and its format list
    // unchanged.
    for (int32_t color : {0x00112233, int32_t(ColorValue::DefaultScreen)}) {
        mSettings::Settings settings;
        settings.ColorScreen = color;
        mMain::StartUp(*window, settings, {});
        EXPECT_EQ(window->ColorScreen(), uint32_t(color));
        EXPECT_EQ(window->Canvas()->CanvasEx().Get().ColorScreen, uint32_t(color));
        EXPECT_EQ(window->FormatList()->ColorScreen(), uint32_t(color));
    }
}

TEST_F(StartUpTest, ShutDownWritesTheSettingsAndLeavesNoUndoFiles) {
    mSettings::Settings start;
    start.ImportPath = QStringLiteral("/pictures/p.png");
    start.PalettePath = QStringLiteral("/palettes/p.pal");
    mMain::StartUp(*window, start, {});
    // StartUp hands the import and palette paths from the settings to the window.
    EXPECT_EQ(window->ImportPath(), start.ImportPath);
    EXPECT_EQ(window->PalettePath(), start.PalettePath);
    window->SetColorScreen(0x00445566);
    EXPECT_FALSE(window->Checkerboard());  // the screen colour by default
    // The menu turns the checkerboard on, which the written settings must show.
    window->CanvasMenu(fMain::CanvasCheckerboard);
    // An edit leaves a snapshot file behind in the undo folder.
    ASSERT_TRUE(window->Document().Undo().SaveUndo(0));
    // The folder is taken now because ShutDown must remove it.
    const QString undoFolder = window->Document().Undo().Directory();
    ASSERT_FALSE(undoFolder.isEmpty());
    ASSERT_FALSE(QDir(undoFolder).isEmpty());

    // The paths the window remembers now are the ones written.
    mSettings::Settings settings;
    window->SetOpenSavePath(QStringLiteral("/some/where"));
    const QString file = dir.filePath(QStringLiteral("uVEX.ini"));
    // 15 twips per pixel on both axes, so a width of w pixels is written as w × 15.
    const mSettings::ScreenInfo screen{1024, 768, 15, 15};
    // The Settings passed in are empty; ShutDown fills them from the window, so the paths read
    // back are the window's current ones.
    EXPECT_TRUE(mMain::ShutDown(*window, settings, file, screen));
    EXPECT_FALSE(QDir(undoFolder).exists());

    const mSettings::Settings back = mSettings::ReadSettings(file, screen, mSettings::StateNormal);
    EXPECT_EQ(back.ColorScreen, 0x00445566);
    EXPECT_TRUE(back.Checkerboard);
    EXPECT_EQ(back.OpenSavePath, QStringLiteral("/some/where"));
    EXPECT_EQ(back.ImportPath, start.ImportPath);
    EXPECT_EQ(back.PalettePath, start.PalettePath);
    EXPECT_FLOAT_EQ(back.MainWidth, float(window->width() * 15));
    EXPECT_FLOAT_EQ(back.MainHeight, float(window->height() * 15));
}

}  // namespace
