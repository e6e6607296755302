// The argument toolkit every command reads its command line with, on the real command table:
// both spellings of a value, "--", help, and the usage errors it catches before a command runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/CommandTable.h"
#include "cli/Help.h"

namespace {

using Words = std::vector<std::string>;

// One row of the table-driven read test: the words of a command line, the exact error Read must
// give (empty when it must succeed), the positional words it must keep, and optionally one option
// whose values are then checked.
struct ReadCase {
    const char* name;
    Words words;  // the command first
    const char* error;  // "" when the line is read
    Words positional;
    // Left empty, the case checks only the error and the positional words.
    const char* option = "";  // an option whose value is checked
    Words values = {};        // every value of it, in order
};

// gtest calls this to print a parameter in failure messages, so a failing row shows its name and
// not its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsOrRefuses) {
    const ReadCase& c = GetParam();
    // The first word picks the command from the real command table; only the words after it go to
    // Read, because the command name is already used up by then.
    const cli::Command* command = cli::FindCommand(c.words.front());
    ASSERT_NE(command, nullptr);
    cli::cArgs args;
    std::string error;
    const bool read = args.Read(*command, Words(c.words.begin() + 1, c.words.end()), error);
    EXPECT_EQ(error, c.error);
    // Read's result and the error text must agree: a refusal always says why, and a success leaves
    // the error empty.
    EXPECT_EQ(read, error.empty());
    if (!read) return;
    EXPECT_EQ(args.Positional(), c.positional);
    // The option is a C string, so this checks that it is not empty.
    if (*c.option) {
        EXPECT_EQ(args.All(c.option), c.values);
        EXPECT_EQ(args.Has(c.option), !c.values.empty());
        // Get gives the last value, or the fallback when the option never appears; in
        // LastValueCounts, --colors 3 and then --colors=4 give All {"3", "4"} and Get "4".
        EXPECT_EQ(args.Get(c.option, "absent"), c.values.empty() ? "absent" : c.values.back());
    }
}

