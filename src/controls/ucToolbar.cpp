/*
 * Cuts a picture strip into button images, makes one colour transparent, and lays out buttons from
 * a letter string with 1-based indices. Mouse handling keeps hot_ (the enabled button under the
 * pointer, or 0), pressed_, and each button's look, checked and inside flags. pvSetState is the
 * one place that changes those flags, and it redraws the button and tells accessibility. A left
 * press and release on the same button runs pvClick, which applies the push, check or option
 * effect and raises ButtonClick, then ButtonCheck if the checked state changed. The keyboard moves
 * mark_ and clicks through ClickButton. A timer polls for a pointer that leaves unseen.
 */
#include "controls/ucToolbar.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controls/mAccessible.h"
#include "controls/mControlKeys.h"
#include "controls/mControlPaint.h"
#include "controls/mMouseValues.h"

namespace {
// Space a separator takes between two buttons.
constexpr int SeparatorGap = 8;
// The pointer can leave a bar without the bar seeing a move; this often we look.
constexpr int LeaveInterval = 50;
}  // namespace

ucToolbar::ucToolbar(QWidget* parent) : QWidget(parent) {
    // Needed to get moves without a button held, which give the hover (raised) look.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One Tab stop; a click leaves the focus where it was (on the canvas).
    setFocusPolicy(Qt::TabFocus);
    mControlKeys::MarkTakesSpace(this);
    leaveTimer_.setInterval(LeaveInterval);
    // The timer runs only after a hover starts it in pvOverlayMove, and stops once the pointer is
    // found off the bar.
    connect(&leaveTimer_, &QTimer::timeout, this, &ucToolbar::pvLeaveTimer);
}

ucToolbar::~ucToolbar() { leaveTimer_.stop(); }

bool ucToolbar::BuildToolbar(const QImage& picture, uint32_t maskColor, int imageWidth,
                             int imageHeight, const QString& layout) {
    // A rebuild makes every old index meaningless, so hot, mark, press and the leave timer are
    // reset first.
    leaveTimer_.stop();
    hot_ = 0;
    mark_ = 0;
    pressed_ = false;
    buttons_.clear();
    images_.clear();
    // A floor of 1 keeps the division by the image width defined.
    imageSize_ = QSize(std::max(1, imageWidth), std::max(1, imageHeight));
    const int iw = imageSize_.width(), ih = imageSize_.height();
    // Columns left over are ignored: a 100-pixel strip of 16-pixel images gives 6 images and drops
    // 4 columns.
    const int count = picture.isNull() ? 0 : picture.width() / iw;
    if (count == 0) {
        update();
        return false;
    }

    // Only the RGB bits are compared, so the strip's alpha does not matter; matching pixels become
    // 0, which is fully transparent.
    const QRgb mask = mControlPaint::TranslateColor(maskColor, palette()).rgb() & 0xFFFFFFu;
    // Format_ARGB32 lets each scan line be read directly as QRgb values.
    const QImage strip = picture.convertToFormat(QImage::Format_ARGB32);
    for (int k = 0; k < count; ++k) {
        QImage image = strip.copy(k * iw, 0, iw, ih);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == mask) row[x] = 0;
        }
        images_.push_back(std::move(image));
    }

    // Lower-case letters work as well. Characters other than B, C, O and | are skipped. The layout
    // may hold more buttons than images; those buttons draw no picture.
    const QString letters = layout.isEmpty() ? QString(count, QLatin1Char('B')) : layout.toUpper();
    const bool horizontal = barOrientation_ == 0;
    // Each button is 9 pixels larger than its image: a 16 x 16 image gives 25 x 25.
    const int w = iw + 9, h = ih + 9;
    int run = 0;
    for (const QChar c : letters) {
        if (c == QLatin1Char('B') || c == QLatin1Char('C') || c == QLatin1Char('O')) {
            Button b;
            b.kind = c == QLatin1Char('B') ? KindPush : c == QLatin1Char('C') ? KindCheck : KindOption;
            // run is the far edge of the new button: 25 for the first 16-pixel button in a
            // horizontal bar, 50 for the second.
            run += horizontal ? w : h;
            // Rectangles as left, top, right, bottom with the far edges exclusive.
            b.rect = horizontal ? QRect(run - w, 0, w, h - 1) : QRect(0, run - h, w - 1, h);
            // The shift by 1 leaves room for the bar's edge: the first button spans x 1 to 25, and
            // the second starts at 26.
            b.rect.translate(1, 1);
            buttons_.push_back(b);
        } else if (c == QLatin1Char('|')) {
            // A separator belongs to the button before it; a second one in a row adds nothing.
            if (buttons_.empty() || !buttons_.back().separator.isNull()) continue;
            Button& last = buttons_.back();
            // For the first 25-pixel button, inner starts at x 3 and is 21 wide, so the separator
            // sits at x 29 and 30. That is inside the 8-pixel gap from 26 to 33, before the next
            // button at 34.
            const QRect inner = last.rect.adjusted(2, 2, -2, -2);
            last.separator = horizontal
                ? QRect(inner.x() + inner.width() + 5, inner.y(), 2, inner.height())
                : QRect(inner.x(), inner.y() + inner.height() + 5, inner.width(), 2);
            run += SeparatorGap;
        }
    }
    if (!buttons_.empty()) {
        const QRect& last = buttons_.back().rect;
        // The size reaches one pixel past the last button's far edge.
        builtSize_ = QSize(last.x() + last.width() + 1, last.y() + last.height() + 1);
        resize(builtSize_);
        updateGeometry();
    }
    update();
    // Images with a layout that holds no button letter still return false.
    return !buttons_.empty();
}

