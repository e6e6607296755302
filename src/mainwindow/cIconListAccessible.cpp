#include "mainwindow/cIconListAccessible.h"

#include "controls/mAccessible.h"
#include "mainwindow/ucIconList.h"

cIconListAccessible::cIconListAccessible(ucIconList* list)
    : QAccessibleWidget(list, QAccessible::List),
      items_([list](int index) { return new cIconListItemAccessible(list, index); }) {}

QAccessibleInterface* cIconListAccessible::Create(QObject* object) {
    auto* list = qobject_cast<ucIconList*>(object);
    if (!list) return nullptr;
    // Made once per list: from now on a new selection is told, and the focus that goes with it.
    QObject::connect(list, &ucIconList::ItemSelect, list, [list] {
        if (list->ListIndex() < 0) return;
        mAccessible::Notify(list, QAccessible::Selection, list->ListIndex());
        if (list->hasFocus()) mAccessible::Notify(list, QAccessible::Focus, list->ListIndex());
    });
    return new cIconListAccessible(list);
}

ucIconList* cIconListAccessible::pvList() const { return static_cast<ucIconList*>(widget()); }

// The rows only: the list's own scroll bar moves by rows, which the items already are.
int cIconListAccessible::childCount() const { return pvList()->ListCount(); }

QAccessibleInterface* cIconListAccessible::child(int index) const { return items_.Item(index, childCount()); }

int cIconListAccessible::indexOfChild(const QAccessibleInterface* child) const { return items_.IndexOf(child); }

QAccessibleInterface* cIconListAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* item = child(i);
        if (item && item->rect().contains(x, y)) return item;
    }
    return nullptr;
}

QAccessible::State cIconListAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
}

cIconListItemAccessible::cIconListItemAccessible(ucIconList* list, int index) : cAccessibleItem(list, index) {}

ucIconList* cIconListItemAccessible::pvList() const { return static_cast<ucIconList*>(Owner()); }

QRect cIconListItemAccessible::LocalRect() const {
    const int row = Index() - pvList()->TopIndex();
    if (row < 0 || row >= pvList()->VisibleRows()) return QRect();
    return pvList()->RowRect(row).intersected(pvList()->rect());
}

QString cIconListItemAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) return QString();
    return pvList()->ItemText(Index());
}

QAccessible::State cIconListItemAccessible::state() const {
    QAccessible::State s = OwnerState();
    if (s.invalid) return s;
    // A row scrolled out of view is there all the same: the list scrolls to it when chosen.
    s.invisible = !pvList()->isVisible();
    s.selectable = s.focusable = true;
    s.selected = pvList()->ListIndex() == Index();
    s.focused = s.selected && pvList()->hasFocus();
    return s;
}

QStringList cIconListItemAccessible::actionNames() const {
    if (!isValid() || !pvList()->isEnabled()) return {};
    return {pressAction(), setFocusAction()};
}

void cIconListItemAccessible::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName)) return;
    if (actionName == setFocusAction()) pvList()->setFocus(Qt::OtherFocusReason);
    // As a key or a click chooses a row: the window follows ItemSelect.
    pvList()->SetListIndex(Index());
}
