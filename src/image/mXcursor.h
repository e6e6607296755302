#pragma once
// Xcursor files, the cursors of X11 desktop themes, read and written through libXcursor. An
// Xcursor file holds, for each nominal size, a run of ARGB images (the animation's frames, each
// with its delay in milliseconds); here they become an animation whose frames are cursors with
// one 32-bit format per nominal size, and back.
#include <cstdint>
#include <string>
#include <vector>

#include "cAniCursor.h"

namespace mXcursor {

// Whether the file starts as an Xcursor file does ("Xcur").
bool FileLooksLikeXcursor(const std::string& path);
// An animated cursor or an Xcursor file, by content: both open as an animation, not as an icon.
bool FileOpensAsAnimation(const std::string& path);

// Reads every image of the file. notes gets a line for each thing that could not be kept
// (images larger than a cursor format may be, sizes with fewer frames than others, delays that
// are no whole sixtieth of a second).
bool Load(const std::string& path, cAniCursor& out, std::string& error, std::vector<std::string>* notes = nullptr);

// Writes the animation, its steps in order (a single-step one is a still cursor): one nominal
// size per format size the first frame has, the best depth of that size in each frame. Written
// beside and renamed. notes gets a line for each thing the file cannot keep: sizes left out,
// shallower formats of a size written from a deeper one, screen-inverting pixels made black.
bool Save(const cAniCursor& ani, const std::string& path, std::string& error, std::vector<std::string>* notes = nullptr);

// One format as straight (not premultiplied) 0xAARRGGBB pixels, row by row from the top. Below
// 32 bits the mask makes pixels transparent; screen-inverting pixels, which X cannot show,
// become opaque black.
// inverted, when given, gets the number of such pixels.
std::vector<uint32_t> FormatPixels(const cIcon& icon, int index, size_t* inverted = nullptr);

// Delays: jiffies of 1/60 s to milliseconds and back, never below one jiffy.
uint32_t JiffiesToMs(uint32_t jiffies);
uint32_t MsToJiffies(uint32_t ms);

}  // namespace mXcursor
