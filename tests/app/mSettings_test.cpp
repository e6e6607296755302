/*
 * Exercises mSettings, which turns the settings file into a Settings value and back, and moves the
 * main window's place between that value, kept in twips, and a QWidget, kept in pixels.
 * ReadSettings takes a default computed from a ScreenInfo, which gives screen size and twips per
 * pixel, for every value the file lacks or cannot use, and ApplyToWindow places the window. On
 * closing, TakeFromWindow and WriteSettings take the way back, while LoadSettingsFrom and
 * SaveSettingsTo run a whole start or close against a path. Further checks cover where the file
 * may live and how a remembered place is fitted onto a smaller screen.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "app/mIni.h"
#include "app/mSettings.h"

namespace {

using mSettings::ScreenInfo;
using mSettings::Settings;

class SettingsTest : public ::testing::Test {
protected:
    QString File() const { return dir_.filePath("uVEX.ini"); }

    // Truncate leaves only the new text, so each case sees nothing of the one before; the write's
    // result is not checked.
    void WriteText(const QByteArray& text) const {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // An unreadable file reads as empty.
    QByteArray ReadText() const {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// First start: 630 x 515 pixels centred on the screen, the room halved with the fraction dropped.
TEST_F(SettingsTest, FirstStartCentresTheDefaultWindow) {
    struct Case {
        ScreenInfo screen;
        float width, height, top, left;  // twips
        QRect pixels;
    };
    // 630 × 515 pixels is 9450 × 7725 twips at 15 and 7560 × 6180 at 12; the last screen is 15360
    // twips wide, so left is (15360 - 7560) / 2 = 3900 twips, or 325 pixels.
    const Case cases[] = {
        // (11520 - 7725) div 2 = 1897, (15360 - 9450) div 2 = 2955.
        {{1024, 768, 15, 15}, 9450, 7725, 1897, 2955, QRect(197, 126, 630, 515)},
        // Odd room on both axes: 5895 div 2 = 2947 (196.47 px), 3780 div 2 = 1890.
        {{1023, 767, 15, 15}, 9450, 7725, 1890, 2947, QRect(196, 126, 630, 515)},
        // 120 dots per inch: top 3054 twips is 254.5 pixels, which goes to the even 254.
        {{1280, 1024, 12, 12}, 7560, 6180, 3054, 3900, QRect(325, 254, 630, 515)},
    };
    // The file does not exist yet, so every value is a default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.Width);
        const Settings s = mSettings::ReadSettings(File(), c.screen, mSettings::StateNormal);
        EXPECT_EQ(s.MainWidth, c.width);
        EXPECT_EQ(s.MainHeight, c.height);
        EXPECT_EQ(s.MainTop, c.top);
        EXPECT_EQ(s.MainLeft, c.left);
        EXPECT_EQ(s.MainWindowState, mSettings::StateNormal);
        EXPECT_EQ(s.ColorScreen, 16435350);  // red 150, green 200, blue 250
        EXPECT_EQ(s.ColorScreen & 0xFF, 150);
        EXPECT_EQ((s.ColorScreen >> 16) & 0xFF, 250);
        EXPECT_TRUE(s.OpenSavePath.isEmpty());
        EXPECT_TRUE(s.ImportPath.isEmpty());
        EXPECT_TRUE(s.PalettePath.isEmpty());

        // Twips become pixels by dividing by twips per pixel, with halves going to the even
        // number, as 254.5 shows.
        QWidget window;
        mSettings::ApplyToWindow(window, s, c.screen);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.pixels);
        EXPECT_EQ(mSettings::WindowStateOf(window), mSettings::StateNormal);
    }
    // The state's default is the state the window has.
    EXPECT_EQ(mSettings::ReadSettings(File(), {1024, 768, 15, 15}, mSettings::StateMaximized)
                  .MainWindowState,
              mSettings::StateMaximized);
}

// Every key is written, even the empty ImportPath; whole twips lose their decimals, true is 1, and
// recent files become File1, File2 in list order.
TEST_F(SettingsTest, WritesEveryKeyInItsOrder) {
    Settings s;
    s.MainWidth = 9450;
    s.MainHeight = 7725;
    s.MainTop = 1897;
    s.MainLeft = -300;
    s.ColorScreen = 255;
    s.Checkerboard = true;
    s.OpenSavePath = "/home/me/icons/app.ico";
    s.PalettePath = "/home/me/p.pal";
    s.RecentFiles = QStringList{"/home/me/icons/app.ico", "/home/me/c.cur"};
    EXPECT_TRUE(mSettings::WriteSettings(File(), s));
    EXPECT_EQ(ReadText(),
              "[Forms]\nMainWidth=9450\nMainHeight=7725\nMainTop=1897\nMainLeft=-300\n"
              "MainWindowState=0\n[Color]\nColorScreen=255\nCheckerboard=1\n"
              "[Paths]\nOpenSavePath=/home/me/icons/app.ico\nImportPath=\nPalettePath=/home/me/p.pal\n"
              "[Recent]\nFile1=/home/me/icons/app.ico\nFile2=/home/me/c.cur\n");

    const Settings back = mSettings::ReadSettings(File(), {1024, 768, 15, 15}, mSettings::StateNormal);
    EXPECT_EQ(back.MainWidth, s.MainWidth);
    EXPECT_EQ(back.MainLeft, s.MainLeft);
    EXPECT_EQ(back.ColorScreen, 255);  // pure red
    EXPECT_TRUE(back.Checkerboard);
    EXPECT_EQ(back.OpenSavePath, s.OpenSavePath);
    EXPECT_EQ(back.ImportPath, QString());
    EXPECT_EQ(back.PalettePath, s.PalettePath);
    EXPECT_EQ(back.RecentFiles, s.RecentFiles);
}

// Whole pixels at 110 dots per inch have no short decimal form in twips, so the written text must
// still parse back to the very same float.
TEST_F(SettingsTest, FractionalTwipsReadBackExactly) {
    // At 110 dots per inch a pixel is 13.0909... twips.
    const float tpp = 1440.0f / 110.0f;
    Settings s;
    s.MainWidth = 631 * tpp;
    s.MainHeight = 517 * tpp;
    s.MainTop = 3 * tpp;
    s.MainLeft = 7 * tpp;
    ASSERT_TRUE(mSettings::WriteSettings(File(), s));
    const Settings back = mSettings::ReadSettings(File(), {1024, 768, tpp, tpp}, mSettings::StateNormal);
    EXPECT_EQ(back.MainWidth, s.MainWidth);
    EXPECT_EQ(back.MainHeight, s.MainHeight);
    EXPECT_EQ(back.MainTop, s.MainTop);
    EXPECT_EQ(back.MainLeft, s.MainLeft);
    // Shortest text: no more digits than a single-precision number needs.
    const QString text = mIni::IniRead(File(), "Forms", "MainWidth", "");
    // At most 10 characters means the shortest text that reads back exactly, not a long fixed
    // precision.
    EXPECT_LE(text.size(), 10) << text.toStdString();

    QWidget window;
    mSettings::ApplyToWindow(window, back, {1024, 768, tpp, tpp});
    // The exact twips turn back into the very pixels they came from.
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(7, 3, 631, 517));
}

// While the window is maximised or minimised, only the state is taken from s; the place in the
// file keeps its earlier normal values.
TEST_F(SettingsTest, MaximisedOrMinimisedKeepsTheLastNormalPlace) {
    const QByteArray normal =
        "[Forms]\nMainWidth=12000\nMainHeight=9000\nMainTop=150\nMainLeft=300\nMainWindowState=0\n";
    const struct {
        int state;
        const char* stateText;
    } cases[] = {{mSettings::StateMaximized, "2"}, {mSettings::StateMinimized, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        WriteText(normal);
        Settings s;
        // All four are 15 so that any overwrite of the stored place would show.
        s.MainWidth = s.MainHeight = s.MainTop = s.MainLeft = 15;
        s.MainWindowState = c.state;
        EXPECT_TRUE(mSettings::WriteSettings(File(), s));
        EXPECT_EQ(mIni::IniRead(File(), "Forms", "MainWindowState", ""), c.stateText);

        const Settings back = mSettings::ReadSettings(File(), {1024, 768, 15, 15}, mSettings::StateNormal);
        EXPECT_EQ(back.MainWidth, 12000);
        EXPECT_EQ(back.MainHeight, 9000);
        EXPECT_EQ(back.MainTop, 150);
        EXPECT_EQ(back.MainLeft, 300);
        EXPECT_EQ(back.MainWindowState, c.state);
    }
}

TEST_F(SettingsTest, WindowRoundTrip) {
    const ScreenInfo screen{1024, 768, 15, 15};
    QWidget window;
    Settings s = mSettings::ReadSettings(File(), screen, mSettings::StateNormal);
    // Multiples of 15 twips keep the pixels whole, so the round trip is exact.
    s.MainWidth = 700 * 15;
    s.MainHeight = 600 * 15;
    s.MainTop = 40 * 15;
    s.MainLeft = 50 * 15;
    mSettings::ApplyToWindow(window, s, screen);

    Settings taken;
    mSettings::TakeFromWindow(window, taken, screen);
    EXPECT_EQ(taken.MainWindowState, mSettings::StateNormal);
    EXPECT_EQ(taken.MainWidth, 700 * 15);
    EXPECT_EQ(taken.MainHeight, 600 * 15);
    EXPECT_EQ(taken.MainTop, 40 * 15);
    EXPECT_EQ(taken.MainLeft, 50 * 15);

    const struct {
        int state;
        Qt::WindowState flag;
    } states[] = {{mSettings::StateMaximized, Qt::WindowMaximized},
                  {mSettings::StateMinimized, Qt::WindowMinimized}};
    // A maximised or minimised window gives its state but leaves the place fields as they were.
    for (const auto& c : states) {
        SCOPED_TRACE(c.state);
        s.MainWindowState = c.state;
        QWidget other;
        mSettings::ApplyToWindow(other, s, screen);
        EXPECT_TRUE(other.windowState() & c.flag);
        Settings fromOther;
        fromOther.MainWidth = 1;
        mSettings::TakeFromWindow(other, fromOther, screen);
        EXPECT_EQ(fromOther.MainWindowState, c.state);
        EXPECT_EQ(fromOther.MainWidth, 1);  // the size is kept only from a normal window
    }
}

// Three runs: closed normal, closed maximised, then started again.
TEST_F(SettingsTest, ARunClosedMaximisedStartsMaximisedAndRestoresTheOlderPlace) {
    const ScreenInfo screen{1024, 768, 15, 15};
    const QString file = dir_.filePath("config/tarnek/uVEX.ini");  // folder made on saving
    {
        QWidget window;
        // No file yet, so the default centred place is applied.
        Settings s = mSettings::LoadSettingsFrom(window, file, screen);
        EXPECT_EQ(QRect(window.pos(), window.size()), QRect(197, 126, 630, 515));
        window.setGeometry(40, 30, 700, 600);
        s.ColorScreen = 255;
        s.OpenSavePath = "/home/me/a.ico";
        // Saving creates the config/tarnek folders and stores the normal place with the chosen
        // values.
        EXPECT_TRUE(mSettings::SaveSettingsTo(window, s, file, screen));
    }
    {
        QWidget window;
        Settings s = mSettings::LoadSettingsFrom(window, file, screen);
        EXPECT_EQ(window.size(), QSize(700, 600));
        EXPECT_EQ(s.ColorScreen, 255);
        // Closing maximised stores state 2, while the 700 × 600 place at 40, 30 from the first
        // save stays in the file.
        window.setWindowState(Qt::WindowMaximized);
        EXPECT_TRUE(mSettings::SaveSettingsTo(window, s, file, screen));
    }
    QWidget window;
    const Settings s = mSettings::LoadSettingsFrom(window, file, screen);
    EXPECT_EQ(s.MainWindowState, mSettings::StateMaximized);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(s.OpenSavePath, "/home/me/a.ico");
    // Leaving the maximised state shows the place remembered from the first run.
    window.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(40, 30, 700, 600));
}

// A damaged or hand-edited file never stops the start: each unusable value takes its default.
TEST_F(SettingsTest, UnusableValuesTakeTheirDefaults) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
    };
    // Each row is written alone as the whole file; among the refused values are a width of 10001
    // pixels, a state of 3 or -1, a colour of -1 or 16777216, and a checkerboard of 2 or yes.
    const Case unusable[] = {
        {"Forms", "MainWidth", "wide"},  {"Forms", "MainWidth", ""},
        {"Forms", "MainWidth", "nan"},   {"Forms", "MainWidth", "inf"},
        {"Forms", "MainWidth", "-5"},    {"Forms", "MainWidth", "0"},
        {"Forms", "MainWidth", "1e30"},  {"Forms", "MainWidth", "9450px"},
        {"Forms", "MainWidth", "150015"},  // 10001 pixels
        {"Forms", "MainHeight", "1e39"}, {"Forms", "MainTop", "abc"},
        {"Forms", "MainTop", "1e30"},    {"Forms", "MainLeft", "-1e12"},
        {"Forms", "MainWindowState", "3"}, {"Forms", "MainWindowState", "-1"},
        {"Forms", "MainWindowState", "max"}, {"Forms", "MainWindowState", "1e100"},
        {"Color", "ColorScreen", "-1"},  {"Color", "ColorScreen", "16777216"},
        {"Color", "ColorScreen", "0xFF"}, {"Color", "ColorScreen", "red"},
        {"Color", "ColorScreen", "-2147483648"},
        {"Color", "Checkerboard", "2"},  {"Color", "Checkerboard", "yes"},
    };
    const ScreenInfo screen{1024, 768, 15, 15};
    // The defaults come from a missing file, and every field is compared with them, so one bad
    // value cannot disturb another.
    const Settings defaults = mSettings::ReadSettings(File(), screen, mSettings::StateNormal);
    for (const Case& c : unusable) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        WriteText(QByteArray("[") + c.section + "]\n" + c.key + "=" + c.text + "\n");
        const Settings s = mSettings::ReadSettings(File(), screen, mSettings::StateNormal);
        EXPECT_EQ(s.MainWidth, defaults.MainWidth);
        EXPECT_EQ(s.MainHeight, defaults.MainHeight);
        EXPECT_EQ(s.MainTop, defaults.MainTop);
        EXPECT_EQ(s.MainLeft, defaults.MainLeft);
        EXPECT_EQ(s.MainWindowState, defaults.MainWindowState);
        EXPECT_EQ(s.ColorScreen, defaults.ColorScreen);
        EXPECT_EQ(s.Checkerboard, defaults.Checkerboard);
    }
    EXPECT_FALSE(defaults.Checkerboard);
}

TEST_F(SettingsTest, UsableNumbersAreTakenAndRoundedHalfToEven) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        double expected;
    };
    // Blanks around a number and exponents are accepted; whole-number fields round halves to even
    // (254.5 to 254, 0.5 to 0, 1.5 to 2), while twips keep fractions such as 9450.5.
    const Case usable[] = {
        {"Color", "ColorScreen", "255", 255},
        {"Color", "ColorScreen", " 255 ", 255},
        {"Color", "ColorScreen", "2.5e2", 250},
        {"Color", "ColorScreen", "16777215", 16777215},
        {"Color", "ColorScreen", "0", 0},
        {"Color", "ColorScreen", "254.5", 254},
        {"Forms", "MainWindowState", "2", 2},
        {"Forms", "MainWindowState", "0.5", 0},
        {"Forms", "MainWindowState", "1.5", 2},
        {"Forms", "MainWidth", "9450.5", 9450.5},
        {"Forms", "MainHeight", "15", 15},
        {"Forms", "MainTop", "-1500", -1500},
        {"Forms", "MainLeft", "0", 0},
    };
    const ScreenInfo screen{1024, 768, 15, 15};
    for (const Case& c : usable) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        WriteText(QByteArray("[") + c.section + "]\n" + c.key + "=" + c.text + "\n");
        // StateMinimized is the default here, so reading 0 from 0.5 shows the file's value was
        // used and not the default.
        const Settings s = mSettings::ReadSettings(File(), screen, mSettings::StateMinimized);
        const std::string key = c.key;
        // Picks the field the row names; each converts to double exactly, so the comparison needs
        // no tolerance.
        const double got = key == "ColorScreen"       ? s.ColorScreen
                           : key == "MainWindowState" ? s.MainWindowState
                           : key == "MainWidth"       ? s.MainWidth
                           : key == "MainHeight"      ? s.MainHeight
                           : key == "MainTop"         ? s.MainTop
                                                      : s.MainLeft;
        EXPECT_EQ(got, c.expected);
    }
}

// IsPrivateFolder accepts a folder that group and others cannot write, so 0700 and 0755 pass and
// 0775, 0777 and the sticky 01777 fail; SettingsFileIn puts uVEX.ini in the program folder only
// when it is private, otherwise in the config folder.
TEST_F(SettingsTest, TheFileGoesWhereNobodyElseCanChangeIt) {
    struct Case {
        const char* name;
        mode_t mode;
        bool isPrivate;
    };
    const Case cases[] = {
        {"owner only", 0700, true},
        {"others may read", 0755, true},
        {"group may write", 0775, false},
        {"anyone may write", 0777, false},
        {"shared like /tmp", 01777, false},
    };
    const QString config = dir_.filePath("config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = dir_.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), c.mode), 0);
        EXPECT_EQ(mSettings::IsPrivateFolder(program), c.isPrivate);
        // The program folder comes with a trailing slash, yet the answer must be the plainly
        // joined path.
        EXPECT_EQ(mSettings::SettingsFileIn(program + "/", config),
                  QDir(c.isPrivate ? program : config).filePath("uVEX.ini"));
    }
    // A missing path, an empty one and a regular file are never private folders; with neither
    // folder known there is no file at all.
    EXPECT_FALSE(mSettings::IsPrivateFolder(dir_.filePath("missing")));
    EXPECT_FALSE(mSettings::IsPrivateFolder(QString()));
    WriteText("x");
    EXPECT_FALSE(mSettings::IsPrivateFolder(File()));
    EXPECT_EQ(mSettings::SettingsFileIn(QString(), QString()), QString());

    // A folder of someone else is not ours even when we may write to it.
    if (::geteuid() == 0) {
        // Only root may give a folder to another owner, so this check runs only as root.
        const QString foreign = dir_.filePath("foreign");
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(mSettings::IsPrivateFolder(foreign));
    }
}

// A folder that does not exist makes WriteSettings fail.
TEST_F(SettingsTest, AFailedWriteIsAnsweredAndTheOtherKeysAreStillWritten) {
    EXPECT_FALSE(mSettings::WriteSettings(dir_.filePath("missing/uVEX.ini"), Settings{}));
    Settings s;
    s.OpenSavePath = "/a\nMainWidth=1";  // cannot be kept in this format
    s.ImportPath = "/b.png";
    // The refused path makes the call report failure, yet the other keys are written: OpenSavePath
    // is absent rather than empty, ImportPath is there, and MainWidth holds the 0 of a default
    // Settings.
    EXPECT_FALSE(mSettings::WriteSettings(File(), s));
    EXPECT_EQ(mIni::IniRead(File(), "Paths", "OpenSavePath", "<none>"), "<none>");
    EXPECT_EQ(mIni::IniRead(File(), "Paths", "ImportPath", ""), "/b.png");
    EXPECT_EQ(mIni::IniRead(File(), "Forms", "MainWidth", "<none>"), "0");
}

}  // namespace

namespace {

// A remembered place on a larger screen, a window larger than the screen (QT_SCALE_FACTOR=2 on
// 1600 x 1000 leaves 800 x 500), and one that fits and stays where it was.
TEST(WindowOnScreen, FitsInsideTheAvailableArea) {
    const QRect screen(0, 0, 800, 500);
    // The expected rectangles subtract TitleBarRoom from the usable height, so they hold whatever
    // its value.
    const int top = mSettings::TitleBarRoom;
    const struct {
        const char* name;
        QRect window, fitted;
    } cases[] = {
        {"fits", QRect(40, 60, 630, 400), QRect(40, 60, 630, 400)},
        // The title bar's room lies between the place and the inside.
        {"off to the right and below", QRect(1200, 900, 630, 400), QRect(170, 500 - top - 400, 630, 400)},
        {"above and left of the screen", QRect(-300, -50, 630, 400), QRect(0, 0, 630, 400)},
        {"taller than the screen", QRect(10, 10, 630, 515), QRect(10, 0, 630, 500 - top)},
        {"larger both ways", QRect(0, 0, 1260, 1030), QRect(0, 0, 800, 500 - top)},
    };
    // A window past the right or bottom edge is pulled back so 630 pixels end at 800 (x = 170);
    // one above or left moves to 0; one too large shrinks to the area.
    for (const auto& c : cases) EXPECT_EQ(mSettings::FitInside(c.window, screen), c.fitted) << c.name;

    // The minimum of 630 × 515 is taller than the 500 - TitleBarRoom available, so KeepOnScreen
    // must also lower the minimum height for the smaller size to hold.
    QWidget window;
    window.setMinimumSize(630, 515);
    window.resize(630, 515);
    window.move(900, 700);
    mSettings::KeepOnScreen(window, screen);
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(170, 0, 630, 500 - top));
    EXPECT_LE(window.minimumHeight(), 500 - top);
}

}  // namespace
