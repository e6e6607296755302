#include "mToolPictures.h"

#include <functional>
#include <initializer_list>

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace mToolPictures {

namespace {

const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);
const QColor Blue(0, 70, 200);
const QColor Red(200, 30, 30);
const QColor Yellow(240, 200, 40);
const QColor Grey(128, 128, 128);

// Each picture is drawn aliased into its own cell of the strip, with the origin at the cell.
QImage MakeStrip(int count, int w, int h, const std::function<void(QPainter&, int)>& draw) {
    QImage strip(count * w, h, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < count; ++k) {
        p.save();
        p.translate(k * w, 0);
        p.setClipRect(0, 0, w, h);
        draw(p, k);
        p.restore();
    }
    return strip;
}

// Letters as pixels ('#' is ink), as a sans-serif font draws them without smoothing: through a
// font they would cost the start a font of their own and change with the fonts installed.
void Letter(QPainter& p, int left, int top, std::initializer_list<const char*> rows) {
    p.setPen(Ink);
    int y = top;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] == '#') p.drawPoint(left + x, y);
        ++y;
    }
}

void Page(QPainter& p, int x, int y, int w, int h) {
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(x, y, w - 1, h - 1);
}

void Arrow(QPainter& p, bool left) {
    p.setPen(QPen(Blue, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (left) {
        path.moveTo(12, 12);
        path.cubicTo(13, 5, 6, 3, 4, 8);
        p.drawPath(path);
        p.setPen(Blue);
        p.setBrush(Blue);
        p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(7, 6), QPoint(4, 10)}));
    } else {
        path.moveTo(3, 12);
        path.cubicTo(2, 5, 9, 3, 11, 8);
        p.drawPath(path);
        p.setPen(Blue);
        p.setBrush(Blue);
        p.drawPolygon(QPolygon({QPoint(8, 6), QPoint(14, 6), QPoint(11, 10)}));
    }
}

void Scissors(QPainter& p) {
    p.setPen(Ink);
    p.drawLine(5, 1, 10, 9);
    p.drawLine(10, 1, 5, 9);
    p.setPen(QPen(Red, 1));
    p.drawEllipse(2, 9, 4, 4);
    p.drawEllipse(9, 9, 4, 4);
}

}  // namespace

