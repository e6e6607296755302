// Reads an icon or cursor with Qt's own ico plug-in and writes each image it decodes as
// OUTDIR/INDEX.png, one line "INDEX WIDTHxHEIGHT" per image (or "INDEX error") on stdout.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: qt_ico_dump FILE OUTDIR\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    if (!reader.canRead()) {
        std::printf("unreadable %s\n", qPrintable(reader.errorString()));
        return 0;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) {
            std::printf("%d error\n", i);
            continue;
        }
        image.convertToFormat(QImage::Format_RGBA8888).save(out.filePath(QString::number(i) + ".png"));
        std::printf("%d %dx%d\n", i, image.width(), image.height());
    }
    return 0;
}
