#pragma once
// What the status bar says about the pointer over the canvas, and what a colour pick takes:
// rules without widgets, so the window only shows their answers.
#include <cstdint>

#include <QString>

namespace mCanvasReadout {

struct Pointer {
    int tool = 0;
    int button = 0;  // 1 left, 2 right, 4 middle; 0 none
    bool inSelection = false;
    int xDown = 0, yDown = 0;        // where the button went down
    int xCur = 0, yCur = 0;          // where the pointer is now
    int x = 0, y = 0;                // the event's own point
    int width = 0, height = 0;       // the format
    int frameX = 0, frameY = 0, frameW = 0, frameH = 0;  // the selection frame or text box
};

// The position or size text; empty off the format and where a tool shows nothing.
QString PositionText(const Pointer& p);

struct Pixel {
    int bpp = 0;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0, index = 0;
    bool isScreen = false;
};

// "Screen", or "RGB: r,g,b" with " Entry: i" below 24 bits and " Alpha: a" at 32 bits.
QString ColorText(const Pixel& pixel);
// Whether the picker's entry cursor goes to the pixel's palette entry.
bool ShowsEntry(const Pixel& pixel);
// A pick takes the screen for screen pixels and, at 32 bits, for fully transparent ones.
bool PicksScreen(const Pixel& pixel);

// While a pasted or lifted selection floats: how to keep it (Enter or the pop-up's merge item,
// named by its caption) and that another tool drops it; empty otherwise.
QString FloatingHint(bool floats, const QString& mergeCaption);

}  // namespace mCanvasReadout
