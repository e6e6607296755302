/*
 * Keeps an animation's steps (frame index plus rate in jiffies) in line with frame edits, and
 * turns steps to and from typed text. It also picks which history an undo or redo steps and which
 * kind of file a save writes. The step editors change the vector in place, while ParseSequence
 * builds a fresh one and replaces out only on success.
 */
#include "mFrames.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace mFrames {

uint32_t ClampJiffies(uint32_t jiffies) { return std::clamp(jiffies, MinJiffies, MaxJiffies); }

void FrameInserted(Steps& steps, int index, int after, uint32_t jiffies) {
    // The steps are renumbered first so that shown can be compared with the new numbering. With
    // index 2 and after 3, old frame 3 becomes 4, so the new step goes after the last step showing
    // 4.
    for (cAniCursor::Step& step : steps)
        if (step.frame >= index) ++step.frame;
    // after names the frame as it was numbered before the insertion.
    const int shown = after >= index ? after + 1 : after;
    auto at = steps.end();
    // Keeps the last match, so the step lands after the final appearance; at stays at end when
    // nothing matches.
    if (after >= 0) {
        for (auto it = steps.begin(); it != steps.end(); ++it)
            if (it->frame == shown) at = it + 1;
    }
    steps.insert(at, cAniCursor::Step{index, ClampJiffies(jiffies)});
}

void FrameRemoved(Steps& steps, int index, int framesLeft, uint32_t jiffies) {
    std::erase_if(steps, [index](const cAniCursor::Step& step) { return step.frame == index; });
    // Erasing must come before the shift down; otherwise the steps of frame index+1 would become
    // index and be erased with it.
    for (cAniCursor::Step& step : steps)
        if (step.frame > index) --step.frame;
    // With framesLeft 0 the list stays empty.
    if (steps.empty())
        for (int f = 0; f < framesLeft; ++f) steps.push_back({f, ClampJiffies(jiffies)});
}

void FrameMoved(Steps& steps, int from, int to) {
    if (from == to) return;
    // From 1 to 3: frame 1 becomes 3, 2 becomes 1 and 3 becomes 2. Frames outside the span keep
    // their numbers.
    for (cAniCursor::Step& step : steps) {
        if (step.frame == from) step.frame = to;
        else if (from < to && step.frame > from && step.frame <= to) --step.frame;
        else if (to < from && step.frame >= to && step.frame < from) ++step.frame;
    }
}

uint32_t FrameRate(const Steps& steps, int frame, uint32_t fallback) {
    for (const cAniCursor::Step& step : steps)
        if (step.frame == frame) return step.jiffies;
    return fallback;
}

// A frame no step shows is left without a rate.
void SetFrameRate(Steps& steps, int frame, uint32_t jiffies) {
    for (cAniCursor::Step& step : steps)
        if (step.frame == frame) step.jiffies = ClampJiffies(jiffies);
}

std::string SequenceText(const Steps& steps, uint32_t defaultJiffies) {
    std::string text;
    for (const cAniCursor::Step& step : steps) {
        if (!text.empty()) text += ' ';
        // Frame 2 at the default rate prints "3"; at 20 jiffies against a default of 10 it prints
        // "3@20".
        text += std::to_string(step.frame + 1);
        if (step.jiffies != defaultJiffies) text += '@' + std::to_string(step.jiffies);
    }
    return text;
}

namespace {

// A whole number of decimal digits only, no greater than limit.
bool ReadNumber(const std::string& digits, uint64_t limit, uint64_t& value) {
    // Nine digits at most keeps value*10 well inside uint64 and still covers any limit used here.
    // Signs, blanks and empty text are rejected.
    if (digits.empty() || digits.size() > 9) return false;
    value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return value <= limit;
}

}  // namespace

