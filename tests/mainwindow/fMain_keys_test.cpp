// The editor by keyboard: the tools' keys beside the menus' shortcuts and the Shift+letter
// effects, the tooltips that name them, the tool keys on the focused canvas.
#include "fMainFixture.h"

#include <algorithm>
#include <set>

#include "canvas/mCanvasKeys.h"
#include "effects/mEffects.h"
#include "support/TabWalk.h"

namespace fMainTesting {
namespace {

// Every shortcut of the menu bar's menus, their submenus and the selection pop-up.
void CollectShortcuts(const QList<QAction*>& actions, std::set<QKeySequence>& out) {
    for (QAction* a : actions) {
        for (const QKeySequence& k : a->shortcuts()) out.insert(k);
        if (a->menu()) CollectShortcuts(a->menu()->actions(), out);
    }
}

// Presses Tab until the canvas has the focus; false when the chain never reaches it.
bool TabToCanvas(fMain& window) {
    for (int i = 0; i < 60 && !window.Canvas()->hasFocus(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Tab);
    }
    return window.Canvas()->hasFocus();
}

TEST_F(FMainTest, NoToolKeyIsAShortcutOfTheMenusOrAnEffectKey) {
    std::set<QKeySequence> shortcuts;
    CollectShortcuts(window->menuBar()->actions(), shortcuts);
    CollectShortcuts(window->mnuFrameSelectionTop()->actions(), shortcuts);
    ASSERT_GE(shortcuts.size(), 12u);  // Ctrl+N ... F12
    // The window's own Shift keys: the effects and the antialias.
    std::vector<int> shiftKeys = {Qt::Key_A};
    for (const mEffects::Effect& e : mEffects::Table())
        if (e.key != 0) shiftKeys.push_back(e.key);
    ASSERT_GE(shiftKeys.size(), 11u);
    for (const mCanvasKeys::ToolKey& k : mCanvasKeys::ToolKeys()) {
        SCOPED_TRACE(mCanvasKeys::KeyName(k.tool).toStdString());
        EXPECT_EQ(shortcuts.count(QKeySequence(k.key)), 0u);
    }
    // And no shortcut or Shift key reaches a tool.
    for (const QKeySequence& s : shortcuts) {
        const QKeyCombination c = s[0];
        EXPECT_EQ(mCanvasKeys::ToolForKey(c.key(), c.keyboardModifiers()), 0) << s.toString().toStdString();
    }
    for (int key : shiftKeys) EXPECT_EQ(mCanvasKeys::ToolForKey(key, Qt::ShiftModifier), 0) << key;
}

TEST_F(FMainTest, EachToolButtonsTooltipNamesItsKey) {
    const char* captions[] = {"Selection frame", "Pencil", "Straight line", "Brush", "Eraser", "Shape",
                              "Flood fill", "Text", "Color selector", "Set hot spot"};
    for (int tool = ucIconCanvas::ToolSelection; tool <= ucIconCanvas::ToolHotSpot; ++tool)
        EXPECT_EQ(window->ucToolbarDrawTools()->GetTooltip(tool - 1),
                  QStringLiteral("%1\nKey: %2").arg(QLatin1String(captions[tool - 1]), mCanvasKeys::KeyName(tool)));
}

TEST_F(FMainTest, AToolKeyOnTheFocusedCanvasChoosesTheToolAndKeepsTheFocus) {
    ucIconCanvas* canvas = window->Canvas();
    ASSERT_TRUE(TabToCanvas(*window));
    struct Case { Qt::Key key; int tool; int frame; };
    const Case cases[] = {{Qt::Key_L, ucIconCanvas::ToolLine, 3},   {Qt::Key_R, ucIconCanvas::ToolShape, 6},
                          {Qt::Key_T, ucIconCanvas::ToolText, 8},   {Qt::Key_I, ucIconCanvas::ToolColorSelector, 9},
                          {Qt::Key_S, ucIconCanvas::ToolSelection, 1}, {Qt::Key_P, ucIconCanvas::ToolPencil, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        QTest::keyClick(canvas, c.key);
        EXPECT_EQ(canvas->Tool(), c.tool);
        EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(c.tool));
        EXPECT_TRUE(window->fraDrawTools(c.frame)->isVisible());
        EXPECT_TRUE(canvas->hasFocus());
        EXPECT_TRUE(canvas->KeyboardPointerShown());
    }
    // Elsewhere a letter is only a letter: typed into the text box, not a tool.
    QTest::keyClick(canvas, Qt::Key_T);
    window->txtText()->setFocus();
    QTest::keyClick(window->txtText(), Qt::Key_L);
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolText);
    EXPECT_TRUE(window->txtText()->text().endsWith(QLatin1Char('l')));
}

TEST_F(FMainTest, ShiftLetterOnTheFocusedCanvasStaysAnEffect) {
    UseFormats({{16, 16, 32}}, 0);
    cDIB& image = window->Icon().oXORDIB(0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* px = image.ScanLine(y) + x * 4;
            px[0] = 0xC0;
            px[1] = 0x60;
            px[2] = 0x30;
            px[3] = 0xFF;
        }
    window->Canvas()->Initialize();
    ucIconCanvas* canvas = window->Canvas();
    ASSERT_TRUE(TabToCanvas(*window));
    const uint32_t before = image.PixelBGRA(5, 5);
    // Shift+N: the negative, not the tool of no letter; Shift+S: the shadow, not the selection.
    QTest::keyClick(canvas, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_NE(image.PixelBGRA(5, 5), before);
    QTest::keyClick(canvas, Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolPencil);
}

TEST_F(FMainTest, TabGoesColumnByColumnFromTheMainToolbarToTheCanvas) {
    UseFormats({{16, 16, 32}}, 0);
    // The window opens with the focus on the formats.
    EXPECT_EQ(QApplication::focusWidget(), window->FormatList());
    struct Case { int tool; bool pixelMask; std::function<std::vector<QWidget*>()> options; };
    const Case cases[] = {
        {ucIconCanvas::ToolPencil, true, [] { return std::vector<QWidget*>{}; }},
        {ucIconCanvas::ToolLine, true, [&] { return std::vector<QWidget*>{window->cbStraightLineWidth()}; }},
        {ucIconCanvas::ToolShape, true, [&] { return std::vector<QWidget*>{window->cbShape(), window->cbShapeLineWidth()}; }},
        {ucIconCanvas::ToolEraser, true,
         [&] { return std::vector<QWidget*>{window->cbEraserBrushLineWidth(), window->ucEraserTolerance()->TextBox()}; }},
        {ucIconCanvas::ToolFloodFill, true, [&] {
             std::vector<QWidget*> boxes;
             for (int i = 0; i < 4; ++i) boxes.push_back(window->ucARGBTolerance(i)->TextBox());
             return boxes;
         }},
        {ucIconCanvas::ToolText, true, [&] {
             return std::vector<QWidget*>{window->txtText(), window->cbFont(), window->cbFontSize(), window->ucToolbarFont()};
         }},
        {ucIconCanvas::ToolColorSelector, false, [&] { return std::vector<QWidget*>{window->chkPickAlpha()}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        window->ChooseTool(c.tool);
        std::vector<QWidget*> expected = {window->ucToolbarMain(), window->ucToolbarFormat(), window->FormatList(),
                                          window->ucColorScreen(),  window->ucColorA(),       window->ucColorB(),
                                          window->ucAlphaPicker(),  window->ucPalettePicker(), window->ucToolbarDrawTools()};
        if (c.pixelMask) expected.push_back(window->ucToolbarPixelMask());
        for (QWidget* w : c.options()) expected.push_back(w);
        expected.push_back(window->Canvas());
        const std::vector<QWidget*> walked = TabWalk::Walk(expected.front());
        for (size_t i = 0; i < std::max(walked.size(), expected.size()); ++i)
            EXPECT_EQ(i < walked.size() ? walked[i] : nullptr, i < expected.size() ? expected[i] : nullptr)
                << "stop " << i << ": walked " << TabWalk::Name(i < walked.size() ? walked[i] : nullptr);
        for (QWidget* w : TabWalk::Reachable(window.get()))
            EXPECT_NE(std::find(walked.begin(), walked.end(), w), walked.end()) << "not reached: " << TabWalk::Name(w);
    }
    // An 8-bit format greys the alpha slider out: Tab passes it over.
    UseFormats({{16, 16, 8}}, 0);
    const std::vector<QWidget*> walked = TabWalk::Walk(window->ucColorB());
    ASSERT_GE(walked.size(), 2u);
    EXPECT_EQ(walked[1], window->ucPalettePicker());
}

TEST_F(FMainTest, ThePalettePickerFollowsTheArrowsAndPicksColoursByEnter) {
    UseFormats({{16, 16, 8}}, 0);
    ::ucPalettePicker* picker = window->ucPalettePicker();
    picker->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker->hasFocus());
    EXPECT_TRUE(picker->CursorVisible());
    struct Step { Qt::Key key; int index; };
    const Step steps[] = {{Qt::Key_Home, 0},   {Qt::Key_Right, 1}, {Qt::Key_Down, 9},   {Qt::Key_Down, 17},
                          {Qt::Key_Left, 16},  {Qt::Key_Up, 8},    {Qt::Key_Left, 7},   {Qt::Key_Up, 7},
                          {Qt::Key_End, 255},  {Qt::Key_Down, 255}, {Qt::Key_Right, 255}};
    for (const Step& s : steps) {
        QTest::keyClick(picker, s.key);
        EXPECT_EQ(picker->CursorIndex(), s.index) << s.key;
    }
    // The status bar reads the entry out as under the mouse.
    EXPECT_FALSE(window->StatusBar()->TextInfo3().isEmpty());
    QTest::keyClick(picker, Qt::Key_Home);
    QTest::keyClick(picker, Qt::Key_Right, Qt::NoModifier);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(Engine().Get().ColorIdxA, 1);
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Engine().Get().ColorIdxB, 2);
    EXPECT_EQ(Engine().Get().ColorIdxA, 1);
    // Leaving it hides the frame.
    window->Canvas()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(picker->CursorVisible());
}

// The whole way by keys: Tab to the palette, an entry for colour A, Tab on to the canvas, L
// for the line tool, the arrows to the start, Space held while the arrows go to the end.
TEST_F(FMainTest, ALineDrawnWithTheKeyboardOnly) {
    UseFormats({{16, 16, 8}}, 0);
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    window->FormatList()->setFocus();
    // Past the three wells; the slider is greyed out for 8 bits.
    key(Qt::Key_Tab, Qt::NoModifier, 4);
    ASSERT_EQ(QApplication::focusWidget(), window->ucPalettePicker());
    // Entry 4 of the standard palette: colour A.
    key(Qt::Key_Home);
    key(Qt::Key_Right, Qt::NoModifier, 4);
    key(Qt::Key_Return);
    const uint8_t entry = Engine().Get().ColorIdxA;
    EXPECT_EQ(entry, 4);
    // Past the drawing tools and the pixel mask (the pencil has no options).
    key(Qt::Key_Tab, Qt::NoModifier, 3);
    ucIconCanvas* canvas = window->Canvas();
    ASSERT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->KeyboardPointer(), QPoint(0, 0));
    key(Qt::Key_L);
    ASSERT_EQ(canvas->Tool(), ucIconCanvas::ToolLine);
    ASSERT_TRUE(canvas->hasFocus());
    key(Qt::Key_Right, Qt::NoModifier, 2);
    key(Qt::Key_Down, Qt::NoModifier, 3);
    QTest::keyPress(canvas, Qt::Key_Space);
    key(Qt::Key_Right, Qt::NoModifier, 10);
    QTest::keyRelease(canvas, Qt::Key_Space);
    // A horizontal line from (2, 3) to (12, 3), in entry 4, and nothing else.
    const cDIB& image = window->Icon().oXORDIB(0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool on = y == 3 && x >= 2 && x <= 12;
            EXPECT_EQ(image.PixelIndex(x, y) == entry, on) << x << "," << y;
        }
    // One change of the format, undoable.
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
}

}  // namespace
}  // namespace fMainTesting
