#include "ucIconList.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "controls/mControlPaint.h"
#include "controls/mMouseValues.h"
#include "image/ColorValueQt.h"
#include "image/cIcon.h"

namespace {

// The system's window background, the colour behind a selected thumbnail by default.
constexpr uint32_t kSystemWindow = 0x80000005u;


int Scaled(int value, qreal ratio) { return int(std::lrint(double(value) * ratio)); }

}  // namespace

ucIconList::ucIconList(QWidget* parent) : QWidget(parent) {
    // The rows are drawn into picture_ and shown whole; nothing shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Spare height of the window goes to more rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    colorScreen_ = ColorValue::FromARGB(mControlPaint::TranslateColor(kSystemWindow, palette()).rgb());

    ucBar_ = new QScrollBar(Qt::Vertical, this);
    ucBar_->hide();
    ucBar_->setRange(0, 0);
    ucBar_->setSingleStep(1);
    ucBar_->setFocusPolicy(Qt::NoFocus);
    connect(ucBar_, &QScrollBar::valueChanged, this, &ucIconList::pvBarChange);

    setMinimumHeight(RowHeight());
    pvLayout();
}

ucIconList::~ucIconList() = default;

QSize ucIconList::sizeHint() const { return QSize(132, 3 * RowHeight()); }

QSize ucIconList::minimumSizeHint() const { return QSize(0, RowHeight()); }

QRect ucIconList::pvRect(const std::vector<Box>& boxes, int row) {
    return row >= 0 && size_t(row) < boxes.size() ? boxes[size_t(row)].ToQRect() : QRect();
}

// ---------------------------------------------------------------------------------------------
// Items

void ucIconList::AddItem(const QString& text, int32_t itemData) {
    items_.push_back(Item{text, itemData});
    pvUpdateScrollBar();
}

void ucIconList::Clear() {
    {
        const QSignalBlocker block(ucBar_);
        ucBar_->setValue(0);
    }
    // The next scroll value always draws, whatever was drawn before the list emptied.
    topCache_ = -1;
    ucBar_->hide();
    pvPaintFace();
    update();
    items_.clear();
    listIndex_ = -1;
    wheelRest_ = 0;
    // Nothing left to scroll to: a later TopIndex must not reach the old rows.
    ucBar_->setMaximum(0);
}

QString ucIconList::ItemText(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].text : QString();
}

void ucIconList::SetItemText(int index, const QString& text) {
    if (index >= 0 && index < ListCount()) items_[size_t(index)].text = text;
}

int32_t ucIconList::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].data : 0;
}

void ucIconList::SetItemData(int index, int32_t data) {
    if (index >= 0 && index < ListCount()) items_[size_t(index)].data = data;
}

// ---------------------------------------------------------------------------------------------
// Selection and scrolling

int ucIconList::TopIndex() const { return ucBar_->value(); }

void ucIconList::SetTopIndex(int index) {
    const int value = std::clamp(index, 0, ucBar_->maximum());
    {
        const QSignalBlocker block(ucBar_);
        ucBar_->setValue(value);
    }
    topCache_ = value;
    Refresh();
}

void ucIconList::SetListIndex(int index) {
    // Past the last item counts as no selection: the window would otherwise load a format
    // that does not exist.
    listIndex_ = items_.empty() || index < 0 || index >= ListCount() ? -1 : index;

    const int top = ucBar_->value();
    int wanted = top;
    if (listIndex_ > top + FullyVisibleRows() - 1)
        wanted = listIndex_ - FullyVisibleRows() + 1;  // the last fully visible row
    else if (listIndex_ != -1 && listIndex_ < top)
        wanted = listIndex_;  // the top row
    // One redraw, whether or not the view moved.
    {
        const QSignalBlocker block(ucBar_);
        ucBar_->setValue(wanted);
    }
    topCache_ = ucBar_->value();
    Refresh();

    if (!clickPending_) emit ItemSelect();
}

