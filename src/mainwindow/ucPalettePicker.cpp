/*
 * Draws the palette grid into a back-buffer image and paints that image, with the blinking cursor
 * frame drawn on top at paint time, so a blink repaints only the frame's cells. SetPalette only
 * stores the bytes; the grid shows them after Refresh or a resize. Mouse moves report ColorOver or
 * ColorOut, a release picks colour A or B through PickEntry, and a double click reuses the entry
 * and button that the preceding release remembered. The arrow keys move the frame through pvKeyTo,
 * which also remembers the entry and reports it as a hover would. pvRemember fills the last-entry
 * fields shared by all these paths.
 */
#include "ucPalettePicker.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "canvas/ucIconCanvas.h"
#include "controls/mControlKeys.h"
#include "controls/mControlPaint.h"
#include "controls/mGridKeys.h"
#include "controls/mMouseValues.h"

namespace {

// Whole client pixels: a pointer at x = -0.5 lies left of the control, not in column 0.
QPoint PixelOf(const QPointF& position) {
    // A plain int() truncates toward zero, which turns -0.5 into 0; floor gives -1, which
    // rect().contains then rejects.
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}

// 50 % dots, rows alternately 0xAA and 0x55: set bits in the back colour, clear bits in the
// fore colour, as a monochrome pattern brush paints them.
QBrush BeyondPaletteBrush(const QPalette& pal) {
    // The 8×8 image is tiled by the brush. Row 0 is 0xAA = 10101010, so x = 0 reads bit 7 (set,
    // back colour) and x = 1 reads bit 6 (clear, fore colour); row 1, 0x55, starts with the fore
    // colour, which gives a checkerboard.
    QImage pattern(8, 8, QImage::Format_RGB32);
    const QRgb back = pal.color(QPalette::Button).rgb();
    const QRgb fore = pal.color(QPalette::ButtonText).rgb();
    for (int y = 0; y < 8; ++y) {
        const unsigned row = (y % 2 == 0) ? 0xAAu : 0x55u;
        for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, (row >> (7 - x)) & 1u ? back : fore);
    }
    return QBrush(pattern);
}

}  // namespace

