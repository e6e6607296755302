// The view of the canvas: the layout of the surface in the view and the scroll bars, zoom and
// pan (keys, wheel, middle button, Space with the left button), and the background that
// transparent pixels show.
#include "canvas/ucIconCanvas.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include "canvas/mCanvasKeys.h"
#include "canvas/tools/mToolHelpers.h"
#include "controls/mControlKeys.h"
#include "image/cIcon.h"

namespace {

// A wheel notch scrolls this many pixels.
constexpr int kWheelScroll = 48;

}  // namespace

// Recomputes layout_ from the format's size and the control's size. The scroll is kept unless the
// format size changed or a fitted zoom changed, in which case the view is centred. The widgets are
// then placed and repainted.
void ucIconCanvas::pvLayout() {
    if (!pvReady()) return;
    const QSize image(icon_->Width(index_), icon_->Height(index_));
    // A format with no pixels leaves the layout as it was.
    if (image.width() < 1 || image.height() < 1) return;
    // The style's scroll bar thickness is reserved for the bars in the layout.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
    QPoint scroll = layout_.scroll;
    // Another size of format starts at the fitted zoom; so does a fitted view whose zoom the
    // new size of the control changes, each time showing the middle.
    const bool newSize = image != imageSize_;
    if (newSize) {
        imageSize_ = image;
        fitted_ = true;
    }
    // fitted_ makes the zoom follow the control's size; otherwise the zoom last chosen by SetZoom
    // stays.
    const int zoom = fitted_ ? mCanvasView::FitZoom(image, size()) : chosenZoom_;
    if (newSize || (fitted_ && zoom != zoom_)) scroll = mCanvasView::CentredScroll(image, zoom, size(), bar);
    layout_ = mCanvasView::MakeLayout(image, zoom, size(), bar, scroll);
    pvPlace(true);
}

void ucIconCanvas::pvPlace(bool repaint) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
    view_->setGeometry(layout_.view);
    pic_->setGeometry(layout_.surface);
    // Both bars are set from one table: the horizontal bar lies under the view and the vertical
    // bar to its right, each one bar thick.
    const struct {
        QScrollBar* bar;
        bool shown;
        QRect place;
        int max, page, value;
    } bars[] = {{hbar_, layout_.hBar, QRect(0, layout_.view.height(), layout_.view.width(), bar),
                 layout_.maxScroll.x(), layout_.view.width(), layout_.scroll.x()},
                {vbar_, layout_.vBar, QRect(layout_.view.width(), 0, bar, layout_.view.height()),
                 layout_.maxScroll.y(), layout_.view.height(), layout_.scroll.y()}};
    for (const auto& b : bars) {
        // The blocker stops setRange and setValue from emitting the bar's signals while the bars
        // only mirror layout_.
        const QSignalBlocker block(b.bar);
        b.bar->setGeometry(b.place);
        b.bar->setRange(0, b.max);
        b.bar->setPageStep(std::max(b.page, 1));
        // One arrow step scrolls one image pixel, but never fewer than 16 surface pixels.
        b.bar->setSingleStep(std::max(layout_.zoom, 16));
        b.bar->setValue(b.value);
        b.bar->setVisible(b.shown);
    }
    // The selection frames take the new scale, and ZoomChange is emitted only when the zoom really
    // differs. With repaint false (SetZoom, SetScroll, FitZoom), a repaint happens only on a zoom
    // change.
    const bool zoomChanged = layout_.zoom != zoom_;
    zoom_ = layout_.zoom;
    origin_.SetScaleFactor(float(zoom_));
    frame_.SetScaleFactor(float(zoom_));
    if (repaint || zoomChanged) pvPaint(false);
    if (zoomChanged) emit ZoomChange();
}

void ucIconCanvas::SetZoom(int zoom, QPoint anchor) {
    if (!pvReady() || imageSize_.isEmpty()) return;
    zoom = mCanvasView::ClampZoom(zoom);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
    // The new scroll keeps the anchor, a point in view coordinates, fixed. Any explicit zoom ends
    // fitted mode, so later resizes keep chosenZoom_.
    const QPoint scroll = mCanvasView::ScrollAbout(layout_, zoom, anchor);
    fitted_ = false;
    chosenZoom_ = zoom;
    layout_ = mCanvasView::MakeLayout(imageSize_, zoom, size(), bar, scroll);
    pvPlace(false);
}

