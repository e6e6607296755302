// The main window alone, for looking at it under a display.
#include <QApplication>

#include "mainwindow/fMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fMain window;
    if (argc > 1) window.OpenResource(QString::fromLocal8Bit(argv[1]));
    window.show();
    return app.exec();
}