ucPalettePicker::ucPalettePicker(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole client, either with the picture or with a Button fill, so Qt
    // need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and hovering would raise
    // no ColorOver.
    setMouseTracking(true);
    setCursor(ucIconCanvas::CursorByName("CURSOR_COLORSELECTOR"));
    // Space picks the entry under the frame.
    mControlKeys::MarkTakesSpace(this);
    // The width is the grid's; the height is what the window gives, cut to whole rows.
    setMinimumSize(Columns * CellWidth, Rows * MinCellHeight);
    // The width is pinned to 8 × 11 = 88 pixels; the minimum height is 32 × 5 = 160.
    setMaximumWidth(Columns * CellWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    resize(Columns * CellWidth, Rows * MinCellHeight);

    // The timer runs for the control's whole life; pvBlink repaints only while the frame is shown.
    blink_ = new QTimer(this);
    blink_->setInterval(BlinkInterval);
    connect(blink_, &QTimer::timeout, this, &ucPalettePicker::pvBlink);
    blink_->start();
    // Reached by Tab; a click leaves the focus where it was, as before.
    setFocusPolicy(Qt::TabFocus);
    pvRedraw();
}

ucPalettePicker::~ucPalettePicker() = default;

// The preferred height corresponds to 12-pixel cells: 32 × 12 = 384.
QSize ucPalettePicker::sizeHint() const { return QSize(Columns * CellWidth, Rows * 12); }

QSize ucPalettePicker::minimumSizeHint() const {
    return QSize(Columns * CellWidth, Rows * MinCellHeight);
}

// ---------------------------------------------------------------------------------------------
// Palette and cursor

void ucPalettePicker::SetPalette(const std::vector<uint8_t>& bytes) { palette_ = bytes; }

// An index outside the 256 cells keeps the old cursorIndex_ but hides the frame; for example,
// SetCursor(300, true) leaves the frame hidden. The old rectangle is taken before any change so
// that both the old and the new frame areas are repainted. The colour restarts at white.
void ucPalettePicker::SetCursor(int index, bool show) {
    const bool inGrid = index >= 0 && index < CellCount;
    const QRect before = CursorRect();
    if (inGrid) cursorIndex_ = index;
    cursorVisible_ = show && inGrid;
    cursorColor_ = 0xFFFFFF;
    update(before);
    update(CursorRect());
}

QRect ucPalettePicker::CursorRect() const {
    if (!cursorVisible_) return {};
    // The frame sits one pixel inside the cell's edge.
    return CellRect(cursorIndex_).adjusted(1, 1, -1, -1);
}

void ucPalettePicker::pvBlink() {
    // XOR toggles between 0xFFFFFF and 0.
    cursorColor_ ^= 0xFFFFFF;
    if (cursorVisible_) update(CursorRect());
}

void ucPalettePicker::Refresh() {
    pvRedraw();
    update();
}

// ---------------------------------------------------------------------------------------------
// Layout

int ucPalettePicker::CellHeight() const { return std::max(MinCellHeight, height() / Rows); }

// Index 13 is in column 13 % 8 = 5 and row 13 / 8 = 1, so its cell is at x = 55, y = CellHeight.
QRect ucPalettePicker::CellRect(int index) const {
    if (index < 0 || index >= CellCount) return {};
    const int h = CellHeight();
    return QRect((index % Columns) * CellWidth, (index / Columns) * h, CellWidth, h);
}

// For an 88×320 control, CellHeight is 10, and the point (60, 25) maps to row 2, column 5, giving
// index 21. It returns 21 only when the palette has more than 21 entries.
int ucPalettePicker::HitTest(const QPoint& point) const {
    if (point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height())
        return -1;
    // A window that squeezes the control below whole rows must not reach past the last cell.
    const int index = (point.y() / CellHeight()) * Columns + point.x() / CellWidth;
    return index < CellCount && index < EntryCount() ? index : -1;
}

void ucPalettePicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The control is snapped to whole rows; a height of 330 gives cells of 10 pixels and a wanted
    // height of 320. After resizing it returns without drawing: the picture for the snapped size
    // comes from the resize event that follows, or from paintEvent's size check.
    const QSize wanted(Columns * CellWidth, Rows * CellHeight());
    if (size() != wanted) {
        resize(wanted);
        return;
    }
    pvRedraw();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void ucPalettePicker::pvRedraw() {
    QImage picture = mControlPaint::BackBuffer(*this);
    // A null buffer leaves picture_ null, and paintEvent then shows a plain Button fill.
    if (picture.isNull()) {
        picture_ = QImage();
        return;
    }
    const QPalette& pal = palette();
    // With no palette, the buffer is kept exactly as BackBuffer returned it, with no cells drawn.
    if (!palette_.empty()) {
        QPainter painter(&picture);
        const QBrush beyond = BeyondPaletteBrush(pal);
        const int entries = EntryCount();
        for (int i = 0; i < CellCount; ++i) {
            const QRect cell = CellRect(i);
            if (i < entries) {
                // Entry i starts at byte 4·i in blue, green, red order. Cells past the entries
                // (cells 16–255 for a 16-entry palette) get the dotted brush instead.
                const uint8_t* e = palette_.data() + size_t(i) * 4;
                painter.fillRect(cell, QColor(e[2], e[1], e[0]));
            } else {
                painter.fillRect(cell, beyond);
            }
            mControlPaint::DrawEdge(painter, cell, mControlPaint::SunkenOuter, pal);
        }
    }
    picture_ = std::move(picture);
}

void ucPalettePicker::paintEvent(QPaintEvent*) {
    // A resize made while the control was being shown arrives without its own event; never
    // show a picture of another size.
    if (picture_.size() != size() * devicePixelRatio()) pvRedraw();
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawImage(QPoint(0, 0), picture_);
    // The frame is drawn here as four 1-pixel lines and never goes into picture_, so a blink needs
    // no redraw of the grid.
    if (cursorVisible_) {
        const QRect frame = CursorRect();
        const QColor color = cursorColor_ ? Qt::white : Qt::black;
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), color);
        painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), color);
        painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), color);
        painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), color);
    }
}

void ucPalettePicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Cell edges, the dotted brush and the fallback fill all take their colours from palette(), so
    // a palette or style change needs a full redraw.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) Refresh();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void ucPalettePicker::pvRemember(int index) {
    // There is no bounds check here: each caller first tests the index against EntryCount.
    const uint8_t* e = palette_.data() + size_t(index) * 4;
    lastIndex_ = index;
    lastRed_ = e[2];
    lastGreen_ = e[1];
    lastBlue_ = e[0];
}

void ucPalettePicker::pvPointerOut() {
    // This guard raises ColorOut once per exit, however many outside moves or leave events follow.
    if (pointerOut_) return;
    pointerOut_ = true;
    emit ColorOut();
}

void ucPalettePicker::mousePressEvent(QMouseEvent* event) {
    // A press is on the control: dragging off it afterwards is a leave to report.
    if (rect().contains(PixelOf(event->position()))) pointerOut_ = false;
}

// Outside the control the report is deduplicated. Over a cell with no entry (cell 20 of a 16-entry
// palette, say), ColorOut is raised on every move, and pointerOut_ stays false so that a later
// exit is still reported.
void ucPalettePicker::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = PixelOf(event->position());
    if (!rect().contains(point)) {
        pvPointerOut();
        return;
    }
    pointerOut_ = false;
    const int index = HitTest(point);
    if (index >= 0) {
        pvRemember(index);
        emit ColorOver(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
    } else {
        emit ColorOut();
    }
}

void ucPalettePicker::mouseReleaseEvent(QMouseEvent* event) {
    const int button = mMouseValues::ButtonValue(event->button());
    // The pick uses the release's own position; a release off the grid clears lastIndex_. The
    // button is stored whatever it was, and the double-click handler filters it.
    if (!PickEntry(HitTest(PixelOf(event->position())), button))
        // A double click that follows must not edit the entry last passed over.
        lastIndex_ = -1;
    lastButton_ = button;
}

bool ucPalettePicker::PickEntry(int index, int button) {
    // A button other than 1 or 2, such as 4 (middle), still remembers the entry and returns true,
    // but no signal is raised.
    if (index < 0 || index >= EntryCount()) return false;
    pvRemember(index);
    if (button == 1) emit ColorASelected(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
    if (button == 2) emit ColorBSelected(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
    return true;
}

void ucPalettePicker::mouseDoubleClickEvent(QMouseEvent*) {
    // The double click's own position is not read; it acts on the entry and button left by the
    // preceding release.
    if (lastIndex_ >= 0 && lastIndex_ < EntryCount() && (lastButton_ == 1 || lastButton_ == 2))
        emit ColorDblClick(lastButton_, lastRed_, lastGreen_, lastBlue_, uint8_t(lastIndex_));
}

void ucPalettePicker::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    pvPointerOut();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void ucPalettePicker::pvKeyTo(int index) {
    // This does what hovering over the entry would do, and also shows the frame there.
    if (index < 0 || index >= EntryCount()) return;
    SetCursor(index, true);
    pvRemember(index);
    pointerOut_ = false;
    emit ColorOver(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
}

void ucPalettePicker::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter and Space are always accepted, even when auto-repeating or when the frame is off the
    // entries, so they never reach the parent.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        const int index = CursorIndex();
        if (!event->isAutoRepeat() && index >= 0 && index < EntryCount()) {
            pvRemember(index);
            if (event->modifiers() & Qt::ShiftModifier)
                emit ColorBSelected(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
            else
                emit ColorASelected(lastRed_, lastGreen_, lastBlue_, uint8_t(index));
        }
        event->accept();
        return;
    }
    // Ctrl and Alt combinations never move the frame. MoveCell is limited to the cells that hold
    // entries, and -1 hands the key to QWidget's handling.
    const int to = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                       ? -1
                       : mGridKeys::MoveCell(CursorIndex(), key, std::min(EntryCount(), CellCount), Columns);
    if (to < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    pvKeyTo(to);
    event->accept();
}

void ucPalettePicker::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame shows the entry the keys are on, starting where it was last.
    pvKeyTo(std::clamp(CursorIndex(), 0, std::max(std::min(EntryCount(), CellCount) - 1, 0)));
}

void ucPalettePicker::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Losing focus to another window or to a popup keeps the frame, because the focus comes back
    // to the same place.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    SetCursor(CursorIndex(), false);
    pvPointerOut();
}
