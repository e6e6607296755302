#pragma once
// What a screen reader would be told, caught for a test: while a log lives, our controls'
// accessibility events come to it (offscreen, the toolkit has no screen reader to tell).
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>

#include "controls/mAccessible.h"

struct AccessibleEvent {
    QAccessible::Event type;
    QObject* object;
    int child;
    // The name of what the event is about (the child when it names one).
    QString name;
    // A text update's new text, a value change's value.
    QString text;
};

class AccessibleEventLog {
public:
    AccessibleEventLog() {
        mAccessible::SetListener([this](QAccessibleEvent* e) { pvRecord(e); });
    }
    ~AccessibleEventLog() { mAccessible::SetListener({}); }
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    // The events of a type for object, in order.
    std::vector<AccessibleEvent> Of(QAccessible::Event type, const QObject* object) const {
        std::vector<AccessibleEvent> out;
        for (const AccessibleEvent& e : events)
            if (e.type == type && e.object == object) out.push_back(e);
        return out;
    }
    // The children of object the events of a type name, in order.
    std::vector<int> Children(QAccessible::Event type, const QObject* object) const {
        std::vector<int> out;
        for (const AccessibleEvent& e : Of(type, object)) out.push_back(e.child);
        return out;
    }
    void Clear() { events.clear(); }

    std::vector<AccessibleEvent> events;

private:
    void pvRecord(QAccessibleEvent* e) {
        AccessibleEvent r{e->type(), e->object(), e->child(), QString(), QString()};
        if (QAccessibleInterface* iface = e->accessibleInterface()) r.name = iface->text(QAccessible::Name);
        if (e->type() == QAccessible::TextUpdated)
            r.text = static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted();
        else if (e->type() == QAccessible::ValueChanged)
            r.text = static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
        events.push_back(r);
    }
};
