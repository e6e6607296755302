/*
 * A whole-number box made of a borderless QLineEdit and a three-position vertical QScrollBar that
 * serves as a spin button. The text is the value: Value parses it whenever asked. Every text
 * change passes through pvTextChanged, which rewrites text outside the bounds to the nearest bound
 * before Change is raised. Up and Down keys and the spin arrows step the number by one through
 * pvStep. The event filter keeps typed characters to digits and '-', and reapplies the colours
 * when the focus changes. pvLayout sets the height from the font and places the text and the spin
 * button inside the frame.
 */
#include "controls/ucUpDownBox.h"

#include <algorithm>
#include <climits>
#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

// The text as a whole number; longer runs of digits than fit saturate, which is enough
// to compare them with the bounds.
std::optional<long long> ParseWhole(const QString& text) {
    // Spaces around the number are allowed.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // Empty text or a lone sign is not a number.
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
        // The cap of 10^12 lies beyond any int bound: "99999999999999" reads as 10^12 and so
        // compares above every Max.
        value = std::min(value * 10 + (t[i].unicode() - '0'), 1'000'000'000'000LL);
    }
    return negative ? -value : value;
}

}  // namespace

ucUpDownBox::ucUpDownBox(QWidget* parent) : QFrame(parent) {
    text_ = new QLineEdit(this);
    text_->setFrame(false);
    spin_ = new QScrollBar(Qt::Vertical, this);
    // The spin button rests in the middle; each step moves it off and back again.
    spin_->setRange(-1, 1);
    spin_->setSingleStep(1);
    spin_->setPageStep(1);
    spin_->setValue(0);
    spin_->setFocusPolicy(Qt::NoFocus);
    // Focus given to the box goes to the text.
    setFocusProxy(text_);
    backColor_ = palette().color(QPalette::Base);
    foreColor_ = palette().color(QPalette::Text);
    setAutoFillBackground(true);
    SetBorderStyle(1);
    pvApplyColors();
    text_->installEventFilter(this);
    connect(text_, &QLineEdit::textChanged, this, &ucUpDownBox::pvTextChanged);
    connect(spin_, &QScrollBar::valueChanged, this, &ucUpDownBox::pvSpin);
    // This passes through pvTextChanged and raises Change before any outside slot can be
    // connected.
    text_->setText(QString::number(min_));
    pvLayout();
}

void ucUpDownBox::SetMin(int min) {
    min_ = min;
    pvKeepInside();
}

void ucUpDownBox::SetMax(int max) {
    max_ = max;
    pvKeepInside();
}

void ucUpDownBox::pvKeepInside() {
    // A bound that no longer holds the text puts it back inside; a text that still fits
    // stays as it is and raises nothing.
    const auto v = ParseWhole(text_->text());
    // With Min 0 and text "15", SetMax(10) rewrites the text to "10"; text "5" stays and raises
    // nothing.
    if (!v || *v < min_ || *v > std::max(min_, max_)) pvTextChanged(text_->text());
}

int ucUpDownBox::Value() const {
    const auto v = ParseWhole(text_->text());
    // Text that is not a number reads as Min.
    return v ? int(std::clamp<long long>(*v, INT_MIN, INT_MAX)) : min_;
}

void ucUpDownBox::SetValue(int value) {
    // Bounds the wrong way round act as one bound at Min.
    const long long hi = std::max(min_, max_);
    pvWrite(std::clamp<long long>(value, min_, hi), false);
}

QString ucUpDownBox::Text() const { return text_->text(); }

void ucUpDownBox::pvWrite(long long value, bool caretAtEnd) {
    text_->setText(QString::number(value));
    if (caretAtEnd) text_->end(false);
    else text_->selectAll();
}

void ucUpDownBox::pvTextChanged(const QString& text) {
    const auto v = ParseWhole(text);
    const long long hi = std::max(min_, max_);
    // Each replacement comes back here and raises Change for the text it leaves.
    if (!v || *v < min_) {
        // Text below Min, or not a number, is replaced by Min unless it already reads exactly Min,
        // which ends the recursion. For example, with Min 0, "" becomes "0", and the nested call
        // raises Change once while this call returns without raising.
        if (text != QString::number(min_)) return pvWrite(min_, false);
    } else if (*v > hi) {
        // The caret stays at the end so typing can go on: with Max 50, typing "7" after "5" gives
        // "50".
        return pvWrite(hi, true);
    }
    emit Change();
}