// The name generator turns each case's name into the test name, so each name must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTest,
    ::testing::Values(
        ReadCase{"ValueInTheNextWord", {"copy", "a", "b", "--png", "all"}, "", {"a", "b"}, "--png", {"all"}},
        ReadCase{"ValueAfterEquals", {"copy", "a", "--png=none", "b"}, "", {"a", "b"}, "--png", {"none"}},
        ReadCase{"EmptyValueAfterEquals", {"filter", "p", "o", "--op="}, "", {"p", "o"}, "--op", {""}},
        ReadCase{"OptionsFirst", {"copy", "--png", "keep", "a", "b"}, "", {"a", "b"}, "--png", {"keep"}},
        ReadCase{"LastValueCounts", {"palette", "ega", "--colors", "3", "--colors=4", "o"}, "", {"ega", "o"}, "--colors",
                 {"3", "4"}},
        ReadCase{"RepeatedKeepsOrder", {"effect", "a", "b", "--op", "grey", "--op=flip-h"}, "", {"a", "b"}, "--op",
                 {"grey", "flip-h"}},
        ReadCase{"ValueMayStartWithDash", {"effect", "a", "b", "--op", "--weird"}, "", {"a", "b"}, "--op", {"--weird"}},
        ReadCase{"DoubleDashEndsOptions", {"new", "--", "--help"}, "", {"--help"}},
        ReadCase{"DoubleDashOnce", {"info", "--", "--", "-x"}, "", {"--", "-x"}},
        ReadCase{"LoneDashIsAWord", {"info", "-"}, "", {"-"}},
        ReadCase{"FlagAbsent", {"info", "a"}, "", {"a"}, "--json", {}},
        ReadCase{"UnknownOption", {"copy", "a", "b", "--bogus"}, "unknown option '--bogus' for copy (see tarnek-cli copy --help)"},
        ReadCase{"UnknownWithValue", {"copy", "--bogus=1"}, "unknown option '--bogus' for copy (see tarnek-cli copy --help)"},
        ReadCase{"UnknownShort", {"info", "-x"}, "unknown option '-x' for info (see tarnek-cli info --help)"},
        ReadCase{"OptionOfAnotherCommand", {"info", "--png", "all", "a"},
                 "unknown option '--png' for info (see tarnek-cli info --help)"},
        ReadCase{"MissingValue", {"copy", "a", "b", "--png"}, "--png needs a value"},
        ReadCase{"ChoiceNotOffered", {"copy", "a", "b", "--png=some"}, "--png wants keep, all or none, not 'some'"},
        ReadCase{"DepthChoice", {"reduce", "p", "o", "--depth", "3"}, "--depth wants 1, 4 or 8, not '3'"},
        ReadCase{"NumberNotANumber", {"effect", "a", "b", "--index", "x"}, "--index wants a whole number, not 'x'"},
        ReadCase{"EmptyNumber", {"fixmask", "a", "b", "--index="}, "--index wants a whole number, not ''"},
        ReadCase{"EmptyFolder", {"copy", "--output-dir=", "a", "b"}, "--output-dir needs a folder name"},
        ReadCase{"EmptyFile", {"palette", "ega", "--from=", "x.pal"}, "--from needs a file name"},
        ReadCase{"FlagWithValue", {"new", "--cursor=yes", "x"}, "--cursor takes no value"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The help flag is recorded wherever it stands before "--", even on a line that is refused
// afterwards.
TEST(ReadTest, HelpAnywhereBeforeDoubleDash) {
    for (const Words& words : {Words{"-h"}, Words{"a", "--help"}, Words{"--help", "--bogus-after"}}) {
        cli::cArgs args;
        std::string error;
        // An unknown option after help is still refused: help is only what is read.
        const bool read = args.Read(*cli::FindCommand("new"), words, error);
        EXPECT_EQ(args.HelpAsked(), true) << words.front();
        // Only the list that ends in --bogus-after is refused, and help is still marked as asked
        // for it.
        EXPECT_EQ(read, words.back() != "--bogus-after");
    }
}

// Read only checks that --colors has a value; the range is checked later by Int, so 257 gets
// through Read and fails Int's range of 1 to 256.
TEST(ReadTest, IntChecksTheRange) {
    cli::cArgs args;
    std::string error;
    ASSERT_TRUE(args.Read(*cli::FindCommand("palette"), {"--colors", "257", "--level", "8"}, error));
    int value = 0;
    bool present = false;
    EXPECT_TRUE(args.Int("--level", 1, 8, value, present, error));
    EXPECT_TRUE(present);
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(args.Int("--colors", 1, 256, value, present, error));
    EXPECT_EQ(error, "--colors must be a whole number from 1 to 256, not '257'");
    // An option that was never given is not an error: Int succeeds and reports it absent.
    EXPECT_TRUE(args.Int("--index", 0, 5, value, present, error));
    EXPECT_FALSE(present);
}

// ParseInt takes an optional sign and decimal digits that fit an int; spaces, hex, a lone or
// doubled sign, and 2147483648 (one above the largest int) are refused.
TEST(ParseIntTest, WholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},        {"17", true, 17},     {"+17", true, 17},   {"-3", true, -3},
                 {"", false, 0},        {"+", false, 0},      {"+-3", false, 0},   {" 1", false, 0},
                 {"1 ", false, 0},      {"1x", false, 0},     {"0x10", false, 0},  {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}};
    for (const auto& c : cases) {
        // The value starts at -99, so a success that never set it would show up as a mismatch.
        int value = -99;
        EXPECT_EQ(cli::ParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Read accepts an empty line for copy; the usage error then lists each form the command has,
// joined by "; ".
TEST(UsageTest, EveryFormOnOneLine) {
    cli::cArgs args;
    std::string error;
    ASSERT_TRUE(args.Read(*cli::FindCommand("copy"), {}, error));
    EXPECT_EQ(args.UsageError(), "usage: copy IN OUT [--png keep|all|none] [--salvage]; copy --output-dir DIR [--png keep|all|none] "
              "[--salvage] IN...");
}

TEST(HelpTest, EveryCommandNamesItsOptionsAndTheExitStatus) {
    const std::string program = cli::ProgramHelp();
    for (const cli::Command& c : cli::Commands()) {
        SCOPED_TRACE(c.name);
        // Each command must appear at the start of an indented line of the program help, followed
        // by a space.
        EXPECT_NE(program.find(std::string("\n  ") + c.name + " "), std::string::npos);
        const std::string help = cli::CommandHelp(c);
        // rfind from position 0 returns 0 only when the help starts with the usage line, so this
        // is a starts-with test.
        EXPECT_EQ(help.rfind(std::string("usage: tarnek-cli ") + c.name + " ", 0), 0u);
        for (const cli::Option& o : c.options) {
            // Each option of the command must begin an indented line of its help.
            EXPECT_NE(help.find(std::string("\n  ") + o.name), std::string::npos) << o.name;
        }
        EXPECT_NE(help.find("--help"), std::string::npos);
        EXPECT_NE(help.find("2 on a usage error"), std::string::npos);
    }
}

// FileName drops the folders; Stem also drops the last extension only, so "d.tar.png" gives
// "d.tar" and a name that starts with a dot stays whole.
TEST(OutputDirTest, NamesAndClaims) {
    EXPECT_EQ(cli::FileName("a/b/c.ico"), "c.ico");
    EXPECT_EQ(cli::FileName("c.ico"), "c.ico");
    EXPECT_EQ(cli::Stem("a/b.c/d.tar.png"), "d.tar");
    EXPECT_EQ(cli::Stem("a/.hidden"), ".hidden");
    EXPECT_EQ(cli::Stem("a/noext"), "noext");
    cli::cOutputDir dir("out");
    std::string path, error;
    // Claim gives each output name to the first input that asks for it; a second input that wants
    // the same name is refused and the first file is kept.
    EXPECT_TRUE(dir.Claim("x.ico", "one/x.ico", path, error));
    EXPECT_EQ(path, "out/x.ico");
    EXPECT_FALSE(dir.Claim("x.ico", "two/x.ico", path, error));
    EXPECT_EQ(error, "two/x.ico: x.ico was written for one/x.ico already; not overwritten");
    // A folder given with a trailing slash does not get a doubled slash in the path.
    cli::cOutputDir slash("out/");
    EXPECT_TRUE(slash.Claim("y.ico", "y.ico", path, error));
    EXPECT_EQ(path, "out/y.ico");
}

}  // namespace
