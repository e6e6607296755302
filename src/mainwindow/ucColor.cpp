/*
 * A colour well widget. It paints its colour, blended by its alpha over a grey and white checker,
 * into a back-buffer image, and it marks a well that stands for the screen with a small monitor
 * picture. pvRedraw rebuilds that image whenever the colour, screen state, size, palette or style
 * change; paintEvent only copies it and adds the focus rectangle. Mouse releases inside the well
 * and the press or context-menu keys end in ClickWell with a button value.
 */
#include "ucColor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "canvas/ucIconCanvas.h"
#include "controls/mControlKeys.h"
#include "controls/mControlPaint.h"
#include "controls/mMouseValues.h"
#include "image/ColorValueQt.h"

namespace {

uint8_t Blend(int channel, int alpha, int under) {
    // This is an integer alpha blend per channel: channel 200 at alpha 128 over 192 gives
    // 128*200/255 + 127*192/255 = 100 + 95 = 195.
    return uint8_t(alpha * channel / 255 + (255 - alpha) * under / 255);
}

uint32_t BlendColor(uint32_t color, uint8_t alpha, int under) {
    return ColorValue::RGB(Blend(ColorValue::Red(color), alpha, under),
                           Blend(ColorValue::Green(color), alpha, under),
                           Blend(ColorValue::Blue(color), alpha, under));
}

using ColorValue::ToQColor;

}  // namespace

ucColor::ucColor(QWidget* parent) : QWidget(parent) {
    // The widget fills every pixel itself, from the back buffer or with the button colour, so Qt
    // need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    mControlKeys::MarkTakesSpace(this);
    resize(22, 26);
    pvRedraw();
}

ucColor::~ucColor() = default;

QSize ucColor::sizeHint() const { return QSize(22, 26); }

uint32_t ucColor::OverGrey(uint32_t color, uint8_t alpha) { return BlendColor(color, alpha, 192); }

uint32_t ucColor::OverWhite(uint32_t color, uint8_t alpha) {
    return BlendColor(color, alpha, 255);
}

void ucColor::SetColor(int32_t color) {
    // A negative colour is ignored: no redraw and no ColorChange.
    if (color < 0) return;
    color_ = color;
    Refresh();
    emit ColorChange();
}

void ucColor::SetPickColorCursor(bool pick) {
    pickColorCursor_ = pick;
    if (pick)
        setCursor(ucIconCanvas::CursorByName("CURSOR_COLORSELECTOR"));
    else
        unsetCursor();
}

void ucColor::SetIsColorScreen(bool screen) {
    isColorScreen_ = screen;
    Refresh();
}

void ucColor::Refresh() {
    pvRedraw();
    update();
}

QImage ucColor::ScreenPicture() {
    // A small monitor whose glass is the checker that stands for transparency.
    QImage picture(ScreenPictureSize, ScreenPictureSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QColor outline(0, 0, 0);
    p.fillRect(QRect(9, 8, 14, 11), outline);
    const QRect glass(10, 9, 12, 9);
    p.fillRect(glass, QColor(255, 255, 255));
    p.setClipRect(glass);
    // The glass is a 2-pixel checker: squares where x/2 + y/2 is odd turn grey, and the rest stay
    // white.
    for (int y = 0; y < glass.height(); y += 2)
        for (int x = 0; x < glass.width(); x += 2)
            if ((x / 2 + y / 2) % 2)
                p.fillRect(QRect(glass.left() + x, glass.top() + y, 2, 2), QColor(192, 192, 192));
    p.setClipping(false);
    p.fillRect(QRect(14, 19, 4, 2), outline);
    p.fillRect(QRect(11, 21, 10, 2), outline);
    p.end();
    return picture;
}

void ucColor::pvRedraw() {
    QImage picture = mControlPaint::BackBuffer(*this);
    // Without a back buffer the picture is dropped, and paintEvent fills with the button colour
    // instead.
    if (picture.isNull()) {
        picture_ = QImage();
        return;
    }
    const QPalette& pal = palette();

    // Only the low 24 bits are the colour; the alpha comes from alpha_.
    const uint32_t color = uint32_t(color_) & 0xFFFFFFu;
    const QColor grey = ToQColor(OverGrey(color, alpha_));
    const QColor white = ToQColor(OverWhite(color, alpha_));
    QPainter painter(&picture);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // The whole inside is the colour over grey. With partial alpha, alternate SquareSize squares
    // get the colour over white, so a transparent colour shows a checker and an opaque one a plain
    // fill.
    painter.fillRect(inside, grey);
    if (alpha_ != 255) {
        painter.setClipRect(inside);
        for (int y = 0; y < inside.height(); y += SquareSize)
            for (int x = 0; x < inside.width(); x += SquareSize)
                if ((x / SquareSize + y / SquareSize) % 2)
                    painter.fillRect(QRect(inside.left() + x, inside.top() + y, SquareSize,
                                           SquareSize),
                                     white);
        painter.setClipping(false);
    }
    if (isColorScreen_) {
        const QImage mark = ScreenPicture();
        // The screen mark is drawn centred over the colour, which still shows around it.
        painter.drawImage(QPoint((width() - mark.width()) / 2, (height() - mark.height()) / 2),
                          mark);
    }
    mControlPaint::DrawEdge(painter, rect(), mControlPaint::SunkenOuter, pal);
    painter.end();
    picture_ = std::move(picture);
}

void ucColor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pvRedraw();
}

void ucColor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawImage(QPoint(0, 0), picture_);
    // The focus rectangle is drawn on the widget, not the buffer, so focus changes need only
    // update().
    if (hasFocus()) mControlPaint::DrawFocusRect(painter, rect().adjusted(2, 2, -3, -3), palette());
}

void ucColor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) Refresh();
}

void ucColor::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // A release outside the well, after the pointer was dragged off, does not click.
    if (p.x() < 0 || p.y() < 0 || p.x() >= width() || p.y() >= height()) return;
    const int button = mMouseValues::ButtonValue(event->button());
    if (button != 0) ClickWell(button, mMouseValues::ShiftValue(event->modifiers()));
}

void ucColor::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    int button = 0;
    // The context-menu key clicks like the right button, but without shift.
    if (mControlKeys::IsPressKey(event->key(), mods)) button = 1;
    else if (mControlKeys::IsContextMenuKey(event->key(), mods)) button = 2;
    // Other keys go on to QWidget unhandled.
    if (button == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key held down clicks once.
    if (!event->isAutoRepeat()) ClickWell(button, button == 1 ? mMouseValues::ShiftValue(mods) : 0);
    // Auto-repeats are accepted too, so they do not reach the parent.
    event->accept();
}

void ucColor::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ucColor::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
