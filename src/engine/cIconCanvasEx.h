#pragma once
// The editing engine: the state every drawing tool shares (colours, opacity, pixel mask, widths,
// shape, tolerances, anti-aliasing, font and text, clipboard mask options) and the pixel
// operations on the two bitmaps of a format. It owns no bitmap between calls; the canvas hands
// in the colour image and mask and decides when to call what.
//
// Target kind, the last argument of every drawing operation:
//   0  the colour image of a 1-, 4-, 8- or 24-bit format (opaque colours, never anti-aliased)
//   1  a 32-bit ARGB surface (colour image of a 32-bit format or a transparent layer)
//   2  the 1-bit mask of a format below 32 bits (bit 0 opaque, bit 1 screen)
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QFont>
#include <QString>

#include "cEraserRegion.h"
#include "PointF.h"

class cDIB;
class cCoverage;

class cIconCanvasEx {
public:
    cIconCanvasEx();
    ~cIconCanvasEx();
    cIconCanvasEx(const cIconCanvasEx&) = delete;
    cIconCanvasEx& operator=(const cIconCanvasEx&) = delete;

    // --- State. A write only stores the value; nothing is redrawn or validated. ---
    struct Settings {
        uint32_t ColorScreen = 0;
        bool IsAScreen = false;
        bool IsBScreen = false;
        uint32_t ColorLngA = 0;
        uint32_t ColorLngB = 0xFFFFFF;
        uint8_t ColorIdxA = 0;
        uint8_t ColorIdxB = 1;
        bool SwapColors = false;
        int32_t PixelMask = 0;
        int32_t StraightLineWidth = 1;
        int32_t BrushLineWidth = 1;
        int32_t EraserBrushLineWidth = 1;
        int32_t ShapeLineWidth = 0;
        int32_t Shape = 0;
        uint8_t Alpha = 255;
        uint8_t EraserTolerance = 0;
        uint8_t FillToleranceA = 0;
        int32_t FillToleranceH = 0;
        int32_t FillToleranceS = 0;
        int32_t FillToleranceL = 0;
        bool Antialias = false;
        // Face name, size in points, bold and italic are what the text tool uses of it.
        QFont Font;
        QString Text;
        bool MaskImport = false;
        bool MaskExport = false;
        bool Import32bppOpaque = false;
    };
    const Settings& Get() const { return settings_; }
    Settings& Set() { return settings_; }

    // True when palette entry index may take another colour without harming screen pixels.
    bool IsPaletteBlackEntryAvailable(const cDIB& xorDib, const cDIB& andDib, uint8_t index) const;

    // --- Freehand tools: the whole stroke through all points, drawn once. ---
    void DrawPencil(cDIB& dib, const PointList& points, int kind);
    void DrawBrush(cDIB& dib, const PointList& points, int kind);
    // Secondary colour, clipped to the region when one is given (none: the hover preview).
    void DrawEraser(cDIB& dib, const PointList& points, int kind,
                    const cEraserRegion* region = nullptr);
    // The pixels of the backup pair the eraser may change; region is replaced.
    void BuildEraserMask(const cDIB& xorDib, const cDIB& andDib, cEraserRegion& region) const;
    // 32-bit colour image only: the pixels the layer covers lose opacity by the layer's alpha
    // and get back the backup's colour. Nothing happens for other depths or mismatched sizes.
    void ApplyScreenStroke(cDIB& xorDib, const cDIB& backup, const cDIB& layer) const;

    // --- Lines, shapes, text ---
    void DrawStraightLine(cDIB& dib, float x1, float y1, float x2, float y2, int kind);
    void DrawShape(cDIB& dib, float x1, float y1, float x2, float y2, int kind);
    // Size of Text in the current font, as laid out on the given colour image.
    void MeasureText(const cDIB& dib, float& width, float& height) const;
    void RenderText(cDIB& dib, float x, float y, float width, float height, int kind);

    // --- Flood fill from pixel (x, y); outside the format nothing happens. ---
    void FloodFillAt(cDIB& xorDib, cDIB& andDib, int x, int y);

    // --- Mask fix: the mask of a 32-bit colour image made again from its alpha. Fully
    // transparent pixels turn black. Nothing happens to other depths or mismatched masks.
    static bool FixMaskFromAlpha(cDIB& xorDib, cDIB& andDib);

    // Pixel read-out. Outside the format every output is left as it was.
    void QueryPixel(int x, int y, const cDIB& xorDib, const cDIB& andDib, int& bpp, uint8_t& red,
                    uint8_t& green, uint8_t& blue, uint8_t& alpha, uint8_t& index,
                    bool& isScreen) const;

private:
    friend struct cIconCanvasExProbe;  // white-box access for the unit tests

    // Colour of a slot for a target kind; use 0 paints, use 1 erases. ARGB, 0 for bad kinds.
    uint32_t pvResolveColor(int kind, int use, uint8_t alpha) const;
    static uint32_t pvToARGB(uint32_t color, uint8_t alpha);
    static uint32_t pvToColor(uint32_t argb);
    // Hue 0..360, saturation and value 0..100.
    void pvRGBToHSV(uint8_t r, uint8_t g, uint8_t b, int& h, int& s, int& v) const;
    bool pvPrimaryIsScreen() const { return settings_.SwapColors ? settings_.IsBScreen : settings_.IsAScreen; }

    void pvStroke(cDIB& dib, const PointList& points, int kind, int use, int width,
                  bool antialias, const cEraserRegion* region);
    void pvFillBelow32(cDIB& xorDib, cDIB& andDib, int x, int y);
    void pvFill32(cDIB& xorDib, int x, int y);
    static void pvApplyScreen(cDIB& xorDib, const cDIB& backup, const uint8_t* layerTop,
                              std::ptrdiff_t layerStride);
    // Applies a coverage layer to the target in the colour the kind resolves to.
    void pvComposite(cDIB& dib, const cCoverage& coverage, int kind, uint32_t argb,
                     const cEraserRegion* region) const;

    Settings settings_;

    // Point offsets set by the stroke and shape operations before they draw.
    float offset1_ = 0.0f;
    float offset2_ = 0.0f;
    // Flood-fill conversion tables, made on first use.
    // Working memory of the flood fill, kept only to spare the allocations.
    std::vector<uint8_t> fillVisited_;
    std::vector<int32_t> fillQueue_;
    std::vector<uint32_t> fillLayer_;
};
