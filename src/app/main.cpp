#include <QApplication>
#include <QStringList>

#include "app/mMain.h"
#include "app/mSettings.h"
#include "mainwindow/fMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fMain window;
    mSettings::Settings settings = mSettings::LoadSettings(window);
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    mMain::StartUp(window, settings, arguments);
    window.show();
    const int result = app.exec();
    mMain::ShutDown(window, std::move(settings), mSettings::SettingsFile(), mSettings::PrimaryScreenInfo());
    return result;
}
