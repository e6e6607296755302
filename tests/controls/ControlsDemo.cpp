// A window with every kind of toolbar, slider and up-down box, to look at them as a user
// would. Not a test: run it under a display and take a screenshot. With an argument it
// also shows the hot, pressed and focused looks after a moment.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"

namespace {

// Simple glyphs on magenta, one per image.
QImage Glyphs(int count, int w, int h) {
    // All images sit in one row of w-by-h cells on magenta, the colour that Bar passes as the mask
    // 0xFF00FF.
    QImage strip(count * w, h, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    const QColor colours[] = {QColor(30, 90, 200), QColor(200, 40, 40), QColor(30, 140, 40),
                              QColor(210, 150, 0), QColor(120, 40, 160)};
    // Shape and colour both follow k % 5 (square, circle, triangle, plus, cross), so image 5 looks
    // like image 0.
    for (int k = 0; k < count; ++k) {
        // Each cell starts one pixel in and stops two short of the right and bottom edges; for w =
        // 16 image 2 spans x 33 to 45.
        const QRect cell(k * w + 1, 1, w - 3, h - 3);
        p.setPen(Qt::black);
        p.setBrush(colours[k % 5]);
        switch (k % 5) {
        case 0: p.drawRect(cell); break;
        case 1: p.drawEllipse(cell); break;
        case 2:
            p.drawPolygon(QPolygon({QPoint(cell.center().x(), cell.top()), cell.bottomRight(),
                                    cell.bottomLeft()}));
            break;
        case 3:
            // The plus is a horizontal and a vertical bar, each the middle third of the cell.
            p.drawRect(cell.adjusted(0, cell.height() / 3, 0, -cell.height() / 3));
            p.drawRect(cell.adjusted(cell.width() / 3, 0, -cell.width() / 3, 0));
            break;
        default:
            // The cross is drawn with lines only, in its own colour at width 2.
            p.setPen(QPen(colours[k % 5], 2));
            p.drawLine(cell.topLeft(), cell.bottomRight());
            p.drawLine(cell.topRight(), cell.bottomLeft());
        }
    }
    return strip;
}

// The bar belongs to parent; orientation 1 is vertical and 0 horizontal, and images gives the
// glyph count the layout string is built against.
ucToolbar* Bar(QWidget* parent, int x, int y, int style, int iw, int ih, const QString& layout,
               int images, bool vertical = false) {
    auto* bar = new ucToolbar(parent);
    bar->SetBarStyle(style);
    bar->SetBarOrientation(vertical ? 1 : 0);
    bar->BuildToolbar(Glyphs(images, iw, ih), 0xFF00FF, iw, ih, layout);
    bar->move(x, y);
    return bar;
}

void Caption(QWidget* parent, int x, int y, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("controls");
    window.resize(640, 420);

    Caption(&window, 10, 4, "style 2, bar edge (main toolbar)");
    // Nine push buttons in four groups, one tip for each.
    ucToolbar* main = Bar(&window, 10, 22, 2, 16, 16, "BBB|BB|BBB|B", 9);
    main->SetBarEdge(true);
    main->SetTooltips("New|Load|Save as...|Undo|Redo|Cut|Copy|Paste|Screen capture");
    // Button indices start at 1, so the fourth and fifth tips belong to the disabled buttons.
    main->EnableButton(4, false);
    main->EnableButton(5, false);

    Caption(&window, 10, 56, "draw tools (options, 2 down), pixel mask, bold/italic");
    ucToolbar* tools = Bar(&window, 10, 74, 2, 22, 18, "OOOOOOOOOO", 10);
    tools->CheckButton(2, true);
    ucToolbar* mask = Bar(&window, 330, 74, 2, 13, 13, "OOO", 3);
    mask->CheckButton(1, true);
    ucToolbar* font = Bar(&window, 420, 74, 2, 11, 13, "CC", 2);
    font->CheckButton(1, true);

    Caption(&window, 10, 110, "style 0 and style 1 (push, check down, options, disabled)");
    // The same five buttons in styles 0 and 1; s0 has its check button and first option down, s1
    // its second option.
    ucToolbar* s0 = Bar(&window, 10, 128, 0, 16, 16, "BC|OO|B", 5);
    s0->CheckButton(2, true);
    s0->CheckButton(3, true);
    s0->EnableButton(5, false);
    ucToolbar* s1 = Bar(&window, 220, 128, 1, 16, 16, "BC|OO|B", 5);
    s1->CheckButton(2, true);
    s1->CheckButton(4, true);
    s1->EnableButton(5, false);

    Caption(&window, 540, 4, "vertical");
    Bar(&window, 550, 22, 2, 16, 16, "OO|OB", 4, true)->CheckButton(1, true);

    Caption(&window, 10, 170, "sliders: 87 wide at 255, 137 wide at 128, disabled");
    auto* alpha = new ucSlider(&window);
    alpha->setGeometry(10, 190, 87, 21);
    alpha->SetMax(255);
    alpha->SetValue(255);
    auto* wide = new ucSlider(&window);
    wide->setGeometry(110, 190, 137, 21);
    wide->SetMax(255);
    wide->SetValue(128);
    auto* off = new ucSlider(&window);
    off->setGeometry(260, 190, 137, 21);
    off->SetMax(255);
    off->SetValue(60);
    off->SetEnabled(false);
    auto* readout = new QLabel(&window);
    readout->setGeometry(410, 190, 200, 21);
    // The readout stays empty until wide first raises Change.
    QObject::connect(wide, &ucSlider::Change, readout, [readout](int v) {
        readout->setText(QString("Alpha = %1").arg(v));
    });

    Caption(&window, 10, 230, "up-down boxes: 1..256 at 32, tolerance 0..100, right aligned, disabled");
    auto* size = new ucUpDownBox(&window);
    size->move(10, 250);
    // Only the width is set; the box keeps its own height.
    size->resize(70, size->height());
    size->SetMin(1);
    size->SetMax(256);
    size->SetValue(32);
    auto* tolerance = new ucUpDownBox(&window);
    tolerance->move(100, 250);
    tolerance->resize(60, tolerance->height());
    auto* right = new ucUpDownBox(&window);
    right->move(180, 250);
    right->resize(90, right->height());
    right->SetAlignment(1);
    right->SetMax(9999);
    right->SetValue(1234);
    auto* disabled = new ucUpDownBox(&window);
    disabled->move(290, 250);
    disabled->resize(60, disabled->height());
    disabled->SetEnabled(false);

    window.show();
    // With any argument at all, timers show the hot and pressed looks for a screenshot.
    if (argc > 1) {
        // Put the pointer on "Save as..." and on the third draw tool, one after the other.
        QTimer::singleShot(300, [main, s0] {
            // Hot on the main bar, held down on the first style-0 button.
            QCursor::setPos(main->mapToGlobal(main->ButtonRect(3).center()));
            // These timers start when the outer one fires, so they run 600 and 900 ms after
            // startup.
            QTimer::singleShot(300, [s0] {
                const QPoint at = s0->ButtonRect(1).center();
                QCursor::setPos(s0->mapToGlobal(at));
            });
            QTimer::singleShot(600, [s0] {
                const QPoint at = s0->ButtonRect(1).center();
                // A press is sent with no release, so the button stays drawn as held down.
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(s0->mapToGlobal(at)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(s0, &press);
            });
        });
    }
    return app.exec();
}
