/*
 * Draws the status bar into an off-screen image, and paintEvent only copies that image. pvLayout
 * places the panels from the right edge inward, and pvRedraw paints the sunken edges, the size
 * grip and each panel's text, so layout must run before redraw. Texts are shortened to fit before
 * drawing: the file path by CompactPath, the others by ElidedText. Both cut only at grapheme
 * boundaries and find the longest fit by bisection. An event filter on the top-level window adds
 * or removes the grip on maximise or restore. A press on the grip asks the platform to resize the
 * window, and falls back to resizing it by hand.
 */
#include "ucIconInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSizeGrip>

#include "controls/mControlPaint.h"
#include <QTextBoundaryFinder>
#include <QWindow>

namespace {

const QString kEllipsis = QStringLiteral("...");

// Where the text may be cut: between whole characters as the reader sees them, up to limit.
std::vector<qsizetype> CutPoints(const QString& text, qsizetype limit) {
    // Holds 0 and every grapheme boundary up to limit. toNextBoundary returns -1 at the end of the
    // text, which stops the loop. Example: "e", a combining accent, then "x", with limit 3, gives
    // points 0, 2 and 3, so the accent never parts from its letter.
    std::vector<qsizetype> points;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = 0; p >= 0 && p <= limit; p = finder.toNextBoundary()) points.push_back(p);
    return points;
}

// The longest cut of text.left(n) for which make(prefix) fits; n = 0 is taken to fit.
template <typename Make>
QString LongestFitting(const QString& text, qsizetype limit, const QFontMetrics& metrics,
                       int width, Make make) {
    const std::vector<qsizetype> points = CutPoints(text, limit);
    // Invariant: points[low] fits, and high is the first index known not to fit. middle never
    // reaches points.size(), so the last point is tried as well. Example: with 5 points the first
    // probe is index 2.
    size_t low = 0;  // fits
    size_t high = points.size();  // first that does not fit, as far as known
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (metrics.horizontalAdvance(make(text.left(points[middle]))) <= width)
            low = middle;
        else
            high = middle;
    }
    // Points are empty only when limit is negative; that case gives make of the empty head.
    return make(text.left(points.empty() ? 0 : points[low]));
}

// One line, ending in "..." when it is too wide.
QString ElidedText(const QString& text, const QFontMetrics& metrics, int width) {
    QString line = text;
    // Line breaks become spaces, so the text is measured as the single line it is drawn as.
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (metrics.horizontalAdvance(line) <= width) return line;
    // When not even the ellipsis fits, the panel shows nothing rather than a cut ellipsis.
    if (metrics.horizontalAdvance(kEllipsis) > width) return {};
    return LongestFitting(line, line.size(), metrics, width,
                          [](const QString& head) { return head + kEllipsis; });
}

}  // namespace

ucIconInfo::ucIconInfo(QWidget* parent) : QWidget(parent) {
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    // Allowed because paintEvent covers every pixel, with the picture or with a fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The host is watched first because pvLayout reads its window state, and pvRedraw needs the
    // panels that pvLayout sets.
    pvWatchHost();
    pvLayout();
    pvRedraw();
}

ucIconInfo::~ucIconInfo() {
    // host_ is a QPointer, so a window already destroyed reads as null and is not touched.
    if (host_) host_->removeEventFilter(this);
}

QRect ucIconInfo::PanelRect(int index) const {
    // An index out of range gives a null rect, which TextRect turns into an empty one.
    return index >= 0 && index < PanelCount ? panels_[index] : QRect();
}

QRect ucIconInfo::TextRect(int index) const {
    const QRect panel = PanelRect(index);
    if (panel.isNull()) return {};
    // 4 pixels in at each side and 2 from the top. Example: a panel at left 10, width 100, gives
    // text from x 14 to 105 inclusive, 92 wide.
    return QRect(QPoint(panel.left() + 4, panel.top() + 2),
                 QPoint(panel.left() + panel.width() - 4 - 1, panel.top() + panel.height() - 1));
}

QString ucIconInfo::DisplayedText(int index) const {
    const QFontMetrics metrics(font());
    const int width = TextRect(index).width();
    switch (index) {
        case 0: return textHint_.isEmpty() ? pvCompactPath() : ElidedText(textHint_, metrics, width);
        // A number cut by the panel's edge would read as another number ("Alpha: 2" for 200),
        // so a text too wide for its panel ends in an ellipsis instead.
        case 1: return ElidedText(textInfo1_, metrics, width);
        case 2: return ElidedText(textInfo2_, metrics, width);
        case 3: return ElidedText(textInfo3_, metrics, width);
        case ZoomPanel: return ElidedText(textZoom_, metrics, width);
        default: return {};
    }
}

