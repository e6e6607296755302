/*
 * Presents ucToolbar as a tool bar whose children are cToolbarButtonAccessible items, made on
 * demand through cAccessibleItems. The bar's child index is 0-based, while the toolbar numbers its
 * buttons from 1, so every call into ucToolbar goes through pvButton (index + 1). Child lookups
 * check against ButtonsCount each time, so buttons that are added or removed show up without any
 * rebuilding. Each button reads its name, state and actions from the toolbar when asked and keeps
 * no copy.
 */
#include "controls/cToolbarAccessible.h"

#include "controls/mAccessible.h"
#include "controls/ucToolbar.h"

cToolbarAccessible::cToolbarAccessible(ucToolbar* toolbar)
    : QAccessibleWidget(toolbar, QAccessible::ToolBar),
      buttons_([toolbar](int index) { return new cToolbarButtonAccessible(toolbar, index); }) {}

QAccessibleInterface* cToolbarAccessible::Create(QObject* object) {
    auto* toolbar = qobject_cast<ucToolbar*>(object);
    return toolbar ? new cToolbarAccessible(toolbar) : nullptr;
}

ucToolbar* cToolbarAccessible::pvToolbar() const { return static_cast<ucToolbar*>(widget()); }

// The count is read live, so it follows buttons added or removed.
int cToolbarAccessible::childCount() const { return pvToolbar()->ButtonsCount(); }

// Out-of-range indexes, including those past a shrunken count, give null.
QAccessibleInterface* cToolbarAccessible::child(int index) const { return buttons_.Item(index, childCount()); }

int cToolbarAccessible::indexOfChild(const QAccessibleInterface* child) const { return buttons_.IndexOf(child); }

QAccessibleInterface* cToolbarAccessible::childAt(int x, int y) const {
    // The point arrives in screen coordinates and is mapped into the toolbar. The buttons are
    // scanned 1..ButtonsCount, and the first rectangle that holds the point wins; button i is
    // child i-1.
    const QPoint at = pvToolbar()->mapFromGlobal(QPoint(x, y));
    for (int i = 1; i <= pvToolbar()->ButtonsCount(); ++i)
        if (pvToolbar()->ButtonRect(i).contains(at)) return child(i - 1);
    return nullptr;
}

QAccessibleInterface* cToolbarAccessible::focusChild() const {
    const ucToolbar* bar = pvToolbar();
    // A FocusButton of 0 or less means no button has the mark, and the answer is null.
    return bar->hasFocus() && bar->FocusButton() > 0 ? child(bar->FocusButton() - 1) : nullptr;
}

ucToolbar* cToolbarButtonAccessible::pvToolbar() const { return static_cast<ucToolbar*>(Owner()); }

QRect cToolbarButtonAccessible::LocalRect() const { return pvToolbar()->ButtonRect(pvButton()); }

QString cToolbarButtonAccessible::text(QAccessible::Text t) const {
    if (!isValid()) return QString();
    // GetTooltip takes the 0-based index, unlike the other ucToolbar calls here, which take the
    // 1-based button number.
    const QString tip = pvToolbar()->GetTooltip(pvButton() - 1);
    switch (t) {
        case QAccessible::Name: return mAccessible::FirstLine(tip);
        // Only what the name does not already say (a key, a hint), or it would be read twice.
        case QAccessible::Description: return tip == mAccessible::FirstLine(tip) ? QString() : tip;
        default: return QString();
    }
}

QAccessible::Role cToolbarButtonAccessible::role() const {
    // Only option buttons are radio buttons; check buttons stay push buttons and are marked
    // checkable in state(). An invalid item falls back to PushButton.
    return isValid() && pvToolbar()->ButtonKind(pvButton()) == ucToolbar::KindOption ? QAccessible::RadioButton
                                                                                     : QAccessible::PushButton;
}

QAccessible::State cToolbarButtonAccessible::state() const {
    QAccessible::State s = OwnerState();
    if (s.invalid) return s;
    const ucToolbar* bar = pvToolbar();
    const int kind = bar->ButtonKind(pvButton());
    // A button is disabled when its owner is, or when the toolbar has disabled that button alone.
    s.disabled = s.disabled || !bar->IsButtonEnabled(pvButton());
    s.checkable = kind != ucToolbar::KindPush;
    s.checked = bar->IsButtonChecked(pvButton());
    // Pressed is reported only for a push button drawn down; check and option buttons show the
    // same look through checked.
    s.pressed = kind == ucToolbar::KindPush && bar->ButtonLook(pvButton()) == ucToolbar::LookDown;
    // Hot-tracked when this button is the toolbar's hot button.
    s.hotTracked = bar->HotButton() == pvButton();
    s.focusable = true;
    s.focused = bar->hasFocus() && bar->FocusButton() == pvButton();
    return s;
}

QStringList cToolbarButtonAccessible::actionNames() const {
    // A disabled or stale button offers no actions, so doAction on it does nothing.
    if (!isValid() || state().disabled) return {};
    // A check or option button also toggles; both are one click.
    if (pvToolbar()->ButtonKind(pvButton()) != ucToolbar::KindPush) return {pressAction(), toggleAction()};
    return {pressAction()};
}

void cToolbarButtonAccessible::doAction(const QString& actionName) {
    // Any action the button offers, press or toggle, is the same single click.
    if (actionNames().contains(actionName)) pvToolbar()->ClickButton(pvButton());
}
