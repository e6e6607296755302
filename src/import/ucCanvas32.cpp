/*
 * Lays out a cDIB picture in the widget either fitted or at a whole zoom, composes a checkerboard
 * plus the visible part of the picture into a back buffer, and converts client points to picture
 * pixels. Resize must run after any change of size, zoom, fit mode or picture, because pvCompose,
 * PicturePoint and the pointer shape read the destination and scroll fields it fills. Repaint
 * composes at once and sets composed_ so that the next paintEvent reuses the buffer. The prev*
 * fields carry the scroll position across relayouts and let a drag skip redraws when nothing
 * moved.
 */
#include "ucCanvas32.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/mControlPaint.h"
#include "controls/mMouseValues.h"

namespace {

// Larger zooms would overflow the zoomed size of the largest picture a surface can hold.
constexpr int kMaxZoom = 65535;




// nearbyint follows the current rounding mode, which by default sends halves to even, so 2.5 gives
// 2.
int Rounded(double v) { return int(std::nearbyint(v)); }

// One axis of the zoom layout: destination offset and size, and the scroll maximum.
void LayoutAxis(int client, int picture, int zoom, int& dst, int& size, int& scrollMax) {
    // The product is 64-bit so that it cannot overflow before the comparison. For example, client
    // 300, picture 100 and zoom 4 give zoomed 400, scrollMax 100, size 300 and dst 0.
    const int64_t zoomed = int64_t(picture) * zoom;
    if (client >= zoomed) {
        scrollMax = 0;
        size = int(zoomed);
    } else {
        scrollMax = int(zoomed - client);
        size = client;
    }
    // A picture smaller than the client is centred: client 300, picture 50 and zoom 4 give size
    // 200 and dst 50. When it scrolls, size equals client and dst is 0.
    dst = (client - size) / 2;
}

// Keeps the scroll position proportional to the old one, or starts in the middle.
int Rescroll(float prevScroll, float prevMax, int newMax) {
    // The stored floats are rounded back to whole pixels, and the multiply comes before the divide
    // in 64 bits. For example, scroll 50 of max 100 with a new max of 300 gives 150.
    const int64_t oldMax = int64_t(std::nearbyint(prevMax));
    // With no previous range (the first layout, a fitted one or an empty one), the scroll starts
    // in the middle.
    if (oldMax == 0) return newMax / 2;
    return int(int64_t(std::nearbyint(prevScroll)) * newMax / oldMax);
}

}  // namespace

ucCanvas32::ucCanvas32(QWidget* parent) : QWidget(parent) {
    // Paints can be opaque because every paint covers its whole rect. Tracking sends MouseMove
    // without a held button, and strong focus lets keys reach the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    checker_.CreatePatternFromStdPicture(CheckerPicture());
}

ucCanvas32::~ucCanvas32() {
    checker_.DestroyPattern();
    dib_.Destroy();
}

QImage ucCanvas32::CheckerPicture() {
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < 16; ++x)
            row[x] = ((x < 8) == (y < 8)) ? qRgb(192, 192, 192) : qRgb(255, 255, 255);
    }
    return tile;
}

void ucCanvas32::SetWorkMode(int mode) {
    workMode_ = mode;
    pvUpdatePointer();
}

void ucCanvas32::SetZoom(int zoom) { zoom_ = std::clamp(zoom, 1, kMaxZoom); }

void ucCanvas32::SetUserIcon(const QCursor& cursor) {
    userIcon_ = cursor;
    hasUserIcon_ = true;
    pvUpdatePointer();
}

void ucCanvas32::SetBackColor(uint32_t color) {
    backColor_ = color;
    Repaint();
}

