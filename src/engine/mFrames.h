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

// The kind of file a path names, by its extension (case ignored).
enum class FileKind { Unknown, Icon, Cursor, Animation };
FileKind KindOfPath(const std::string& path);
// A document is an animation when it has more than one frame or came from an animated file;
// File, Save then writes an animated cursor.
bool IsAnimation(int frameCount, bool fromAnimation);
// What a save to path writes: the path's kind, else the document's own (an animation, or the
// resource type's still file).
FileKind KindToWrite(const std::string& path, int frameCount, bool fromAnimation, int resourceType);
// Whether File, Save may write the document's own file, or must ask for a name (a save as):
// an untitled document, or an animation whose file cannot hold one.
bool SaveNeedsName(const std::string& path, bool untitled, int frameCount, bool fromAnimation);

}  // namespace mFrames
