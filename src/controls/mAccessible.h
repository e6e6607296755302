#pragma once
// Our controls in the accessibility tree. One factory, installed once at program start, looks
// the class name up in a table of creators; each level adds the creators of its own controls
// (this one: toolbars, the slider, the up-down box, plain widgets given a role).
#include <functional>

#include <QAccessible>
#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace mAccessible {

using Creator = QAccessibleInterface* (*)(QObject* object);

// Adds (or replaces) the creator for objects of the class named className.
void Register(const char* className, Creator creator);
// Installs the factory (only the first call does) with the creators of this level.
void Install();

// A widget of no class of its own (the preview) shown with a role in place of an unnamed filler.
void SetRole(QWidget* widget, QAccessible::Role role);
// What the widget reads out now, told to listeners as a change of its text (the canvas's
// pointer read-out); its interface answers it as its text.
void Announce(QWidget* widget, const QString& text);
QString Announced(const QObject* object);

// Whether anyone listens (a screen reader on the bus, or the listener below).
bool Listening();

// Where our events go: to the toolkit, which hands them to a screen reader while one listens;
// while a listener is set (a test's), to it instead. An empty listener gives them back.
using Listener = std::function<void(QAccessibleEvent* event)>;
void SetListener(Listener listener);
// Sends event on when anyone listens.
void Send(QAccessibleEvent& event);

// Sends event to the listeners when there are any; child -1 is the object itself.
void Notify(QObject* object, QAccessible::Event event, int child = -1);
void NotifyState(QObject* object, const QAccessible::State& changed, int child = -1);

// The first line of a tooltip: what a button is called; the rest (a key, a hint) describes it.
QString FirstLine(const QString& text);

}  // namespace mAccessible
