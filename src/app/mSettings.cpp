/*
 * Reads and writes the settings file's keys through mIni and converts the main window's size and
 * place between screen pixels and the twips the file keeps, using the screen's twips per pixel on
 * each axis. At start-up ReadSettings checks every key and falls back to defaults (default size, a
 * centred place, the window's current state), and ApplyToWindow puts the result on the window;
 * LoadSettings then keeps it within the primary screen's available area through FitInside. At exit
 * TakeFromWindow copies the window's placement back into a copy of those settings, and
 * WriteSettings hands every key to one IniWriteAll call. SettingsFile picks the file beside the
 * executable when that folder is private, otherwise in the configuration folder.
 */
#include "mSettings.h"

#include <algorithm>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "mIni.h"

namespace mSettings {

namespace {

// Section names shared by ReadSettings and WriteSettings, so both use the same spelling.
const QString kForms = QStringLiteral("Forms");
const QString kColor = QStringLiteral("Color");
const QString kPaths = QStringLiteral("Paths");
const QString kRecent = QStringLiteral("Recent");
// At most this many recent files are read (File1 to File8) and written; any further list entries
// are dropped on writing.
constexpr int kRecentFiles = 8;

// A number as the file holds it; null when the text is not a finite number.
std::optional<double> NumberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);  // C locale, blanks around it allowed
    // Infinity and NaN are refused here so the range checks that follow compare real numbers.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> ReadTwips(const QString& file, const QString& key) {
    const auto value = NumberOf(mIni::IniRead(file, kForms, key, QString()));
    if (!value) return std::nullopt;
    const float single = float(*value);
    // A double such as 1e300 is finite but becomes infinity as a float, so the check is repeated
    // after narrowing.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

// A whole number within [low, high], rounded half to even.
std::optional<long> ReadWhole(const QString& file, const QString& section, const QString& key,
                              long low, long high) {
    const auto value = NumberOf(mIni::IniRead(file, section, key, QString()));
    // The range test is made on the double first, widened by half a unit, so lrint is only given
    // values that fit a long.
    if (!value || *value < double(low) - 0.5 || *value > double(high) + 0.5) return std::nullopt;
    const long whole = std::lrint(*value);
    // Checked again because lrint rounds half to even: with high 1, the text "1.5" passes the
    // first test but rounds to 2 and is refused, while "-0.5" with low 0 rounds to 0 and is kept.
    if (whole < low || whole > high) return std::nullopt;
    return whole;
}

bool WithinPixels(float twips, float twipsPerPixel, int low, int high) {
    // Compared in pixels on the current screen: 9450 twips at 15 twips per pixel is 630 pixels.
    const double pixels = double(twips) / double(twipsPerPixel);
    return pixels >= double(low) && pixels <= double(high);
}

int ToPixels(float twips, float twipsPerPixel) {
    // lrint rounds to nearest in the current rounding mode, half to even by default.
    return int(std::lrint(double(twips) / double(twipsPerPixel)));
}

// A centred place in twips: the free room rounded to whole twips, then halved dropping the fraction.
float CentredTwips(int screenPixels, float twipsPerPixel, float sizeTwips) {
    // Example: a 1080-pixel screen at 15 twips per pixel is 16200 twips; minus the default height
    // 7725 leaves 8475, halved to 4237. Integer division truncates toward zero, so a window taller
    // than the screen gets a negative place.
    const long room = std::lrint(double(float(screenPixels) * twipsPerPixel) - double(sizeTwips));
    return float(room / 2);
}

// The shortest text that reads back as the same single-precision number.
QString TwipsText(float twips) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, twips);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// A screen that reports no usable resolution is taken at 96 dots per inch.
float TwipsPerPixel(float twipsPerPixel) {
    return std::isfinite(twipsPerPixel) && twipsPerPixel > 0 ? twipsPerPixel : 15.0f;
}

}  // namespace