// The pieces count from 0: the first piece is the tooltip of button 1.
void ucToolbar::SetTooltips(const QString& tooltips) { tooltips_ = tooltips.split(QLatin1Char('|')); }

void ucToolbar::SetTooltip(int position, const QString& text) {
    if (position < 0) return;
    while (tooltips_.size() <= position) tooltips_.append(QString());
    tooltips_[position] = text;
}

QString ucToolbar::GetTooltip(int position) const {
    return position >= 0 && position < tooltips_.size() ? tooltips_[position] : QString();
}

void ucToolbar::EnableButton(int index, bool enabled) {
    // A button already in the asked state is not redrawn and raises nothing.
    if (!pvValid(index) || pvButton(index).enabled == enabled) return;
    Button& b = pvButton(index);
    b.enabled = enabled;
    // A disabled push button loses any hover or pressed look. Check and option buttons keep
    // theirs, so their checked state stays visible.
    if (!enabled && b.kind == KindPush) b.look = LookFlat;
    // Disabling the hot button cancels its press, so the release will not click it.
    if (!enabled && index == hot_) pressed_ = false;
    pvRedraw(index);
}

bool ucToolbar::IsButtonEnabled(int index) const { return pvValid(index) && pvButton(index).enabled; }
bool ucToolbar::IsButtonChecked(int index) const { return pvValid(index) && pvButton(index).checked; }

void ucToolbar::CheckButton(int index, bool checked) {
    if (!pvValid(index)) return;
    Button& b = pvButton(index);
    // Push buttons cannot be checked, and a state that is unchanged raises no ButtonCheck.
    if (b.kind == KindPush || b.checked == checked) return;
    pvSetState(index, checked ? LookDown : LookFlat, checked, b.inside);
    if (checked && b.kind == KindOption) pvUncheckGroup(index);
    // The button becomes the hot one; a press that began on another hot button is cancelled so it
    // cannot click later.
    if (hot_ != index) pressed_ = false;
    hot_ = index;
    // Only ButtonCheck is raised, not ButtonClick.
    pvEmit(&ucToolbar::ButtonCheck, index);
}

void ucToolbar::Refresh() { repaint(); }

void ucToolbar::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Each button goes through EnableButton, so each one that changes is redrawn and reported.
    for (int i = 1; i <= ButtonsCount(); ++i) EnableButton(i, enabled);
}

void ucToolbar::SetBarStyle(int style) {
    // Only styles 0 to 2 are taken. In style 2 a flat button has no edge, and separators are drawn
    // (see paintEvent).
    if (style < 0 || style > 2) return;
    barStyle_ = style;
    update();
}

void ucToolbar::SetBarOrientation(int orientation) {
    // Other values are ignored.
    if (orientation == 0 || orientation == 1) barOrientation_ = orientation;
}

void ucToolbar::SetBarEdge(bool edge) {
    barEdge_ = edge;
    update();
}

int ucToolbar::ButtonLook(int index) const { return pvValid(index) ? pvButton(index).look : LookFlat; }
int ucToolbar::ButtonKind(int index) const { return pvValid(index) ? pvButton(index).kind : -1; }
QRect ucToolbar::ButtonRect(int index) const { return pvValid(index) ? pvButton(index).rect : QRect(); }
QRect ucToolbar::SeparatorRect(int index) const {
    return pvValid(index) ? pvButton(index).separator : QRect();
}

