// The canvas by keyboard: the tools' keys, the keyboard pointer moved by the arrow keys and
// Space held as the left button there. The pointer is handed to the tools as a mouse at its
// pixel's centre would be, so every tool draws by keys exactly as by mouse.
#include "canvas/ucIconCanvas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "canvas/mCanvasKeys.h"
#include "image/cIcon.h"

void ucIconCanvas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (const int tool = mCanvasKeys::ToolForKey(key, event->modifiers())) {
        // Not in the middle of a stroke, and once for a key held down.
        if (!keyHeld_ && !event->isAutoRepeat()) {
            emit ToolKey(tool);
            if (keyMode_) pvKeyPointerTo(keyPointer_);
        }
        event->accept();
        return;
    }
    if (mCanvasKeys::IsPointerKey(key, event->modifiers())) {
        keyMode_ = true;
        pvKeyPointerTo(mCanvasKeys::MovePointer(keyPointer_, key, imageSize_));
        event->accept();
        return;
    }
    if (key == Qt::Key_Space) {
        // The pan filter has let it through, so it is the button here.
        if (!event->isAutoRepeat() && !keyHeld_ && pvReady()) {
            keyMode_ = true;
            pvKeyButton(true);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ucIconCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && keyHeld_) {
        pvKeyButton(false);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ucIconCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Reached by Tab: the pointer starts on the top-left pixel. Focus given back (after a
    // menu, another window) keeps where it was.
    if (tabKey_ && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        keyMode_ = true;
        keyPointer_ = QPoint(0, 0);
    }
    if (keyMode_) pvKeyPointerTo(keyPointer_);
}

void ucIconCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The release of Space would go elsewhere: the stroke ends here.
    if (keyHeld_) pvKeyButton(false);
    if (!keyMode_) return;
    // The window going inactive (or closing, its document perhaps gone already) only hides
    // the frame; the focus moved to another control takes the pointer away.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        pic_->update();
        return;
    }
    hovering_ = true;  // so that the leave below repaints without the pointer
    pvLeave();
}

void ucIconCanvas::pvKeyPointerTo(QPoint pixel) {
    if (!pvReady() || imageSize_.isEmpty()) return;
    keyPointer_ = mCanvasKeys::ClampPointer(pixel, imageSize_);
    const QPoint scroll = mCanvasKeys::ScrollToShow(layout_, keyPointer_);
    if (scroll != layout_.scroll) SetScroll(scroll);
    pvMouseMove(mCanvasKeys::PointerOnSurface(keyPointer_, zoom_), keyHeld_ ? Qt::LeftButton : Qt::NoButton,
                Qt::NoModifier);
}

void ucIconCanvas::pvKeyButton(bool down) {
    const QPoint at = mCanvasKeys::PointerOnSurface(keyPointer_, zoom_);
    const QPointF global = pic_->mapToGlobal(QPointF(at));
    keyHeld_ = down;
    if (down) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        pvMouseDown(&press);
    } else {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        pvMouseUp(&release);
        // The pointer stays shown where the keys left it.
        if (hasFocus()) pvKeyPointerTo(keyPointer_);
    }
}

void ucIconCanvas::pvNoteTab(QEvent* event) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) tabKey_ = event->type() == QEvent::KeyPress;
}

bool ucIconCanvas::pvMouseEndsKeys(QEvent* event) {
    // True when a mouse event is to be ignored: while the keys hold the pointer, a move that
    // is no move (the surface scrolled under a still mouse) must not take it back.
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
            const bool moved = global != lastMouse_;
            lastMouse_ = global;
            if (!keyMode_) return false;
            if (!moved || keyHeld_) return true;
            keyMode_ = false;
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (keyHeld_) return true;
            keyMode_ = false;
            lastMouse_ = static_cast<QMouseEvent*>(event)->globalPosition();
            return false;
        case QEvent::MouseButtonRelease:
            return keyHeld_;
        case QEvent::Leave:
            return keyMode_;
        default:
            return false;
    }
}

void ucIconCanvas::pvDrawKeyPointer(QRgb* out, qsizetype stride, const QRect& area) const {
    // A ring around the pointer's pixel in the inverse of what is under it, as the tools'
    // own pointers show nothing for some tools.
    if (!KeyboardPointerShown() || !composite_.hDIB()) return;
    const int z = std::max(zoom_, 1);
    const QPoint p = mCanvasView::ImageToSurface(keyPointer_.x(), keyPointer_.y(), z);
    const int l = p.x() - 1, t = p.y() - 1, r = p.x() + z, b = p.y() + z;
    const QRect lines[] = {QRect(QPoint(l, t), QPoint(r, t)), QRect(QPoint(l, b), QPoint(r, b)),
                           QRect(QPoint(l, t + 1), QPoint(l, b - 1)), QRect(QPoint(r, t + 1), QPoint(r, b - 1))};
    const QRect picture(1, 1, composite_.Width() * z + 2, composite_.Height() * z + 2);
    for (const QRect& line : lines) {
        const QRect part = line.intersected(area).intersected(picture);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = out + qsizetype(y - area.top()) * stride - area.left();
            for (int x = part.left(); x <= part.right(); ++x) row[x] ^= 0x00FFFFFFu;
        }
    }
}