// Without an anchor, the zoom is about the view's centre.
void ucIconCanvas::SetZoom(int zoom) { SetZoom(zoom, layout_.view.center()); }
void ucIconCanvas::ZoomIn() { SetZoom(mCanvasView::StepZoom(zoom_, 1)); }
void ucIconCanvas::ZoomOut() { SetZoom(mCanvasView::StepZoom(zoom_, -1)); }

void ucIconCanvas::FitZoom() {
    if (!pvReady() || imageSize_.isEmpty()) return;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
    // With fitted_ set, each later pvLayout refits the zoom when the control is resized.
    fitted_ = true;
    const int zoom = mCanvasView::FitZoom(imageSize_, size());
    layout_ = mCanvasView::MakeLayout(imageSize_, zoom, size(), bar,
                                      mCanvasView::CentredScroll(imageSize_, zoom, size(), bar));
    pvPlace(false);
}

void ucIconCanvas::SetScroll(QPoint scroll) {
    if (!pvReady() || imageSize_.isEmpty()) return;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
    layout_ = mCanvasView::MakeLayout(imageSize_, zoom_, size(), bar, scroll);
    // Moving the surface is enough: the platform paints what comes into view.
    pvPlace(false);
}

void ucIconCanvas::SetCheckerboard(bool on) {
    checkerboard_ = on;
    if (pvReady()) pvPaint(false);
}

// With the checkerboard on, the colour depends on the position and the zoom; otherwise it is the
// engine's single screen colour.
uint32_t ucIconCanvas::pvBackgroundAt(int x, int y) const {
    return checkerboard_ ? mCanvasView::CheckerAt(x, y, zoom_) : engine_.Get().ColorScreen;
}

void ucIconCanvas::pvFillBackground() {
    if (!checkerboard_) {
        // The solid fill is made opaque afterwards; the checkerboard path sets each pixel through
        // SetCompositePixel instead.
        composite_.Cls(engine_.Get().ColorScreen);
        mToolHelpers::MakeOpaque(composite_);
        return;
    }
    for (int y = 0; y < composite_.Height(); ++y)
        for (int x = 0; x < composite_.Width(); ++x) mToolHelpers::SetCompositePixel(composite_, x, y, pvBackgroundAt(x, y));
}

void ucIconCanvas::pvRestoreCursor() {
    // The pan cursors win over the tool's cursor: a closed hand while dragging and an open hand
    // while Space is held. A tool with no cursor name leaves the current cursor.
    if (spaceHeld_ || panning_) {
        pic_->setCursor(panning_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        return;
    }
    if (const char* cursor = CurrentTool().CursorName()) pic_->setCursor(CursorByName(cursor));
}

bool ucIconCanvas::pvPanKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returns true when Space was taken for panning. Auto-repeats are ignored, so a held Space
    // changes the state only once.
    if (key->key() != Qt::Key_Space || key->isAutoRepeat()) return false;
    if (event->type() == QEvent::KeyRelease) {
        // A release is consumed only when its press started a pan, so other Space releases pass
        // on.
        if (!spaceHeld_) return false;
        spaceHeld_ = false;
        pvRestoreCursor();
        return true;
    }
    // Only with the pointer over the picture, and never while a text is typed or the focused
    // control is pressed by Space; with the canvas focused, Space is the keyboard's left button
    // unless the mouse moved last.
    QWidget* focus = QApplication::focusWidget();
    if (!isVisible() || (focus && focus->window() != window()) || mControlKeys::TakesSpace(focus)) return false;
    // over is true while the mouse pointer lies inside the view.
    const bool over = view_->rect().contains(view_->mapFromGlobal(QCursor::pos()));
    if (mCanvasKeys::SpaceMeans(hasFocus(), keyMode_, over) != mCanvasKeys::Space::Pan) return false;
    spaceHeld_ = true;
    pvRestoreCursor();
    return true;
}

