// The captions and messages in the program's own texts and in English.
#include <QFile>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QLayout>
#include <QTranslator>

#include "dialogs/fAbout.h"
#include "dialogs/fMaskFix.h"
#include "dialogs/fNew.h"
#include "dialogs/fNewFormat.h"
#include "import/fImport.h"
#include "app/mLanguage.h"
#include "fMainFixture.h"
#include "controls/mToolPictures.h"
#include "support/ParamName.h"

namespace fMainTesting {
namespace {

// One case of the language choice: the stored setting, the system locale and whether English is
// expected; an empty string stands for no setting or no locale.
struct Choice {
    const char* setting;
    const char* locale;
    bool english;
};
// Gives googletest a readable description of a case, printing "none" for an empty setting or
// locale so that a missing value never shows as a blank.
void PrintTo(const Choice& c, std::ostream* os) {
    *os << "setting " << (*c.setting ? c.setting : "none") << " locale " << (*c.locale ? c.locale : "none");
}

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

// The table expects a non-empty setting to decide on its own; the locale decides only when the
// setting is empty.
TEST_P(LanguageChoice, FollowsTheSettingElseTheLocale) {
    EXPECT_EQ(mLanguage::WantsEnglish(QString::fromLatin1(GetParam().setting), QString::fromLatin1(GetParam().locale)),
              GetParam().english);
}

// With no setting, only locales whose language part is "en" choose English: "en_US.UTF-8", "en"
// and "en_GB@euro" do, but "C", "POSIX", an empty locale and "eng" do not. A setting overrides the
// locale both ways: " EN_us ", padded and in upper case, gives English under an empty locale, and
// "zh" gives the own texts under "en_US.UTF-8".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(Choice{"", "en_US.UTF-8", true}, Choice{"", "en", true}, Choice{"", "en_GB@euro", true},
                      Choice{"", "C", false}, Choice{"", "C.UTF-8", false}, Choice{"", "POSIX", false},
                      Choice{"", "", false}, Choice{"", "zh_CN.UTF-8", false}, Choice{"", "de_DE.UTF-8", false},
                      Choice{"", "eng", false}, Choice{"English", "C", true}, Choice{"en", "de_DE", true},
                      Choice{" EN_us ", "", true}, Choice{"zh", "en_US.UTF-8", false},
                      Choice{"Chinese", "en_US", false}),
    ParamName::Printed());

// Writes an INI settings file with CRLF line ends and lets Apply read it and install a translator.
// An own-text caption then translates to English, and it goes back once the translator is removed.
TEST(LanguageSetting, TheSettingsFileChoosesEnglishAndTheTranslationLoads) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("uVEX.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\r\nLanguage=en\r\n");
    file.close();
    // A non-null result means a translator was installed on the application; the test then owns it
    // and must delete it.
    QTranslator* english = mLanguage::Apply(*QCoreApplication::instance(), ini);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(QCoreApplication::translate("fMain", "文件"), QStringLiteral("File"));
    // It is removed before it is deleted, and the check that follows shows the English came only
    // from this translator and that none is left for later tests.
    QCoreApplication::removeTranslator(english);
    delete english;
    EXPECT_EQ(QCoreApplication::translate("fMain", "文件"), QStringLiteral("文件"));
}

// The window built in one language or the other.
class FMainLanguageTest : public FMainTest, public ::testing::WithParamInterface<bool> {
protected:
    // The translator is installed before the base SetUp, which builds the window, so the captions
    // are read with the translation already in place.
    void SetUp() override {
        if (GetParam()) {
            english = mLanguage::InstallEnglish(*QCoreApplication::instance());
            ASSERT_NE(english, nullptr);
        }
        FMainTest::SetUp();
    }
    // The base TearDown runs first so the window is gone before its translator. In the own-text
    // run english stays null, so nothing is removed and deleting null does nothing.
    void TearDown() override {
        FMainTest::TearDown();
        if (english) QCoreApplication::removeTranslator(english);
        delete english;
    }
    // Picks the expected caption for the current run: false means the program's own texts and true
    // means English; both are read as UTF-8.
    QString Text(const char* own, const char* inEnglish) const {
        return QString::fromUtf8(GetParam() ? inEnglish : own);
    }
    // Owned by the fixture from SetUp to TearDown; null except in the English run.
    QTranslator* english = nullptr;
};

