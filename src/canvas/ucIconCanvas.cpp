/*
 * Hosts the enlarged editing view: a surface widget inside a clipping view, moved by two scroll
 * bars, whose mouse events are filtered and handed to the current tool object. A repaint first
 * builds a 1:1 composite (background, the tool's Compose, opaque alpha, then any floating
 * selection and the hover pointer) and then asks the surface to update. The paint event builds the
 * enlarged picture only for the exposed rectangles. Each tool call gets a fresh cToolContext over
 * this canvas. Press, move and release share down_, current_, previous_ and pressInside_.
 */
#include "ucIconCanvas.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"
#include "controls/mMouseValues.h"
#include "image/cIcon.h"

using mToolHelpers::FloorOf;

ucIconCanvas::ucIconCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The view clips the surface, which is as large as the enlarged format and moves to scroll.
    view_ = new QWidget(this);
    view_->installEventFilter(this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {hbar_, vbar_}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { SetScroll(QPoint(hbar_->value(), vbar_->value())); });
    }
    // Space held for panning is seen whichever control has the focus.
    qApp->installEventFilter(this);
    pic_ = new QWidget(view_);
    pic_->setAttribute(Qt::WA_OpaquePaintEvent);
    pic_->setMouseTracking(true);
    pic_->installEventFilter(this);
    // Tool numbers start at 1, so tool n lives in slot n - 1 of the array sized ToolHotSpot;
    // pvTool reads it back the same way.
    for (int tool = ToolSelection; tool <= ToolHotSpot; ++tool) tools_[size_t(tool - 1)] = cTool::Make(tool);
    // Also applies the pencil's cursor. tool_ already defaults to the pencil, so pvTool has a
    // valid object from here on.
    SetTool(ToolPencil);
    frame_.CreatePatternBrushes();
    // The slow timer moves the frame outline's pattern and repaints blinking pointers; it runs
    // only while the widget is shown.
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, &ucIconCanvas::pvTimer);
    edgeTimer_.setInterval(30);
    connect(&edgeTimer_, &QTimer::timeout, this, &ucIconCanvas::pvEdgeScroll);
    setMinimumSize(32, 32);
    // Reached by Tab for keyboard use; a click leaves the focus where it was (a text typed
    // for the text tool stays in its box).
    setFocusPolicy(Qt::TabFocus);
}

ucIconCanvas::~ucIconCanvas() { timer_.stop(); }

void ucIconCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void ucIconCanvas::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

// Every drawing and mouse entry checks this first: an icon exists, the index is inside its count,
// and both bitmaps of that format are allocated.
bool ucIconCanvas::pvReady() const {
    return icon_ && index_ >= 0 && index_ < icon_->Count() && icon_->oXORDIB(index_).hDIB() &&
           icon_->oANDDIB(index_).hDIB();
}
bool ucIconCanvas::pvIs32() const { return pvReady() && icon_->BPP(index_) == 32; }
cDIB& ucIconCanvas::pvXOR() { return icon_->oXORDIB(index_); }
cDIB& ucIconCanvas::pvAND() { return icon_->oANDDIB(index_); }

void ucIconCanvas::SetIconSource(cIcon* icon) { icon_ = icon; }

void ucIconCanvas::SetIconImageIndex(int index) {
    // The index is stored unchecked. pvReady rejects an index out of range, and Initialize must
    // follow to size the composite and backup to the new format.
    if (!icon_) return;
    index_ = index;
}

void ucIconCanvas::Initialize() {
    if (!pvReady()) return;
    const int w = icon_->Width(index_), h = icon_->Height(index_);
    composite_.Create(w, h, 32);
    pvTakeBackup();
    origin_.Init(0, 0, w, h);
    frame_.Init(0, 0, w, h);
    emit SelectionChange();
    pvLayout();
}

