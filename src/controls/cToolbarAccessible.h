#pragma once
// A toolbar in the accessibility tree: a tool bar whose children are its buttons, each a push
// button (checkable for a check button, a radio button for an option) named by its tooltip's
// first line, described by the whole tooltip, with its enabled and checked state, the keyboard's
// focus mark as its focus, and a press that clicks it.
#include <QAccessibleWidget>

#include "controls/cAccessibleItem.h"
#include "controls/ucToolbar.h"

class ucToolbar;

class cToolbarAccessible : public QAccessibleWidget {
public:
    explicit cToolbarAccessible(ucToolbar* toolbar);
    static QAccessibleInterface* Create(QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The button under the keyboard's focus mark while the bar has the focus.
    QAccessibleInterface* focusChild() const override;

private:
    ucToolbar* pvToolbar() const;
    cAccessibleItems buttons_;
};

class cToolbarButtonAccessible : public cAccessibleItem {
public:
    cToolbarButtonAccessible(ucToolbar* toolbar, int index) : cAccessibleItem(toolbar, index) {}

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    QRect LocalRect() const override;

private:
    ucToolbar* pvToolbar() const;
    // Buttons count from 1 in the toolbar.
    int pvButton() const { return Index() + 1; }
};