TEST_P(FMainLanguageTest, Menus) {
    EXPECT_EQ(window->mnuFileTop()->title(), Text("文件", "File"));
    EXPECT_EQ(window->mnuFile(fMain::FileNew)->text(), Text("新建...", "New..."));
    EXPECT_EQ(window->mnuFile(fMain::FileImportClipboard)->text(), Text("导入到剪切板...", "Import from clipboard..."));
    EXPECT_EQ(window->mnuEditTop()->title(), Text("编辑", "Edit"));
    EXPECT_EQ(window->mnuEdit(fMain::EditUndo)->text(), Text("撤销", "Undo"));
    EXPECT_EQ(window->mnuEffectTop()->title(), Text("特效", "Effect"));
    EXPECT_EQ(window->mnuEffect(fMain::EffectFlipH)->text(), Text("水平旋转", "Flip horizontally"));
    EXPECT_EQ(window->mnuCanvas(fMain::CanvasGrid)->text(), Text("像素网格", "Pixel grid"));
    // Shortcuts do not depend on the language.
    EXPECT_EQ(window->mnuFile(fMain::FileNew)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

// The menus added after the first translation, each title with one entry below it.
TEST_P(FMainLanguageTest, LaterMenusAndTheirEntries) {
    // what only labels a failing check; shown is read from the live window when the array is
    // built.
    struct Caption {
        const char* what;
        QString shown;
        const char* own;
        const char* inEnglish;
    };
    // Some captions carry their shortcut after a tab, as "Shadow\tShift+S", in both languages, so
    // the whole string is compared.
    const Caption captions[] = {
        {"Effect", window->mnuEffectTop()->title(), "特效", "Effect"},
        {"Effect > Alpha", window->mnuEffect(fMain::EffectAlpha)->text(), "不透明度", "Alpha"},
        {"Alpha > Shadow", window->mnuAlpha(fMain::AlphaShadow)->text(), "阴影\tShift+S", "Shadow\tShift+S"},
        {"Palette", window->mnuPaletteTop()->title(), "调色板", "Palette"},
        {"Palette > Predefined", window->mnuPalette(fMain::PalettePredefined)->text(), "预定义", "Predefined"},
        {"Predefined > Halftone", window->mnuPalettePredefined(fMain::PredefinedHalftone)->text(), "灰度 216",
         "Halftone 216"},
        {"Canvas > Zoom in", window->mnuCanvas(fMain::CanvasZoomIn)->text(), "放大", "Zoom in"},
        {"Canvas > Checkerboard", window->mnuCanvas(fMain::CanvasCheckerboard)->text(), "透明显示为棋盘格",
         "Transparency as checkerboard"},
        {"Animation", window->mnuFramesTop()->title(), "动画", "Animation"},
        {"Animation > Add frame", window->mnuFrames(fMain::FramesAdd)->text(), "添加帧", "Add frame"},
        {"Help", window->mnuHelpTop()->title(), "帮助", "Help"},
        {"Help > About", window->mnuHelp(fMain::HelpAbout)->text(), "关于 TARNEK...", "About TARNEK..."},
        {"About box", window->AboutDialog().windowTitle(), "关于 TARNEK", "About TARNEK"},
    };
    // Each mismatch is reported with its label and the loop goes on, so one run lists every wrong
    // caption.
    for (const Caption& c : captions) EXPECT_EQ(c.shown, Text(c.own, c.inEnglish)) << c.what;
}

TEST_P(FMainLanguageTest, Dialogs) {
    fNew& dialog = window->NewDialog();
    EXPECT_EQ(dialog.windowTitle(), Text("新建", "New"));
    EXPECT_EQ(dialog.cmdOk()->text(), Text("确定", "OK"));
    EXPECT_EQ(dialog.cmdCancel()->text(), Text("取消", "Cancel"));
    EXPECT_EQ(window->chkImport32bppOpaque()->text(), Text("不透明的", "Opaque"));
}

// Both the error and the question are expected in English in both runs, with CRLF breaks between
// their parts.
TEST_P(FMainLanguageTest, MessagesAreTheProgramsOwnEnglishInBoth) {
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.ico")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an icon");
    bad.close();
    // A file holding only plain text is opened as a resource, which is expected to raise the first
    // message.
    window->OpenResource(bad.fileName());
    // A change, then the question before a new document.
    ucIconCanvas* canvas = window->Canvas();
    // A stroke across the canvas makes a change, so the later query has something to ask about.
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 2, 2), CanvasMouse::At(*canvas, 6, 2)});
    bool cancel = false;
    // The seam answers the next message box with Cancel, so QuerySaveChanges stops at its question
    // and does not save.
    seams.answers.push_back(QMessageBox::Cancel);
    window->QuerySaveChanges(cancel);
    EXPECT_EQ(seams.Texts(),
              (QStringList{QStringLiteral("Unexpected error opening resource.\r\n\r\nnot an icon or cursor (type 8308)"),
                           QStringLiteral("Current icon has been changed.\r\n\r\nSave changes before continuing ?")}));
}

