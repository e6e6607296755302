/*
 * Holds a byte value 0 to 255 and keeps thumbLeft_, the thumb's left pixel (the 1-pixel border
 * included), in step with it. Every change of value goes through pvStore: drags through pvDragTo,
 * and also SetValue, the arrow and paging keys and the right-click input box. pvStore moves the
 * thumb, repaints and raises Change only when the value really changes. dragging_ is set by a left
 * press and cleared by the left release or by disabling. grab_ keeps the pointer's offset into the
 * thumb for the whole drag.
 */
#include "controls/ucSlider.h"

#include <algorithm>
#include <cmath>

#include <QBitmap>
#include <QCursor>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/mControlKeys.h"
#include "controls/mControlPaint.h"

ucSlider::ucSlider(QWidget* parent) : QWidget(parent) {
    // The cursor is drawn once here, not on each hover.
    setCursor(HandCursor());
    // paintEvent fills every pixel in both of its branches, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab only: a click drags or sets the value without taking the focus.
    setFocusPolicy(Qt::TabFocus);
}

QCursor ucSlider::HandCursor() {
    // A pointing hand, 32 x 32, the finger tip at (12, 5).
    QPixmap pic(32, 32);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QPolygon hand({QPoint(11, 6), QPoint(12, 5), QPoint(13, 5), QPoint(14, 6), QPoint(14, 12),
                         QPoint(20, 13), QPoint(21, 14), QPoint(21, 21), QPoint(19, 25),
                         QPoint(12, 25), QPoint(7, 19), QPoint(7, 17), QPoint(9, 17),
                         QPoint(11, 19)});
    p.drawPolygon(hand);
    p.drawLine(16, 13, 16, 17);
    p.drawLine(18, 13, 18, 17);
    p.end();
    return QCursor(pic, 12, 5);
}

int ucSlider::pvThumbLeftFor(int value, int scale) const {
    const int travel = Travel();
    // A widget 9 pixels wide or less has no travel, and a zero scale would divide by zero; both
    // park the thumb at the left border.
    if (travel <= 0 || scale <= 0) return 1;
    // Width 100 gives travel 100 - 1 - 8 = 91; value 128 on scale 255 gives 128 * 91 / 255 = 45.7,
    // rounded to 46, and the thumb's left is 47.
    const double left = std::nearbyint(double(value) * travel / scale);
    // A value above Max would put the thumb past the end.
    return int(std::clamp(left, 0.0, double(travel))) + 1;
}

void ucSlider::pvStore(int value) {
    // A repeated value neither repaints nor raises Change, so a drag that stays within one value
    // raises nothing.
    if (value == value_) return;
    value_ = value;
    // During a drag pvDragTo has already put the thumb under the pointer; recomputing it from the
    // rounded value would make it jump away from the pointer.
    if (!dragging_) thumbLeft_ = pvThumbLeftFor(value_, max_);
    update();
    emit Change(value_);
}

void ucSlider::SetValue(int value) { pvStore(std::clamp(value, 0, 255)); }

void ucSlider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // This ends the drag, so later moves change nothing; the following release then finds
    // dragging_ false and raises no DragEnd.
    if (!enabled && dragging_) dragging_ = false;
    // Greyed out, it is passed over by Tab as a disabled control is.
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    update();
}

// repaint draws at once, where update would wait for the event loop.
void ucSlider::Refresh() { repaint(); }

void ucSlider::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Travel depends on the width, so the thumb's pixel position must be recomputed from the
    // value.
    thumbLeft_ = pvThumbLeftFor(value_, 255);
}

void ucSlider::pvDragTo(int x) {
    const int travel = Travel();
    // Subtracting grab_ keeps the same point of the thumb under the pointer; the clamp holds the
    // thumb between the borders.
    thumbLeft_ = std::clamp(x - grab_, 0, std::max(0, travel)) + 1;
    // With travel 91, x 50 and grab_ 4, the thumb's left is 47, and the value is 46 / 91 * 255 =
    // 128.9, rounded to 129.
    const int value = travel > 0 ? int(std::nearbyint(double(thumbLeft_ - 1) / travel * 255.0)) : 0;
    // The thumb can move by a pixel without changing the rounded value, and pvStore would then
    // return early without repainting.
    update();
    pvStore(value);
}

void ucSlider::mousePressEvent(QMouseEvent* event) {
    if (!enabled_) return;
    // Positions can be fractional on scaled screens; floor keeps them on whole pixels, the same as
    // thumbLeft_.
    const int x = int(std::floor(event->position().x()));
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // A press on the thumb keeps its offset. A press elsewhere centres the thumb on the
        // pointer (grab 4) and jumps there at once.
        if (x >= thumbLeft_ && x < thumbLeft_ + ThumbWidth) {
            grab_ = x - thumbLeft_;
        } else {
            grab_ = ThumbWidth / 2;
            pvDragTo(x);
        }
        // After a jump, Change for the new value has already been raised before DragStart.
        emit DragStart();
    } else if (event->button() == Qt::RightButton) {
        pvAskValue();
    }
}

void ucSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) pvDragTo(int(std::floor(event->position().x())));
}

void ucSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    emit DragEnd();
    dragging_ = false;
}

void ucSlider::keyPressEvent(QKeyEvent* event) {
    // A negative step is treated as a key the slider does not use and goes to QWidget; keys do
    // nothing while disabled or dragging.
    const int to = enabled_ && !dragging_ ? mControlKeys::SliderStep(value_, event->key(), std::min(max_, 255)) : -1;
    if (to < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Stored as a drag stores it: the thumb follows and Change is raised.
    pvStore(to);
    event->accept();
}

void ucSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus rectangle on the thumb is drawn only while focused, so gaining or losing focus
    // needs a repaint.
    update();
}

void ucSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ucSlider::pvAskValue() {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("ucSliderValueBox"));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QStringLiteral("Enter new value [0-") + QString::number(max_) + QStringLiteral("]"));
    box.setTextValue(QString::number(value_));
    // Cancel leaves the value as it was.
    if (box.exec() != QDialog::Accepted) return;
    bool ok = false;
    // Decimals are accepted and rounded below; for example "12.6" becomes 13.
    const double answer = box.textValue().trimmed().toDouble(&ok);
    // Text that is not a number, infinite, negative or above Max is dropped without a message.
    if (!ok || !std::isfinite(answer) || answer < 0 || answer > max_) return;
    const double rounded = std::nearbyint(answer);
    // Max may exceed a byte; such answers cannot become a value.
    if (rounded > 255) return;
    SetValue(int(rounded));
}

void ucSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    if (enabled_) {
        // The gradient ends at the last pixel; the floor of 1 keeps it from having zero length on
        // a narrow widget.
        QLinearGradient gradient(0, 0, std::max(1, width() - 1), 0);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, Qt::black);
        p.fillRect(rect(), gradient);
        const QRect thumb = ThumbRect();
        p.fillRect(thumb, pal.color(QPalette::Button));
        mControlPaint::DrawEdge(p, thumb, mControlPaint::RaisedInner, pal);
        if (hasFocus()) mControlPaint::DrawFocusRect(p, thumb.adjusted(2, 2, -2, -2), pal);
    } else {
        // Disabled, there is no gradient and no thumb: only the flat button colour.
        p.fillRect(rect(), pal.color(QPalette::Button));
    }
    // The sunken border is drawn last, over the gradient and the thumb.
    mControlPaint::DrawEdge(p, rect(), mControlPaint::SunkenOuter, pal);
}
