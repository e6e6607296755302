#pragma once
// The rules of an animated document's frames, free of any widget: how the steps of the
// animation follow when frames are added, removed or moved, each frame's rate, the sequence
// as text a user types, and which kind of file a save writes.
#include <cstdint>
#include <string>
#include <vector>

#include "image/cAniCursor.h"

namespace mFrames {

using Steps = std::vector<cAniCursor::Step>;

// Rates are kept between one jiffy and a minute, so that a typed number can neither stop the
// animation nor freeze it.
constexpr uint32_t MinJiffies = 1;
constexpr uint32_t MaxJiffies = 60 * cAniCursor::JiffiesPerSecond;
uint32_t ClampJiffies(uint32_t jiffies);

// A frame inserted at index (the frames from index on move up one): the steps keep showing
// their frames, and one step of jiffies shows the new frame right after the last step that
// shows frame after (at the end when after is -1 or no step shows it).
void FrameInserted(Steps& steps, int index, int after, uint32_t jiffies);
// Frame index removed: its steps go, the later frames' steps follow them down. When no step
// is left but frames are, each remaining frame gets one step of jiffies.
void FrameRemoved(Steps& steps, int index, int framesLeft, uint32_t jiffies);
// Frame from moved to position to (the frames between shift by one): the steps follow.
void FrameMoved(Steps& steps, int from, int to);

// The rate of the first step showing frame; fallback when none does.
uint32_t FrameRate(const Steps& steps, int frame, uint32_t fallback);
// Every step showing frame takes jiffies (clamped).
void SetFrameRate(Steps& steps, int frame, uint32_t jiffies);

// The steps as text: frames counted from 1, separated by spaces, each followed by "@" and its
// rate when that differs from the default ("1 2 3@20 2").
std::string SequenceText(const Steps& steps, uint32_t defaultJiffies);
// Reads text as SequenceText writes it (commas also separate). False, with why, when a step
// names a frame that does not exist, a rate is not a number in range, or no step is given.
bool ParseSequence(const std::string& text, int frameCount, uint32_t defaultJiffies, Steps& out,
                   std::string& why);

// Which history Edit, Undo (or Redo) steps: the frames' (added, removed, moved, rates, sequence)
// or the current format's pixels. Each offers the stamp of the edit it would take back (make
// again), 0 for none; undo takes the later edit, redo the earlier, so that both go through the
// edits in the order they were made.
enum class History { None, Pixels, Frames };
History HistoryToStep(bool redo, uint64_t pixelStamp, uint64_t framesStamp);

// The kind of file a path names, by its extension (case ignored). An Xcursor file has none of
// its own (theme files are bare names): it is told by its content, or asked for.
enum class FileKind { Unknown, Icon, Cursor, Animation, Xcursor };
FileKind KindOfPath(const std::string& path);
// A document is an animation when it has more than one frame or came from an animated file;
// File, Save then writes an animated cursor.
bool IsAnimation(int frameCount, bool fromAnimation);
// What a save to path writes: the kind asked for (an Xcursor file), else the path's kind, else
// the document's own (an animation, or the resource type's still file).
FileKind KindToWrite(const std::string& path, int frameCount, bool fromAnimation, int resourceType,
                     FileKind asked = FileKind::Unknown);
// Whether File, Save may write the document's own file, or must ask for a name (a save as):
// an untitled document, or an animation whose file cannot hold one. An Xcursor file holds any.
bool SaveNeedsName(const std::string& path, bool untitled, int frameCount, bool fromAnimation,
                   bool xcursorFile = false);

// What Save as offers ("description|pattern|..."), and the entry chosen first (counted from 1;
// 0: the one matching the file's extension). An animation or a cursor may also go to an Xcursor
// file, first when it came from one.
struct SaveAsChoices {
    std::string filter;
    int index = 0;
};
SaveAsChoices SaveAsFilter(bool animation, int resourceType, bool fromXcursor);
// The pattern of Save as's Xcursor entry: a theme file has any name.
inline constexpr const char* XcursorPattern = "*";
// The kind a chosen pattern of Save as asks for: Xcursor for its pattern, else Unknown (the
// name, which then has the pattern's extension, tells).
FileKind KindOfPattern(const std::string& pattern);

}  // namespace mFrames
