/*
 * Turns the pointer state over the canvas and a sampled pixel into status bar text, and decides
 * what a colour pick takes. The window fills Pointer and Pixel and shows the answers. Small
 * formatters build "x,y" and "wxh" pieces that PositionText combines per tool.
 */
#include "mCanvasReadout.h"

#include <cstdlib>

#include "canvas/ucIconCanvas.h"

namespace mCanvasReadout {

namespace {

QString Point(int x, int y) { return QStringLiteral("%1,%2").arg(x).arg(y); }
QString Size(int w, int h) { return QStringLiteral("%1x%2").arg(w).arg(h); }
// The size counts both end pixels: down at 2,3 and now at 5,1 gives "2,3 4x3".
QString Dragged(const Pointer& p) {
    return Point(p.xDown, p.yDown) + QLatin1Char(' ') +
           Size(std::abs(p.xCur - p.xDown) + 1, std::abs(p.yCur - p.yDown) + 1);
}
QString Frame(const Pointer& p) {
    return Point(p.frameX, p.frameY) + QLatin1Char(' ') + Size(p.frameW, p.frameH);
}

}  // namespace

QString PositionText(const Pointer& p) {
    // The check uses the current point, even for the tools that then show the event's own point.
    if (p.xCur < 0 || p.yCur < 0 || p.xCur >= p.width || p.yCur >= p.height) return QString();
    switch (p.tool) {
        case ucIconCanvas::ToolSelection:
            if (p.inSelection) return Frame(p);
            if (p.button == 1) return Dragged(p);
            return Point(p.xCur, p.yCur);
        case ucIconCanvas::ToolLine:
            // While a button is down the line shows both ends, the start first and then the
            // current point.
            return p.button ? Point(p.xDown, p.yDown) + QLatin1Char(' ') + Point(p.xCur, p.yCur) : Point(p.xCur, p.yCur);
        case ucIconCanvas::ToolShape: return p.button ? Dragged(p) : Point(p.xCur, p.yCur);
        case ucIconCanvas::ToolText: return p.inSelection ? Frame(p) : QString();
        // The eraser shows where it is, as the pencil and the brush do.
        default: return Point(p.x, p.y);
    }
}

QString ColorText(const Pixel& pixel) {
    if (pixel.isScreen) return QStringLiteral("Screen");
    QString text = QStringLiteral("RGB: %1,%2,%3").arg(pixel.red).arg(pixel.green).arg(pixel.blue);
    // Formats of up to 8 bits add the palette entry and 32 bits add the alpha; 16 and 24 bits add
    // nothing.
    if (pixel.bpp <= 8) text += QStringLiteral(" Entry: %1").arg(pixel.index);
    else if (pixel.bpp == 32) text += QStringLiteral(" Alpha: %1").arg(pixel.alpha);
    return text;
}

bool ShowsEntry(const Pixel& pixel) { return !pixel.isScreen && pixel.bpp <= 8; }

bool PicksScreen(const Pixel& pixel) { return pixel.isScreen || (pixel.bpp == 32 && pixel.alpha == 0); }

QString FloatingHint(bool floats, const QString& mergeCaption) {
    if (!floats) return {};
    return QStringLiteral("Floating: Enter or right-click \"%1\" merges it; another tool drops it").arg(mergeCaption);
}

}  // namespace mCanvasReadout
