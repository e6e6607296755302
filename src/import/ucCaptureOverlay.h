#pragma once
// The screen as it was when a capture began, shown over the whole screen while the user
// chooses the area. Outlines are drawn into it by inverting pixels, so drawing one twice
// removes it; the capture reads its pixels from here.
#include <QImage>
#include <QPoint>
#include <QWidget>

class ucCaptureOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ucCaptureOverlay(QWidget* parent = nullptr);

    void SetScreen(const QImage& screen);
    const QImage& Screen() const { return screen_; }

    // A horizontal or vertical line from (x1, y1) up to, not including, (x2, y2).
    void InvertLine(int x1, int y1, int x2, int y2);
    // The outline of the rectangle between two corners, the right and bottom ones excluded;
    // nothing when it has no area.
    void InvertRectangle(int x1, int y1, int x2, int y2);

signals:
    // Positions in screen pixels; buttons 1 left, 2 right, 4 middle.
    void MouseDown(int button, QPoint pos);
    void MouseUp(int button, QPoint pos);
    void DblClick(QPoint pos);
    void PointerMove(QPoint pos);
    // Esc: the user gives up the capture.
    void Cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pvInvertPixel(int x, int y);
    QImage screen_;
};
