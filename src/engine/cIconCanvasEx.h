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
    uint32_t ColorScreen() const { return colorScreen_; }
    void SetColorScreen(uint32_t v) { colorScreen_ = v; }
    bool IsAScreen() const { return isAScreen_; }
    void SetIsAScreen(bool v) { isAScreen_ = v; }
    bool IsBScreen() const { return isBScreen_; }
    void SetIsBScreen(bool v) { isBScreen_ = v; }
    uint32_t ColorLngA() const { return colorLngA_; }
    void SetColorLngA(uint32_t v) { colorLngA_ = v; }
    uint32_t ColorLngB() const { return colorLngB_; }
    void SetColorLngB(uint32_t v) { colorLngB_ = v; }
    uint8_t ColorIdxA() const { return colorIdxA_; }
    void SetColorIdxA(uint8_t v) { colorIdxA_ = v; }
    uint8_t ColorIdxB() const { return colorIdxB_; }
    void SetColorIdxB(uint8_t v) { colorIdxB_ = v; }
    bool SwapColors() const { return swapColors_; }
    void SetSwapColors(bool v) { swapColors_ = v; }
    int32_t PixelMask() const { return pixelMask_; }
    void SetPixelMask(int32_t v) { pixelMask_ = v; }
    int32_t StraightLineWidth() const { return straightLineWidth_; }
    void SetStraightLineWidth(int32_t v) { straightLineWidth_ = v; }
    int32_t BrushLineWidth() const { return brushLineWidth_; }
    void SetBrushLineWidth(int32_t v) { brushLineWidth_ = v; }
    int32_t EraserBrushLineWidth() const { return eraserBrushLineWidth_; }
    void SetEraserBrushLineWidth(int32_t v) { eraserBrushLineWidth_ = v; }
    int32_t ShapeLineWidth() const { return shapeLineWidth_; }
    void SetShapeLineWidth(int32_t v) { shapeLineWidth_ = v; }
    int32_t Shape() const { return shape_; }
    void SetShape(int32_t v) { shape_ = v; }
    uint8_t Alpha() const { return alpha_; }
    void SetAlpha(uint8_t v) { alpha_ = v; }
    uint8_t EraserTolerance() const { return eraserTolerance_; }
    void SetEraserTolerance(uint8_t v) { eraserTolerance_ = v; }
    uint8_t FillToleranceA() const { return fillToleranceA_; }
    void SetFillToleranceA(uint8_t v) { fillToleranceA_ = v; }
    int32_t FillToleranceH() const { return fillToleranceH_; }
    void SetFillToleranceH(int32_t v) { fillToleranceH_ = v; }
    int32_t FillToleranceS() const { return fillToleranceS_; }
    void SetFillToleranceS(int32_t v) { fillToleranceS_ = v; }
    int32_t FillToleranceL() const { return fillToleranceL_; }
    void SetFillToleranceL(int32_t v) { fillToleranceL_ = v; }
    bool Antialias() const { return antialias_; }
    void SetAntialias(bool v) { antialias_ = v; }
    // Face name, size in points, bold and italic are what the text tool uses of it.
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& v) { font_ = v; }
    const QString& Text() const { return text_; }
    void SetText(const QString& v) { text_ = v; }
    bool MaskImport() const { return maskImport_; }
    void SetMaskImport(bool v) { maskImport_ = v; }
    bool MaskExport() const { return maskExport_; }
    void SetMaskExport(bool v) { maskExport_ = v; }
    bool Import32bppOpaque() const { return import32bppOpaque_; }
    void SetImport32bppOpaque(bool v) { import32bppOpaque_ = v; }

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
    bool pvPrimaryIsScreen() const { return swapColors_ ? isBScreen_ : isAScreen_; }

    void pvStroke(cDIB& dib, const PointList& points, int kind, int use, int width,
                  bool antialias, const cEraserRegion* region);
    void pvFillBelow32(cDIB& xorDib, cDIB& andDib, int x, int y);
    void pvFill32(cDIB& xorDib, int x, int y);
    static void pvApplyScreen(cDIB& xorDib, const cDIB& backup, const uint8_t* layerTop,
                              std::ptrdiff_t layerStride);
    // Applies a coverage layer to the target in the colour the kind resolves to.
    void pvComposite(cDIB& dib, const cCoverage& coverage, int kind, uint32_t argb,
                     const cEraserRegion* region) const;

    uint32_t colorScreen_ = 0;
    bool isAScreen_ = false;
    bool isBScreen_ = false;
    uint32_t colorLngA_ = 0;
    uint32_t colorLngB_ = 0xFFFFFF;
    uint8_t colorIdxA_ = 0;
    uint8_t colorIdxB_ = 1;
    bool swapColors_ = false;
    int32_t pixelMask_ = 0;
    int32_t straightLineWidth_ = 1;
    int32_t brushLineWidth_ = 1;
    int32_t eraserBrushLineWidth_ = 1;
    int32_t shapeLineWidth_ = 0;
    int32_t shape_ = 0;
    uint8_t alpha_ = 255;
    uint8_t eraserTolerance_ = 0;
    uint8_t fillToleranceA_ = 0;
    int32_t fillToleranceH_ = 0;
    int32_t fillToleranceS_ = 0;
    int32_t fillToleranceL_ = 0;
    bool antialias_ = false;
    QFont font_;
    QString text_;
    bool maskImport_ = false;
    bool maskExport_ = false;
    bool import32bppOpaque_ = false;

    // Point offsets set by the stroke and shape operations before they draw.
    float offset1_ = 0.0f;
    float offset2_ = 0.0f;
    // Flood-fill conversion tables, made on first use.
    // Working memory of the flood fill, kept only to spare the allocations.
    std::vector<uint8_t> fillVisited_;
    std::vector<int32_t> fillQueue_;
    std::vector<uint32_t> fillLayer_;
};