void ucUpDownBox::pvStep(int delta) {
    const auto v = ParseWhole(text_->text());
    const long long value = v ? *v : min_;
    // At a bound the number does not move, but the text is still selected.
    if (delta > 0 && value < max_) pvWrite(value + 1, false);
    else if (delta < 0 && value > min_) pvWrite(value - 1, false);
    text_->selectAll();
}

void ucUpDownBox::pvSpin(int position) {
    if (position == 0) return;
    {
        const QSignalBlocker block(spin_);
        // Without the blocker, moving back to 0 would call pvSpin again; it would return at once,
        // but the blocker avoids the extra call.
        spin_->setValue(0);
    }
    // The scroll bar's upper arrow lowers its position; here it raises the number.
    pvStep(position < 0 ? 1 : -1);
}

bool ucUpDownBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Up and Down are used for stepping and never reach the line edit.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                pvStep(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            const QString typed = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Printable keys other than a single digit or '-' are swallowed. Backspace and the
            // caret keys have no printable text and pass. Ctrl, Alt and Meta combinations such as
            // paste pass too, and their text is then caught by pvTextChanged.
            if (!command && !typed.isEmpty() && typed[0].isPrint()) {
                const QChar c = typed[0];
                if (typed.size() != 1 || !((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')))
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            pvApplyColors();
        } else if (event->type() == QEvent::FocusIn) {
            pvApplyColors();
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, text_, [t = text_] {
                if (t->hasFocus()) t->selectAll();
            });
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ucUpDownBox::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 2) return;
    alignment_ = alignment;
    // 0 is left, 1 right, 2 centred.
    static const Qt::Alignment map[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    text_->setAlignment(map[alignment] | Qt::AlignVCenter);
}

void ucUpDownBox::SetBackColor(const QColor& color) {
    backColor_ = color;
    pvApplyColors();
}

void ucUpDownBox::SetForeColor(const QColor& color) {
    foreColor_ = color;
    pvApplyColors();
}

void ucUpDownBox::pvApplyColors() {
    QPalette pal = palette();
    // Window as well as Base, so the frame area around the spin button takes the back colour too.
    pal.setColor(QPalette::Window, backColor_);
    pal.setColor(QPalette::Base, backColor_);
    pal.setColor(QPalette::Text, foreColor_);
    setPalette(pal);
    QPalette textPal = text_->palette();
    textPal.setColor(QPalette::Base, backColor_);
    textPal.setColor(QPalette::Text, foreColor_);
    // The selection shows only while the box has the focus, so boxes whose value was set
    // from outside do not all look selected.
    const QPalette normal = QApplication::palette(text_);
    const bool focused = text_->hasFocus();
    // Unfocused, the highlight matches the background and text, so a selection is invisible.
    textPal.setColor(QPalette::Highlight, focused ? normal.color(QPalette::Highlight) : backColor_);
    textPal.setColor(QPalette::HighlightedText, focused ? normal.color(QPalette::HighlightedText) : foreColor_);
    text_->setPalette(textPal);
}

void ucUpDownBox::SetBorderStyle(int style) {
    if (style != 0 && style != 1) return;
    borderStyle_ = style;
    // Style 1 is a 2-pixel sunken panel; style 0 has no frame.
    setFrameStyle(style == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(style == 1 ? 2 : 0);
    pvLayout();
}

// setFont raises a FontChange, which changeEvent passes on to the text before laying out again.
void ucUpDownBox::SetFont(const QFont& font) { setFont(font); }

void ucUpDownBox::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        text_->setFont(font());
        pvLayout();
    }
}

int ucUpDownBox::pvSpinWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, spin_); }

void ucUpDownBox::pvLayout() {
    const int frame = frameWidth();
    const int spinW = pvSpinWidth();
    // A font 16 pixels high gives a client area 20 high; with a 2-pixel frame the box is fixed at
    // 24.
    const int clientH = QFontMetrics(font()).height() + 4;
    setFixedHeight(clientH + 2 * frame);
    setMinimumWidth(2 * spinW + 2 * frame);
    const QRect client = contentsRect();
    // The client width is at least two spin widths, so the text never gets a negative width.
    const int clientW = std::max(client.width(), 2 * spinW);
    // The text is inset 1 pixel at the left and 2 at the top, and leaves the spin button's width
    // free at the right.
    text_->setGeometry(client.x() + 1, client.y() + 2, clientW - spinW - 1, clientH - 2);
    spin_->setGeometry(client.x() + clientW - spinW, client.y(), spinW, clientH);
}

void ucUpDownBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    pvLayout();
}