bool ParseSequence(const std::string& text, int frameCount, uint32_t defaultJiffies, Steps& out,
                   std::string& why) {
    std::string spaced = text;
    // "1,2 3" becomes three words.
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream words(spaced);
    Steps steps;
    for (std::string word; words >> word;) {
        const size_t at = word.find('@');
        const std::string framePart = word.substr(0, at);
        uint64_t frame = 0;
        if (!ReadNumber(framePart, uint64_t(frameCount), frame) || frame < 1) {
            why = "Step " + std::to_string(steps.size() + 1) + " (\"" + word + "\") names no frame from 1 to " +
                  std::to_string(frameCount) + ".";
            return false;
        }
        uint64_t jiffies = defaultJiffies;
        // A trailing "@" leaves empty digits and is rejected; without "@" the default rate
        // applies.
        if (at != std::string::npos &&
            (!ReadNumber(word.substr(at + 1), MaxJiffies, jiffies) || jiffies < MinJiffies)) {
            why = "Step " + std::to_string(steps.size() + 1) + " (\"" + word + "\") has no rate from " +
                  std::to_string(MinJiffies) + " to " + std::to_string(MaxJiffies) + " jiffies.";
            return false;
        }
        // Checked before the push, so exactly MaxSteps steps are accepted and one more fails.
        if (steps.size() >= size_t(cAniCursor::MaxSteps)) {
            why = "More than " + std::to_string(cAniCursor::MaxSteps) + " steps.";
            return false;
        }
        steps.push_back({int(frame - 1), uint32_t(jiffies)});
    }
    if (steps.empty()) {
        why = "The sequence has no step.";
        return false;
    }
    out = std::move(steps);
    return true;
}

History HistoryToStep(bool redo, uint64_t pixelStamp, uint64_t framesStamp) {
    if (!pixelStamp && !framesStamp) return History::None;
    if (!pixelStamp) return History::Frames;
    if (!framesStamp) return History::Pixels;
    // With a pixel stamp of 5 and a frames stamp of 7, undo takes Frames (the later edit) and redo
    // takes Pixels (the earlier one).
    const bool framesLater = framesStamp > pixelStamp;
    return framesLater != redo ? History::Frames : History::Pixels;
}

FileKind KindOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash, as in "dir.d/file", belongs to a folder name, so the path has
    // no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileKind::Unknown;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "ico") return FileKind::Icon;
    if (extension == "cur") return FileKind::Cursor;
    if (extension == "ani") return FileKind::Animation;
    return FileKind::Unknown;
}

bool IsAnimation(int frameCount, bool fromAnimation) { return frameCount > 1 || fromAnimation; }

FileKind KindToWrite(const std::string& path, int frameCount, bool fromAnimation, int resourceType,
                     FileKind asked) {
    if (asked != FileKind::Unknown) return asked;
    const FileKind named = KindOfPath(path);
    if (named == FileKind::Animation) return named;
    // An animation named "a.ico" is written as an icon. One with no known extension is written as
    // an animation.
    if (IsAnimation(frameCount, fromAnimation)) return named == FileKind::Unknown ? FileKind::Animation : named;
    // A still document is written as the resource it is, whatever its name says.
    return resourceType == 2 ? FileKind::Cursor : FileKind::Icon;
}

bool SaveNeedsName(const std::string& path, bool untitled, int frameCount, bool fromAnimation,
                   bool xcursorFile) {
    if (untitled || path.empty()) return true;
    if (xcursorFile) return false;
    return IsAnimation(frameCount, fromAnimation) && KindOfPath(path) != FileKind::Animation;
}

SaveAsChoices SaveAsFilter(bool animation, int resourceType, bool fromXcursor) {
    const std::string xcursor = std::string("|Xcursor|") + XcursorPattern;
    // An animation whose name holds only a frame is asked a name for the whole: animated first.
    if (animation) return {"Animated cursor|*.ani|Cursor|*.cur|Icon|*.ico" + xcursor, fromXcursor ? 4 : 1};
    if (resourceType == 2) return {"Cursor|*.cur" + xcursor, fromXcursor ? 2 : 0};
    return {"Icon|*.ico", 0};
}

FileKind KindOfPattern(const std::string& pattern) {
    return pattern == XcursorPattern ? FileKind::Xcursor : FileKind::Unknown;
}

}  // namespace mFrames