QSize ucIconInfo::sizeHint() const { return QSize(640, BarHeight); }

QSize ucIconInfo::minimumSizeHint() const { return QSize(0, BarHeight); }

void ucIconInfo::Refresh() {
    pvRedraw();
    // The image is redrawn before Shown is raised, so listeners see the new texts already in
    // picture_.
    update();
    emit Shown();
}

QWidget* ucIconInfo::pvHost() const {
    // Without a parent there is no window whose state could be read.
    return parentWidget() ? window() : nullptr;
}

void ucIconInfo::pvWatchHost() {
    QWidget* host = pvHost();
    // With the same top-level window nothing changes. Otherwise the filter moves from the old
    // window to the new one.
    if (host == host_) return;
    if (host_) host_->removeEventFilter(this);
    host_ = host;
    if (host_) host_->installEventFilter(this);
}

void ucIconInfo::pvLayout() {
    const int w = width();
    const QWidget* host = pvHost();
    // A maximised (or full-screen) window cannot be resized by its corner.
    const bool canResize =
        host && !(host->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const int g = canResize ? GripWidth : 0;
    const auto span = [](int left, int right) { return QRect(left, 0, right - left, BarHeight); };
    bar_ = span(0, w);
    grip_ = span(w - g, w);
    // Panels 1 to 3 keep their widths from the right; the file takes what is left.
    const QFontMetrics metrics(font());
    int right = w - g;
    // Fills from the right with a 2-pixel gap. Example: width 640, grip 18, and the design widths
    // taken: panel 3 spans 467..622, panel 2 365..465, panel 1 213..363, the zoom 167..211, and
    // the file gets 0..165.
    for (int i : {3, 2, 1, int(ZoomPanel)}) {
        const int left = right - PanelWidth(i, metrics);
        panels_[i] = span(left, right);
        right = left - 2;
    }
    // On a narrow bar this width can be negative; pvRedraw skips edges of such panels and draws no
    // text in them.
    panels_[0] = span(0, right);
    // Drops the resize cursor once the grip is gone, unless a hand-made drag is still running.
    if (g == 0 && !dragging_) unsetCursor();
}

int ucIconInfo::PanelWidth(int index, const QFontMetrics& metrics) {
    // The widest read-out each panel usually shows, with the text area's 4 pixels either side.
    static const struct {
        int designWidth;
        const char* sample;
    } panels[PanelCount] = {{0, ""},
                            {150, "99 image/s: 9,999,999 bytes"},
                            {100, "-256,-256 256x256"},
                            {155, "RGB: 255,255,255 Alpha: 255"},
                            {44, "6400%"}};
    // Panel 0 and any index out of range get 0; the file's panel takes what the others leave.
    if (index < 1 || index >= PanelCount) return 0;
    const int needed = metrics.horizontalAdvance(QString::fromLatin1(panels[index].sample)) + 8;
    // The sample's width plus the 8 pixels of text margins, never less than the design width.
    return std::max(panels[index].designWidth, needed);
}

QString ucIconInfo::pvCompactPath() const {
    return CompactPath(textFile_, QFontMetrics(font()), TextRect(0).width());
}

void ucIconInfo::pvRedraw() {
    QImage picture = mControlPaint::BackBuffer(*this, QImage::Format_ARGB32_Premultiplied);
    // Without a buffer, picture_ is emptied and paintEvent fills the bar with the button colour.
    if (picture.isNull()) {
        picture_ = QImage();
        return;
    }
    QPainter painter(&picture);

    // One-pixel sunken edge: shadow on the top and left, highlight on the bottom and right.
    for (const QRect& panel : panels_) {
        if (panel.width() <= 0) continue;
        const int right = panel.left() + panel.width() - 1;
        const int bottom = panel.top() + panel.height() - 1;
        painter.setPen(palette().color(QPalette::Dark));
        // The dark lines stop one pixel short, so the light lines own the bottom-left and
        // top-right corners.
        painter.drawLine(panel.left(), panel.top(), right - 1, panel.top());
        painter.drawLine(panel.left(), panel.top(), panel.left(), bottom - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(panel.left(), bottom, right, bottom);
        painter.drawLine(right, panel.top(), right, bottom);
    }

    if (grip_.width() > 0) {
        QStyleOptionSizeGrip option;
        option.initFrom(this);
        option.rect = grip_;
        option.corner = Qt::BottomRightCorner;
        style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, this);
    }

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int i = 0; i < PanelCount; ++i) {
        const QRect area = TextRect(i);
        const QString text = DisplayedText(i);
        if (area.width() <= 0 || text.isEmpty()) continue;
        // Clipping to each panel's text area keeps glyph overhang out of the neighbouring panel.
        painter.setClipRect(area);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    painter.end();
    // picture_ is replaced only once the new image is complete.
    picture_ = std::move(picture);
}

QString ucIconInfo::CompactPath(const QString& path, const QFontMetrics& metrics, int width) {
    QString text = path;
    const qsizetype nul = text.indexOf(QChar(0));
    // Anything from the first NUL on is dropped before measuring.
    if (nul >= 0) text.truncate(nul);
    if (metrics.horizontalAdvance(text) <= width) return text;
    if (metrics.horizontalAdvance(kEllipsis) > width) return {};

    // The last name with the separator before it; a folder's own trailing separator stays on.
    const qsizetype from = text.endsWith(QLatin1Char('/')) ? text.size() - 2 : text.size() - 1;
    const qsizetype separator = from >= 0 ? text.lastIndexOf(QLatin1Char('/'), from) : -1;
    // A separator at 0 leaves no folder part to shorten, so the name alone is fitted.
    if (separator > 0) {
        const QString tail = text.mid(separator);
        if (metrics.horizontalAdvance(kEllipsis + tail) <= width)
            return LongestFitting(text, separator, metrics, width,
                                  [&](const QString& head) { return head + kEllipsis + tail; });
        // Even "..." plus the tail is too wide: the folder is dropped and the name keeps its
        // start, as "c.c...".
        text = text.mid(separator + 1);
    }
    return LongestFitting(text, text.size(), metrics, width,
                          [](const QString& head) { return head + kEllipsis; });
}

void ucIconInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panels are anchored to the right edge, so every resize needs a new layout.
    pvLayout();
    pvRedraw();
}

