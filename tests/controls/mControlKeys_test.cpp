// Our controls' keyboard rules as tables: which keys press and open a context menu, where a
// toolbar's focus mark goes, how far a slider steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/mControlKeys.h"

namespace {

using mControlKeys::Button;

TEST(ControlKeys, PressAndContextMenuKeys) {
    struct Case { int key; Qt::KeyboardModifiers mods; bool press, menu; };
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_Return, Qt::NoModifier, true, false},
        {Qt::Key_Enter, Qt::KeypadModifier, true, false},
        // Shift stays with the click (a Shift+click), commands keep their modifiers.
        {Qt::Key_Space, Qt::ShiftModifier, true, false},
        {Qt::Key_Return, Qt::ControlModifier, false, false},
        {Qt::Key_Space, Qt::AltModifier, false, false},
        {Qt::Key_Menu, Qt::NoModifier, false, true},
        {Qt::Key_F10, Qt::ShiftModifier, false, true},
        // F10 alone is the menu bar's, Ctrl+Shift+F10 nobody's.
        {Qt::Key_F10, Qt::NoModifier, false, false},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " mods " + std::to_string(int(c.mods)));
        EXPECT_EQ(mControlKeys::IsPressKey(c.key, c.mods), c.press);
        EXPECT_EQ(mControlKeys::IsContextMenuKey(c.key, c.mods), c.menu);
    }
}

// Buttons written as letters: "e" enabled, "c" enabled and checked, "-" disabled, "x" disabled
// and checked.
std::vector<Button> Bar(const char* look) {
    std::vector<Button> buttons;
    for (const char* c = look; *c; ++c) buttons.push_back({*c == 'e' || *c == 'c', *c == 'c' || *c == 'x'});
    return buttons;
}

TEST(ControlKeys, TheFocusMarkStartsOnWhatCanBePressed) {
    struct Case { const char* bar; int mark; int first; };
    const Case cases[] = {
        {"eeee", 0, 1},  {"eeee", 3, 3},
        // The checked tool, when the mark was on none; a checked but disabled one is passed over.
        {"eece", 0, 3},  {"xece", 0, 3},
        // A mark left on a button since disabled moves on.
        {"e-ce", 2, 3},  {"--e-", 2, 3},  {"----", 0, 0},  {"", 0, 0},
        {"eeee", 9, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mControlKeys::FirstMark(c.mark, Bar(c.bar)), c.first) << c.bar << " from " << c.mark;
}

TEST(ControlKeys, TheFocusMarkMovesAlongTheBarOverDisabledButtons) {
    struct Case { const char* bar; bool vertical; int mark; int key; int to; };
    const Case cases[] = {
        {"eeee", false, 1, Qt::Key_Right, 2}, {"eeee", false, 2, Qt::Key_Left, 1},
        // The ends hold the mark.
        {"eeee", false, 4, Qt::Key_Right, 4}, {"eeee", false, 1, Qt::Key_Left, 1},
        {"e--e", false, 1, Qt::Key_Right, 4}, {"e--e", false, 4, Qt::Key_Left, 1},
        {"ee--", false, 2, Qt::Key_Right, 2},
        {"-eee-", false, 4, Qt::Key_Home, 2}, {"-eee-", false, 2, Qt::Key_End, 4},
        // A vertical bar moves with Up and Down and leaves Left and Right to the window.
        {"eee", true, 1, Qt::Key_Down, 2},    {"eee", true, 3, Qt::Key_Up, 2},
        {"eee", true, 1, Qt::Key_Right, -1},  {"eee", false, 1, Qt::Key_Down, -1},
        {"eee", false, 1, Qt::Key_Space, -1}, {"eee", false, 1, Qt::Key_Tab, -1},
        // Nothing to press: the key is the bar's, the mark on none.
        {"---", false, 0, Qt::Key_Right, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mControlKeys::MoveMark(c.mark, c.key, c.vertical, Bar(c.bar)), c.to)
            << c.bar << (c.vertical ? " vertical" : "") << " from " << c.mark << " key " << c.key;
}

TEST(ControlKeys, SliderSteps) {
    struct Case { int value; int key; int max; int to; };
    const Case cases[] = {
        {100, Qt::Key_Right, 255, 101}, {100, Qt::Key_Up, 255, 101},   {100, Qt::Key_Left, 255, 99},
        {100, Qt::Key_Down, 255, 99},   {100, Qt::Key_PageUp, 255, 116}, {100, Qt::Key_PageDown, 255, 84},
        {100, Qt::Key_Home, 255, 0},    {100, Qt::Key_End, 255, 255},
        {255, Qt::Key_Right, 255, 255}, {250, Qt::Key_PageUp, 255, 255}, {0, Qt::Key_Left, 255, 0},
        {5, Qt::Key_PageDown, 255, 0},
        // A short range pages by one.
        {3, Qt::Key_PageUp, 10, 4},
        {100, Qt::Key_Space, 255, -1},  {100, Qt::Key_Tab, 255, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mControlKeys::SliderStep(c.value, c.key, c.max), c.to)
            << c.value << " key " << c.key << " max " << c.max;
}

}  // namespace
