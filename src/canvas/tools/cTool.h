#pragma once
// One tool of the canvas: what a press, a move and a release do, what it paints under the
// hovering pointer, which pointer picture it shows, and the traits the main window asks
// about. The base is the tool that does nothing (a number the canvas does not know); the
// families derive from it. The numbers are ucIconCanvas::Tools, as settings and keys know them.
#include <memory>

#include <Qt>

class cToolContext;

class cTool {
public:
    // What a tool keeps over the format between presses.
    enum class Floating { None, Selection, TextBox };

    explicit cTool(int number) : number_(number) {}
    virtual ~cTool() = default;
    cTool(const cTool&) = delete;
    cTool& operator=(const cTool&) = delete;

    // The tool of a number; an unknown number gives the tool that does nothing.
    static std::unique_ptr<cTool> Make(int number);

    int Number() const { return number_; }
    // The pointer picture by resource name; null keeps the one shown.
    virtual const char* CursorName() const { return nullptr; }
    // The main window's options frame for this tool.
    virtual int OptionsFrame() const { return number_; }
    virtual Floating Keeps() const { return Floating::None; }
    // The window repaints with the hover pointer when a setting the pointer shows changes.
    virtual bool ShowsPointer() const { return true; }
    // Drawing tools are the ones the window returns to after a one-shot pick.
    virtual bool IsDrawingTool() const { return true; }
    // Flips, turns and filters are offered.
    virtual bool EnablesEffects() const { return true; }
    // The hover pointer is repainted at every tick of the canvas timer.
    virtual bool BlinksPointer() const { return false; }

    // A press inside the picture; true when the move it implies is to be handled at once.
    virtual bool Press(cToolContext&, int /*button*/) { return false; }
    // pressInside: the buttons held went down inside the picture. kind: 1 for a 32-bit
    // format, else 0 (the engine's target kinds).
    virtual void Move(cToolContext&, Qt::MouseButtons /*buttons*/, bool /*pressInside*/, int /*kind*/) {}
    virtual void Release(cToolContext&, int /*button*/) {}
    // The format onto the composite; the text tool shows its box in it.
    virtual void Compose(cToolContext& context);
    // Over the composite after the format: a floating selection.
    virtual void PaintFloating(cToolContext&) {}
    // Over the composite while the pointer hovers.
    virtual void PaintPointer(cToolContext&) {}
    // Puts what floats into the format; false when nothing did.
    virtual bool Merge(cToolContext&) { return false; }

private:
    int number_;
};
