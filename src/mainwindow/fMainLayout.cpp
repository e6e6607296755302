/*
 * Places the main window's controls and draws the actual-size preview. pvBuildToolbars creates the
 * four toolbars once. LayoutMainWindow then positions the controls from the client area's size,
 * column by column: formats and preview, then the colour wells, alpha slider and palette picker,
 * then the tools, their option frames and the canvas. Many positions are read back from controls
 * placed earlier in the same pass, so the order of its steps matters.
 */
#include "fMain.h"

#include <cmath>

#include <QPainter>

#include "canvas/mCanvasKeys.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/mToolPictures.h"
#include "image/ColorValueQt.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

namespace {

// Design sizes are what the controls were laid out with; a toolbar that needs more room for
// its buttons keeps its own size, so no button is ever cut off.
void SizeAtLeast(QWidget* w, int width, int height) {
    const QSize own = w->sizeHint();
    w->resize(std::max(width, own.width()), std::max(height, own.height()));
}

}  // namespace

void fMain::pvBuildToolbars() {
    // The layout string has one letter per button, matched one for one with the tooltip list: nine
    // in the main bar and ten tools.
    auto build = [this](ucToolbar*& bar, const QImage& strip, int w, int h, const char* layout,
                        const char* tips, bool edge, const QString& name) {
        bar = new ucToolbar(client_);
        bar->setAccessibleName(name);
        bar->SetBarStyle(2);
        bar->SetBarEdge(edge);
        bar->BuildToolbar(strip, mToolPictures::MaskColor, w, h, QString::fromLatin1(layout));
        bar->SetTooltips(tr(tips));
    };
    build(toolbarMain_, mToolPictures::MainStrip(), 16, 16, "BBB|BB|BBB|B",
          QT_TR_NOOP("New|Load|Save as...|Undo|Redo|Cut|Copy|Paste|Screen capture"), true,
          tr("Main toolbar"));
    build(toolbarFormat_, mToolPictures::FormatStrip(), 18, 18, "BB", QT_TR_NOOP("Add format|Remove format"), false,
          tr("Formats"));
    build(toolbarDrawTools_, mToolPictures::DrawToolsStrip(), 22, 18, "OOOOOOOOOO",
          QT_TR_NOOP("Selection frame|Pencil|Straight line|Brush|Eraser|Shape|Flood fill|Text|Color selector|"
                     "Set hot spot"),
          false, tr("Drawing tools"));
    // CheckButton takes the tool number, while tooltips count from zero, hence tool - 1 in the
    // loop below.
    toolbarDrawTools_->CheckButton(ucIconCanvas::ToolPencil, true);
    // Each tool's tooltip (and so its accessible description) names its key.
    for (int tool = ucIconCanvas::ToolSelection; tool <= ucIconCanvas::ToolHotSpot; ++tool)
        toolbarDrawTools_->SetTooltip(tool - 1, mCanvasKeys::ToolTip(toolbarDrawTools_->GetTooltip(tool - 1), tool));
    build(toolbarPixelMask_, mToolPictures::PixelMaskStrip(), 13, 13, "OOO",
          QT_TR_NOOP("Paint all pixels|Paint even pixels|Paint odd pixels"), false,
          tr("Pixel mask"));
    toolbarPixelMask_->CheckButton(1, true);
    SizeAtLeast(toolbarFormat_, 89, 33);
    SizeAtLeast(toolbarDrawTools_, 207, 27);
    SizeAtLeast(toolbarPixelMask_, 58, 21);
}

void fMain::LayoutMainWindow() {
    // Skipped while minimized, where the client area's size could give negative heights, and
    // before the client area exists.
    if (isMinimized() || !client_) return;
    const int sw = client_->width(), sh = client_->height();
    // Docked bars: the main toolbar along the top, the status bar along the bottom.
    toolbarMain_->setGeometry(0, 0, sw, 25);
    info_->setGeometry(0, sh - ucIconInfo::BarHeight, sw, ucIconInfo::BarHeight);
    const int statusH = info_->height();

    toolbarFormat_->move(4, 34);
    const int listTop = toolbarFormat_->height() + 40;
    // With sh 600, a status bar 20 high, a format bar 33 high and a preview 48 high, the list gets
    // 600 - (20 + 33 + 35 + 48 + 15) = 449.
    list_->setGeometry(5, listTop, list_->width(),
                       sh - (statusH + toolbarFormat_->height() + 35 + preview_->height() + 15));
    preview_->move(5, list_->y() + list_->height() + 5);
    colorScreen__->move(list_->x() + list_->width() + 10, 35);
    colorA_->move(colorScreen__->x() + colorScreen__->width() + 10, 35);
    colorB_->move(colorA_->x() + colorA_->width() + 2, 35);
    alphaPicker_->setGeometry(colorScreen__->x(), list_->y(), palettePicker_->width(), alphaPicker_->height());
    const int belowSlider = alphaPicker_->y() + alphaPicker_->height();
    // The palette picker and the canvas both end 10 pixels above the status bar, so their bottoms
    // line up.
    palettePicker_->setGeometry(colorScreen__->x(), belowSlider + 5, palettePicker_->width(),
                                sh - (statusH + belowSlider + 10));
    toolbarDrawTools_->move(colorB_->x() + colorB_->width() + 9, colorB_->y() - 1);
    toolbarPixelMask_->move(toolbarDrawTools_->x(), list_->y() - 1);
    // The width is the window width less the palette picker's right edge and 15; it is not
    // measured from the canvas's own left edge.
    canvas_->setGeometry(toolbarDrawTools_->x() + 1, palettePicker_->y(),
                         sw - (palettePicker_->width() + palettePicker_->x() + 15),
                         sh - (statusH + belowSlider + 10));
    pvPlaceFrameStrip();
    for (int i = 1; i <= FrameCount; ++i) {
        QWidget* frame = fraDrawTools(i);
        // All frames share one slot level with the list. A frame that hides the pixel mask starts
        // where that toolbar would be; the others start 10 pixels to its right.
        const int left = IsNoPixelMaskFrame(i) ? toolbarDrawTools_->x() + 1
                                               : toolbarPixelMask_->x() + toolbarPixelMask_->width() + 10;
        frame->setGeometry(left, list_->y(), frame->width(), alphaPicker_->height());
    }
}

// The actual-size preview.

QRect fMain::PreviewArea() const { return preview_->rect().adjusted(1, 1, -1, -1); }

void fMain::PaintPreview() {
    if (pvDrawPreviewPicture()) preview_->update();
}

bool fMain::pvDrawPreviewPicture() {
    // While an animation plays, the preview shows its steps.
    if (!document_.HasCurrentFormat() || IsPlaying()) return false;
    const QRect area = PreviewArea();
    // Centred, halves to the even neighbour; a larger format shows its middle.
    const int x = int(std::nearbyint((area.width() - Icon().Width(CurrentFormat())) * 0.5));
    const int y = int(std::nearbyint((area.height() - Icon().Height(CurrentFormat())) * 0.5));
    canvas_->PaintCanvas(previewPicture_, x, y);
    return true;
}

void fMain::ClearPreview() {
    // The picture is reallocated only when the area's size changes. It is then filled with the
    // screen colour, ready for the canvas to paint into.
    if (previewPicture_.size() != PreviewArea().size())
        previewPicture_ = QImage(PreviewArea().size(), QImage::Format_RGB32);
    previewPicture_.fill(ColorValue::ToQColor(colorScreen_));
    preview_->update();
}
