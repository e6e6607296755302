/*
 * Turns pointer events on the canvas into read-outs and picks. A move writes the position, and
 * with the colour selector also the pixel's colour, to the info bar and the palette cursor, and
 * announces them as the canvas's text. A button release with the colour selector or the hot-spot
 * tool applies the pick and switches back to the last drawing tool. Moving out of the canvas
 * clears the read-outs, the cursor and the announcement.
 */
#include "fMain.h"

#include "canvas/ucIconCanvas.h"
#include "controls/mAccessible.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mCanvasReadout.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

namespace {

// Collects in one value what the canvas reports for the pixel under the pointer.
mCanvasReadout::Pixel PixelAt(const ucIconCanvas& canvas, int x, int y) {
    mCanvasReadout::Pixel p;
    canvas.GetPixelInfo(x, y, p.bpp, p.red, p.green, p.blue, p.alpha, p.index, p.isScreen);
    return p;
}

}  // namespace

void fMain::DescribeCanvas() {
    const int tool = canvas_->Tool();
    const QString format = document_.HasCurrentFormat() ? list_->ItemText(CurrentFormat()) : QString();
    // The tooltip's first line is the tool's name; tooltips count from zero, the tools from one.
    const QString toolName = mAccessible::FirstLine(toolbarDrawTools_->GetTooltip(tool - 1));
    canvas_->setAccessibleDescription(format.isEmpty() ? toolName : tr("%1, %2").arg(format, toolName));
}

void fMain::CanvasMouseMove(int button, int, int x, int y, bool inSelection) {
    if (!document_.HasCurrentFormat()) return;
    mCanvasReadout::Pointer p;
    p.tool = canvas_->Tool();
    p.button = button;
    p.inSelection = inSelection;
    canvas_->GetMouseInfo(p.xDown, p.yDown, p.xCur, p.yCur);
    p.x = x;
    p.y = y;
    p.width = Icon().Width(CurrentFormat());
    p.height = Icon().Height(CurrentFormat());
    canvas_->GetSelectionInfo(p.frameX, p.frameY, p.frameW, p.frameH);
    const QString position = mCanvasReadout::PositionText(p);
    info_->SetTextInfo2(position);
    if (p.tool == ucIconCanvas::ToolColorSelector) {
        // Only a pixel of the format has a colour to tell.
        const bool inside = !position.isEmpty();
        const mCanvasReadout::Pixel pixel = inside ? PixelAt(*canvas_, x, y) : mCanvasReadout::Pixel{};
        info_->SetTextInfo3(inside ? mCanvasReadout::ColorText(pixel) : QString());
        const bool entry = inside && mCanvasReadout::ShowsEntry(pixel);
        // With no entry to show, the cursor keeps its index and is only hidden.
        palettePicker_->SetCursor(entry ? pixel.index : palettePicker_->CursorIndex(), entry);
    }
    info_->Refresh();
    // What the pointer reads, told as the canvas's text.
    const QString colour = p.tool == ucIconCanvas::ToolColorSelector ? info_->TextInfo3() : QString();
    mAccessible::Announce(canvas_, colour.isEmpty() || position.isEmpty() ? position : position + QStringLiteral(" ") + colour);
}

void fMain::CanvasMouseUp(int button, int, int x, int y, bool) {
    const int tool = canvas_->Tool();
    if (tool == ucIconCanvas::ToolColorSelector) {
        const bool inside = document_.HasCurrentFormat() && x >= 0 && y >= 0 &&
                            x < Icon().Width(CurrentFormat()) && y < Icon().Height(CurrentFormat());
        if (inside && (button == 1 || button == 2)) {
            const mCanvasReadout::Pixel pixel = PixelAt(*canvas_, x, y);
            const bool screen = mCanvasReadout::PicksScreen(pixel);
            cIconCanvasEx& e = pvEngine();
            // Red goes in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
            const uint32_t color = uint32_t(pixel.red) | uint32_t(pixel.green) << 8 | uint32_t(pixel.blue) << 16;
            if (button == 1) {
                // A screen pixel only sets the well's screen flag and leaves its stored colour as
                // it was.
                if (!screen) {
                    e.Set().ColorLngA = color;
                    e.Set().ColorIdxA = pixel.index;
                }
                e.Set().IsAScreen = screen;
                e.Set().SwapColors = false;
            } else {
                if (!screen) {
                    e.Set().ColorLngB = color;
                    e.Set().ColorIdxB = pixel.index;
                }
                e.Set().IsBScreen = screen;
                e.Set().SwapColors = true;
            }
            // The alpha is taken only from a 32-bit pixel, and only when the option is checked.
            if (pixel.bpp == 32 && chkPickAlpha_->isChecked()) alphaPicker_->SetValue(pixel.alpha);
            pvShowWells();
            palettePicker_->Refresh();
        }
        // The cursor and the colour read-out are cleared even when nothing was picked.
        palettePicker_->SetCursor(palettePicker_->CursorIndex(), false);
        info_->SetTextInfo3(QString());
        info_->Refresh();
        pvReturnToDrawingTool();
    } else if (tool == ucIconCanvas::ToolHotSpot) {
        pvReturnToDrawingTool();
    }
}

void fMain::CanvasMouseOut() {
    palettePicker_->SetCursor(palettePicker_->CursorIndex(), false);
    info_->SetTextInfo2(QString());
    info_->SetTextInfo3(QString());
    info_->Refresh();
    mAccessible::Announce(canvas_, QString());
}

void fMain::pvHotSpot(int x, int y) {
    // The hot spot must lie inside the format: 0 <= x < width and 0 <= y < height.
    if (!document_.HasCurrentFormat() || x < 0 || y < 0 || x >= Icon().Width(CurrentFormat()) ||
        y >= Icon().Height(CurrentFormat()))
        return;
    Icon().SetHotSpotX(CurrentFormat(), x);
    Icon().SetHotSpotY(CurrentFormat(), y);
    lblHotSpotV_->setText(QStringLiteral("%1,%2").arg(x).arg(y));
    // A change of the format like any other: undo keeps it and closing asks about it.
    document_.FormatChanged();
}

void fMain::pvReturnToDrawingTool() {
    // Both the canvas and the toolbar are set, so the two stay in step.
    canvas_->SetTool(lastDrawingTool_);
    toolbarDrawTools_->CheckButton(lastDrawingTool_, true);
    ShowToolOptions();
    canvas_->Refresh(false);
}