void ucCanvas32::Resize() {
    const int cw = width(), ch = height();
    // With no picture every layout field is zero, and PicturePoint reports the origin.
    if (!dib_.hDIB()) {
        dstX_ = dstY_ = dstW_ = dstH_ = 0;
        scrollMaxX_ = scrollMaxY_ = 0;
    } else if (fitMode_) {
        cDIB::GetBestFitInfo(dib_.Width(), dib_.Height(), cw, ch, dstX_, dstY_, dstW_, dstH_,
                             false);
        // Nothing to scroll in a fitted picture; a later zoom starts in the middle.
        scrollMaxX_ = scrollMaxY_ = 0;
    } else {
        LayoutAxis(cw, dib_.Width(), zoom_, dstX_, dstW_, scrollMaxX_);
        LayoutAxis(ch, dib_.Height(), zoom_, dstY_, dstH_, scrollMaxY_);
    }
    // Rescroll runs in every branch. A fitted or empty layout therefore stores a previous maximum
    // of 0, and the next zoomed layout starts centred.
    scrollX_ = Rescroll(prevScrollX_, prevScrollMaxX_, scrollMaxX_);
    scrollY_ = Rescroll(prevScrollY_, prevScrollMaxY_, scrollMaxY_);
    prevScrollX_ = float(scrollX_);
    prevScrollY_ = float(scrollY_);
    prevScrollMaxX_ = float(scrollMaxX_);
    prevScrollMaxY_ = float(scrollMaxY_);

    // The buffer is at least 1 x 1, so a zero-sized widget still gets a non-null buffer. The old
    // frame no longer matches the layout, so it is refilled and composed_ is cleared.
    backBuffer_ = QImage(std::max(cw, 1), std::max(ch, 1), QImage::Format_RGB32);
    backBuffer_.fill(Qt::black);
    composed_ = false;
    pvUpdatePointer();
}

void ucCanvas32::pvCompose() {
    if (!dib_.hDIB() || backBuffer_.isNull()) return;
    int sx = 0, sw = dib_.Width(), dx = dstX_, dw = dstW_;
    int sy = 0, sh = dib_.Height(), dy = dstY_, dh = dstH_;
    // When zoomed past the client, only the source pixels around the view are drawn. For zoom 4,
    // scrollX 10 and dstW 300, that is source column 2, 77 columns, drawn from x -2 over 308
    // pixels. The half-cut first pixel lines up, and the +2 covers the partial pixels at both
    // ends.
    if (!fitMode_ && scrollMaxX_ != 0) {
        // Whole picture pixels from the first one the scroll cuts into.
        sx = scrollX_ / zoom_;
        sw = dstW_ / zoom_ + 2;
        dx = -(scrollX_ % zoom_);
        dw = zoom_ * sw;
    }
    if (!fitMode_ && scrollMaxY_ != 0) {
        sy = scrollY_ / zoom_;
        sh = dstH_ / zoom_ + 2;
        dy = -(scrollY_ % zoom_);
        dh = zoom_ * sh;
    }
    // The checkerboard fills the whole buffer first, so margins and transparent picture parts show
    // it.
    checker_.Tile(backBuffer_, 0, 0, backBuffer_.width(), backBuffer_.height(), false);
    dib_.Stretch32(backBuffer_, dx, dy, dw, dh, sx, sy, sw, sh, 255, true, false);
}

void ucCanvas32::Repaint() {
    pvCompose();
    // The next paintEvent takes the buffer as fresh, so repaint() does not compose a second time.
    composed_ = true;
    if (isVisible()) repaint();
}

void ucCanvas32::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!dib_.hDIB() || backBuffer_.isNull()) {
        // No picture yet: the control's own background, as the system would erase it.
        p.fillRect(event->rect(), mControlPaint::TranslateColor(backColor_, palette()));
        return;
    }
    // A paint that Repaint did not start (an expose or update) composes for itself. Clearing the
    // flag lets only one paint reuse a Repaint frame.
    if (!composed_) pvCompose();
    composed_ = false;
    // Only the damaged rect is copied, at the same position in the buffer and the widget.
    p.drawImage(event->rect().topLeft(), backBuffer_, event->rect());
}

void ucCanvas32::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout comes before composing, and SizeChange is emitted last, so the owner reads the new
    // layout.
    Resize();
    Repaint();
    emit SizeChange();
}

