/*
 * Sets up the accessibility for the editor's own widgets. Install registers creators by class name
 * and puts Factory ahead of Qt's own, so a ucToolbar, ucSlider, ucUpDownBox or any widget marked
 * with SetRole gets an interface from here; Factory answers null for everything else. Events go
 * through Send, which gives them to a listener set by SetListener or else to Qt when accessibility
 * is active. Announce keeps a widget's last message in a dynamic property and sends a text update,
 * and cRoleWidgetAccessible exposes that message as its read-only text.
 */
#include "controls/mAccessible.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "controls/cRangeAccessible.h"
#include "controls/cToolbarAccessible.h"

namespace {

// The names of the dynamic properties stored on widgets: the role set by SetRole and the text last
// announced.
constexpr const char* RoleProperty = "tarnekAccessibleRole";
constexpr const char* AnnouncedProperty = "tarnekAnnounced";

// Function-local statics, made on first use, so registration does not depend on the order in which
// globals start up.
mAccessible::Listener& TheListener() {
    static mAccessible::Listener listener;
    return listener;
}

// Creators are keyed by the exact class name Qt asks with.
std::map<std::string, mAccessible::Creator>& Creators() {
    static std::map<std::string, mAccessible::Creator> creators;
    return creators;
}

// A plain widget with a role of its own; its text is what it last announced.
class cRoleWidgetAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    cRoleWidgetAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The announced text is only ever read, never edited through this interface.
        s.readOnly = true;
        return s;
    }
    // Plain widgets inside it (a canvas's view and surface) are its own area, not children.
    int childCount() const override { return int(pvChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = pvChildren();
        // Each call rebuilds the list from the widget's current children, so an index that is out
        // of range gives null.
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Gives -1 for a null interface, for one without a widget, and for a widget that is not in
        // the filtered list.
        return child ? int(pvChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QString text(int startOffset, int endOffset) const override {
        const QString all = mAccessible::Announced(object());
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        // A negative end means the end of the text. Otherwise both ends are clamped: with "Saved",
        // text(2, -1) is "ved" and text(3, 1) is empty.
        endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    int characterCount() const override { return int(mAccessible::Announced(object()).size()); }
    // There is never a selection, so both offsets are 0.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run covering all the text, with no attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QList<QWidget*> pvChildren() const {
        QList<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Windows and widgets whose class is exactly QWidget are left out; subclasses of
            // QWidget stay children.
            if (w && !w->isWindow() && w->metaObject() != &QWidget::staticMetaObject) children.append(w);
        }
        return children;
    }
};

QAccessibleInterface* RoleWidget(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // The role is stored as an int. A widget without one gets null, so Qt's factory can go on with
    // its own interface.
    const QVariant role = object->property(RoleProperty);
    if (!widget || !role.isValid()) return nullptr;
    return new cRoleWidgetAccessible(widget, QAccessible::Role(role.toInt()));
}

// A null answer for a class name that is not registered lets Qt try the next class name or its own
// interfaces.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object) return nullptr;
    const auto& creators = Creators();
    const auto found = creators.find(className.toStdString());
    return found == creators.end() ? nullptr : found->second(object);
}

}  // namespace

namespace mAccessible {

// Registering the same name again replaces the earlier creator.
void Register(const char* className, Creator creator) { Creators()[className] = creator; }

void Install() {
    // The guard keeps the factory from being installed twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Asked before the toolkit's own factory, class by class from the most derived.
    Register("QWidget", &RoleWidget);
    Register("ucToolbar", &cToolbarAccessible::Create);
    Register("ucSlider", &cSliderAccessible::Create);
    Register("ucUpDownBox", &cUpDownBoxAccessible::Create);
    QAccessible::installFactory(&Factory);
}

// True when a listener is set or the platform's accessibility is active, so callers can skip
// building events nobody would receive.
bool Listening() { return TheListener() || QAccessible::isActive(); }

void SetListener(Listener listener) { TheListener() = std::move(listener); }

void Send(QAccessibleEvent& event) {
    // A listener takes every event instead of Qt, so while one is set Qt is not told.
    if (TheListener()) TheListener()(&event);
    else if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

void SetRole(QWidget* widget, QAccessible::Role role) { widget->setProperty(RoleProperty, int(role)); }

void Announce(QWidget* widget, const QString& text) {
    const QString before = Announced(widget);
    // Repeating the same text stores nothing and sends nothing.
    if (before == text) return;
    widget->setProperty(AnnouncedProperty, text);
    if (!Listening()) return;
    // The update replaces the whole old text with the new one, starting at offset 0.
    QAccessibleTextUpdateEvent event(widget, 0, before, text);
    Send(event);
}

QString Announced(const QObject* object) {
    return object ? object->property(AnnouncedProperty).toString() : QString();
}

void Notify(QObject* object, QAccessible::Event event, int child) {
    if (!Listening() || !object) return;
    QAccessibleEvent e(object, event);
    // A negative child means the event is about the object itself.
    if (child >= 0) e.setChild(child);
    Send(e);
}

void NotifyState(QObject* object, const QAccessible::State& changed, int child) {
    if (!Listening() || !object) return;
    QAccessibleStateChangeEvent e(object, changed);
    if (child >= 0) e.setChild(child);
    Send(e);
}

// The text before the first newline, trimmed: "Open\nCtrl+O" gives "Open".
QString FirstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

}  // namespace mAccessible