void ucIconCanvas::pvWheel(QWheelEvent* e, QPoint viewPos) {
    if (e->modifiers() & Qt::ControlModifier) {
        // Zoom about the pointer, a step per notch; small turns (touch pads) add up.
        wheelRest_ += e->angleDelta().y();
        // Division truncates toward zero and the remainder is kept. Example: touch pad deltas of
        // 40, 40 and 40 leave rests of 40 and 80, then make one notch with rest 0. A delta of -130
        // gives -1 notch and a rest of -10.
        const int notches = wheelRest_ / 120;
        wheelRest_ -= notches * 120;
        if (notches != 0) SetZoom(mCanvasView::StepZoom(zoom_, notches), viewPos);
        return;
    }
    // Without a pixel delta, a 120 wheel notch scrolls 48 pixels. Subtracting the delta from the
    // scroll makes a turn away from the user (positive y) scroll toward the top.
    QPoint delta = e->pixelDelta().isNull() ? e->angleDelta() * kWheelScroll / 120 : e->pixelDelta();
    // Shift turns a purely vertical turn into a horizontal scroll.
    if ((e->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
    SetScroll(layout_.scroll - delta);
}

void ucIconCanvas::pvFollowDrag(QPoint surface, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    // The last drag point, in view coordinates, and its buttons and keys are kept so that the edge
    // timer can replay them.
    dragView_ = pic_->mapTo(view_, surface);
    dragButtons_ = buttons;
    dragMods_ = mods;
    // The timer runs only while a press that began inside the picture is dragged to where
    // EdgeScroll gives a step.
    const bool beyond = pressInside_ && buttons != Qt::NoButton && !mCanvasView::EdgeScroll(layout_, dragView_).isNull();
    if (!beyond) edgeTimer_.stop();
    else if (!edgeTimer_.isActive()) edgeTimer_.start();
}

void ucIconCanvas::pvEdgeScroll() {
    // Each tick scrolls by one edge step and stops the timer once no step is due.
    const QPoint step = pressInside_ ? mCanvasView::EdgeScroll(layout_, dragView_) : QPoint();
    if (step.isNull()) {
        edgeTimer_.stop();
        return;
    }
    SetScroll(layout_.scroll + step);
    // The pointer stands still over the view while the picture moves under it: the tool sees a move.
    pvMouseMove(mCanvasView::ViewToSurface(layout_, dragView_), dragButtons_, dragMods_);
}

// Event filter: returning true swallows the event. Key events from any watched object go to Tab
// tracking and panning. A mouse press clears tabKey_, so focus gained by a click does not reset
// the keyboard pointer.
bool ucIconCanvas::pvViewEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            pvNoteTab(event);
            return pvPanKey(event);
        case QEvent::MouseButtonPress:
            tabKey_ = false;
            break;
        case QEvent::WindowDeactivate:
            // The release of a key held while the window lost the focus never comes.
            if (watched == window()) spaceHeld_ = false;
            return false;
        default:
            break;
    }
    if (watched != pic_ && watched != view_) return false;
    if (event->type() == QEvent::Wheel) {
        auto* e = static_cast<QWheelEvent*>(event);
        const QPoint at = e->position().toPoint();
        // Wheel positions over the surface are mapped into view coordinates, the space pvWheel's
        // zoom anchor uses.
        pvWheel(e, watched == pic_ ? pic_->mapTo(view_, at) : at);
        e->accept();
        return true;
    }
    if (watched != pic_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool pan = e->button() == Qt::MiddleButton || (e->button() == Qt::LeftButton && spaceHeld_);
            // A pan press is ignored while a tool press is under way (pressInside_), and a second
            // press during a pan is swallowed. Other presses pass to the tools.
            if (!pan || pressInside_ || panning_) return panning_;
            panning_ = true;
            panStart_ = e->globalPosition().toPoint();
            panScroll_ = layout_.scroll;
            pvRestoreCursor();
            return true;
        }
        case QEvent::MouseMove: {
            if (!panning_) return false;
            auto* e = static_cast<QMouseEvent*>(event);
            // The picture follows the hand: dragging 10 pixels right lowers the scroll by 10.
            SetScroll(panScroll_ - (e->globalPosition().toPoint() - panStart_));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!panning_) return false;
            auto* e = static_cast<QMouseEvent*>(event);
            // The pan ends only when neither the middle nor the left button is still held.
            if (e->buttons() & (Qt::MiddleButton | Qt::LeftButton)) return true;
            panning_ = false;
            pvRestoreCursor();
            return true;
        }
        default:
            return false;
    }
}