void ucCanvas32::pvUpdatePointer() {
    if (workMode_ == WorkModeColorSelector) {
        if (hasUserIcon_) setCursor(userIcon_);
        else unsetCursor();
    } else if (!fitMode_ && (scrollMaxX_ != 0 || scrollMaxY_ != 0)) {
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

// Results are not clamped: a point in a margin gives a pixel outside the picture, negative on the
// left or top.
QPoint ucCanvas32::PicturePoint(double x, double y) const {
    if (!dib_.hDIB()) return QPoint(0, 0);
    if (fitMode_) {
        // A picture squeezed to nothing has no pixel under the pointer; report the origin.
        const double scaleX = double(float(dstW_) / float(dib_.Width()));
        const double scaleY = double(float(dstH_) / float(dib_.Height()));
        const int px = scaleX > 0 ? int(std::floor((x - dstX_) / scaleX)) : 0;
        const int py = scaleY > 0 ? int(std::floor((y - dstY_) / scaleY)) : 0;
        return QPoint(px, py);
    }
    // Zoomed: the scroll plus the offset from the drawn left edge, divided by the zoom and
    // floored. For example, scrollX 10, x 5 and zoom 4 give pixel 3.
    return QPoint(int(std::floor((scrollX_ + x - dstX_) / zoom_)),
                  int(std::floor((scrollY_ + y - dstY_) / zoom_)));
}

void ucCanvas32::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // Only a left press starts a drag; any other press ends one.
    leftHeld_ = event->button() == Qt::LeftButton;
    lastX_ = Rounded(pos.x());
    lastY_ = Rounded(pos.y());
    const QPoint pt = PicturePoint(pos.x(), pos.y());
    emit MouseDown(mMouseValues::ButtonValue(event->button()), mMouseValues::ShiftValue(event->modifiers()), pt.x(), pt.y());
}

void ucCanvas32::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (leftHeld_ && workMode_ == WorkModeScroll) {
        // The picture follows the pointer.
        const int sx = std::clamp(Rounded(lastX_ - pos.x() + scrollX_), 0, scrollMaxX_);
        const int sy = std::clamp(Rounded(lastY_ - pos.y() + scrollY_), 0, scrollMaxY_);
        lastX_ = Rounded(pos.x());
        lastY_ = Rounded(pos.y());
        scrollX_ = sx;
        scrollY_ = sy;
        // The comparison is with the last shown position, so a drag pinned at an edge neither
        // redraws nor emits Scroll.
        if (float(sx) != prevScrollX_ || float(sy) != prevScrollY_) {
            Repaint();
            emit Scroll();
        }
        prevScrollX_ = float(sx);
        prevScrollY_ = float(sy);
    }
    // This point is computed after the drag scroll, so it uses the new scroll position.
    const QPoint pt = PicturePoint(pos.x(), pos.y());
    emit MouseMove(mMouseValues::ButtonsValue(event->buttons()), mMouseValues::ShiftValue(event->modifiers()), pt.x(), pt.y());
}

void ucCanvas32::mouseReleaseEvent(QMouseEvent* event) {
    leftHeld_ = false;
    const QPointF pos = event->position();
    const QPoint pt = PicturePoint(pos.x(), pos.y());
    emit MouseUp(mMouseValues::ButtonValue(event->button()), mMouseValues::ShiftValue(event->modifiers()), pt.x(), pt.y());
}

void ucCanvas32::keyPressEvent(QKeyEvent* event) {
    // KeyDown is emitted for every key, Esc included, before Esc is passed on.
    emit KeyDown(event->key(), mMouseValues::ShiftValue(event->modifiers()));
    // Esc goes on to the dialog, which closes as its Cancel button does.
    if (event->key() == Qt::Key_Escape) event->ignore();
}

void ucCanvas32::keyReleaseEvent(QKeyEvent* event) {
    emit KeyUp(event->key(), mMouseValues::ShiftValue(event->modifiers()));
}
