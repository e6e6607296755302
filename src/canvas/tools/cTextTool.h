#pragma once
// The text tool: the text in the engine's font, in colour A, in a box at the frame's corner
// that a drag moves. It shows on the format without changing it until it is merged.
#include "canvas/tools/cFrameTool.h"

class cTextTool : public cFrameTool {
public:
    using cFrameTool::cFrameTool;

    const char* CursorName() const override { return "CURSOR_POINTER"; }
    Floating Keeps() const override { return Floating::TextBox; }
    bool EnablesEffects() const override { return false; }

    void Compose(cToolContext& context) override;
    bool Merge(cToolContext& context) override;

protected:
    const char* IdleCursor() const override { return "CURSOR_NODROP"; }

private:
    // The text into the format's bitmaps; with screen, a 32-bit format's text pixels become
    // screen as well.
    void pvRender(cToolContext& context, bool screen);
};
