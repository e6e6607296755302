// The frame rules: how the steps follow frames that come, go and move, the rates, the sequence
// as typed, and the kind of file a save writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mFrames.h"

namespace {

using mFrames::Steps;

// Steps written as a user types them (frames from 1, "@rate" when not the default of 10).
Steps S(const std::string& text) {
    // Parses with 100 frames and the default rate 10, so any frame number a case uses is in range;
    // a refusal fails the test with its reason, but the steps are returned anyway.
    Steps steps;
    std::string why;
    EXPECT_TRUE(mFrames::ParseSequence(text, 100, 10, steps, why)) << why;
    return steps;
}

// Writes steps back with 10 as the default rate, so "@10" is left out and cases can compare short
// strings such as "1 2 3@5 4".
std::string Text(const Steps& steps) { return mFrames::SequenceText(steps, 10); }

struct EditCase {
    const char* name;
    const char* before;
    // Indices here are 0-based, while the frames in the sequence text count from 1. For moves, b
    // is the destination index; for insertion, b = -1 means there is no neighbour.
    int a, b;  // inserted: index, after; removed: index, frames left; moved: from, to
    // For an insertion, this is the rate of the new frame's step. For a removal, it is the rate
    // given to the steps made when no step is left. Moves ignore it.
    uint32_t jiffies;
    const char* after;
};

// The case name becomes part of the gtest test name, so each name in a table must be unique and
// made of letters and digits.
std::string CaseName(const testing::TestParamInfo<EditCase>& info) { return info.param.name; }

class FrameInsertedTest : public testing::TestWithParam<EditCase> {};

TEST_P(FrameInsertedTest, StepsFollowTheirFramesAndTheNewOneFollowsItsNeighbour) {
    Steps steps = S(GetParam().before);
    // Example "AfterTheMiddleFrameShiftsTheLastOne": "1 2 3" with new index 2 after index 1. Old
    // frame 3 is renumbered 4, and the new frame 3 gets a step at rate 5 right after the step
    // showing frame 2, giving "1 2 3@5 4".
    mFrames::FrameInserted(steps, GetParam().a, GetParam().b, GetParam().jiffies);
    EXPECT_EQ(Text(steps), GetParam().after);
}

// In "AfterAFrameNoStepShowsGoesLast", the neighbour at index 1 (frame 2) has no step, so the new
// step goes at the end. In "RateBelowOneJiffyIsRaised", jiffies 0 becomes @1.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameInsertedTest,
    testing::Values(EditCase{"AfterTheOnlyFrame", "1", 1, 0, 10, "1 2"},
                    EditCase{"AfterTheMiddleFrameShiftsTheLastOne", "1 2 3", 2, 1, 5, "1 2 3@5 4"},
                    EditCase{"AfterTheLastShowingOfAFrameShownTwice", "1 2 1 2", 2, 1, 10, "1 2 1 2 3"},
                    EditCase{"AfterAFrameNoStepShowsGoesLast", "1 3", 2, 1, 10, "1 4 3"},
                    EditCase{"AtTheStartWithNoNeighbourGoesLast", "1 2", 0, -1, 7, "2 3 1@7"},
                    EditCase{"RateBelowOneJiffyIsRaised", "1", 1, 0, 0, "1 2@1"}),
    CaseName);

class FrameRemovedTest : public testing::TestWithParam<EditCase> {};

TEST_P(FrameRemovedTest, ItsStepsGoAndLaterFramesFollowDown) {
    Steps steps = S(GetParam().before);
    // Example "OneShownTwiceLosesBothSteps": "1 2 1 3" with index 0 removed. Both steps naming
    // frame 1 go, and frames 2 and 3 become 1 and 2, giving "1 2".
    mFrames::FrameRemoved(steps, GetParam().a, GetParam().b, GetParam().jiffies);
    EXPECT_EQ(Text(steps), GetParam().after);
}

// In "TheOnlyShownFrameGivesEveryFrameLeftAStep", removing frame 2 leaves no step, so each of the
// 3 frames left gets one step at the given rate 6.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameRemovedTest,
    testing::Values(EditCase{"TheFirst", "1 2 3@4", 0, 2, 10, "1 2@4"},
                    EditCase{"TheLast", "1 2 3", 2, 2, 10, "1 2"},
                    EditCase{"OneShownTwiceLosesBothSteps", "1 2 1 3", 0, 2, 10, "1 2"},
                    EditCase{"OneNoStepShowsLeavesTheStepsButRenumbers", "1 3", 1, 2, 10, "1 2"},
                    EditCase{"TheOnlyShownFrameGivesEveryFrameLeftAStep", "2 2@3", 1, 3, 6, "1@6 2@6 3@6"}),
    CaseName);