// Every label, check box, option and button of the window and its dialogs shows its whole
// caption in either language: none is cut ("Widtl" for "Width").
TEST_P(FMainLanguageTest, EveryCaptionFitsItsControl) {
    // The main window and six dialogs reached through it; each is checked as its own root.
    const std::vector<QWidget*> roots = {window.get(),          &window->NewDialog(),  &window->NewFormatDialog(),
                                         &window->MaskFixDialog(), &window->AboutDialog(), &window->ImportDialog(),
                                         &window->CaptureDialog()};
    QStringList cut;
    for (QWidget* root : roots) {
        // Shown once, so that the dialogs' layouts give every control its size.
        root->show();
        // Events are processed so the layouts have run and every control has its final width.
        QApplication::processEvents();
        QList<QWidget*> controls = root->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            // Skips controls whose top-level window is another one; those are checked when their
            // own root comes up.
            if (control->window() != root) continue;
            QString text;
            int needed = 0;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                // A wrapping label can grow in height, and an empty label or a picture label has
                // no caption to cut.
                if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
                text = label->text();
                // The ampersand marks a mnemonic and is not drawn, so "&Width" is measured as
                // "Width".
                needed = label->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
                // contentsRect leaves out the label's frame and margins, so the text must fit
                // inside what remains.
                if (label->contentsRect().width() >= needed) continue;
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                if (button->text().isEmpty()) continue;
                text = button->text();
                // For check boxes and options, the size hint covers the indicator as well as the
                // caption.
                needed = button->sizeHint().width();
                // Push buttons keep their frame's margins; their text alone must fit inside.
                if (qobject_cast<QPushButton*>(button))
                    needed = button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 4;
                // For push buttons the need is the caption's own width plus 4: a caption of 40
                // pixels needs a button at least 44 wide.
                if (button->width() >= needed) continue;
            } else {
                continue;
            }
            // Each cut control is reported as root class, object name and caption, then its width
            // against the width it needs.
            cut << QStringLiteral("%1/%2 \"%3\": %4 of %5 pixels")
                       .arg(QString::fromLatin1(root->metaObject()->className()), control->objectName(), text)
                       .arg(control->width())
                       .arg(needed);
        }
        // The main window stays shown; each dialog is hidden again before the next root is shown.
        if (root != window.get()) root->hide();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// Runs every test of the fixture twice, named OwnTexts and English after the parameter.
INSTANTIATE_TEST_SUITE_P(Languages, FMainLanguageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "English" : "OwnTexts");
                         });

// Seven sides are drawn, each with a transparent top-left corner; the 256-pixel picture must be
// the 32-pixel one enlarged eight times by repeating pixels.
TEST(ProgramPicture, TheDrawnSizesComeFromTheIconsPicturesAndTheLargeOnesAreWholeEnlargements) {
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage picture = mToolPictures::ProgramPicture(side);
        ASSERT_EQ(picture.size(), QSize(side, side)) << side;
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << side;  // a transparent corner
    }
    const QImage small = mToolPictures::ProgramPicture(32), large = mToolPictures::ProgramPicture(256);
    // Each large pixel equals the small pixel at its coordinates divided by 8: (17, 250) of the
    // 256-pixel picture must match (2, 31) of the 32-pixel one.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(large.pixel(x, y), small.pixel(x / 8, y / 8)) << x << "," << y;
    // A side outside the seven gives a null image, not a scaled one.
    EXPECT_TRUE(mToolPictures::ProgramPicture(20).isNull());
    EXPECT_EQ(mToolPictures::ProgramIcon().availableSizes().size(), 7);
}

}  // namespace
}  // namespace fMainTesting