void ucIconCanvas::SetTool(int tool) {
    tool_ = tool;
    // A number no tool has (an old settings file) gets a tool that does nothing.
    if ((tool < ToolSelection || tool > ToolHotSpot) && (!unknownTool_ || unknownTool_->Number() != tool))
        unknownTool_ = cTool::Make(tool);
    // When a tool's CursorName is null, the pointer picture already shown stays in place.
    if (const char* cursor = CurrentTool().CursorName()) pic_->setCursor(CursorByName(cursor));
}

const cTool& ucIconCanvas::CurrentTool() const { return pvTool(); }

cTool& ucIconCanvas::pvTool() const {
    if (tool_ >= ToolSelection && tool_ <= ToolHotSpot) return *tools_[size_t(tool_ - 1)];
    return *unknownTool_;
}

bool ucIconCanvas::pvSelectionFloats() const {
    return CurrentTool().Keeps() == cTool::Floating::Selection && !frame_.IsEmpty();
}

// While a selection floats, the backup pair is what these return as the selection's pixels.
cDIB* ucIconCanvas::oFrameSelectionXOR() { return (pvReady() && pvSelectionFloats()) ? &backupXOR_ : nullptr; }
cDIB* ucIconCanvas::oFrameSelectionAND() { return (pvReady() && pvSelectionFloats()) ? &backupAND_ : nullptr; }

void ucIconCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pvLayout();
}

void ucIconCanvas::Refresh(bool drawToolPointer) {
    if (!pvReady()) return;
    pvPaint(drawToolPointer);
}

void ucIconCanvas::pvPaint(bool drawToolPointer) {
    if (pvReady() && composite_.hDIB()) {
        pvDrawComposite(drawToolPointer);
        pvRender();
    }
    emit CanvasChange();
}

void ucIconCanvas::pvDrawComposite(bool drawToolPointer) {
    // Order matters: background first, then the tool's Compose, then every alpha forced to 255,
    // and only after that the floating selection and the pointer on top.
    pvFillBackground();
    cToolContext context(*this);
    cTool& tool = pvTool();
    tool.Compose(context);
    mToolHelpers::MakeOpaque(composite_);
    tool.PaintFloating(context);
    if (drawToolPointer && hovering_) tool.PaintPointer(context);
}

void ucIconCanvas::pvRender() {
    // The enlarged picture is built in the paint event, for the exposed part only; here the
    // state it shows is fixed, so that a later expose shows this repaint and nothing newer.
    gridShown_ = showGrid_;
    pic_->update();
}

void ucIconCanvas::GetMouseInfo(int& xDown, int& yDown, int& xCur, int& yCur) const {
    // FloorOf is used instead of a cast, so a position of -0.5 gives pixel -1 rather than 0, and a
    // pointer just outside the picture is not reported as its first pixel.
    xDown = FloorOf(down_.x);
    yDown = FloorOf(down_.y);
    xCur = FloorOf(current_.x);
    yCur = FloorOf(current_.y);
}

void ucIconCanvas::GetPixelInfo(int x, int y, int& bpp, uint8_t& r, uint8_t& g, uint8_t& b,
                                uint8_t& a, uint8_t& index, bool& isScreen) const {
    if (!pvReady()) return;
    engine_.QueryPixel(x, y, icon_->oXORDIB(index_), icon_->oANDDIB(index_), bpp, r, g, b, a, index, isScreen);
}

bool ucIconCanvas::IsPaletteBlackEntryAvailable(uint8_t index) const {
    if (!pvReady()) return false;
    return engine_.IsPaletteBlackEntryAvailable(icon_->oXORDIB(index_), icon_->oANDDIB(index_), index);
}

void ucIconCanvas::pvTakeBackup() {
    pvXOR().CloneTo(backupXOR_);
    pvAND().CloneTo(backupAND_);
}