// Before a successful build the bar asks for 1 x 1.
QSize ucToolbar::sizeHint() const { return builtSize_.isValid() ? builtSize_ : QSize(1, 1); }

int ucToolbar::pvButtonAt(const QPoint& pos) const {
    // Disabled buttons never become hot; the first rectangle that holds the point wins.
    for (int i = 1; i <= ButtonsCount(); ++i)
        if (pvButton(i).enabled && pvButton(i).rect.contains(pos)) return i;
    return 0;
}

void ucToolbar::pvSetState(int index, int look, bool checked, bool inside) {
    Button& b = pvButton(index);
    // An unchanged state is skipped, which avoids a redraw and an accessibility notice.
    if (b.look == look && b.checked == checked && b.inside == inside) return;
    b.look = look;
    b.checked = checked;
    b.inside = inside;
    pvRedraw(index);
}

void ucToolbar::pvLeaveHot() {
    if (!pvValid(hot_)) return;
    const Button& b = pvButton(hot_);
    // A checked button keeps its look when the pointer leaves; any other button goes flat.
    pvSetState(hot_, b.checked ? b.look : LookFlat, b.checked, false);
}

void ucToolbar::pvTrack(const QPoint& pos) {
    const int under = pvButtonAt(pos);
    // Moving onto another button, or off all buttons, resets the old one and cancels its press.
    if (under != hot_) {
        pvLeaveHot();
        hot_ = under;
        pressed_ = false;
    }
}

void ucToolbar::pvOverlayMove(const QPoint& pos, Qt::MouseButtons buttons) {
    if (!pvValid(hot_) || !pvButton(hot_).enabled) return;
    const Button& b = pvButton(hot_);
    const bool inside = b.rect.contains(pos);
    int look = b.look;
    if (inside) {
        // With the left button held, the look goes down only if the press began on this button. A
        // drag that starts elsewhere and crosses a button does not push it.
        if (buttons & Qt::LeftButton) {
            if (pressed_) look = LookDown;
        } else {
            if (!b.checked) look = LookRaised;
            // Hovering starts the poll that catches a leave Qt does not report.
            leaveTimer_.start();
        }
    } else if (!b.checked) {
        // Outside, an unchecked button goes flat; a checked one keeps its look.
        look = LookFlat;
    }
    pvSetState(hot_, look, b.checked, inside);
}

void ucToolbar::pvUncheckGroup(int index) {
    // A group runs between separators. With layout "OO|OOO", button 2 holds the separator, so
    // index 4 gives first 3 and last 5.
    int first = index, last = index;
    while (first > 1 && pvButton(first - 1).separator.isNull()) --first;
    while (last < ButtonsCount() && pvButton(last).separator.isNull()) ++last;
    for (int i = first; i <= last; ++i)
        if (i != index && pvButton(i).kind == KindOption && pvButton(i).checked)
            pvSetState(i, LookFlat, false, pvButton(i).inside);
}

void ucToolbar::pvEmit(void (ucToolbar::*signal)(int, int, int, int, int), int index) {
    const QRect r = pvButton(index).rect;
    // The signal gets right and bottom as x + width and y + height, one past the rectangle.
    emit(this->*signal)(index, r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

void ucToolbar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = mMouseValues::PixelAt(event->position());
    // While a press holds the button, the pointer belongs to it alone.
    if (!(pressed_ && (event->buttons() & Qt::LeftButton))) pvTrack(pos);
    pvOverlayMove(pos, event->buttons());
}

void ucToolbar::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = mMouseValues::PixelAt(event->position());
    // The pointer may arrive without a move (a bar shown under it): track first.
    if (!pressed_) {
        pvTrack(pos);
        // The button just pressed is removed from the mask, so the look first shown is the hover
        // look from before the press.
        pvOverlayMove(pos, event->buttons() & ~event->button());
    }
    // A press that is not on the enabled hot button raises nothing.
    if (!pvValid(hot_) || !pvButton(hot_).enabled || !pvButton(hot_).rect.contains(pos)) return;
    const int index = hot_;
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // Only the left button starts a press that can click; other buttons raise only
        // ButtonMouseDown.
        pvSetState(index, LookDown, pvButton(index).checked, true);
    }
    const QRect r = pvButton(index).rect;
    // Qt's button values are 1 for left, 2 for right and 4 for middle, as the events promise.
    emit ButtonMouseDown(index, int(event->button()), r.x(), r.y(), r.x() + r.width(),
                         r.y() + r.height());
}