QImage MainStrip() {
    return MakeStrip(9, 16, 16, [](QPainter& p, int k) {
        switch (k) {
            case 0:  // New
                Page(p, 3, 1, 10, 14);
                p.setPen(Yellow);
                p.drawLine(11, 1, 15, 5);
                break;
            case 1:  // Load: an opening folder
                p.setPen(Ink);
                p.setBrush(Yellow);
                p.drawRect(1, 4, 12, 9);
                p.setBrush(QColor(250, 230, 130));
                p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
                break;
            case 2:  // Save as: a disk
                p.setPen(Ink);
                p.setBrush(Blue);
                p.drawRect(1, 1, 13, 13);
                p.setBrush(Paper);
                p.drawRect(4, 1, 7, 5);
                p.setBrush(Grey);
                p.drawRect(4, 9, 7, 5);
                break;
            case 3: Arrow(p, true); break;
            case 4: Arrow(p, false); break;
            case 5: Scissors(p); break;
            case 6:  // Copy: two pages
                Page(p, 1, 1, 9, 10);
                Page(p, 5, 5, 9, 10);
                break;
            case 7:  // Paste: a clipboard with a page
                p.setPen(Ink);
                p.setBrush(QColor(170, 120, 60));
                p.drawRect(1, 2, 11, 13);
                p.setBrush(Grey);
                p.drawRect(4, 1, 5, 3);
                Page(p, 7, 6, 8, 10);
                break;
            case 8:  // Screen capture: a monitor with a frame
                p.setPen(Ink);
                p.setBrush(Paper);
                p.drawRect(1, 2, 14, 10);
                p.setPen(QPen(Red, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(4, 4, 7, 5);
                p.setPen(Ink);
                p.drawLine(5, 14, 10, 14);
                p.drawLine(7, 12, 7, 14);
                break;
            default: break;
        }
    });
}

QImage FormatStrip() {
    return MakeStrip(2, 18, 18, [](QPainter& p, int k) {
        Page(p, 1, 1, 12, 14);
        p.setPen(QPen(k == 0 ? QColor(0, 140, 0) : Red, 3));
        p.drawLine(10, 13, 16, 13);
        if (k == 0) p.drawLine(13, 10, 13, 16);
    });
}

QImage DrawToolsStrip() {
    return MakeStrip(10, 22, 18, [](QPainter& p, int k) {
        p.setBrush(Qt::NoBrush);
        switch (k) {
            case 0:  // Selection frame
                p.setPen(QPen(Ink, 1, Qt::DashLine));
                p.drawRect(3, 3, 15, 11);
                break;
            case 1:  // Pencil
                p.setPen(Ink);
                p.setBrush(Yellow);
                p.drawPolygon(QPolygon({QPoint(4, 15), QPoint(5, 11), QPoint(15, 1), QPoint(18, 4),
                                        QPoint(8, 14)}));
                p.drawLine(5, 11, 8, 14);
                break;
            case 2:  // Straight line
                p.setPen(QPen(Ink, 2));
                p.drawLine(4, 14, 17, 3);
                break;
            case 3:  // Brush
                p.setPen(QPen(QColor(150, 90, 40), 2));
                p.drawLine(17, 1, 10, 9);
                p.setPen(Ink);
                p.setBrush(Blue);
                p.drawEllipse(4, 9, 7, 6);
                break;
            case 4:  // Eraser
                p.setPen(Ink);
                p.setBrush(QColor(240, 150, 170));
                p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(11, 4), QPoint(18, 4), QPoint(10, 12)}));
                p.setBrush(Paper);
                p.drawRect(3, 12, 7, 3);
                break;
            case 5:  // Shape
                p.setPen(Ink);
                p.drawRect(2, 2, 10, 8);
                p.setBrush(Blue);
                p.drawEllipse(9, 7, 10, 9);
                break;
            case 6:  // Flood fill: a tipped bucket
                p.setPen(Ink);
                p.setBrush(Grey);
                p.drawPolygon(QPolygon({QPoint(5, 6), QPoint(12, 1), QPoint(18, 8), QPoint(11, 14)}));
                p.setPen(Blue);
                p.setBrush(Blue);
                p.drawRect(3, 8, 2, 7);
                break;
            case 7:  // Text: a capital A
                Letter(p, 5, 3,
                       {"....###", "....###", "...##.##", "...##.##", "..##...##", "..##...##", "..##...##",
                        ".#########", ".##.....##", ".##.....##", "##.......##"});
                break;
            case 8:  // Colour selector: a pipette
                p.setPen(QPen(Ink, 3));
                p.drawLine(14, 4, 17, 1);
                p.setPen(QPen(Grey, 2));
                p.drawLine(5, 13, 13, 5);
                p.setPen(Red);
                p.drawPoint(4, 14);
                p.drawPoint(3, 15);
                break;
            case 9:  // Set hot spot: cross hairs
                p.setPen(Ink);
                p.drawLine(11, 1, 11, 16);
                p.drawLine(3, 8, 19, 8);
                p.setPen(Red);
                p.drawEllipse(8, 5, 6, 6);
                break;
            default: break;
        }
    });
}

QImage PixelMaskStrip() {
    return MakeStrip(3, 13, 13, [](QPainter& p, int k) {
        p.setPen(Ink);
        p.setBrush(Paper);
        p.drawRect(0, 0, 12, 12);
        for (int y = 1; y < 12; ++y)
            for (int x = 1; x < 12; ++x) {
                const bool odd = (x + y) % 2 == 1;
                // Button 2 paints the pixels whose x + y is odd, button 3 the even ones.
                if (k == 0 || (k == 1 && odd) || (k == 2 && !odd)) p.drawPoint(x, y);
            }
    });
}

QImage FontStrip() {
    return MakeStrip(2, 11, 13, [](QPainter& p, int k) {
        if (k == 0)  // bold B
            Letter(p, 1, 2,
                   {"######", "##...##", "##...##", "##...##", "######", "##...##", "##...##", "##...##", "######"});
        else  // italic I
            Letter(p, 3, 2, {"..#", "..#", ".#", ".#", ".#", ".#", ".#", "#", "#"});
    });
}

QImage ProgramPicture(int side) {
    // The pictures are the same files the installed icon is made from. Read as XPM by name: a
    // reader left to guess the format loads every image plug-in (and the libraries behind them)
    // to ask each, which costs the window its first milliseconds.
    for (int drawn : {16, 24, 32, 48}) {
        if (side != drawn) continue;
        QImageReader reader(QStringLiteral(":/tarnek/icons/tarnek-%1.xpm").arg(side), "xpm");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    for (int factor : {2, 4, 8})
        if (side == 32 * factor) return ProgramPicture(32).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return {};
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProgramPicture(side)));
    return icon;
}

}  // namespace mToolPictures
