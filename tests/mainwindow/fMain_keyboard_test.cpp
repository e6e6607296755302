// The main window's controls by keyboard as a person uses them: the toolbars' focus mark and
// presses, the colour wells and the alpha slider, the key that swaps colours A and B, and the
// selection's pop-up opened by the Menu key or Shift+F10 at the keyboard pointer.
#include "fMainFixture.h"

#include <string>

#include <QKeyEvent>
#include <QKeySequence>

#include "canvas/mCanvasKeys.h"

namespace fMainTesting {
namespace {

void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// A key as a keyboard sends it, with a time of its own: simulated keys have none, and the window
// tells a key passed on to a parent from a new one by its time.
void Stroke(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    static ulong time = 1000;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, mods, QKeySequence(key).toString().toLower());
        event.setTimestamp(++time);
        QApplication::sendEvent(widget, &event);
    }
}

TEST_F(FMainTest, TheDrawingToolsByKeyboardChooseAsAClickDoesAndKeepTheFocus) {
    UseFormats({{16, 16, 32}}, 0);
    // The mouse resting over the picture: Space held there pans, but not while it presses a button.
    QCursor::setPos(window->Canvas()->mapToGlobal(window->Canvas()->rect().center()));
    ucToolbar* tools = window->ucToolbarDrawTools();
    tools->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tools->hasFocus());
    // The mark starts on the tool in use.
    EXPECT_EQ(tools->FocusButton(), ucIconCanvas::ToolPencil);
    struct Step { Qt::Key key; int mark; int tool; int frame; };
    const Step steps[] = {
        {Qt::Key_Right, ucIconCanvas::ToolLine, ucIconCanvas::ToolPencil, 2},
        {Qt::Key_Space, ucIconCanvas::ToolLine, ucIconCanvas::ToolLine, 3},
        {Qt::Key_Right, ucIconCanvas::ToolBrush, ucIconCanvas::ToolLine, 3},
        {Qt::Key_Right, ucIconCanvas::ToolEraser, ucIconCanvas::ToolLine, 3},
        {Qt::Key_Return, ucIconCanvas::ToolEraser, ucIconCanvas::ToolEraser, 5},
        // An icon has no hot spot: End stops at the colour selector.
        {Qt::Key_End, ucIconCanvas::ToolColorSelector, ucIconCanvas::ToolEraser, 5},
        {Qt::Key_Space, ucIconCanvas::ToolColorSelector, ucIconCanvas::ToolColorSelector, 9},
        {Qt::Key_Home, ucIconCanvas::ToolSelection, ucIconCanvas::ToolColorSelector, 9},
        {Qt::Key_Enter, ucIconCanvas::ToolSelection, ucIconCanvas::ToolSelection, 1},
    };
    // Every widget the focus goes to: a screen reader would read each out.
    std::vector<QWidget*> focused;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, window.get(), [&](QWidget*, QWidget* now) { focused.push_back(now); });
    for (const Step& s : steps) {
        SCOPED_TRACE("key " + std::to_string(s.key) + " mark " + std::to_string(s.mark));
        QTest::keyClick(tools, s.key);
        EXPECT_TRUE(focused.empty()) << "the focus went by " << focused.size() << " other controls";
        focused.clear();
        EXPECT_EQ(tools->FocusButton(), s.mark);
        EXPECT_EQ(window->Canvas()->Tool(), s.tool);
        EXPECT_TRUE(tools->IsButtonChecked(s.tool));
        EXPECT_TRUE(window->fraDrawTools(s.frame)->isVisible());
        // Not taken away by the tool's first option, as a click's would be.
        EXPECT_TRUE(tools->hasFocus());
    }
    // A tool's key on the canvas keeps the focus there just as well.
    window->Canvas()->setFocus(Qt::TabFocusReason);
    focused.clear();
    QTest::keyClick(window->Canvas(), Qt::Key_L);
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolLine);
    EXPECT_TRUE(focused.empty()) << "the focus went by " << focused.size() << " other controls";
    QObject::disconnect(watch);
}

TEST_F(FMainTest, ThePixelMaskAndMainToolbarsPressByKeys) {
    UseFormats({{16, 16, 32}}, 0);
    window->ucToolbarDrawTools()->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_Tab);
    ucToolbar* mask = window->ucToolbarPixelMask();
    ASSERT_TRUE(mask->hasFocus());
    Type(Qt::Key_Right);
    Type(Qt::Key_Space);
    EXPECT_EQ(Engine().Get().PixelMask, 1);
    EXPECT_TRUE(mask->IsButtonChecked(2));
    // The main toolbar's New asks as its click does.
    window->ucToolbarMain()->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_Home);
    EXPECT_EQ(window->ucToolbarMain()->FocusButton(), fMain::MainNew);
    Type(Qt::Key_Return);
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fNew")});
}