void ucToolbar::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = mMouseValues::PixelAt(event->position());
    const bool left = event->button() == Qt::LeftButton;
    // The press is read before it is cleared, so it is still known below.
    const bool wasPressed = pressed_ && left;
    if (left) pressed_ = false;
    if (!pvValid(hot_) || !pvButton(hot_).enabled) return;
    const int index = hot_;
    const bool inside = pvButton(index).rect.contains(pos);
    // A press on the button keeps the release even outside it.
    if (!inside && !wasPressed) return;

    QRect r = pvButton(index).rect;
    emit ButtonMouseUp(index, int(event->button()), r.x(), r.y(), r.x() + r.width(),
                       r.y() + r.height());
    // A slot on ButtonMouseUp may rebuild the bar or disable the button, so the index is checked
    // again.
    if (!pvValid(index) || !pvButton(index).enabled) return;
    Button& b = pvButton(index);
    if (!inside) {
        // A press released off the button gives no click; the button only loses its pressed look.
        pvSetState(index, b.checked ? b.look : LookFlat, b.checked, false);
        return;
    }
    if (!wasPressed) {
        // A release without a press, such as a right click, gives no click; an unchecked button
        // returns to flat.
        pvSetState(index, b.checked ? b.look : LookFlat, b.checked, true);
        return;
    }

    pvClick(index, true);
}

void ucToolbar::pvClick(int index, bool inside) {
    const bool before = pvButton(index).checked;
    switch (pvButton(index).kind) {
    case KindPush:
        // A push button returns to the hover look when the pointer is still over it.
        pvSetState(index, inside ? LookRaised : LookFlat, false, inside);
        break;
    case KindCheck:
        pvSetState(index, !before ? LookDown : LookFlat, !before, inside);
        break;
    default:
        // An option button is always checked by a click; clicking one already checked raises
        // ButtonClick but no ButtonCheck.
        pvSetState(index, LookDown, true, inside);
        pvUncheckGroup(index);
        break;
    }
    const bool changed = pvButton(index).checked != before;
    pvEmit(&ucToolbar::ButtonClick, index);
    // A slot on ButtonClick may rebuild the bar, so the index is checked before ButtonCheck.
    if (changed && pvValid(index)) pvEmit(&ucToolbar::ButtonCheck, index);
}

bool ucToolbar::ClickButton(int index) {
    if (!pvValid(index) || !pvButton(index).enabled) return false;
    QRect r = pvButton(index).rect;
    // The events report the left button (1). The button is checked again after each event, since
    // slots may rebuild or disable it.
    emit ButtonMouseDown(index, 1, r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    if (!pvValid(index) || !pvButton(index).enabled) return false;
    r = pvButton(index).rect;
    emit ButtonMouseUp(index, 1, r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    if (!pvValid(index) || !pvButton(index).enabled) return false;
    // The stored inside flag keeps the hover look if the pointer happens to be over the button.
    pvClick(index, pvButton(index).inside);
    return true;
}

void ucToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
    // Two quick clicks are two clicks.
    if (!(event->buttons() & (Qt::RightButton | Qt::MiddleButton))) mousePressEvent(event);
}

void ucToolbar::pvLeaveTimer() {
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // While the pointer is over the bar or one of its children, polling goes on.
    if (under == this || (under && isAncestorOf(under))) return;
    leaveTimer_.stop();
    // The hot button loses its hover look, but hot_ is kept.
    pvLeaveHot();
}

void ucToolbar::leaveEvent(QEvent* event) {
    // Where the toolkit tells us, the timer need not find out.
    if (!pressed_) {
        leaveTimer_.stop();
        pvLeaveHot();
    }
    QWidget::leaveEvent(event);
}

bool ucToolbar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Tooltips count from 0: hot button 1 uses tooltip 0, and no hot button asks for -1, which
        // gives an empty text.
        const QString text = GetTooltip(hot_ - 1);
        if (pvValid(hot_) && pvButton(hot_).rect.contains(help->pos()) && !text.isEmpty())
            QToolTip::showText(help->globalPos(), text, this, pvButton(hot_).rect);
        else
            QToolTip::hideText();
        // The event is consumed in every case, so the default tooltip is never shown.
        return true;
    }
    return QWidget::event(event);
}

