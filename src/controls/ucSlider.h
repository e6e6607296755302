#pragma once
// A horizontal byte slider over a white-to-black gradient, with an 8-pixel thumb. A right
// click asks for the value in a small input box. By keyboard (a Tab stop while enabled) the
// arrows, Page Up and Page Down, Home and End move it, through the same store as a drag.
#include <QWidget>

class QInputDialog;

class ucSlider : public QWidget {
    Q_OBJECT
public:
    explicit ucSlider(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void SetValue(int value);
    int Max() const { return max_; }
    void SetMax(int max) { max_ = max; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void Refresh();

    // Read-outs for the window and the tests.
    int ThumbLeft() const { return thumbLeft_; }
    QRect ThumbRect() const { return QRect(thumbLeft_, 1, ThumbWidth, height() - 2); }
    int Travel() const { return width() - 1 - ThumbWidth; }
    bool IsDragging() const { return dragging_; }

    static constexpr int ThumbWidth = 8;
    static QCursor HandCursor();

signals:
    void Change(int value);
    void DragStart();
    void DragEnd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int pvThumbLeftFor(int value, int scale) const;
    void pvDragTo(int x);
    void pvAskValue();
    void pvStore(int value);

    int value_ = 0;
    int max_ = 100;
    bool enabled_ = true;
    int thumbLeft_ = 1;
    bool dragging_ = false;
    int grab_ = 0;
};