class FrameMovedTest : public testing::TestWithParam<EditCase> {};

TEST_P(FrameMovedTest, StepsKeepShowingTheSamePictures) {
    Steps steps = S(GetParam().before);
    // Example "FirstToLast": frame 1 moves to position 4 and the rest shift down. Each step is
    // renumbered to keep its picture and rate: "1 2 3 4@5" becomes "4 1 2 3@5".
    mFrames::FrameMoved(steps, GetParam().a, GetParam().b);
    EXPECT_EQ(Text(steps), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameMovedTest,
    testing::Values(EditCase{"RightByOne", "1 2 3 4", 1, 2, 0, "1 3 2 4"},
                    EditCase{"FirstToLast", "1 2 3 4@5", 0, 3, 0, "4 1 2 3@5"},
                    EditCase{"LastToFirst", "1 2 3 4", 3, 0, 0, "2 3 4 1"},
                    EditCase{"InPlace", "1 2 1", 1, 1, 0, "1 2 1"}),
    CaseName);

TEST(FrameRates, AFrameRateIsItsFirstStepsAndSettingItReachesEveryStepShowingIt) {
    Steps steps = S("1@4 2@8 1@6 3");
    // FrameRate takes a 0-based frame index and returns the rate of the first step showing that
    // frame (4, not the later 6), or the fallback 99 when no step shows it.
    EXPECT_EQ(mFrames::FrameRate(steps, 0, 99), 4u);
    EXPECT_EQ(mFrames::FrameRate(steps, 3, 99), 99u) << "no step shows frame 3";
    // SetFrameRate changes every step showing that frame, so both steps for frame 1 become @12
    // while frame 2's step keeps @8.
    mFrames::SetFrameRate(steps, 0, 12);
    EXPECT_EQ(Text(steps), "1@12 2@8 1@12 3");
    // Rates are clamped on setting: 0 is raised to MinJiffies here, and 1000000 is lowered to
    // MaxJiffies below.
    mFrames::SetFrameRate(steps, 1, 0);
    EXPECT_EQ(mFrames::FrameRate(steps, 1, 99), mFrames::MinJiffies);
    mFrames::SetFrameRate(steps, 2, 1000000);
    EXPECT_EQ(mFrames::FrameRate(steps, 2, 99), mFrames::MaxJiffies);
}

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    const char* steps;  // as SequenceText writes them, or the start of the reason
};

class SequenceTextTest : public testing::TestWithParam<ParseCase> {};

// Parses against only 3 frames, so "4" is past the last frame. The steps start as "1" so the test
// can check that a refusal leaves them unchanged.
TEST_P(SequenceTextTest, ReadsWhatUsersTypeAndRefusesWhatNamesNoFrame) {
    const ParseCase& c = GetParam();
    Steps steps = S("1");
    const Steps before = steps;
    std::string why;
    ASSERT_EQ(mFrames::ParseSequence(c.text, 3, 10, steps, why), c.ok) << why;
    if (c.ok) {
        EXPECT_EQ(Text(steps), c.steps);
        // Written out again it reads back the same.
        Steps again;
        // Round trip: the written text must parse back to steps equal to the ones it was written
        // from.
        ASSERT_TRUE(mFrames::ParseSequence(mFrames::SequenceText(steps, 10), 3, 10, again, why));
        EXPECT_EQ(again, steps);
    } else {
        // rfind with position 0 is a starts-with test, so the table gives only the beginning of
        // the reason.
        EXPECT_EQ(why.rfind(c.steps, 0), 0u) << why;
        EXPECT_EQ(steps, before) << "a refused text leaves the steps";
    }
}

