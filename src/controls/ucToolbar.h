#pragma once
// A strip of push, check and option buttons built in one call from a picture strip and a
// layout string ("B", "C", "O", "|" between groups). Buttons count from 1; every event
// carries the button's index and its rectangle (left, top, right, bottom; right and
// bottom exclusive); mouse buttons are 1 left, 2 right, 4 middle. By keyboard the bar is one
// Tab stop: the arrows along it move a focus mark over its buttons, Space or Enter clicks the
// marked one.
#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "controls/mControlKeys.h"

class ucToolbar : public QWidget {
    Q_OBJECT
public:
    enum Kind { KindPush = 0, KindCheck = 1, KindOption = 2 };
    enum Look { LookDown = -1, LookFlat = 0, LookRaised = 1 };

    explicit ucToolbar(QWidget* parent = nullptr);
    ~ucToolbar() override;

    // picture: the images side by side; pixels of maskColor (a colour value 0x00BBGGRR,
    // or a system colour 0x80000000 | index) are transparent. An empty layout gives one
    // push button per image.
    bool BuildToolbar(const QImage& picture, uint32_t maskColor, int imageWidth, int imageHeight,
                      const QString& layout = QString());

    void SetTooltips(const QString& tooltips);
    void SetTooltip(int position, const QString& text);
    QString GetTooltip(int position) const;

    void EnableButton(int index, bool enabled);
    bool IsButtonEnabled(int index) const;
    bool IsButtonChecked(int index) const;
    void CheckButton(int index, bool checked);
    // What a left click on an enabled button does, with its events (the accessibility press).
    bool ClickButton(int index);
    void Refresh();
    int ButtonsCount() const { return int(buttons_.size()); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int BarStyle() const { return barStyle_; }
    // Style and orientation are fixed once the bar is built: set them before BuildToolbar.
    void SetBarStyle(int style);
    int BarOrientation() const { return barOrientation_; }
    void SetBarOrientation(int orientation);
    bool BarEdge() const { return barEdge_; }
    void SetBarEdge(bool edge);

    // Read-outs for the window and the tests.
    int HotButton() const { return hot_; }
    // The button the keyboard's focus mark is on (0 for none); shown while the bar has the focus.
    int FocusButton() const { return mark_; }
    int ButtonLook(int index) const;
    int ButtonKind(int index) const;
    QRect ButtonRect(int index) const;
    QRect SeparatorRect(int index) const;
    bool IsLeaveTimerActive() const { return leaveTimer_.isActive(); }

    QSize sizeHint() const override;

signals:
    void ButtonClick(int index, int left, int top, int right, int bottom);
    void ButtonCheck(int index, int left, int top, int right, int bottom);
    void ButtonMouseDown(int index, int button, int left, int top, int right, int bottom);
    void ButtonMouseUp(int index, int button, int left, int top, int right, int bottom);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Button {
        int kind = KindPush;
        bool enabled = true;
        bool checked = false;
        int look = LookFlat;
        bool inside = false;
        QRect rect;
        QRect separator;  // empty when no separator follows
    };

    bool pvValid(int index) const { return index >= 1 && index <= ButtonsCount(); }
    Button& pvButton(int index) { return buttons_[size_t(index - 1)]; }
    const Button& pvButton(int index) const { return buttons_[size_t(index - 1)]; }
    int pvButtonAt(const QPoint& pos) const;
    void pvTrack(const QPoint& pos);
    void pvLeaveHot();
    void pvOverlayMove(const QPoint& pos, Qt::MouseButtons buttons);
    void pvUncheckGroup(int index);
    // The click's effect once the left button is released on the button.
    void pvClick(int index, bool inside);
    void pvSetState(int index, int look, bool checked, bool inside);
    void pvDrawButton(QPainter& p, int index) const;
    void pvRedraw(int index);
    void pvLeaveTimer();
    void pvEmit(void (ucToolbar::*signal)(int, int, int, int, int), int index);
    // Puts the focus mark on index; tell: and tells a screen reader the button has the focus.
    void pvMarkButton(int index, bool tell);
    void pvNotifyFocus();
    std::vector<mControlKeys::Button> pvKeyStates() const;

    std::vector<Button> buttons_;
    std::vector<QImage> images_;
    QSize imageSize_{1, 1};
    QStringList tooltips_;
    int hot_ = 0;
    int mark_ = 0;
    bool pressed_ = false;  // a left press began on the hot button and is not yet released
    bool enabled_ = true;
    int barStyle_ = 0;
    int barOrientation_ = 0;
    bool barEdge_ = false;
    QSize builtSize_;
    QTimer leaveTimer_;
};
