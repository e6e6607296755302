// A window with the import preview at a zoom and fitted, and the capture dialog, to look at
// as a user would. Not a test: run it under a display and take a screenshot. With the
// argument "capture" it starts a drag capture and leaves it half done.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "import/fCapture.h"
#include "import/ucCanvas32.h"
#include "import/ucCaptureOverlay.h"

namespace {

// A disc fading out to transparent edges, with a square hole, so the checker shows through.
void Picture(cDIB& dib, int w, int h) {
    dib.Create(w, h, 32);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = dib.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            const bool hole = std::abs(dx) < 0.2 && std::abs(dy) < 0.2;
            row[x * 4] = uint8_t(40 + 200 * y / h);
            row[x * 4 + 1] = uint8_t(120);
            row[x * 4 + 2] = uint8_t(230 - 200 * x / w);
            row[x * 4 + 3] = hole || d > 1 ? 0 : uint8_t(255 * std::min(1.0, (1 - d) * 3));
        }
    }
}

ucCanvas32* Preview(QWidget* parent, QRect at, int zoom, bool fit) {
    auto* c = new ucCanvas32(parent);
    c->setGeometry(at);
    Picture(c->DIB(), 60, 40);
    c->SetZoom(zoom);
    c->SetFitMode(fit);
    c->Resize();
    c->Repaint();
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("import preview");
    window.setGeometry(20, 20, 560, 330);
    new QLabel("zoom 5, scrolled", &window);
    Preview(&window, QRect(10, 24, 248, 248), 5, false);
    auto* label = new QLabel("zoom 3", &window);
    label->move(280, 4);
    Preview(&window, QRect(280, 24, 248, 248), 3, false);
    window.show();

    fCapture capture(&window);
    capture.move(600, 40);
    capture.show();

    if (argc > 1 && QString(argv[1]) == "capture") {
        QTimer::singleShot(600, [&] {
            capture.optArea(4)->click();
            QCursor::setPos(300, 200);
            capture.cmdCapture()->click();
            ucCaptureOverlay* o = capture.Overlay();
            auto send = [o](QEvent::Type t, QPoint p, Qt::MouseButtons b) {
                QMouseEvent e(t, QPointF(p), QPointF(o->mapToGlobal(p)),
                              t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, b, Qt::NoModifier);
                QApplication::sendEvent(o, &e);
            };
            send(QEvent::MouseMove, QPoint(120, 80), Qt::NoButton);
            send(QEvent::MouseButtonPress, QPoint(120, 80), Qt::LeftButton);
            send(QEvent::MouseMove, QPoint(330, 260), Qt::LeftButton);
        });
    }
    return app.exec();
}
