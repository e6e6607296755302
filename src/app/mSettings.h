#pragma once
// The settings file "uVEX.ini": the main window's placement and state, the screen colour and
// the three remembered paths. Read once before the main window is built, written once at exit.
#include <cstdint>

#include <QRect>
#include <QString>
#include <QStringList>

#include "image/ColorValue.h"

class QWidget;

namespace mSettings {

inline constexpr char SettingsFileName[] = "uVEX.ini";
inline constexpr int MainWidthDefault = 630;             // pixels
inline constexpr int MainHeightDefault = 515;            // pixels
// Sizes beyond what the main window can take, and places this far off, are not ours.
inline constexpr int MainSizeMax = 10000;
inline constexpr int MainPlaceMax = 100000;

enum WindowStates { StateNormal = 0, StateMinimized = 1, StateMaximized = 2 };

// The screen the window is centred on, in pixels, and its twips (1/1440 inch) per pixel.
struct ScreenInfo {
    int Width = 0;
    int Height = 0;
    float TwipsPerPixelX = 15.0f;
    float TwipsPerPixelY = 15.0f;
};

// The values of the file; the window's size and place are in twips, as the file keeps them.
struct Settings {
    float MainWidth = 0;
    float MainHeight = 0;
    float MainTop = 0;
    float MainLeft = 0;
    int MainWindowState = StateNormal;
    int32_t ColorScreen = int32_t(ColorValue::DefaultScreen);
    // Transparent pixels shown as a checkerboard rather than in the screen colour.
    bool Checkerboard = false;
    QString OpenSavePath;
    QString ImportPath;
    QString PalettePath;
    // File > recent files, newest first, at most fMain::RecentMax.
    QStringList RecentFiles;
};

// Every key of the file in turn; a key that is missing, not a number or out of range gives its
// default. currentState is the window's state, the default of "MainWindowState".
Settings ReadSettings(const QString& fileName, const ScreenInfo& screen, int currentState);

// Writes the keys in their order; the four size keys only when the state is normal. Every key
// is tried; the result is false when any of them could not be written.
bool WriteSettings(const QString& fileName, const Settings& settings);

// Size, place (in pixels, rounded) and state onto the window, in that order.
void ApplyToWindow(QWidget& window, const Settings& settings, const ScreenInfo& screen);

// The window's state and, when it is normal, its size and place into the settings.
void TakeFromWindow(const QWidget& window, Settings& settings, const ScreenInfo& screen);

int WindowStateOf(const QWidget& window);

// Room kept above a window for its title bar, which the window's own geometry leaves out.
constexpr int TitleBarRoom = 32;
// The window kept on the available screen area: its place (where its frame begins, as move()
// and pos() take it) and inside size, with the title bar's room below that place, no larger
// than the area and moved inside it.
QRect FitInside(const QRect& window, const QRect& available);
// Makes the window fit the available area: its minimum size too, where the screen is smaller.
void KeepOnScreen(QWidget& window, const QRect& available);

// The primary screen; a screen-less run gets a 0 x 0 screen at 15 twips per pixel.
ScreenInfo PrimaryScreenInfo();

// True when the folder exists, can be written and is the current user's alone (no write for
// group or others), so that nobody else can change a settings file put there.
bool IsPrivateFolder(const QString& folder);

// The settings file: beside the executable when that folder is private, otherwise in the
// user's configuration folder.
QString SettingsFile();
QString SettingsFileIn(const QString& programFolder, const QString& configFolder);

// Start-up: reads the settings file and applies the window values to the main window at once.
Settings LoadSettings(QWidget& mainWindow);
Settings LoadSettingsFrom(QWidget& mainWindow, const QString& fileName, const ScreenInfo& screen);

// Exit: takes the window's placement into the settings and writes them all; failures are
// answered, not reported, as the program is closing.
bool SaveSettingsTo(const QWidget& mainWindow, Settings settings, const QString& fileName,
                    const ScreenInfo& screen);

}  // namespace mSettings