TEST_F(FMainTest, TheWellsClickAndTheSliderStepsByKeys) {
    UseFormats({{16, 16, 32}}, 0);
    QCursor::setPos(window->Canvas()->mapToGlobal(window->Canvas()->rect().center()));
    // The screen well: Space makes A the screen, the Menu key makes B the screen.
    window->ucColorScreen()->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_Space);
    EXPECT_TRUE(Engine().Get().IsAScreen);
    EXPECT_TRUE(window->ucColorA()->IsColorScreen());
    Type(Qt::Key_Menu);
    EXPECT_TRUE(Engine().Get().IsBScreen);
    EXPECT_TRUE(window->ucColorB()->IsColorScreen());
    // Tab goes on through A and B to the slider.
    Type(Qt::Key_Tab, Qt::NoModifier, 3);
    ucSlider* slider = window->ucAlphaPicker();
    ASSERT_TRUE(slider->hasFocus());
    struct Step { Qt::Key key; int alpha; };
    const Step steps[] = {{Qt::Key_Home, 0}, {Qt::Key_PageUp, 16}, {Qt::Key_Right, 17}, {Qt::Key_End, 255},
                          {Qt::Key_Down, 254}};
    for (const Step& s : steps) {
        SCOPED_TRACE("key " + std::to_string(s.key));
        Type(s.key);
        // Where a drag to that value takes the drawing alpha, the tooltip and the wells.
        EXPECT_EQ(slider->Value(), s.alpha);
        EXPECT_EQ(Engine().Get().Alpha, s.alpha);
        EXPECT_EQ(window->WellAlpha(), s.alpha);
        EXPECT_EQ(slider->toolTip(), QStringLiteral("Alpha = %1").arg(s.alpha));
    }
}

TEST_F(FMainPaletteTest, XOnTheCanvasSwapsColoursAAndBSoSpaceDrawsWithEither) {
    UseFormats({{16, 16, 8}}, 0);
    ClickEntry(4, Qt::LeftButton);
    ClickEntry(9, Qt::RightButton);
    ASSERT_EQ(Engine().Get().ColorIdxA, 4);
    ASSERT_EQ(Engine().Get().ColorIdxB, 9);
    ucIconCanvas* canvas = window->Canvas();
    canvas->setFocus(Qt::TabFocusReason);
    // The keyboard pointer onto the top-left pixel.
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Left);
    ASSERT_EQ(canvas->KeyboardPointer(), QPoint(0, 0));
    Stroke(canvas, Qt::Key(mCanvasKeys::SwapColorsKey()));
    EXPECT_EQ(Engine().Get().ColorIdxA, 9);
    EXPECT_EQ(Engine().Get().ColorIdxB, 4);
    EXPECT_EQ(Record().IndexA, 9);
    EXPECT_EQ(Record().IndexB, 4);
    EXPECT_EQ(uint32_t(window->ucColorA()->Color()), EntryOf(9));
    EXPECT_EQ(uint32_t(window->ucColorB()->Color()), EntryOf(4));
    // Space at the pointer paints in the new colour A.
    QTest::keyClick(canvas, Qt::Key_Space);
    EXPECT_EQ(window->Icon().oXORDIB(0).PixelIndex(0, 0), 9);
    // Shift+X is not the swap; X again swaps back.
    Stroke(canvas, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(Engine().Get().ColorIdxA, 9);
    Stroke(canvas, Qt::Key_X);
    EXPECT_EQ(Engine().Get().ColorIdxA, 4);
    EXPECT_EQ(Record().IndexA, 4);
    // Typed into the text box, an x is only a letter.
    window->ChooseTool(ucIconCanvas::ToolText);
    window->txtText()->setFocus();
    QTest::keyClick(window->txtText(), Qt::Key_X);
    EXPECT_EQ(Engine().Get().ColorIdxA, 4);
    EXPECT_TRUE(window->txtText()->text().endsWith(QLatin1Char('x')));
}

TEST_F(FMainEditTest, TheMenuKeyOrShiftF10OpensTheSelectionsPopUpAtTheKeyboardPointer) {
    QMenu* menu = window->mnuFrameSelectionTop();
    canvas->setFocus(Qt::TabFocusReason);
    // No selection floats: the keys open nothing.
    Type(Qt::Key_Menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A frame from (2, 2) to (5, 5) drawn with the keys only.
    Type(Qt::Key_S);
    Type(Qt::Key_Right, Qt::NoModifier, 2);
    Type(Qt::Key_Down, Qt::NoModifier, 2);
    QTest::keyPress(canvas, Qt::Key_Space);
    Type(Qt::Key_Right, Qt::NoModifier, 3);
    Type(Qt::Key_Down, Qt::NoModifier, 3);
    QTest::keyRelease(canvas, Qt::Key_Space);
    ASSERT_FALSE(canvas->CurrentFrame().IsEmpty());
    Type(Qt::Key_Left);
    const QPoint pointer = canvas->KeyboardPointer();
    iconChanges = 0;
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; };
    for (const Case& c : {Case{Qt::Key_Menu, Qt::NoModifier}, Case{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(canvas, c.key, c.mods);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_EQ(menu->pos(), canvas->Surface()->mapToGlobal(canvas->ImageToCanvas(pointer.x(), pointer.y())));
        // Enter would merge: the default item is the active one.
        EXPECT_EQ(menu->activeAction(), window->mnuFrameSelection(fMain::PopupMerge));
        menu->close();
        EXPECT_EQ(iconChanges, 0);
    }
}

}  // namespace
}  // namespace fMainTesting
