#pragma once
// The order Tab visits a window's controls in, written once as a list in reading order, and
// where it stops in a group of options.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QList>
#include <QWidget>

namespace mTabOrder {

// Tab goes from each widget of the list to the next; null entries are passed over.
inline void Chain(const QList<QWidget*>& widgets) {
    QWidget* before = nullptr;
    for (QWidget* w : widgets) {
        if (!w) continue;
        if (before) QWidget::setTabOrder(before, w);
        before = w;
    }
}

// In a group of options Tab stops once, at the checked one, and the arrows move among them.
// (The toolkit stops at whichever option last had the focus: at first the group's first, checked
// or not.)
inline void TabStopOnChecked(QButtonGroup* group) {
    const auto apply = [group] {
        const QAbstractButton* checked = group->checkedButton();
        for (QAbstractButton* b : group->buttons())
            b->setFocusPolicy(!checked || b == checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(group, &QButtonGroup::buttonToggled, group, apply);
    apply();
}

}  // namespace mTabOrder
