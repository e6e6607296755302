#pragma once
// What a tool may reach of the canvas it works on: the engine, the format's two bitmaps and
// their backups, the composite, the selection frames, the pointer positions, and the few
// reactions (repaint, backup, cursor, notices) a tool triggers. Made by the canvas per event.
#include <cstdint>

#include "engine/PointF.h"

class cDIB;
class cIconCanvasEx;
class cRect;
class ucIconCanvas;

class cToolContext {
public:
    explicit cToolContext(ucIconCanvas& canvas) : canvas_(canvas) {}

    cIconCanvasEx& Engine();
    // The current format's colour image and mask, and their copies from before the stroke.
    cDIB& XOR();
    cDIB& AND();
    bool Is32() const;
    cDIB& BackupXOR();
    cDIB& BackupAND();
    // The 1:1 picture the view enlarges.
    cDIB& Composite();
    cRect& Frame();
    cRect& Origin();
    PointF Down() const;
    PointF Current() const;
    PointF Previous() const;
    // The pointer is held inside the picture while a frame moves.
    void SetConfined(bool confined);
    // What a transparent pixel of the composite shows: the screen colour or the checkerboard.
    uint32_t BackgroundAt(int x, int y) const;
    int HotSpotX() const;
    int HotSpotY() const;

    void Paint(bool toolPointer);
    void TakeBackup();
    void RestoreBackup();
    void EmptyFrames();
    // The format drawn 1:1 onto the composite.
    void DrawIcon();
    void SetCursor(const char* name);
    bool InSelection() const;
    void SelectionChanged();
    void IconChanged();

private:
    ucIconCanvas& canvas_;
};
