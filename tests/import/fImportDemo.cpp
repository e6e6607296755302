// The import dialog with a picture loaded, to look at as a user would. Not a test: run it
// under a display and take a screenshot.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include "image/cIcon.h"
#include "import/fImport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A 300 x 200 picture: a disc with soft edges on transparency and a magenta band.
    QImage picture(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const double d = std::hypot((x - 150) / 140.0, (y - 100) / 90.0);
            const int a = d > 1 ? 0 : int(255 * std::min(1.0, (1 - d) * 4));
            picture.setPixel(x, y, y > 90 && y < 110 ? qRgba(255, 0, 255, a) : qRgba(x * 255 / 300, 160, 255 - y, a));
        }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    picture.save(path);

    cIcon icon;
    fImport dialog;
    dialog.SetIconSource(&icon);
    dialog.move(40, 40);
    if (!dialog.ImportFromFile(path)) return 1;
    dialog.chkSize(1)->setChecked(true);
    dialog.chkSize(2)->setChecked(true);
    dialog.chkImport8bit()->click();
    dialog.chkResample()->setChecked(true);
    if (argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("custom")) dialog.chkSize(4)->click();
    dialog.show();
    return app.exec();
}
