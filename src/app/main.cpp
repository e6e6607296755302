#include <QApplication>
#include <QStringList>

#include "fViewer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fViewer window;
    // The whole command line, quotes removed, names one file to open.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const QString path = args.join(QLatin1Char(' ')).remove(QLatin1Char('"')).trimmed();
    if (path.isEmpty())
        window.NewIcon();
    else
        window.OpenFile(path);
    window.show();
    return app.exec();
}
