#pragma once
// A part of one of our widgets that is no widget itself (a toolbar button, a list row, a palette
// cell, a status bar panel) as a child in the accessibility tree. The owner's interface keeps
// its items in a cAccessibleItems, so an item is the same object every time it is asked for.
#include <functional>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

class cAccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    cAccessibleItem(QWidget* owner, int index) : owner_(owner), index_(index) {}

    // Still an item of its owner (items beyond a shrunken count are not).
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // The item's area on the screen, from its area in the owner.
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Index() const { return index_; }

protected:
    QWidget* Owner() const { return owner_; }
    // The item's area in the owner's coordinates; empty when it is not shown.
    virtual QRect LocalRect() const = 0;
    // The owner's state as far as its items share it: invisible, disabled, invalid.
    QAccessible::State OwnerState() const;

private:
    QPointer<QWidget> owner_;
    int index_;
};

// The items of one owner, made on first use and deleted with the owner's interface.
class cAccessibleItems {
public:
    using Make = std::function<cAccessibleItem*(int index)>;
    explicit cAccessibleItems(Make make) : make_(std::move(make)) {}
    ~cAccessibleItems();
    cAccessibleItems(const cAccessibleItems&) = delete;
    cAccessibleItems& operator=(const cAccessibleItems&) = delete;

    // Item index (0-based) of count, or null outside.
    QAccessibleInterface* Item(int index, int count) const;
    int IndexOf(const QAccessibleInterface* item) const;

private:
    Make make_;
    mutable std::vector<QAccessible::Id> ids_;
};
