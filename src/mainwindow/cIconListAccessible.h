#pragma once
// The format list in the accessibility tree: a list with one item per format, named by its
// caption ("32x32 ARGB color"), the selected one marked; an item's press selects it as the
// keys do, so the window loads that format.
#include <QAccessibleWidget>

#include "controls/cAccessibleItem.h"

class ucIconList;

class cIconListAccessible : public QAccessibleWidget {
public:
    explicit cIconListAccessible(ucIconList* list);
    static QAccessibleInterface* Create(QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::State state() const override;

private:
    ucIconList* pvList() const;
    cAccessibleItems items_;
};

class cIconListItemAccessible : public cAccessibleItem {
public:
    cIconListItemAccessible(ucIconList* list, int index);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    QRect LocalRect() const override;

private:
    ucIconList* pvList() const;
};