// Commas and spaces both separate steps. "09" reads as 9, and a rate equal to the default 10 is
// dropped on output. 60 is accepted and 3601 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceTextTest,
    testing::Values(ParseCase{"Plain", "1 2 3", true, "1 2 3"},
                    ParseCase{"RatesAndCommas", "1@5,2 , 3@60 2", true, "1@5 2 3@60 2"},
                    ParseCase{"TheDefaultRateIsLeftOut", "1@10 2@09", true, "1 2@9"},
                    ParseCase{"OneStepOnly", "  2 ", true, "2"},
                    ParseCase{"FrameZero", "0 1", false, "Step 1 (\"0\") names no frame"},
                    ParseCase{"FramePastTheLast", "1 4", false, "Step 2 (\"4\") names no frame"},
                    ParseCase{"NotANumber", "1 x", false, "Step 2"},
                    ParseCase{"HugeNumber", "99999999999999", false, "Step 1"},
                    ParseCase{"RateZero", "1@0", false, "Step 1 (\"1@0\") has no rate"},
                    ParseCase{"RateAboveAMinute", "1@3601", false, "Step 1 (\"1@3601\") has no rate"},
                    ParseCase{"RateMissing", "1@", false, "Step 1"},
                    ParseCase{"Empty", " , ", false, "The sequence has no step."}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct HistoryCase {
    const char* name;
    bool redo;
    uint64_t pixels, frames;
    mFrames::History step;
};

class HistoryToStepTest : public testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryToStepTest, UndoTakesTheLaterEditAndRedoTheEarlier) {
    const HistoryCase& c = GetParam();
    // Each count is nonzero only when that kind has something to step over. Undo picks the kind
    // with the larger nonzero count (3 vs 5 gives Frames) and redo the smaller (3 vs 5 gives
    // Pixels). A lone nonzero count wins, and two zeros give None.
    EXPECT_EQ(mFrames::HistoryToStep(c.redo, c.pixels, c.frames), c.step);
}