void ucToolbar::keyPressEvent(QKeyEvent* event) {
    // Orientation 1 is the vertical bar. A negative result means the key does not move the mark.
    const int to = mControlKeys::MoveMark(mark_, event->key(), barOrientation_ == 1, pvKeyStates());
    if (to >= 0) {
        pvMarkButton(to, true);
        event->accept();
        return;
    }
    // Auto-repeat is ignored, so holding Space clicks once.
    if (mControlKeys::IsPressKey(event->key(), event->modifiers()) && !event->isAutoRepeat()) {
        // Pressed as a click is: the window may move the focus away or rebuild the bar.
        ClickButton(mark_);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ucToolbar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The notice is not sent here (tell is false); it is sent by the deferred call below.
    pvMarkButton(mControlKeys::FirstMark(mark_, pvKeyStates()), false);
    // The toolkit tells of the bar's focus after this handler; the button's comes after it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) pvNotifyFocus();
    });
}

void ucToolbar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Only the marked button is repainted, which removes its focus rectangle.
    if (pvValid(mark_)) update(pvButton(mark_).rect);
}

std::vector<mControlKeys::Button> ucToolbar::pvKeyStates() const {
    std::vector<mControlKeys::Button> states;
    // Element k describes button k + 1.
    for (const Button& b : buttons_) states.push_back({b.enabled, b.checked});
    return states;
}

void ucToolbar::pvMarkButton(int index, bool tell) {
    // An invalid index clears the mark. Both the old and the new button are repainted so the focus
    // rectangle moves.
    if (!pvValid(index)) index = 0;
    if (pvValid(mark_)) update(pvButton(mark_).rect);
    if (pvValid(index)) update(pvButton(index).rect);
    const bool moved = index != mark_;
    mark_ = index;
    if (moved && tell && hasFocus()) pvNotifyFocus();
}

void ucToolbar::pvNotifyFocus() {
    // Accessibility children count from 0.
    if (pvValid(mark_)) mAccessible::Notify(this, QAccessible::Focus, mark_ - 1);
}

void ucToolbar::pvRedraw(int index) {
    const Button& b = pvButton(index);
    update(b.rect);
    // Whatever is redrawn changed its look, and so maybe its pressed, checked or enabled state.
    QAccessible::State changed;
    // Which of the three changed is not tracked, so all are reported.
    changed.pressed = changed.checked = changed.disabled = true;
    mAccessible::NotifyState(this, changed, index - 1);
}

void ucToolbar::pvDrawButton(QPainter& p, int index) const {
    const Button& b = pvButton(index);
    const QPalette& pal = palette();
    p.fillRect(b.rect, pal.color(QPalette::Button));
    // A checked, down button that is not under the pointer gets the dotted fill.
    if (b.checked && b.look == LookDown && !b.inside)
        p.fillRect(b.rect.adjusted(2, 2, -2, -2), mControlPaint::DotPatternBrush(pal));

    unsigned edge = 0;
    // A down look gets a sunken edge. A raised look, or any look outside style 2, gets a raised
    // edge. A flat button in style 2 gets no edge.
    if (b.look == LookDown) edge = barStyle_ == 0 ? mControlPaint::Sunken : mControlPaint::SunkenOuter;
    else if (b.look == LookRaised || barStyle_ != 2)
        edge = barStyle_ == 0 ? mControlPaint::Raised : mControlPaint::RaisedInner;
    if (edge) mControlPaint::DrawEdge(p, b.rect, edge, pal);

    if (size_t(index - 1) >= images_.size()) return;
    // A down button's image moves one pixel further to look pressed in.
    const int shift = b.look == LookDown ? 5 : 4;
    const QPoint at = b.rect.topLeft() + QPoint(shift, shift);
    const QImage& image = images_[size_t(index - 1)];
    p.drawImage(at, b.enabled ? image : mControlPaint::GreyedImage(image, pal));
    // The focus rectangle is inset 3 pixels and drawn only while the bar has the focus.
    if (index == mark_ && hasFocus()) mControlPaint::DrawFocusRect(p, b.rect.adjusted(3, 3, -3, -3), pal);
}

void ucToolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    for (int i = 1; i <= ButtonsCount(); ++i) pvDrawButton(p, i);
    // Separators are only drawn in style 2; in the other styles the gap stays empty.
    if (barStyle_ == 2)
        for (const Button& b : buttons_)
            if (!b.separator.isNull())
                mControlPaint::DrawEdge(p, b.separator, mControlPaint::SunkenOuter, palette());
    if (barEdge_) mControlPaint::DrawEdge(p, rect(), mControlPaint::RaisedInner, palette());
}