Settings ReadSettings(const QString& fileName, const ScreenInfo& screen, int currentState) {
    Settings s;
    // Each axis has its own resolution; a bad value falls back to 15 there only.
    const float tppX = TwipsPerPixel(screen.TwipsPerPixelX);
    const float tppY = TwipsPerPixel(screen.TwipsPerPixelY);

    const auto width = ReadTwips(fileName, QStringLiteral("MainWidth"));
    // The default is the pixel default in twips, 630 * 15 = 9450 at 96 dots per inch.
    s.MainWidth = width && WithinPixels(*width, tppX, 1, MainSizeMax) ? *width
                                                                       : MainWidthDefault * tppX;
    const auto height = ReadTwips(fileName, QStringLiteral("MainHeight"));
    s.MainHeight = height && WithinPixels(*height, tppY, 1, MainSizeMax) ? *height
                                                                          : MainHeightDefault * tppY;
    const auto top = ReadTwips(fileName, QStringLiteral("MainTop"));
    // The centred fallback needs the height already chosen, so height is read before top, and
    // width before left.
    s.MainTop = top && WithinPixels(*top, tppY, -MainPlaceMax, MainPlaceMax)
                    ? *top
                    : CentredTwips(screen.Height, tppY, s.MainHeight);
    const auto left = ReadTwips(fileName, QStringLiteral("MainLeft"));
    s.MainLeft = left && WithinPixels(*left, tppX, -MainPlaceMax, MainPlaceMax)
                     ? *left
                     : CentredTwips(screen.Width, tppX, s.MainWidth);

    const auto state =
        ReadWhole(fileName, kForms, QStringLiteral("MainWindowState"), StateNormal, StateMaximized);
    // A missing or out-of-range state leaves the window in the state it already has.
    s.MainWindowState = state ? int(*state) : currentState;
    const auto color = ReadWhole(fileName, kColor, QStringLiteral("ColorScreen"), 0, 0xFFFFFF);
    s.ColorScreen = color ? int32_t(*color) : int32_t(ColorValue::DefaultScreen);
    const auto checker = ReadWhole(fileName, kColor, QStringLiteral("Checkerboard"), 0, 1);
    // Any number that rounds to 1 turns the checkerboard on, so "0.7" counts as 1; everything
    // else, missing keys included, turns it off.
    s.Checkerboard = checker && *checker == 1;

    s.OpenSavePath = mIni::IniRead(fileName, kPaths, QStringLiteral("OpenSavePath"), QString());
    s.ImportPath = mIni::IniRead(fileName, kPaths, QStringLiteral("ImportPath"), QString());
    s.PalettePath = mIni::IniRead(fileName, kPaths, QStringLiteral("PalettePath"), QString());
    // Empty entries are skipped, so gaps close up: File1 and File3 alone give a two-entry list.
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString file = mIni::IniRead(fileName, kRecent, QStringLiteral("File%1").arg(i), QString());
        if (!file.isEmpty()) s.RecentFiles.append(file);
    }
    return s;
}

bool WriteSettings(const QString& fileName, const Settings& s) {
    // One replacement of the file for all keys: a failure leaves the old settings as they were.
    // A value the file cannot hold (a path with a line break) keeps its old value; the others
    // are written all the same.
    QList<mIni::IniEntry> entries;
    bool storable = true;
    // Only storable values join the batch; one that is not just clears the result flag.
    const auto write = [&](const QString& section, const char* key, const QString& value) {
        if (mIni::IniValueStorable(value)) entries.append({section, QString::fromLatin1(key), value});
        else storable = false;
    };
    // Size and place are written only for a normal window, as a minimised or maximised window's
    // geometry is not the one to restore.
    if (s.MainWindowState == StateNormal) {
        write(kForms, "MainWidth", TwipsText(s.MainWidth));
        write(kForms, "MainHeight", TwipsText(s.MainHeight));
        write(kForms, "MainTop", TwipsText(s.MainTop));
        write(kForms, "MainLeft", TwipsText(s.MainLeft));
    }
    write(kForms, "MainWindowState", QString::number(s.MainWindowState));
    write(kColor, "ColorScreen", QString::number(s.ColorScreen));
    write(kColor, "Checkerboard", QString::number(s.Checkerboard ? 1 : 0));
    write(kPaths, "OpenSavePath", s.OpenSavePath);
    write(kPaths, "ImportPath", s.ImportPath);
    write(kPaths, "PalettePath", s.PalettePath);
    for (int i = 1; i <= kRecentFiles && i <= s.RecentFiles.size(); ++i) {
        const QString value = s.RecentFiles[i - 1];
        if (mIni::IniValueStorable(value)) entries.append({kRecent, QStringLiteral("File%1").arg(i), value});
        else storable = false;
    }
    // The file is written before storable is tested, so a single bad value never stops the others
    // from being saved.
    return mIni::IniWriteAll(fileName, entries) && storable;
}

void ApplyToWindow(QWidget& window, const Settings& s, const ScreenInfo& screen) {
    const float tppX = TwipsPerPixel(screen.TwipsPerPixelX);
    const float tppY = TwipsPerPixel(screen.TwipsPerPixelY);
    window.resize(ToPixels(s.MainWidth, tppX), ToPixels(s.MainHeight, tppY));
    window.move(ToPixels(s.MainLeft, tppX), ToPixels(s.MainTop, tppY));
    // Only the minimised and maximised bits are replaced; the window's other state flags stay as
    // they were.
    Qt::WindowStates state = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s.MainWindowState == StateMinimized) state |= Qt::WindowMinimized;
    if (s.MainWindowState == StateMaximized) state |= Qt::WindowMaximized;
    window.setWindowState(state);
}