void ucIconInfo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

void ucIconInfo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
            // A font change alters PanelWidth's measured samples, so the panels move.
            pvLayout();
            pvRedraw();
            update();
            break;
        case QEvent::PaletteChange:
        // Only colours and the style's grip drawing change; the layout stays.
        case QEvent::StyleChange:
            pvRedraw();
            update();
            break;
        default:
            break;
    }
}

bool ucIconInfo::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // A new parent can mean a new top-level window, whose filter and state decide the grip.
        pvWatchHost();
        pvLayout();
        pvRedraw();
    }
    return QWidget::event(event);
}

bool ucIconInfo::eventFilter(QObject* watched, QEvent* event) {
    // Maximising or restoring the host removes or restores the grip.
    if (watched == host_ && event->type() == QEvent::WindowStateChange) {
        pvLayout();
        pvRedraw();
        update();
    }
    // Returns the base result, so the window's own events are not swallowed.
    return QWidget::eventFilter(watched, event);
}

void ucIconInfo::pvUpdatePointer(const QPoint& position) {
    if (grip_.width() > 0 && grip_.contains(position))
        setCursor(Qt::SizeFDiagCursor);
    else
        unsetCursor();
}

void ucIconInfo::mousePressEvent(QMouseEvent* event) {
    QWidget* host = pvHost();
    // Only x is tested because the grip spans the bar's full height.
    if (event->button() != Qt::LeftButton || !host || grip_.width() <= 0 ||
        event->position().x() < grip_.left()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWindow* window = host->windowHandle();
    // startSystemResize returns false where the platform cannot resize the window itself; the drag
    // is then done by hand.
    if (window && window->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) return;
    dragging_ = true;
    dragStart_ = event->globalPosition();
    // Later moves size the window relative to this start.
    dragStartSize_ = host->size();
}

void ucIconInfo::mouseMoveEvent(QMouseEvent* event) {
    QWidget* host = pvHost();
    if (dragging_ && host && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->globalPosition() - dragStart_;
        // Example: start size 800x600 and a pointer moved by (20.6, -10.2) give 821x590.
        host->resize(dragStartSize_.width() + int(std::lrint(delta.x())),
                     dragStartSize_.height() + int(std::lrint(delta.y())));
        return;
    }
    // A move without the left button ends any drag left over, for example after a missed release.
    dragging_ = false;
    pvUpdatePointer(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void ucIconInfo::mouseReleaseEvent(QMouseEvent* event) {
    // A left release ends the hand-made drag, and the cursor is reset for where the pointer now
    // is.
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        pvUpdatePointer(event->position().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