using H = mFrames::History;
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryToStepTest,
    testing::Values(HistoryCase{"NothingToUndo", false, 0, 0, H::None},
                    HistoryCase{"NothingToRedo", true, 0, 0, H::None},
                    HistoryCase{"UndoOnlyPixels", false, 4, 0, H::Pixels},
                    HistoryCase{"UndoOnlyFrames", false, 0, 4, H::Frames},
                    HistoryCase{"UndoAFrameEditAfterAStroke", false, 3, 5, H::Frames},
                    HistoryCase{"UndoAStrokeOnANewFrame", false, 6, 5, H::Pixels},
                    HistoryCase{"RedoTheStrokeBeforeTheFrameEdit", true, 3, 5, H::Pixels},
                    HistoryCase{"RedoTheFrameEditBeforeTheStroke", true, 6, 5, H::Frames},
                    HistoryCase{"RedoOnlyFrames", true, 0, 2, H::Frames},
                    HistoryCase{"RedoOnlyPixels", true, 2, 0, H::Pixels}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

struct KindCase {
    const char* name;
    const char* path;
    int frames;
    bool fromAnimation;
    int resourceType;
    mFrames::FileKind written;
    bool untitled;
    bool needsName;
    // These defaults let rows give only the first eight fields: nothing is asked for, and the file
    // is not an Xcursor file.
    mFrames::FileKind asked = mFrames::FileKind::Unknown;
    bool xcursorFile = false;
};

class SaveKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(SaveKindTest, SaveWritesTheRightKindAndAsksForANameWhenTheFileCannotHoldTheDocument) {
    const KindCase& c = GetParam();
    // In these rows, resourceType 1 is written as an Icon and 2 as a Cursor when the document is
    // still. The extension match ignores case (".ANI", ".Ico").
    EXPECT_EQ(mFrames::KindToWrite(c.path, c.frames, c.fromAnimation, c.resourceType, c.asked), c.written);
    EXPECT_EQ(mFrames::SaveNeedsName(c.path, c.untitled, c.frames, c.fromAnimation, c.xcursorFile), c.needsName);
}

using K = mFrames::FileKind;
// In "FramesWithoutExtension", the dot in the folder "/d.x" is not taken as an extension. In that
// row the kind is Animation and a name is still asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveKindTest,
    testing::Values(
        // A still document is written as the resource it is, whatever its name, as always.
        KindCase{"StillCursor", "/d/a.cur", 1, false, 2, K::Cursor, false, false},
        KindCase{"StillIconNamedCur", "/d/a.cur", 1, false, 1, K::Icon, false, false},
        KindCase{"StillWithoutExtension", "/d/a", 1, false, 2, K::Cursor, false, false},
        KindCase{"StillUntitled", "/d/", 1, false, 1, K::Icon, true, true},
        KindCase{"StillNamedAniBecomesOne", "/d/a.ANI", 1, false, 2, K::Animation, false, false},
        // Several frames, or a file that was an animation: an animated cursor.
        KindCase{"FramesNamedAni", "/d/a.ani", 3, false, 2, K::Animation, false, false},
        KindCase{"FramesNamedCurWriteTheCurrentFrame", "/d/a.cur", 3, false, 2, K::Cursor, false, true},
        KindCase{"FramesNamedIco", "/d/a.Ico", 3, false, 2, K::Icon, false, true},
        KindCase{"FramesWithoutExtension", "/d.x/a", 3, false, 2, K::Animation, false, true},
        KindCase{"OneFrameFromAnAni", "/d/a.ani", 1, true, 2, K::Animation, false, false},
        KindCase{"OneFrameFromAnAniUntitled", "/d/a.ani", 1, true, 2, K::Animation, true, true},
        // An Xcursor file: written when asked for, whatever the name; its own file holds frames.
        KindCase{"XcursorAskedForAStillCursor", "/t/left_ptr", 1, false, 2, K::Xcursor, false, false, K::Xcursor, true},
        KindCase{"XcursorAskedWithAnotherExtension", "/t/a.cur", 3, false, 2, K::Xcursor, false, false, K::Xcursor, true},
        KindCase{"FramesOfAnXcursorFileNeedNoOtherName", "/t/watch", 3, false, 2, K::Animation, false, false,
                 K::Unknown, true},
        KindCase{"AnUntitledXcursorStillAsks", "/t/", 3, false, 2, K::Xcursor, true, true, K::Xcursor, true}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    bool animation;
    int resourceType;
    bool fromXcursor;
    const char* filter;
    int index;
    const char* chosenPattern;  // the entry chosen first
};

class SaveAsChoicesTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SaveAsChoicesTest, XcursorIsOfferedBesideTheOthersAndChosenFirstForAnXcursorFile) {
    const ChoiceCase& c = GetParam();
    // The filter is a '|'-separated list of alternating names and patterns. The index is 1-based,
    // and 0 means no entry is chosen first.
    const mFrames::SaveAsChoices choices = mFrames::SaveAsFilter(c.animation, c.resourceType, c.fromXcursor);
    EXPECT_EQ(choices.filter, c.filter);
    EXPECT_EQ(choices.index, c.index);
    if (c.index > 0) {
        // The pattern at the chosen entry, and the kind it asks for.
        std::vector<std::string> parts;
        // Splits the filter on '|', so entry n's pattern sits at part 2n-1. For example, index 4
        // gives part 7, "*", of 8 parts.
        size_t at = 0;
        for (size_t bar; (bar = choices.filter.find('|', at)) != std::string::npos; at = bar + 1)
            parts.push_back(choices.filter.substr(at, bar - at));
        parts.push_back(choices.filter.substr(at));
        ASSERT_LT(size_t(2 * c.index - 1), parts.size());
        EXPECT_EQ(parts[size_t(2 * c.index - 1)], c.chosenPattern);
        // KindOfPattern maps "*" to Xcursor, while "*.ani" maps to Unknown.
        EXPECT_EQ(mFrames::KindOfPattern(c.chosenPattern), c.fromXcursor ? K::Xcursor : K::Unknown);
    }
}

// A still cursor offers Cursor and Xcursor. An icon (resourceType 1) gets no Xcursor entry, and an
// animation offers all four kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveAsChoicesTest,
    testing::Values(
        ChoiceCase{"Animation", true, 2, false, "Animated cursor|*.ani|Cursor|*.cur|Icon|*.ico|Xcursor|*", 1, "*.ani"},
        ChoiceCase{"AnimationFromXcursor", true, 2, true, "Animated cursor|*.ani|Cursor|*.cur|Icon|*.ico|Xcursor|*", 4,
                   "*"},
        ChoiceCase{"StillCursorByItsExtension", false, 2, false, "Cursor|*.cur|Xcursor|*", 0, ""},
        ChoiceCase{"StillCursorFromXcursor", false, 2, true, "Cursor|*.cur|Xcursor|*", 2, "*"},
        ChoiceCase{"IconHasNoHotSpotForXcursor", false, 1, false, "Icon|*.ico", 0, ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
