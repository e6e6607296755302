// The editor by keyboard: the tools' keys beside the menus' shortcuts and the Shift+letter
// effects, the tooltips that name them, the tool keys on the focused canvas.
#include "fMainFixture.h"

#include <set>

#include "canvas/mCanvasKeys.h"
#include "effects/mEffects.h"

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
                  QStringLiteral("%1 (%2)").arg(QLatin1String(captions[tool - 1]), mCanvasKeys::KeyName(tool)));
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

}  // namespace
}  // namespace fMainTesting
