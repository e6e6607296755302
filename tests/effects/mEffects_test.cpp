// The effects table: complete, each entry written down once, and the command line's spelling of
// an entry running exactly what its menu entry runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "effects/mARGBFilter.h"
#include "effects/mEffects.h"
#include "image/cDIB.h"
#include "support/ParamName.h"

namespace {

using mEffects::Effect;
using mEffects::Kind;
using mEffects::Menu;

// Every alpha level and colour, so that each filter has work.
cDIB Picture() {
    // A 12 by 9 image at 32 bits per pixel, small enough to compare whole but with room for
    // neighbours, which shadows and blurs read.
    cDIB dib;
    dib.Create(12, 9, 32);
    // The fixed seed makes every call return the same bytes, so byMenu, byCli and expected start
    // equal and any later difference comes from a filter.
    std::mt19937 rng(17);
    // Every byte, alpha included, takes the low 8 bits of one draw; Size() counts the bytes
    // reached through lpBits(), as Bytes also assumes.
    for (int i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = uint8_t(rng());
    return dib;
}

// Copies the raw bytes, so a single EXPECT_EQ compares two whole images.
std::vector<uint8_t> Bytes(const cDIB& dib) { return {dib.lpBits(), dib.lpBits() + dib.Size()}; }

// A null caption becomes an empty string, so entries without one can still go into sets and
// messages.
std::string Text(const char* caption) { return caption ? caption : ""; }

// Rebuilds each menu from the table in table order, putting "-" before entries with
// separatorBefore set; a reordered table or a moved separator fails here.
TEST(EffectsTable, MenusHoldTheirCaptionsInOrder) {
    // "-" stands for a separator before the next entry.
    const std::pair<Menu, std::vector<std::string>> menus[] = {
        {Menu::Effect,
         {"水平旋转", "垂直旋转", "-", "左旋90度", "右旋90度", "-", "不透明度", "颜色", "增益", "-", "蒙板..."}},
        {Menu::Alpha, {"阴影\tShift+S", "模糊阴影\tShift+B", "衰减\tShift+F", "扫描线\tShift+L"}},
        {Menu::Color, {"上色 A\tShift+C", "灰度\tShift+G", "负片\tShift+N"}},
        {Menu::Enhance, {"柔和\tShift+O", "锐化\tShift+H", "去斑\tShift+D"}},
    };
    // Counts the entries placed in the four menus; an entry whose menu is none of them leaves rows
    // below Table().size().
    size_t rows = 0;
    for (const auto& [menu, captions] : menus) {
        std::vector<std::string> built;
        for (const Effect& e : mEffects::Table()) {
            if (e.menu != menu) continue;
            if (e.separatorBefore) built.push_back("-");
            built.push_back(Text(e.caption));
            ++rows;
        }
        EXPECT_EQ(built, captions) << "menu " << int(menu);
    }
    EXPECT_EQ(rows, mEffects::Table().size()) << "every entry sits in one of the four menus";
}

// Find must return the address of the table entry itself, and Find(0) must return null, so 0 is
// never an identifier.
TEST(EffectsTable, IdentifiersCaptionsNamesAndKeysAreEachUsedOnce) {
    std::set<int> ids, keys;
    std::set<std::string> captions, names;
    for (const Effect& e : mEffects::Table()) {
        SCOPED_TRACE(Text(e.caption));
        EXPECT_TRUE(ids.insert(e.id).second);
        EXPECT_EQ(mEffects::Find(e.id), &e);
        EXPECT_TRUE(captions.insert(Text(e.caption)).second);
        if (e.cliName) {
            EXPECT_TRUE(names.insert(e.cliName).second);
        }
        // A key of 0 means the entry has no shortcut, so it is left out of the key checks.
        if (e.key == 0) continue;
        EXPECT_TRUE(keys.insert(e.key).second);
        // The caption names the key the window runs it with.
        const std::string shown = std::string("\tShift+") + char(e.key);
        EXPECT_EQ(Text(e.caption).substr(Text(e.caption).size() - shown.size()), shown);
    }
    EXPECT_EQ(mEffects::Find(0), nullptr);
}

// Filters need run, parse and format, a key, a place outside the Effect menu and a command-line
// spelling; turns need a name and no key; each submenu opens a distinct menu other than Effect.
TEST(EffectsTable, EachKindHasWhatItRunsWith) {
    std::set<Menu> opened;
    for (const Effect& e : mEffects::Table()) {
        SCOPED_TRACE(Text(e.caption));
        switch (e.kind) {
            case Kind::Filter:
                // A filter changes pixels: 32 bits only, and the window reaches it by a key.
                EXPECT_NE(e.run, nullptr);
                EXPECT_NE(e.parse, nullptr);
                EXPECT_NE(e.format, nullptr);
                EXPECT_NE(e.key, 0);
                EXPECT_NE(e.menu, Menu::Effect);
                EXPECT_NE(e.rule, mEffects::Rule::NotText);
                EXPECT_FALSE(mEffects::CommandLine(e, e.defaults).empty()) << "the command line cannot run it";
                break;
            case Kind::Turn:
                EXPECT_NE(e.cliName, nullptr);
                EXPECT_EQ(e.key, 0);
                break;
            case Kind::Submenu:
                EXPECT_TRUE(opened.insert(e.opens).second);
                EXPECT_NE(e.opens, Menu::Effect);
                break;
            case Kind::MaskFix: EXPECT_EQ(e.rule, mEffects::Rule::Picture32); break;
        }
    }
    EXPECT_EQ(opened.size(), 3u) << "Alpha, Color and Enhance each opened once";
}

// What the menu entries ran before the table: the filter with the menu's own arguments.
struct MenuCase {
    const char* name;
    int id;
    std::function<void(cDIB&)> direct;
};
// gtest calls this to show a case by its name instead of its bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

// Red 0xF0, green 0x80, blue 0x20; the same value goes to MenuArguments and to the Colorize case,
// so that case checks that colour A reaches the filter.
constexpr uint32_t ColorA = 0x2080F0;  // 0x00BBGGRR

const MenuCase MenuCases[] = {
    {"Shadow", mEffects::Shadow, [](cDIB& d) { mARGBFilter::DropShadow(d, 1, 1, 75); }},
    {"BlurredShadow", mEffects::BlurredShadow, [](cDIB& d) { mARGBFilter::DropShadow(d, 0, 0, 100); }},
    {"Fade", mEffects::Fade, mARGBFilter::Fade},
    {"ScanLines", mEffects::ScanLines, mARGBFilter::ScanLines},
    {"Colorize", mEffects::Colorize, [](cDIB& d) { mARGBFilter::Colorize(d, ColorA); }},
    {"GreyScale", mEffects::GreyScale, mARGBFilter::GreyScale},
    {"Negative", mEffects::Negative, mARGBFilter::Negative},
    {"Soften", mEffects::Soften, [](cDIB& d) { mARGBFilter::Soften(d, 75); }},
    {"Sharpen", mEffects::Sharpen, [](cDIB& d) { mARGBFilter::Sharpen(d, 75); }},
    {"Despeckle", mEffects::Despeckle, mARGBFilter::Despeckle},
};

class EffectsTableFilter : public ::testing::TestWithParam<MenuCase> {};

// First the table's menu arguments must give the bytes of the direct call; then CommandLine turns
// those arguments into text, and ParseFilter must read back the same run function and equal
// arguments, which must give the same bytes again.
TEST_P(EffectsTableFilter, MenuArgumentsAndTheCommandLineRunTheSameBytes) {
    const Effect& e = *mEffects::Find(GetParam().id);
    const mEffects::Arguments menuArgs = mEffects::MenuArguments(e, ColorA);
    cDIB byMenu = Picture(), byCli = Picture(), expected = Picture();
    mEffects::Run(e, byMenu, menuArgs);
    GetParam().direct(expected);
    EXPECT_EQ(Bytes(byMenu), Bytes(expected)) << "the menu's arguments changed";
    // Without this check, a filter that leaves this picture unchanged would pass every comparison.
    EXPECT_NE(Bytes(byMenu), Bytes(Picture())) << "the filter changed nothing";

    const std::string op = mEffects::CommandLine(e, menuArgs);
    const Effect* parsed = nullptr;
    mEffects::Arguments cliArgs;
    std::string error;
    // ASSERT ends the test here, since parsed stays null when parsing fails.
    ASSERT_TRUE(mEffects::ParseFilter(op, parsed, cliArgs, error)) << op << ": " << error;
    EXPECT_EQ(parsed->run, e.run) << op;
    EXPECT_EQ(cliArgs, menuArgs) << op;
    mEffects::Run(*parsed, byCli, cliArgs);
    EXPECT_EQ(Bytes(byCli), Bytes(byMenu)) << op;
}

INSTANTIATE_TEST_SUITE_P(Entries, EffectsTableFilter, ::testing::ValuesIn(MenuCases), ParamName::Printed());

// listed must equal being a filter, so every filter has a case and no case names an entry of
// another kind.
TEST(EffectsTable, EveryFilterHasAMenuCase) {
    for (const Effect& e : mEffects::Table()) {
        const bool listed = std::any_of(std::begin(MenuCases), std::end(MenuCases),
                                        [&](const MenuCase& c) { return c.id == e.id; });
        EXPECT_EQ(listed, e.kind == Kind::Filter) << Text(e.caption);
    }
}

// ParseOp must take a turn's bare name and return its own table entry; ParseFilter must refuse it,
// and ParseOp must refuse it with "=1" added.
TEST(EffectsTable, TurnsParseByTheirWholeNameOnly) {
    for (const Effect& e : mEffects::Table()) {
        if (e.kind != Kind::Turn) continue;
        const Effect* parsed = nullptr;
        mEffects::Arguments args;
        std::string error;
        ASSERT_TRUE(mEffects::ParseOp(e.cliName, parsed, args, error)) << e.cliName;
        EXPECT_EQ(parsed, &e);
        // Not a filter, and with an argument not a turn either.
        EXPECT_FALSE(mEffects::ParseFilter(e.cliName, parsed, args, error));
        EXPECT_FALSE(mEffects::ParseOp(std::string(e.cliName) + "=1", parsed, args, error));
    }
    EXPECT_EQ(mEffects::TurnNames(), "flip-h, flip-v, rotate-left, rotate-right");
}

// The state fields are bit depth, text tool chosen, and colour A being the screen: NotText fails
// only with the text tool, Picture32 also needs 32 bits, and Picture32ColorA also needs colour A
// not to be the screen; depth 0 behaves like 8 bits.
TEST(EffectsTable, RulesFollowDepthToolAndColourA) {
    struct Case {
        const char* what;
        mEffects::State state;
        bool notText, picture32, colorA;
    };
    const Case cases[] = {
        {"8 bits", {8, false, false}, true, false, false},
        {"32 bits", {32, false, false}, true, true, true},
        {"32 bits, text tool", {32, true, false}, false, false, false},
        {"32 bits, A the screen", {32, false, true}, true, true, false},
        {"no format", {0, false, false}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mEffects::Allows(mEffects::Rule::NotText, c.state), c.notText);
        EXPECT_EQ(mEffects::Allows(mEffects::Rule::Picture32, c.state), c.picture32);
        EXPECT_EQ(mEffects::Allows(mEffects::Rule::Picture32ColorA, c.state), c.colorA);
    }
}

}  // namespace
