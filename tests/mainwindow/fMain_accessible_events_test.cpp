// What a screen reader is told when the window changes: each change sends its event for the
// right object (and the right child of it), once the reader has asked for the object.
#include <functional>
#include <string>

#include "fMainFixture.h"
#include "canvas/mCanvasKeys.h"
#include "mainwindow/cColorAccessible.h"
#include "support/AccessibleEvents.h"

namespace fMainTesting {
namespace {

QAccessibleInterface* Find(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

TEST_F(FMainTest, EachChangeIsToldForTheRightObject) {
    UseFormats({{16, 16, 32}, {32, 32, 8}}, 0);
    ucToolbar* tools = window->ucToolbarDrawTools();
    ucIconInfo* bar = window->StatusBar();
    // A reader asks for the objects first; their interfaces then tell of changes.
    for (QObject* o : std::initializer_list<QObject*>{tools, window->FormatList(), bar, window->Canvas(),
                                                      window->ucAlphaPicker(), window->ucColorA(), window->ucColorB()})
        ASSERT_NE(Find(o), nullptr);

    struct Case {
        const char* what;
        std::function<void()> change;
        QObject* object;
        QAccessible::Event event;
        int child;     // -1: the object itself
        QString name;  // what the reader reads of the object (or child) told of; empty: not checked
        QString text;  // the new value; for a text update "*" when there is one, empty when gone
    };
    const Case cases[] = {
        {"a tool chosen: its button", [&] { ClickButton(tools, ucIconCanvas::ToolBrush); }, tools,
         QAccessible::StateChanged, ucIconCanvas::ToolBrush - 1, QStringLiteral("Brush"), {}},
        {"a tool chosen: the button it leaves", [&] { ClickButton(tools, ucIconCanvas::ToolLine); }, tools,
         QAccessible::StateChanged, ucIconCanvas::ToolBrush - 1, QStringLiteral("Brush"), {}},
        {"a tool chosen by its key", [&] {
             window->Canvas()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(window->Canvas(), Qt::Key_E);
         }, tools, QAccessible::StateChanged, ucIconCanvas::ToolEraser - 1, QStringLiteral("Eraser"), {}},
        {"the toolbar's focus mark moved", [&] {
             tools->setFocus(Qt::TabFocusReason);
             QTest::keyClick(tools, Qt::Key_Home);
         }, tools, QAccessible::Focus, ucIconCanvas::ToolSelection - 1, QStringLiteral("Selection frame"), {}},
        {"a format selected", [&] {
             QAccessibleInterface* row = Find(window->FormatList())->child(1);
             row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }, window->FormatList(), QAccessible::Selection, 1, window->FormatList()->ItemText(1), {}},
        {"a status text changed", [&] {
             bar->SetTextInfo3(QStringLiteral("RGB: 1,2,3 Index: 4"));
             bar->Refresh();
         }, bar, QAccessible::NameChanged, 4, QStringLiteral("RGB: 1,2,3 Index: 4"), {}},
        {"a status panel emptied: passed over from now on", [&] {
             bar->SetTextInfo3(QString());
             bar->Refresh();
             EXPECT_TRUE(Find(bar)->child(4)->state().invisible);
         }, bar, QAccessible::StateChanged, 4, {}, {}},
        {"the read-out moved", [&] { window->CanvasMouseMove(0, 0, 3, 4, false); }, window->Canvas(),
         QAccessible::TextUpdated, -1, {}, QStringLiteral("*")},
        {"the read-out gone", [&] { window->CanvasMouseOut(); }, window->Canvas(), QAccessible::TextUpdated, -1, {}, {}},
        {"the alpha stepped by a key", [&] {
             window->SelectFormat(0);
             window->ucAlphaPicker()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(window->ucAlphaPicker(), Qt::Key_Home);
         }, window->ucAlphaPicker(), QAccessible::ValueChanged, -1, QStringLiteral("Alpha"), QStringLiteral("0")},
        {"colours swapped: A", [&] {
             window->Canvas()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(window->Canvas(), Qt::Key(mCanvasKeys::SwapColorsKey()));
         }, window->ucColorA(), QAccessible::DescriptionChanged, -1, QStringLiteral("Color A"), {}},
        {"colour B picked", [&] {
             QAccessibleInterface* cell = Find(window->ucPalettePicker())->child(7);
             cell->actionInterface()->doAction(cPaletteCellAccessible::PickBAction());
         }, window->ucColorB(), QAccessible::DescriptionChanged, -1, QStringLiteral("Color B"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessibleEventLog log;
        c.change();
        // Some are told once the toolkit has told of the focus.
        QApplication::processEvents();
        const std::vector<AccessibleEvent> told = log.Of(c.event, c.object);
        const AccessibleEvent* found = nullptr;
        for (const AccessibleEvent& e : told)
            if (e.child == c.child) found = &e;
        ASSERT_NE(found, nullptr) << told.size() << " events of that kind, none for child " << c.child;
        if (!c.name.isEmpty()) { EXPECT_EQ(found->name, c.name); }
        if (c.event == QAccessible::TextUpdated) {
            // The canvas reads its read-out as its text; the event carries it.
            EXPECT_EQ(found->text, mAccessible::Announced(window->Canvas()));
            EXPECT_EQ(found->text.isEmpty(), c.text.isEmpty()) << found->text.toStdString();
        } else if (!c.text.isEmpty()) {
            EXPECT_EQ(found->text, c.text);
        }
    }
}

// No event names a child the object does not have.
TEST_F(FMainTest, EventsNameChildrenTheObjectHas) {
    UseFormats({{16, 16, 32}}, 0);
    for (QObject* o : std::initializer_list<QObject*>{window->ucToolbarDrawTools(), window->StatusBar()})
        ASSERT_NE(Find(o), nullptr);
    AccessibleEventLog log;
    for (int tool = ucIconCanvas::ToolSelection; tool <= ucIconCanvas::ToolColorSelector; ++tool)
        window->ChooseTool(tool);
    window->CanvasMouseMove(0, 0, 1, 1, false);
    ASSERT_FALSE(log.events.empty());
    for (const AccessibleEvent& e : log.events) {
        if (e.child < 0) continue;
        QAccessibleInterface* iface = Find(e.object);
        ASSERT_NE(iface, nullptr);
        EXPECT_LT(e.child, iface->childCount()) << e.object->metaObject()->className() << " event " << int(e.type);
    }
}

}  // namespace
}  // namespace fMainTesting