void ucIconCanvas::pvRestoreBackup() {
    cDIB& x = pvXOR();
    cDIB& m = pvAND();
    // Copies only when the backup still has the format's byte size and width; after a size change
    // with no new backup, the format is left unchanged.
    if (backupXOR_.Size() == x.Size() && backupXOR_.Width() == x.Width() && backupAND_.Size() == m.Size()) {
        std::memcpy(x.lpBits(), backupXOR_.lpBits(), size_t(x.Size()));
        std::memcpy(m.lpBits(), backupAND_.lpBits(), size_t(m.Size()));
    }
}

void ucIconCanvas::pvEmptyFrames() {
    frame_.Clear();
    origin_.Clear();
}

bool ucIconCanvas::pvInSelection() const {
    return frame_.IsPointIn(FloorOf(current_.x), FloorOf(current_.y));
}

PointF ucIconCanvas::pvToImage(QPoint pos) const { return mCanvasView::SurfaceToImage(pos, zoom_); }

QPoint ucIconCanvas::pvConfine(QPoint pos) const {
    // Qt cannot clip the pointer; holding the position inside the visible part of the picture
    // has the same effect on the frame being moved.
    if (!confined_) return pos;
    // Three pixels in from the picture's edge, and no further than the view's edge.
    const QRect area = pic_->rect().adjusted(3, 3, -4, -4);
    // The view's rectangle is moved into surface coordinates by subtracting where the surface
    // sits, so a scrolled picture confines the pointer to its visible part.
    const QRect visible = area.intersected(layout_.view.translated(-layout_.surface.topLeft()));
    const QRect r = visible.isEmpty() ? area : visible;
    // The max keeps std::clamp's upper bound from falling below its lower one. A surface 5 pixels
    // wide gives left 3 and right 0, which would break clamp.
    return QPoint(std::clamp(pos.x(), r.left(), std::max(r.left(), r.right())),
                  std::clamp(pos.y(), r.top(), std::max(r.top(), r.bottom())));
}

bool ucIconCanvas::eventFilter(QObject* watched, QEvent* event) {
    // Keyboard-pointer handling sees surface events first and may swallow them; the view's pan and
    // wheel handling comes next, before any tool.
    if (watched == pic_ && pvMouseEndsKeys(event)) return true;
    if (pvViewEvent(watched, event)) return true;
    if (watched != pic_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(pic_);
            if (!composite_.hDIB()) {
                p.fillRect(pic_->rect(), QColor(0xC0, 0xC0, 0xC0));
                return true;
            }
            // Each exposed rectangle is enlarged into a buffer that only grows, with the
            // rectangle's width as stride. A QImage wraps that buffer without copying, and it is
            // drawn before the buffer is reused.
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                const size_t need = size_t(rect.width()) * size_t(rect.height());
                if (paintBuffer_.size() < need) paintBuffer_.resize(need);
                RenderCanvasArea(paintBuffer_.data(), rect.width(), rect);
                p.drawImage(rect.topLeft(), QImage(reinterpret_cast<const uchar*>(paintBuffer_.data()),
                                                   rect.width(), rect.height(),
                                                   qsizetype(rect.width()) * qsizetype(sizeof(QRgb)),
                                                   QImage::Format_RGB32));
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pvMouseDown(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            pvMouseMove(mMouseValues::PixelAt(e->position()), e->buttons(), e->modifiers());
            return true;
        }
        case QEvent::MouseButtonRelease:
            pvMouseUp(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::Leave:
            // While a button is held the pointer is still dragging, so hovering continues;
            // returning false lets Qt carry on with the event.
            if (QGuiApplication::mouseButtons() == Qt::NoButton) pvLeave();
            return false;
        default:
            return false;
    }
}

void ucIconCanvas::pvMouseDown(QMouseEvent* e) {
    if (!pvReady()) return;
    const QPoint pos = mMouseValues::PixelAt(e->position());
    const int button = mMouseValues::ButtonValue(e->button());
    const int shift = mMouseValues::ShiftValue(e->modifiers());
    hovering_ = true;
    down_ = pvToImage(pos);
    // A press without a hover move before it (touch, tablet) must not jump a moved frame.
    previous_ = down_;
    current_ = down_;
    // A press in the outer band (two pixels at the left and top, three at the right and bottom)
    // reaches no tool; on a 100-wide surface, x must be between 2 and 96.
    pressInside_ = pos.x() >= 2 && pos.x() < pic_->width() - 3 && pos.y() >= 2 && pos.y() < pic_->height() - 3;
    if (!pressInside_) return;
    // A press reported as button 2 swaps the engine's colours for this stroke; every press sets
    // the flag anew.
    engine_.Set().SwapColors = button == 2;
    cToolContext context(*this);
    // A tool that returns true gets a move at the press position at once, so a stroke paints
    // before the pointer moves.
    if (pvTool().Press(context, button)) pvMouseMove(pos, e->buttons(), e->modifiers());
    emit MouseDown(button, shift, FloorOf(current_.x), FloorOf(current_.y), pvInSelection());
}

void ucIconCanvas::pvMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    if (!pvReady()) return;
    pvFollowDrag(pos, buttons, mods);
    if (buttons == Qt::NoButton) {
        // A release swallowed by a pop-up menu still ends the press.
        pressInside_ = false;
        confined_ = false;
    } else {
        pos = pvConfine(pos);
    }
    hovering_ = true;
    current_ = pvToImage(pos);
    cToolContext context(*this);
    pvTool().Move(context, buttons, pressInside_, pvIs32() ? 1 : 0);
    // This is updated after the tool runs, so Move always sees the position of the move before.
    previous_ = current_;
    emit MouseMove(mMouseValues::ButtonsValue(buttons), mMouseValues::ShiftValue(mods), FloorOf(current_.x), FloorOf(current_.y),
                   pvInSelection());
    if (buttons == Qt::NoButton && !pic_->rect().contains(pos)) pvLeave();
}

