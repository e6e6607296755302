#pragma once
// Tab pressed as a person presses it: the window made active (offscreen, a shown window has
// no focus until then), the focus put on a first control, Tab pressed on whatever has the
// focus until the focus comes round to the first again.
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace TabWalk {

// Shows window and makes it the active window; false when the platform never activates it.
inline bool Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The widget that takes the focus for w (the line edit of an up-down box).
inline QWidget* Target(QWidget* w) {
    while (w && w->focusProxy()) w = w->focusProxy();
    return w;
}

// The widgets that hold the focus as Tab (Shift+Tab when back) goes round from first, first
// included; at most limit of them.
inline std::vector<QWidget*> Walk(QWidget* first, bool back = false, int limit = 120) {
    first->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (!seen.empty() && focus == seen.front())) break;
        seen.push_back(focus);
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return seen;
}

// Every control of window a person can reach: shown, enabled and taking the focus by Tab.
inline std::vector<QWidget*> Reachable(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) out.push_back(w);
    }
    return out;
}

// A control as a failure message names it: its class and what it reads as.
inline std::string Name(QWidget* w) {
    if (!w) return "(none)";
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w); iface && text.isEmpty())
        text = iface->text(QAccessible::Name);
    return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

}  // namespace TabWalk