int WindowStateOf(const QWidget& window) {
    const Qt::WindowStates state = window.windowState();
    // Minimised wins over maximised, and full screen is kept as maximised.
    if (state & Qt::WindowMinimized) return StateMinimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return StateMaximized;
    return StateNormal;
}

void TakeFromWindow(const QWidget& window, Settings& s, const ScreenInfo& screen) {
    const float tppX = TwipsPerPixel(screen.TwipsPerPixelX);
    const float tppY = TwipsPerPixel(screen.TwipsPerPixelY);
    s.MainWindowState = WindowStateOf(window);
    // Outside the normal state the four size fields keep the values they had.
    if (s.MainWindowState != StateNormal) return;
    // The outer place and the inner size, as move() and resize() take them back.
    s.MainWidth = float(window.width()) * tppX;
    s.MainHeight = float(window.height()) * tppY;
    s.MainTop = float(window.pos().y()) * tppY;
    s.MainLeft = float(window.pos().x()) * tppX;
}

ScreenInfo PrimaryScreenInfo() {
    ScreenInfo info;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the defaults stay: 0 by 0 at 15 twips per pixel.
    if (!screen) return info;
    info.Width = screen->geometry().width();
    info.Height = screen->geometry().height();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    // Twips per pixel are 1440 over the logical dots per inch: 96 gives 15, 144 gives 10; a zero
    // or negative reading keeps the default.
    if (dpiX > 0) info.TwipsPerPixelX = float(1440.0 / dpiX);
    if (dpiY > 0) info.TwipsPerPixelY = float(1440.0 / dpiY);
    return info;
}

bool IsPrivateFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable()) return false;
    // The folder must belong to the effective user, not only be writable by it.
    if (info.ownerId() != uint(::geteuid())) return false;
    return !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

QString SettingsFileIn(const QString& programFolder, const QString& configFolder) {
    const QString name = QString::fromLatin1(SettingsFileName);
    if (IsPrivateFolder(programFolder)) return QDir(programFolder).filePath(name);
    // No configuration folder gives an empty name, which SaveSettingsTo answers with false.
    if (configFolder.isEmpty()) return {};
    return QDir(configFolder).filePath(name);
}

QString SettingsFile() {
    return SettingsFileIn(mIni::IniFolder(),
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

Settings LoadSettingsFrom(QWidget& mainWindow, const QString& fileName, const ScreenInfo& screen) {
    // The window's state is read before anything is applied, to serve as the default state.
    const Settings s = ReadSettings(fileName, screen, WindowStateOf(mainWindow));
    ApplyToWindow(mainWindow, s, screen);
    return s;
}

QRect FitInside(const QRect& window, const QRect& available) {
    // Width is at least 1 and at most the area's width.
    const int width = std::max(1, std::min(window.width(), available.width()));
    // The height left for the inside is the area's height less the title bar room, e.g. 1040 - 32
    // = 1008.
    const int height = std::max(1, std::min(window.height(), available.height() - TitleBarRoom));
    // The upper bound is kept at or above the lower one, as std::clamp requires; with a 1920-wide
    // area from 0 and width 800, x ends in [0, 1120].
    const int x = std::clamp(window.x(), available.left(), std::max(available.left(), available.right() + 1 - width));
    // The place is the frame's, title bar included, as move() takes it; the size is the inside.
    const int y = std::clamp(window.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - TitleBarRoom - height));
    return QRect(x, y, width, height);
}

void KeepOnScreen(QWidget& window, const QRect& available) {
    // An empty area, as without a screen, leaves the window untouched.
    if (available.isEmpty()) return;
    const QRect fitted = FitInside(QRect(window.pos(), window.size()), available);
    // A minimum size larger than the fitted size would keep resize from shrinking the window, so
    // it is lowered first.
    window.setMinimumSize(window.minimumSize().boundedTo(fitted.size()).boundedTo(
        QSize(available.width(), available.height() - TitleBarRoom)));
    // Size before place, so the place is clamped against the final size.
    window.resize(fitted.size());
    window.move(fitted.topLeft());
}

Settings LoadSettings(QWidget& mainWindow) {
    const Settings s = LoadSettingsFrom(mainWindow, SettingsFile(), PrimaryScreenInfo());
    // A place remembered on a larger screen, or a window larger than this one, stays reachable.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) KeepOnScreen(mainWindow, screen->availableGeometry());
    return s;
}

bool SaveSettingsTo(const QWidget& mainWindow, Settings settings, const QString& fileName,
                    const ScreenInfo& screen) {
    // An empty name means no place for the file was found.
    if (fileName.isEmpty()) return false;
    // The configuration folder may not exist yet on a first run.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    // settings is a copy, so taking the window's values changes nothing for the caller.
    TakeFromWindow(mainWindow, settings, screen);
    return WriteSettings(fileName, settings);
}

}  // namespace mSettings