void ucIconCanvas::pvLeave() {
    if (!hovering_) return;
    hovering_ = false;
    previous_ = PointF{-1.0f, -1.0f};
    if (pvReady()) pvPaint(false);
    emit MouseOut();
}

void ucIconCanvas::pvMouseUp(QMouseEvent* e) {
    if (!pvReady()) return;
    const int button = mMouseValues::ButtonValue(e->button());
    const int shift = mMouseValues::ShiftValue(e->modifiers());
    edgeTimer_.stop();
    // Release and MouseUp happen only after a press inside the picture, matching pvMouseDown.
    if (pressInside_) {
        pressInside_ = false;
        cToolContext context(*this);
        pvTool().Release(context, button);
        emit MouseUp(button, shift, FloorOf(current_.x), FloorOf(current_.y), pvInSelection());
    }
    confined_ = false;
    if (!pic_->rect().contains(mMouseValues::PixelAt(e->position()))) {
        hovering_ = true;  // so that the leave below is reported once
        pvLeave();
    }
}

void ucIconCanvas::pvTimer() {
    if (!pvReady() || !composite_.hDIB()) return;
    if (!frame_.IsEmpty()) {
        frame_.RotatePatternBrushes();
        // Only the outline needs painting again.
        const QRect outline(QPoint(frame_.ScreenLeft() + 2, frame_.ScreenTop() + 2),
                            QPoint(frame_.ScreenRight() + 1, frame_.ScreenBottom() + 1));
        // Four one-pixel strips of the outline rectangle. From (10, 10) to (20, 20), that is 11 by
        // 1 at rows 10 and 20, and 1 by 11 at columns 10 and 20.
        QRegion strips(outline.left(), outline.top(), outline.width(), 1);
        strips += QRect(outline.left(), outline.bottom(), outline.width(), 1);
        strips += QRect(outline.left(), outline.top(), 1, outline.height());
        strips += QRect(outline.right(), outline.top(), 1, outline.height());
        pic_->update(strips);
    }
    if (CurrentTool().BlinksPointer() && hovering_) pvPaint(true);
}
