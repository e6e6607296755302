/*
 * Gives the slider and the up-down box a value interface, so assistive tools can read and set
 * their number. Each Create connects the control's Change signal to NotifyValue, so every change
 * is sent as a value event, and only when someone listens. The slider reports a range from 0 to
 * its Max. The up-down box reports its displayed text as its value text and takes its focus from
 * its inner text box.
 */
#include "controls/cRangeAccessible.h"

#include <algorithm>

#include <QLineEdit>

#include "controls/mAccessible.h"
#include "controls/ucSlider.h"
#include "controls/ucUpDownBox.h"

namespace {

// Builds no event at all when neither a listener nor the platform's accessibility is active.
void NotifyValue(QObject* object, int value) {
    if (!mAccessible::Listening()) return;
    QAccessibleValueChangeEvent event(object, value);
    mAccessible::Send(event);
}

}  // namespace

cSliderAccessible::cSliderAccessible(ucSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

QAccessibleInterface* cSliderAccessible::Create(QObject* object) {
    auto* slider = qobject_cast<ucSlider*>(object);
    if (!slider) return nullptr;
    // Made once per slider: from now on its changes are told.
    QObject::connect(slider, &ucSlider::Change, slider, [slider](int value) { NotifyValue(slider, value); });
    return new cSliderAccessible(slider);
}

ucSlider* cSliderAccessible::pvSlider() const { return static_cast<ucSlider*>(widget()); }

void* cSliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString cSliderAccessible::text(QAccessible::Text t) const {
    // The value text is the plain number, such as "128".
    if (t == QAccessible::Value) return QString::number(pvSlider()->Value());
    return QAccessibleWidget::text(t);
}

QAccessible::State cSliderAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // The slider greys itself out without leaving the widget disabled.
    if (!pvSlider()->Enabled()) s.disabled = true;
    return s;
}

QVariant cSliderAccessible::currentValue() const { return pvSlider()->Value(); }

void cSliderAccessible::setCurrentValue(const QVariant& value) {
    // A slider that is greyed out, or a widget that is disabled, ignores the request. Otherwise
    // the value is clamped to 0..Max: 300 with Max 255 sets 255, and -4 sets 0.
    if (!pvSlider()->Enabled() || !pvSlider()->isEnabled()) return;
    pvSlider()->SetValue(std::clamp(value.toInt(), 0, pvSlider()->Max()));
}

QVariant cSliderAccessible::maximumValue() const { return pvSlider()->Max(); }
// The slider's range always starts at 0.
QVariant cSliderAccessible::minimumValue() const { return 0; }

cUpDownBoxAccessible::cUpDownBoxAccessible(ucUpDownBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

QAccessibleInterface* cUpDownBoxAccessible::Create(QObject* object) {
    auto* box = qobject_cast<ucUpDownBox*>(object);
    if (!box) return nullptr;
    // Change carries no value for the box, so the current value is read from the box when the
    // signal fires.
    QObject::connect(box, &ucUpDownBox::Change, box, [box] { NotifyValue(box, box->Value()); });
    return new cUpDownBoxAccessible(box);
}

ucUpDownBox* cUpDownBoxAccessible::pvBox() const { return static_cast<ucUpDownBox*>(widget()); }

void* cUpDownBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString cUpDownBoxAccessible::text(QAccessible::Text t) const {
    // The value text is what the box shows, which may differ from the bare number.
    if (t == QAccessible::Value) return pvBox()->Text();
    return QAccessibleWidget::text(t);
}

QAccessible::State cUpDownBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    // Focus belongs to the inner text box; because the box shows no children, its focus is
    // reported on the box itself.
    s.focusable = pvBox()->TextBox()->focusPolicy() != Qt::NoFocus;
    s.focused = pvBox()->TextBox()->hasFocus();
    return s;
}

QVariant cUpDownBoxAccessible::currentValue() const { return pvBox()->Value(); }

void cUpDownBoxAccessible::setCurrentValue(const QVariant& value) {
    // Only a disabled box refuses. The number is passed on as it is, with no clamping here.
    if (pvBox()->isEnabled()) pvBox()->SetValue(value.toInt());
}

// The maximum is never below the minimum: with Min 5 and Max 3 it reports 5.
QVariant cUpDownBoxAccessible::maximumValue() const { return std::max(pvBox()->Min(), pvBox()->Max()); }
QVariant cUpDownBoxAccessible::minimumValue() const { return pvBox()->Min(); }
