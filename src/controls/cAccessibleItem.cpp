/*
 * Each item answers for one part of its owner widget through a QPointer, so once the owner is
 * destroyed its calls answer invalid, null or an empty area rather than touch a dead widget.
 * cAccessibleItems makes items only when they are first asked for and registers each with
 * QAccessible, which hands out an id. It keeps those ids, so later questions get the same object
 * back, and it deletes every registered item when it is destroyed. Subclasses give the area
 * through LocalRect and build their state on OwnerState.
 */
#include "controls/cAccessibleItem.h"

bool cAccessibleItem::isValid() const {
    if (!owner_) return false;
    QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(owner_.data());
    // The index is checked against the owner's current child count, so an item made when the list
    // was longer turns invalid once the list shrinks.
    return owner && index_ < owner->childCount();
}

// The item lives in the top-level window of its owner.
QWindow* cAccessibleItem::window() const { return owner_ ? owner_->window()->windowHandle() : nullptr; }

QAccessibleInterface* cAccessibleItem::parent() const {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

QRect cAccessibleItem::rect() const {
    if (!isValid()) return QRect();
    const QRect r = LocalRect();
    // Only the top-left corner is mapped to screen coordinates; the size is kept. A part that is
    // not shown gives an empty rectangle.
    return r.isEmpty() ? QRect() : QRect(owner_->mapToGlobal(r.topLeft()), r.size());
}

void* cAccessibleItem::interface_cast(QAccessible::InterfaceType type) {
    // Only the action interface is offered; other interface types get null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QAccessible::State cAccessibleItem::OwnerState() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.disabled = !owner_->isEnabled();
    // An item is invisible when its owner is hidden or when it has no area of its own, and
    // offscreen follows that.
    s.invisible = !owner_->isVisible() || LocalRect().isEmpty();
    s.offscreen = s.invisible;
    return s;
}

// Deletes each interface this collection registered, so items must not be deleted anywhere else.
cAccessibleItems::~cAccessibleItems() {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* cAccessibleItems::Item(int index, int count) const {
    if (index < 0 || index >= count) return nullptr;
    while (int(ids_.size()) <= index) ids_.push_back(QAccessible::registerAccessibleInterface(make_(int(ids_.size()))));
    return QAccessible::accessibleInterface(ids_[size_t(index)]);
}

// A linear search over the items made so far; -1 for any interface that is not one of them.
int cAccessibleItems::IndexOf(const QAccessibleInterface* item) const {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (QAccessible::accessibleInterface(ids_[i]) == item) return int(i);
    return -1;
}