void ucIconList::pvBarChange(int value) {
    if (value == topCache_) return;
    topCache_ = value;
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Layout

int ucIconList::pvLineHeight() const { return QFontMetrics(font()).height(); }

// The control is never lower than one row; before the platform has grown it, count as if it were.
int ucIconList::pvLayoutHeight() const { return std::max(height(), RowHeight()); }

void ucIconList::pvCountRows() {
    const int r = RowHeight();
    const int h = pvLayoutHeight();
    visibleRows_ = (h + r - 1) / r;
    perfectRowPad_ = h % r == 0;
}

void ucIconList::SetThumbnailHeight(int height) {
    // A row must keep a height, or there would be no rows to count.
    thumbnailHeight_ = std::clamp(height, 0, 4096);
    setMinimumHeight(RowHeight());
    pvEnsurePicture();
    pvPaintFace();
    pvLayout();
}

void ucIconList::pvLayout() {
    const int r = RowHeight();
    if (height() < r) resize(width(), r);
    pvCountRows();

    const int t = pvLineHeight();
    const int edge = !ucBar_->isHidden() ? width() - ucBar_->width() : width();
    const size_t count = size_t(visibleRows_);
    rows_.assign(count, {});
    captions_.assign(count, {});
    highlights_.assign(count, {});
    thumbnails_.assign(count, {});
    for (size_t i = 0; i < count; ++i) {
        const int top = int(i) * r;
        rows_[i] = {0, top, edge, top + r};
        captions_[i] = {1, top + 1, edge - 1, top + t + 2};
        highlights_[i] = {1, top + t + 2, edge - 1, top + r - 1};
        thumbnails_[i] = {3, top + t + 4, edge - 3, top + r - 3};
    }
    partialRow_ = perfectRowPad_ ? Box{} : Box{0, (visibleRows_ - 1) * r, edge, pvLayoutHeight()};

    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ucBar_);
    ucBar_->hide();
    ucBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    pvUpdateScrollBar();

    pvEnsurePicture();
    pvPaintFace();
    Refresh();
}

void ucIconList::pvUpdateScrollBar() {
    const int fully = FullyVisibleRows();
    int edge = width();
    if (fully >= ListCount()) {
        ucBar_->hide();
    } else {
        if (ucBar_->isHidden()) ucBar_->show();
        edge = width() - ucBar_->width();
    }
    pvSetRightEdge(edge);
    ucBar_->setPageStep(visibleRows_);
    // A list shorter than the window has nothing to scroll: the maximum stays at 0.
    ucBar_->setMaximum(std::max(0, ListCount() - fully));
}

void ucIconList::pvSetRightEdge(int edge) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].right = edge;
        captions_[i].right = edge - 1;
        highlights_[i].right = edge - 1;
        thumbnails_[i].right = edge - 3;
    }
    if (!perfectRowPad_) partialRow_.right = edge;
}

// ---------------------------------------------------------------------------------------------
// Drawing

QColor ucIconList::pvFaceColor() const { return palette().color(QPalette::Button); }

void ucIconList::SetColorScreen(uint32_t color) {
    colorScreen_ = ColorValue::FromARGB(mControlPaint::TranslateColor(color, palette()).rgb());
    Refresh();
}

void ucIconList::pvEnsurePicture() {
    const qreal ratio = devicePixelRatio();
    const QSize pixels(Scaled(width(), ratio), Scaled(height(), ratio));
    if (picture_.size() == pixels && picture_.devicePixelRatio() == ratio) return;
    if (pixels.isEmpty()) {
        picture_ = QImage();
        return;
    }
    QImage picture(pixels, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(pvFaceColor());
    // Keep what was drawn where it still fits; the layout redraws the rest.
    if (!picture_.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(QPoint(0, 0), picture_);
    }
    picture_ = std::move(picture);
}

void ucIconList::pvPaintFace() {
    if (picture_.isNull()) return;
    picture_.fill(pvFaceColor());
}

void ucIconList::Refresh() {
    pvEnsurePicture();
    if (picture_.isNull()) return;
    pvDrawRows();
    update();
}

void ucIconList::RefreshItem(int index) {
    pvEnsurePicture();
    if (picture_.isNull()) return;
    pvDrawItem(index);
    update();
}

QString ucIconList::DisplayedCaption(int index) const {
    const QRect caption = CaptionRect(0);
    const QString text = ItemText(index);
    const QFontMetrics metrics(font());
    // Centred and cut at both sides, a long caption would lose its size at the front; the end
    // gives way instead.
    return metrics.horizontalAdvance(text) <= caption.width()
               ? text
               : metrics.elidedText(text, Qt::ElideRight, std::max(0, caption.width()));
}

void ucIconList::pvDrawRows() {
    const int top = ucBar_->value();
    for (int n = top; n < top + visibleRows_; ++n) pvDrawItem(n);
    // Scrolled to the end, the partial row would otherwise keep a row that has moved up.
    if (top == ucBar_->maximum() && !perfectRowPad_) {
        QPainter painter(&picture_);
        painter.fillRect(partialRow_.ToQRect(), pvFaceColor());
    }
}

void ucIconList::pvDrawItem(int index) {
    const int top = ucBar_->value();
    if (index < 0 || index >= ListCount() || index < top || index >= top + visibleRows_) return;
    const size_t row = size_t(index - top);
    if (row >= rows_.size()) return;

    {
        QPainter painter(&picture_);
        painter.fillRect(rows_[row].ToQRect(), pvFaceColor());
        if (index == listIndex_) {
            const QRect highlight = highlights_[row].ToQRect();
            painter.fillRect(highlight, ColorValue::ToQColor(colorScreen_));
            if (highlight.width() > 0 && highlight.height() > 0) {
                painter.setPen(palette().color(QPalette::Shadow));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(highlight.adjusted(0, 0, -1, -1));
            }
        }
        const QRect caption = captions_[row].ToQRect();
        if (caption.width() > 0 && caption.height() > 0) {
            painter.setClipRect(caption);
            painter.setFont(font());
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             DisplayedCaption(index));
        }
    }

    // The thumbnail goes in device pixels, so that it stays sharp on a dense screen.
    const QRect box = thumbnails_[row].ToQRect();
    if (icon_ && index < icon_->Count() && box.width() > 0 && box.height() > 0) {
        const qreal ratio = picture_.devicePixelRatio();
        const int x = Scaled(box.left(), ratio);
        const int y = Scaled(box.top(), ratio);
        const int w = Scaled(box.left() + box.width(), ratio) - x;
        const int h = Scaled(box.top() + box.height(), ratio) - y;
        if (w > 0 && h > 0) icon_->DrawIconFit(index, picture_, x, y, true, w, h);
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void ucIconList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pvLayout();
}

void ucIconList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), pvFaceColor());
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

void ucIconList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        // The caption's line height sets the row geometry.
        case QEvent::FontChange:
        case QEvent::StyleChange:
            pvLayout();
            break;
        case QEvent::PaletteChange:
            pvPaintFace();
            Refresh();
            break;
        default:
            break;
    }
}

void ucIconList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int count = ListCount();
    bool handled = true;
    // Moving needs items: on an empty list there is nothing to go to.
    switch (key) {
        case Qt::Key_Up:
            if (listIndex_ > 0) SetListIndex(listIndex_ - 1);
            break;
        case Qt::Key_Down:
            if (listIndex_ < count - 1) SetListIndex(listIndex_ + 1);
            break;
        case Qt::Key_Home:
            if (count > 0) SetListIndex(0);
            break;
        case Qt::Key_End:
            if (count > 0) SetListIndex(count - 1);
            break;
        case Qt::Key_PageUp:
            if (count > 0)
                SetListIndex(listIndex_ > visibleRows_ ? listIndex_ - FullyVisibleRows() : 0);
            break;
        case Qt::Key_PageDown:
            if (count > 0)
                SetListIndex(listIndex_ < count - visibleRows_ - 1
                                 ? listIndex_ + FullyVisibleRows()
                                 : count - 1);
            break;
        default:
            handled = false;
            break;
    }
    if (handled)
        event->accept();
    else
        event->ignore();
    emit ItemKeyDown(key);
}

void ucIconList::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (items_.empty()) return;
    const QPoint at = mMouseValues::PixelAt(event->position());
    const int y = at.y();
    const int x = at.x();
    clickPending_ = !partialRow_.ToQRect().contains(x, y);
    const int r = RowHeight();
    // Floor division: a press above the control (a grab) is not row 0.
    const int row = y >= 0 ? y / r : -((-y + r - 1) / r);
    const int index = ucBar_->value() + row;
    const int button = mMouseValues::ButtonValue(event->button());
    if (index >= 0 && index < ListCount() && button == 1) SetListIndex(index);
    emit ItemMouseDown(button, index);
}

void ucIconList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool pending = clickPending_;
    clickPending_ = false;
    if (!items_.empty() && event->button() == Qt::LeftButton && pending) emit ItemSelect();
}

void ucIconList::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int delta = event->angleDelta().y();
    // A sideways wheel is no step through the list.
    if (delta == 0 || items_.empty()) return;
    // Fine-grained wheels send parts of a notch; a step waits for a whole one, and a turn the
    // other way starts over.
    if ((wheelRest_ > 0) != (delta > 0)) wheelRest_ = 0;
    wheelRest_ += delta;
    const int notches = wheelRest_ / WheelNotch;
    if (notches == 0) return;
    wheelRest_ -= notches * WheelNotch;

    const int last = ListCount() - 1;
    if (notches < 0) {
        // Towards the user: down the list.
        if (listIndex_ < last) SetListIndex(std::min(last, listIndex_ - notches));
    } else if (listIndex_ > 0) {
        SetListIndex(std::max(0, listIndex_ - notches));
    }
}
